#pragma once

#include <QString>

class Report;
struct ReportDocument;

// Writes a report to a PDF file; false when the file cannot be written.
class ReportPdf
{
public:
    static bool write(Report &report, const QString &path);
    static bool write(const ReportDocument &document, const QString &path);
};
