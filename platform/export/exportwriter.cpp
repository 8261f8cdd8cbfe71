/*
 * Turns an ExportSource into the bytes of each text-based format and writes them to a file. Table
 * reads the source, the settings and the column types once, and gives every writer the same
 * leading lines, names, cell texts, kinds, alignments and progress calls. Each writer appends to
 * one QString and returns false when progress answers false. exportToBytes picks the writer and
 * the encoding; exportToFile sends Excel to its own writer and everything else through a
 * QSaveFile.
 */
#include "platform/export/exportwriter.h"

#include "platform/export/exportsource.h"
#include "platform/export/xlsxexport.h"
#include "platform/text/windows1252.h"

#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace {

// Progress is reported every 500 rows and at the last one: 1234 rows call back at 500, 1000 and
// 1234.
constexpr int ProgressEvery = 500;

// The parts every format writes, in order: leading lines, column header, rows, footer lines.
class Table
{
public:
    // Keeps references to the source and the settings, so both must outlive the Table. Column
    // types are read once here rather than for each cell.
    Table(const ExportSource &source, const ExportSettings &settings)
        : src(source)
        , set(settings)
        , columns(source.columnCount())
        , rows(source.rowCount())
    {
        for (int c = 0; c < columns; ++c)
            types.push_back(source.columnType(c));
    }

    QStringList leadingLines() const
    {
        QStringList lines = set.headerLines;
        // The date line comes after the user's header lines.
        if (set.exportDate)
            lines << exportDateLine(set);
        return lines;
    }
    QString name(int c) const { return src.columnName(c); }
    // Each call reads the value from the source again, so the kind and the text of one cell take
    // two reads.
    QString text(int r, int c) const { return cellText(src.value(r, c), types[c], set); }
    CellKind kind(int r, int c) const { return cellKind(src.value(r, c), types[c]); }
    ColumnAlignment alignment(int c) const { return columnAlignment(set, c, types[c]); }
    // False when the user stopped the export.
    bool progress(int done) const
    {
        // Without a callback, every row simply carries on.
        if (!set.progress || (done % ProgressEvery != 0 && done != rows))
            return true;
        return set.progress(done, rows);
    }

    const ExportSource &src;
    const ExportSettings &set;
    const int columns;
    const int rows;
    std::vector<QMetaType> types;
};

