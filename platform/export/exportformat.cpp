/*
 * Holds the table of export formats with their display names and extensions, and turns single
 * values into the kinds and texts every writer uses. cellKind decides what a value is, and
 * cellText writes it with the settings' date, time and decimal formats.
 */
#include "platform/export/exportformat.h"

#include "platform/db/zelkfield.h"
#include "platform/text/dutchdates.h"

#include <array>
#include <cmath>

namespace {
struct FormatInfo
{
    ExportFormat format;
    const char *name;
    const char *extension;
};

// info() indexes this array by static_cast<size_t>(format), so the rows must follow the enum order
// exactly.
const std::array<FormatInfo, ExportFormatCount> Formats{{
    {ExportFormat::Html, "HTML", ".html"},
    {ExportFormat::Excel, "Excel", ".xlsx"},
    {ExportFormat::Word, "Word", ".doc"},
    {ExportFormat::Text, "Tekst", ".txt"},
    {ExportFormat::Csv, "CSV", ".csv"},
    {ExportFormat::Tab, "Tekst met tabs", ".tab"},
    {ExportFormat::Rtf, "RTF", ".rtf"},
    {ExportFormat::Dif, "DIF", ".dif"},
    {ExportFormat::Sylk, "SYLK", ".slk"},
    {ExportFormat::Clipboard, "Klembord", ""},
}};

const FormatInfo &info(ExportFormat format)
{
    return Formats.at(static_cast<size_t>(format));
}

// Fifteen significant digits, as a field shows the number: the binary rest of a sum
// (263.90999999999997) is not written.
QString numberText(double value, const ExportSettings &settings)
{
    // The value is rounded through a 15-digit text: 263.90999999999997 gives "263.91", which reads
    // back as 263.91 and prints shortest as 263.91, or 263,91 with a ',' separator.
    const double getoond = QString::number(value, 'g', 15).toDouble();
    QString s = QString::number(getoond, 'f', QLocale::FloatingPointShortest);
    if (settings.decimalSeparator != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), settings.decimalSeparator);
    return s;
}
} // namespace

ExportFormat exportFormatAt(int index)
{
    // Out-of-range indexes are clamped: -1, which an empty combo box reports, gives the first
    // format, and 99 gives the last.
    return Formats.at(static_cast<size_t>(std::clamp(index, 0, ExportFormatCount - 1))).format;
}

QString exportFormatName(ExportFormat format)
{
    return QString::fromUtf8(info(format).name);
}

QString exportFormatExtension(ExportFormat format)
{
    return QString::fromLatin1(info(format).extension);
}

bool isNumericType(QMetaType type)
{
    return ZelkField::isNumericType(type);
}

CellKind cellKind(const QVariant &value, QMetaType columnType)
{
    // Null is checked first, so a null number or date counts as Empty, never as Number or Date.
    if (value.isNull())
        return CellKind::Empty;
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return CellKind::Date;
    case QMetaType::QTime:
        return CellKind::Time;
    case QMetaType::QDateTime:
        return CellKind::DateTime;
    default:
        break;
    }
    if (isNumericType(value.metaType()))
        return CellKind::Number;
    // Exact decimals may arrive as text from the driver; the column says they are numbers.
    if (isNumericType(columnType)) {
        bool ok = false;
        value.toString().toDouble(&ok);
        if (ok)
            return CellKind::Number;
    }
    return CellKind::Text;
}

QString cellText(const QVariant &value, QMetaType columnType, const ExportSettings &settings)
{
    switch (cellKind(value, columnType)) {
    case CellKind::Empty:
        return {};
    case CellKind::Number:
        // Decimals held as text go through numberText like floating values; integer types keep
        // their own toString text.
        if (value.metaType().id() == QMetaType::Double ||
            value.metaType().id() == QMetaType::Float ||
            value.metaType().id() == QMetaType::QString)
            return numberText(value.toDouble(), settings);
        return value.toString();
    case CellKind::Date:
        return formatDateTime(settings.dateFormat, QDateTime(value.toDate(), QTime(0, 0)));
    case CellKind::Time:
        // formatDateTime takes a QDateTime, so the time is given a fixed date to carry it.
        return formatDateTime(settings.timeFormat, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case CellKind::DateTime:
        return formatDateTime(settings.dateTimeFormat, value.toDateTime());
    case CellKind::Text:
        break;
    }
    return value.toString();
}

ColumnAlignment columnAlignment(const ExportSettings &settings, int column, QMetaType type)
{
    const ColumnAlignment a = settings.alignments.value(column, ColumnAlignment::Auto);
    if (a != ColumnAlignment::Auto)
        return a;
    return isNumericType(type) ? ColumnAlignment::Right : ColumnAlignment::Left;
}

QString exportDateLine(const ExportSettings &settings)
{
    // An invalid date, such as one never set, falls back to today.
    const QDate date = settings.date.isValid() ? settings.date : QDate::currentDate();
    return QStringLiteral("Datum: ") +
           formatDateTime(settings.dateFormat, QDateTime(date, QTime(0, 0)));
}
