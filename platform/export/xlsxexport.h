#pragma once

#include "platform/export/exportwriter.h"

// A real Excel workbook (.xlsx) through libxlsxwriter: numbers as numbers, dates and times as
// Excel dates with the settings' formats, the column header in bold.
ExportResult exportToXlsx(const ExportSource &source, const QString &path,
                          const ExportSettings &settings);