QString flattened(QString s)
{
    // \r\n is replaced first so a Windows line break becomes one space, not two: "a\r\nb" gives "a
    // b".
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

QString csvField(const QString &s)
{
    // A field is quoted when it holds a comma, a quote or a line break, or starts or ends with a
    // space. Inner quotes are doubled, so He said "hi" becomes "He said ""hi""".
    const bool quote = s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) ||
                       s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')) ||
                       s.startsWith(QLatin1Char(' ')) || s.endsWith(QLatin1Char(' '));
    if (!quote)
        return s;
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString tabField(const QString &s)
{
    // Tabs and line breaks become spaces, so each record stays on one line with the same number of
    // fields.
    return flattened(QString(s).replace(QLatin1Char('\t'), QLatin1Char(' ')));
}

bool writeDelimited(const Table &t, bool csv, QString &out)
{
    const QString separator = csv ? QStringLiteral(",") : QStringLiteral("\t");
    auto field = [csv](const QString &s) { return csv ? csvField(s) : tabField(s); };
    auto line = [&](const QStringList &fields) {
        QStringList f;
        f.reserve(fields.size());
        for (const QString &s : fields)
            f << field(s);
        out += f.join(separator) + QStringLiteral("\r\n");
    };
    // Header and footer lines are one-field records, so in CSV a line containing a comma comes out
    // quoted.
    for (const QString &l : t.leadingLines())
        line({l});
    if (t.set.columnHeader) {
        QStringList names;
        for (int c = 0; c < t.columns; ++c)
            names << t.name(c);
        line(names);
    }
    for (int r = 0; r < t.rows; ++r) {
        QStringList values;
        for (int c = 0; c < t.columns; ++c)
            values << t.text(r, c);
        line(values);
        // After a stop the partial text stays in out, and exportToBytes discards it.
        if (!t.progress(r + 1))
            return false;
    }
    for (const QString &l : t.set.footerLines)
        line({l});
    return true;
}

QString padded(const QString &s, int width, ColumnAlignment a)
{
    // room is never negative, so a text longer than its width is kept whole. Centre puts the odd
    // space on the right: room 5 gives 2 spaces before and 3 after.
    const int room = std::max(0, width - int(s.size()));
    switch (a) {
    case ColumnAlignment::Right:
        return QString(room, QLatin1Char(' ')) + s;
    case ColumnAlignment::Centre:
        return QString(room / 2, QLatin1Char(' ')) + s + QString(room - room / 2, QLatin1Char(' '));
    default:
        return s + QString(room, QLatin1Char(' '));
    }
}

bool writeText(const Table &t, QString &out)
{
    // All cells are built first because every width must be known before the first line is
    // written. Progress covers this pass; the writing pass below has no progress calls.
    std::vector<int> widths(t.columns, 0);
    std::vector<QStringList> cells(t.rows);
    // Column names count toward the widths only when the header is written.
    for (int c = 0; c < t.columns && t.set.columnHeader; ++c)
        widths[c] = int(t.name(c).size());
    for (int r = 0; r < t.rows; ++r) {
        for (int c = 0; c < t.columns; ++c) {
            cells[r] << flattened(t.text(r, c));
            widths[c] = std::max(widths[c], int(cells[r].last().size()));
        }
        if (!t.progress(r + 1))
            return false;
    }
    auto line = [&](const QStringList &values) {
        QStringList f;
        for (int c = 0; c < t.columns; ++c)
            f << padded(values.value(c), widths[c], t.alignment(c));
        QString joined = f.join(QStringLiteral("  "));
        while (joined.endsWith(QLatin1Char(' '))) // trailing blanks only make the file longer
            joined.chop(1);
        out += joined + QStringLiteral("\r\n");
    };
    // Header and footer lines are written as they are, neither padded nor flattened.
    for (const QString &l : t.leadingLines())
        out += l + QStringLiteral("\r\n");
    if (t.set.columnHeader) {
        QStringList names;
        for (int c = 0; c < t.columns; ++c)
            names << t.name(c);
        line(names);
    }
    for (const QStringList &values : cells)
        line(values);
    for (const QString &l : t.set.footerLines)
        out += l + QStringLiteral("\r\n");
    return true;
}

QString htmlAlign(ColumnAlignment a)
{
    // Left alignment adds no attribute and leaves the browser's default.
    switch (a) {
    case ColumnAlignment::Right:
        return QStringLiteral(" style=\"text-align:right\"");
    case ColumnAlignment::Centre:
        return QStringLiteral(" style=\"text-align:center\"");
    default:
        return {};
    }
}

bool writeHtml(const Table &t, QString &out)
{
    out += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Export</title>\n</head>\n<body>\n");
    for (const QString &l : t.leadingLines())
        out += QStringLiteral("<p>") + l.toHtmlEscaped() + QStringLiteral("</p>\n");
    out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n");
    if (t.set.columnHeader) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < t.columns; ++c)
            out += QStringLiteral("<th") + htmlAlign(t.alignment(c)) + QLatin1Char('>') +
                   t.name(c).toHtmlEscaped() + QStringLiteral("</th>");
        out += QStringLiteral("</tr>\n");
    }
    for (int r = 0; r < t.rows; ++r) {
        out += QStringLiteral("<tr>");
        for (int c = 0; c < t.columns; ++c)
            out += QStringLiteral("<td") + htmlAlign(t.alignment(c)) + QLatin1Char('>') +
                   t.text(r, c).toHtmlEscaped() + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\n");
        if (!t.progress(r + 1))
            return false;
    }
    out += QStringLiteral("</table>\n");
    for (const QString &l : t.set.footerLines)
        out += QStringLiteral("<p>") + l.toHtmlEscaped() + QStringLiteral("</p>\n");
    out += QStringLiteral("</body>\n</html>\n");
    return true;
}

QString rtfEscaped(const QString &s)
{
    QString out;
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += QLatin1Char('\\') + ch;
        else if (u == '\n')
            out += QStringLiteral("\\line ");
        else if (u == '\r')
            continue;
        else if (u < 0x80)
            out += ch;
        else // RTF keeps the 16-bit unit as a signed number, then a fallback character
            out += QStringLiteral("\\u%1?").arg(int(static_cast<int16_t>(u)));
    }
    return out;
}

QString rtfAlign(ColumnAlignment a)
{
    switch (a) {
    case ColumnAlignment::Right:
        return QStringLiteral("\\qr ");
    case ColumnAlignment::Centre:
        return QStringLiteral("\\qc ");
    default:
        return QStringLiteral("\\ql ");
    }
}

