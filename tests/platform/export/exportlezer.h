#pragma once

#include "platform/export/exportformat.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reads an exported file back through a real reader of its format and gives its rows of cells:
// spreadsheet formats through Gnumeric's ssconvert, RTF through unrtf, HTML through Qt's HTML
// reader, CSV and tab-separated text through Python's csv module. Empty with a reason in
// `fout` when the reader is missing or fails.
QList<QStringList> LeesExportTerug(ExportFormat formaat, const QString &pad, QString &fout);
// Whether the reader of the format is installed.
bool LezerAanwezig(ExportFormat formaat);
