/*
 * Writes an ExportSource to an .xlsx workbook through libxlsxwriter in one pass: it first checks
 * that all lines fit on one sheet, opens a constant-memory workbook on a ".part" file beside the
 * target, and builds each column's cell formats and width. It then writes the leading lines, the
 * bold column header, the data rows by cell kind and the footer lines, in that row order. The
 * workbook is closed and only then renamed over the target. A progress callback every 500 rows can
 * cancel, which deletes the partial file. The anonymous-namespace helpers convert Qt dates, times,
 * alignments and long texts into the library's terms.
 */
#include "platform/export/xlsxexport.h"

#include "platform/export/exportsource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <memory>

namespace {

constexpr int MaxStringLength = 32767; // longer texts are refused by Excel
// Rows on one Excel sheet. The check below counts every line written, not just data. For example,
// 1,048,570 data rows plus 3 header lines, a column header and 3 footer lines make 1,048,577,
// which is refused.
constexpr lxw_row_t MaxRows = 1048576;

// Deleter for the unique_ptr, so that every early return after the workbook is opened still closes
// it.
struct WorkbookCloser
{
    void operator()(lxw_workbook *wb) const
    {
        if (wb)
            workbook_close(wb);
    }
};

// Excel's own number format codes for the patterns of the settings: minutes are "mm" after
// hours and months otherwise, just like the patterns themselves.
QByteArray excelFormat(const QString &pattern)
{
    return pattern.toLower().toUtf8();
}

// Fields of an invalid date or time stay zero from the value initialisation, so a date-only or
// time-only value fills only its half. Milliseconds become fractional seconds: 12:30:05.250 gives
// sec 5.25.
lxw_datetime excelDateTime(const QDate &d, const QTime &t)
{
    lxw_datetime dt{};
    if (d.isValid()) {
        dt.year = d.year();
        dt.month = d.month();
        dt.day = d.day();
    }
    if (t.isValid()) {
        dt.hour = t.hour();
        dt.min = t.minute();
        dt.sec = t.second() + t.msec() / 1000.0;
    }
    return dt;
}

uint8_t excelAlign(ColumnAlignment a)
{
    // Every alignment other than Right and Centre is written left-aligned.
    switch (a) {
    case ColumnAlignment::Right:
        return LXW_ALIGN_RIGHT;
    case ColumnAlignment::Centre:
        return LXW_ALIGN_CENTER;
    default:
        return LXW_ALIGN_LEFT;
    }
}

// Truncates to MaxStringLength UTF-16 units before converting to UTF-8, so the limit counts
// QChars, not bytes.
QByteArray cut(const QString &s)
{
    return s.left(MaxStringLength).toUtf8();
}

} // namespace

