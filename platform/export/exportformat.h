#pragma once

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The file formats an export can write, in the order the export dialog offers them.
enum class ExportFormat {
    Html,
    Excel,     // .xlsx
    Word,      // a Word-readable RTF document with a table (.doc)
    Text,      // fixed-width columns
    Csv,       // comma-separated, RFC 4180 quoting
    Tab,       // tab-separated
    Rtf,       // RTF document with a table (.rtf)
    Dif,       // Data Interchange Format
    Sylk,      // Symbolic Link
    Clipboard, // tab-separated text on the clipboard
};

constexpr int ExportFormatCount = 10;
ExportFormat exportFormatAt(int index);
// The name the dialog shows and the file extension (with the dot; empty for the clipboard).
QString exportFormatName(ExportFormat format);
QString exportFormatExtension(ExportFormat format);

enum class ColumnAlignment { Auto, Left, Centre, Right };

// What an export writes besides the rows. The number separators are the export's own: the
// program-wide formats of the screens are never touched.
struct ExportSettings
{
    QStringList headerLines;
    QStringList footerLines;
    bool exportDate = false; // a line "Datum: " + the date under the header lines
    QDate date;              // the export date; today when invalid
    bool columnHeader = true;
    // Per column; missing entries count as Auto: numbers right, everything else left.
    QList<ColumnAlignment> alignments;
    QString dateFormat = QStringLiteral("dd-MM-yyyy");
    QString timeFormat = QStringLiteral("h:mm");
    QString dateTimeFormat = QStringLiteral("h:mm dd-MM-yyyy");
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(','); // used only where a format groups digits
    // Called now and then with the rows written and the total; answering false stops the export.
    std::function<bool(int done, int total)> progress;
};

enum class CellKind { Empty, Number, Date, Time, DateTime, Text };

// How one value is written: its kind and, for the text formats, its text.
CellKind cellKind(const QVariant &value, QMetaType columnType);
QString cellText(const QVariant &value, QMetaType columnType, const ExportSettings &settings);
bool isNumericType(QMetaType type);
// The alignment a column gets: the setting, or right for numbers and left otherwise.
ColumnAlignment columnAlignment(const ExportSettings &settings, int column, QMetaType type);
// "Datum: " followed by the export date in the date format.
QString exportDateLine(const ExportSettings &settings);
