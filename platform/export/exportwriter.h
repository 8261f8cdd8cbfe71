#pragma once

#include "platform/export/exportformat.h"

#include <QByteArray>
#include <QString>

class ExportSource;

struct ExportResult
{
    bool ok = false;
    bool cancelled = false; // stopped through the progress callback; nothing was written
    QString error;          // why the file could not be written
    int rows = 0;           // data rows written
};

// Writes the source to a file in the format; an existing file is replaced only when the whole
// export succeeded.
ExportResult exportToFile(const ExportSource &source, ExportFormat format, const QString &path,
                          const ExportSettings &settings);
// The file contents of every format but Excel (which needs a file) and the clipboard's text.
ExportResult exportToBytes(const ExportSource &source, ExportFormat format,
                           const ExportSettings &settings, QByteArray &bytes);