// A document with the lines as paragraphs and the rows as a table, as word processors read it.
bool writeRtf(const Table &t, QString &out)
{
    out += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                          "\\f0\\fs20\n");
    for (const QString &l : t.leadingLines())
        out += QStringLiteral("\\pard ") + rtfEscaped(l) + QStringLiteral("\\par\n");
    // Column widths in twips after the longest text of the first rows.
    const int sample = std::min(t.rows, 200);
    QString rowDef = QStringLiteral("\\trowd\\trgaph70");
    int right = 0;
    for (int c = 0; c < t.columns; ++c) {
        // Without a header a column starts at one character, and the clamp then raises it to at
        // least four.
        int chars = t.set.columnHeader ? int(t.name(c).size()) : 1;
        for (int r = 0; r < sample; ++r)
            chars = std::max(chars, int(t.text(r, c).size()));
        right += std::clamp(chars, 4, 40) * 120 + 140;
        rowDef += QStringLiteral("\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs"
                                 "\\cellx%1")
                      .arg(right);
    }
    auto row = [&](auto cellText, bool bold) {
        // The same row definition comes before every row, so all rows share the same column edges.
        out += rowDef + QLatin1Char('\n');
        for (int c = 0; c < t.columns; ++c)
            out += QStringLiteral("\\pard\\intbl") + rtfAlign(t.alignment(c)) +
                   (bold ? QStringLiteral("{\\b ") : QStringLiteral("{")) +
                   rtfEscaped(cellText(c)) + QStringLiteral("}\\cell\n");
        out += QStringLiteral("\\row\n");
    };
    // With no columns, no table rows are written at all and no progress calls are made.
    if (t.columns > 0 && t.set.columnHeader)
        row([&](int c) { return t.name(c); }, true);
    for (int r = 0; r < t.rows && t.columns > 0; ++r) {
        row([&](int c) { return t.text(r, c); }, false);
        if (!t.progress(r + 1))
            return false;
    }
    out += QStringLiteral("\\pard\\par\n");
    for (const QString &l : t.set.footerLines)
        out += QStringLiteral("\\pard ") + rtfEscaped(l) + QStringLiteral("\\par\n");
    out += QStringLiteral("}\n");
    return true;
}

QString difString(const QString &s)
{
    return QStringLiteral("1,0\r\n\"") +
           flattened(s).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QStringLiteral("\"\r\n");
}

bool writeDif(const Table &t, QString &out)
{
    const QStringList leading = t.leadingLines();
    // The tuple count is written up front, so it adds the leading lines, the header row, the data
    // rows and the footer lines: two header lines plus the date line, a header and 100 rows give 3
    // + 1 + 100 = 104.
    const int tuples =
        int(leading.size()) + (t.set.columnHeader ? 1 : 0) + t.rows + int(t.set.footerLines.size());
    // VECTORS is at least 1, so a source without columns still declares one.
    out +=
        QStringLiteral("TABLE\r\n0,1\r\n\"EXPORT\"\r\nVECTORS\r\n0,%1\r\n\"\"\r\nTUPLES\r\n0,%2\r\n"
                       "\"\"\r\nDATA\r\n0,0\r\n\"\"\r\n")
            .arg(std::max(t.columns, 1))
            .arg(tuples);
    auto lineRow = [&](const QString &l) {
        // Each tuple starts with -1,0 and BOT; a header or footer line is a tuple of one string
        // cell.
        out += QStringLiteral("-1,0\r\nBOT\r\n") + difString(l);
    };
    for (const QString &l : leading)
        lineRow(l);
    if (t.set.columnHeader) {
        out += QStringLiteral("-1,0\r\nBOT\r\n");
        for (int c = 0; c < t.columns; ++c)
            out += difString(t.name(c));
    }
    for (int r = 0; r < t.rows; ++r) {
        out += QStringLiteral("-1,0\r\nBOT\r\n");
        for (int c = 0; c < t.columns; ++c) {
            // A number is the pair 0,value followed by V. Everything else, empty cells included,
            // becomes a quoted 1,0 string cell.
            if (t.kind(r, c) == CellKind::Number) {
                ExportSettings plain = t.set; // DIF numbers always take a decimal point
                plain.decimalSeparator = QLatin1Char('.');
                out += QStringLiteral("0,") + cellText(t.src.value(r, c), t.types[c], plain) +
                       QStringLiteral("\r\nV\r\n");
            } else {
                out += difString(t.text(r, c));
            }
        }
        if (!t.progress(r + 1))
            return false;
    }
    for (const QString &l : t.set.footerLines)
        lineRow(l);
    out += QStringLiteral("-1,0\r\nEOD\r\n");
    return true;
}

