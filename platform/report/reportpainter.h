#pragma once

#include "platform/report/reportdocument.h"

class QPainter;

// Draws one page on any paint device whose origin is the paper's top left corner.
void paintReportPage(QPainter &painter, const ReportPage &page, double pixelsPerMm);