ExportResult exportToXlsx(const ExportSource &source, const QString &path,
                          const ExportSettings &settings)
{
    const int columns = source.columnCount();
    const int rows = source.rowCount();
    const QStringList leading = settings.exportDate
                                    ? settings.headerLines + QStringList{exportDateLine(settings)}
                                    : settings.headerLines;
    // Summed in qint64 so that a huge row count cannot overflow int before the comparison.
    const qint64 needed = qint64(leading.size()) + (settings.columnHeader ? 1 : 0) + rows +
                          settings.footerLines.size();
    if (needed > qint64(MaxRows))
        return {false, false, QStringLiteral("Te veel rijen voor Excel (%1)").arg(needed), 0};

    // Written beside the target and moved over it only when complete.
    const QString part = path + QStringLiteral(".part");
    // Declared before wb, so it outlives the workbook that holds a pointer into it through
    // options.tmpdir.
    const QByteArray tmpdir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options options{};
    // In this mode libxlsxwriter expects rows in ascending order, which the single pass below
    // keeps.
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(
        workbook_new_opt(QFile::encodeName(part).constData(), &options));
    if (!wb)
        return {false, false, QStringLiteral("Kan %1 niet maken").arg(path), 0};
    lxw_worksheet *sheet = workbook_add_worksheet(wb.get(), "Export");

    lxw_format *bold = workbook_add_format(wb.get());
    format_set_bold(bold);
    // Four formats per column, because a cell format must combine the column's alignment with its
    // number format. The text format carries no number format and also serves for numbers.
    std::vector<lxw_format *> textFormats, dateFormats, timeFormats, dateTimeFormats;
    const QByteArray dateCode = excelFormat(settings.dateFormat);
    const QByteArray timeCode = excelFormat(settings.timeFormat);
    const QByteArray dateTimeCode = excelFormat(settings.dateTimeFormat);
    std::vector<QMetaType> types;
    for (int c = 0; c < columns; ++c) {
        types.push_back(source.columnType(c));
        const uint8_t align = excelAlign(columnAlignment(settings, c, types.back()));
        auto make = [&](const QByteArray &code) {
            lxw_format *f = workbook_add_format(wb.get());
            format_set_align(f, align);
            if (!code.isEmpty())
                format_set_num_format(f, code.constData());
            return f;
        };
        textFormats.push_back(make({}));
        dateFormats.push_back(make(dateCode));
        timeFormats.push_back(make(timeCode));
        dateTimeFormats.push_back(make(dateTimeCode));
        // Wide enough for the header and the first rows, within reason.
        qsizetype chars = settings.columnHeader ? source.columnName(c).size() : 0;
        // Width comes from the header and the cell text of at most the first 100 rows, plus 2,
        // clamped to 8..50. Longest 12 chars gives 14, 3 gives 8, and 80 gives 50.
        for (int r = 0; r < std::min(rows, 100); ++r)
            chars = std::max(chars, cellText(source.value(r, c), types.back(), settings).size());
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                             std::clamp(double(chars) + 2, 8.0, 50.0), nullptr);
    }

    // Running sheet row shared by the leading lines, header, data and footer.
    lxw_row_t y = 0;
    for (const QString &l : leading)
        worksheet_write_string(sheet, y++, 0, cut(l).constData(), nullptr);
    if (settings.columnHeader) {
        for (int c = 0; c < columns; ++c)
            worksheet_write_string(sheet, y, lxw_col_t(c), cut(source.columnName(c)).constData(),
                                   bold);
        ++y;
    }
    for (int r = 0; r < rows; ++r, ++y) {
        for (int c = 0; c < columns; ++c) {
            const QVariant v = source.value(r, c);
            const auto x = lxw_col_t(c);
            // Declared outside the switch, since an initialised declaration inside it could not be
            // jumped over by the later case labels.
            lxw_datetime dt;
            switch (cellKind(v, types[c])) {
            // Empty writes nothing, leaving the cell blank.
            case CellKind::Empty:
                break;
            case CellKind::Number:
                worksheet_write_number(sheet, y, x, v.toDouble(), textFormats[c]);
                break;
            case CellKind::Date:
                dt = excelDateTime(v.toDate(), {});
                worksheet_write_datetime(sheet, y, x, &dt, dateFormats[c]);
                break;
            case CellKind::Time:
                dt = excelDateTime({}, v.toTime());
                worksheet_write_datetime(sheet, y, x, &dt, timeFormats[c]);
                break;
            case CellKind::DateTime:
                dt = excelDateTime(v.toDateTime().date(), v.toDateTime().time());
                worksheet_write_datetime(sheet, y, x, &dt, dateTimeFormats[c]);
                break;
            case CellKind::Text:
                worksheet_write_string(sheet, y, x, cut(v.toString()).constData(), textFormats[c]);
                break;
            }
        }
        const int done = r + 1;
        // The callback runs every 500 rows and after the last one. With 1200 rows it is called at
        // 500, 1000 and 1200. A false return cancels.
        if (settings.progress && (done % 500 == 0 || done == rows) &&
            !settings.progress(done, rows)) {
            // Closing through the deleter first lets the partial file be removed. The result then
            // reports cancelled with zero rows.
            wb.reset();
            QFile::remove(part);
            return {false, true, {}, 0};
        }
    }
    for (const QString &l : settings.footerLines)
        worksheet_write_string(sheet, y++, 0, cut(l).constData(), nullptr);

    // release() hands the workbook to workbook_close, so that the deleter does not close it a
    // second time.
    const lxw_error fout = workbook_close(wb.release());
    if (fout != LXW_NO_ERROR) {
        QFile::remove(part);
        return {false, false, QString::fromUtf8(lxw_strerror(fout)), 0};
    }
    // QFile::rename does not replace an existing file, so the old target is removed first.
    QFile::remove(path);
    if (!QFile::rename(part, path)) {
        QFile::remove(part);
        return {false, false, QStringLiteral("Kan %1 niet schrijven").arg(path), 0};
    }
    // The row count reports data rows only, not the header or the leading and footer lines.
    return {true, false, {}, rows};
}