QString sylkString(const QString &s)
{
    // A semicolon ends a field unless doubled; the text runs to the end of the record.
    return QLatin1Char('"') + flattened(s).replace(QLatin1Char(';'), QLatin1String(";;")) +
           QLatin1Char('"');
}

bool writeSylk(const Table &t, QString &out)
{
    out += QStringLiteral("ID;PZELK\r\n");
    // y is raised before each record, so the first record is Y1. X is the column plus one, so
    // columns also count from 1.
    int y = 0;
    auto cell = [&](int x, const QString &k) {
        out += QStringLiteral("C;Y%1;X%2;K").arg(y).arg(x + 1) + k + QStringLiteral("\r\n");
    };
    for (const QString &l : t.leadingLines()) {
        ++y;
        cell(0, sylkString(l));
    }
    if (t.set.columnHeader) {
        ++y;
        for (int c = 0; c < t.columns; ++c)
            cell(c, sylkString(t.name(c)));
    }
    for (int r = 0; r < t.rows; ++r) {
        ++y;
        for (int c = 0; c < t.columns; ++c) {
            switch (t.kind(r, c)) {
            // Empty cells get no record at all, leaving a gap in their row.
            case CellKind::Empty:
                break;
            case CellKind::Number: {
                ExportSettings plain = t.set; // SYLK numbers always take a decimal point
                plain.decimalSeparator = QLatin1Char('.');
                // Numbers go after K unquoted, always with a point as the decimal separator.
                cell(c, cellText(t.src.value(r, c), t.types[c], plain));
                break;
            }
            default:
                cell(c, sylkString(t.text(r, c)));
            }
        }
        if (!t.progress(r + 1))
            return false;
    }
    for (const QString &l : t.set.footerLines) {
        ++y;
        cell(0, sylkString(l));
    }
    out += QStringLiteral("E\r\n");
    return true;
}

} // namespace

ExportResult exportToBytes(const ExportSource &source, ExportFormat format,
                           const ExportSettings &settings, QByteArray &bytes)
{
    const Table t(source, settings);
    QString out;
    bool done = false;
    switch (format) {
    case ExportFormat::Csv:
        done = writeDelimited(t, true, out);
        break;
    case ExportFormat::Tab:
    case ExportFormat::Clipboard:
        done = writeDelimited(t, false, out);
        break;
    case ExportFormat::Text:
        done = writeText(t, out);
        break;
    case ExportFormat::Html:
        done = writeHtml(t, out);
        break;
    case ExportFormat::Word:
    case ExportFormat::Rtf:
        done = writeRtf(t, out);
        break;
    case ExportFormat::Dif:
        done = writeDif(t, out);
        break;
    case ExportFormat::Sylk:
        done = writeSylk(t, out);
        break;
    case ExportFormat::Excel:
        // Excel has no byte writer here; exportToFile sends it to exportToXlsx, so asking for its
        // bytes fails with this message.
        return {false, false, QStringLiteral("Excel wordt alleen naar een bestand geschreven"), 0};
    }
    // The writers return false only when progress answered false, so this result is a stop without
    // error text, and bytes is left untouched.
    if (!done)
        return {false, true, {}, 0};
    // The spreadsheet interchange formats are ANSI; CSV carries a byte-order mark so that
    // spreadsheet programs read it as UTF-8.
    if (format == ExportFormat::Dif || format == ExportFormat::Sylk)
        bytes = toWindows1252(out);
    else if (format == ExportFormat::Csv)
        bytes = QByteArray("\xEF\xBB\xBF") + out.toUtf8();
    else
        bytes = out.toUtf8();
    // On success, the source's row count goes back with the result.
    return {true, false, {}, t.rows};
}

ExportResult exportToFile(const ExportSource &source, ExportFormat format, const QString &path,
                          const ExportSettings &settings)
{
    // Excel is handed on whole, with its settings and progress callback.
    if (format == ExportFormat::Excel)
        return exportToXlsx(source, path, settings);
    QByteArray bytes;
    ExportResult result = exportToBytes(source, format, settings, bytes);
    if (!result.ok)
        return result;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was. A stopped export has already returned above,
    // before any file is opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return {false, false, file.errorString(), 0};
    return result;
}
