/*
 * Tests the report engine: a Report walks a ListSource row by row through its title, page header,
 * detail, sub-detail, footer and summary bands. render produces a ReportDocument of recorded texts
 * and fills per page. prepare returns the page count, and a footer hook can read both the current
 * page and that total while printing. Before-print hooks set text, skip or resize bands, or change
 * the page setup before layout. The last test checks formatWithMask's Dutch separators and date
 * masks.
 */
#include "platform/report/displaymask.h"
#include "platform/report/report.h"
#include "platform/report/reportsource.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Rows are numbered from 1, so NR and the OMSCHR text agree; n of 0 gives an empty list.
QList<QVariantMap> numberedRows(int n)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({{QStringLiteral("NR"), i},
                     {QStringLiteral("OMSCHR"), QStringLiteral("regel %1").arg(i)}});
    return rows;
}

// An A4 list with a numbered footer; 10 mm per row leaves room for 25 rows a page
// (297 - 10 - 10 margins - 10 footer - 10 header = 257 mm).
struct ListReport
{
    // rows is declared before report, so it is built first and destroyed after the report that
    // points at it.
    ListSource rows;
    Report report;
    explicit ListReport(int n)
        : rows(numberedRows(n))
    {
        report.rows = &rows;
        report.pageHeader.height = 10;
        report.pageHeader.add<ReportLabel>(QRectF(0, 0, 100, 5), QStringLiteral("Kop"));
        report.detail.height = 10;
        // The lower-case name still finds the OMSCHR column, as the expected row texts show.
        report.detail.add<ReportField>(QRectF(0, 0, 100, 5), QStringLiteral("omschr"));
        report.pageFooter.height = 10;
        auto &pag = report.pageFooter.add<ReportLabel>(QRectF(0, 0, 50, 5), QString());
        // The hook captures this and reads the page number and total each time the footer prints,
        // so the ListReport must stay where it was constructed.
        pag.onPrint = [this](QString &text) {
            text =
                QStringLiteral("pag. %1 van %2").arg(report.pageNumber()).arg(report.pageCount());
        };
    }
};

TEST(ReportEngine, NumbersPagesOfTheWholeReport)
{
    ListReport r(30);
    // 30 rows at 25 a page need two pages.
    EXPECT_EQ(r.report.prepare(), 2);
    const ReportDocument doc = r.report.render();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_TRUE(doc.textsOnPage(1).contains(QStringLiteral("pag. 1 van 2")));
    EXPECT_TRUE(doc.textsOnPage(2).contains(QStringLiteral("pag. 2 van 2")));
    EXPECT_TRUE(doc.textsOnPage(1).contains(QStringLiteral("regel 25")));
    EXPECT_TRUE(doc.textsOnPage(2).contains(QStringLiteral("regel 26")));
    // The page header prints once per page, not once per row.
    EXPECT_EQ(doc.textsOnPage(2).count(QStringLiteral("Kop")), 1);
}

TEST(ReportEngine, FirstPageAndLastPageOptions)
{
    ListReport r(30);
    // With the first-page header and last-page footer turned off, page 1 has no Kop and page 2 no
    // page number.
    r.report.pageHeaderOnFirstPage = false;
    r.report.pageFooterOnLastPage = false;
    r.report.titleBand.height = 5;
    r.report.titleBand.add<ReportLabel>(QRectF(0, 0, 50, 5), QStringLiteral("Titel"));
    // The title band prints only on the first page, taking part of the room freed by the missing
    // header.
    const ReportDocument doc = r.report.render();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(doc.textsOnPage(1).contains(QStringLiteral("Kop")));
    EXPECT_TRUE(doc.textsOnPage(2).contains(QStringLiteral("Kop")));
    EXPECT_TRUE(doc.textsOnPage(1).contains(QStringLiteral("Titel")));
    EXPECT_FALSE(doc.textsOnPage(2).contains(QStringLiteral("Titel")));
    EXPECT_TRUE(doc.textsOnPage(1).contains(QStringLiteral("pag. 1 van 2")));
    EXPECT_FALSE(doc.textsOnPage(2).contains(QStringLiteral("pag. 2 van 2")));
}

TEST(ReportEngine, LabelSheetFillsAcrossThenDownThenANewSheet)
{
    ListSource rows(numberedRows(7));
    Report report;
    report.rows = &rows;
    report.page.paper = ReportPageSetup::Paper::Custom;
    report.page.customMm = QSizeF(100, 90);
    report.page.marginsMm = QMarginsF(5, 5, 5, 5);
    // Two columns across the 90 mm between the margins make each label 45 mm wide.
    report.page.columns = 2;
    report.detail.height = 80.0 / 3; // three rows of labels, a height that does not divide evenly
    report.detail.add<ReportField>(QRectF(1, 1, 40, 5), QStringLiteral("OMSCHR"));

    // Six labels fill one sheet, two across and three down; the seventh starts a new sheet in the
    // left column.
    const ReportDocument doc = report.render();
    ASSERT_EQ(doc.pages.size(), 2u);
    const QList<RecordedText> texts = doc.texts();
    ASSERT_EQ(texts.size(), 7);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].page, 1);
        // For i = 3: x is 5 + 1 + 45 = 51 mm and y is 5 + 1 + 80/3, about 32.67 mm, so labels run
        // across before down.
        EXPECT_NEAR(texts[i].xMm, 5 + 1 + (i % 2) * 45, 1e-9);
        EXPECT_NEAR(texts[i].yMm, 5 + 1 + (i / 2) * 80.0 / 3, 1e-9);
    }
    EXPECT_EQ(texts[6].page, 2);
    EXPECT_EQ(texts[6].text, QStringLiteral("regel 7"));
    EXPECT_NEAR(texts[6].xMm, 6, 1e-9);
}

// One master row per invoice with its lines as a sub-detail; the footer sums the lines of its
// own invoice only, and an invoice without lines still prints its header and a total of 0.
TEST(ReportEngine, SubDetailGroupsSumPerMasterRow)
{
    ListSource invoices({{{QStringLiteral("FAKTNR"), 1}},
                         {{QStringLiteral("FAKTNR"), 2}},
                         {{QStringLiteral("FAKTNR"), 3}}});
    // Invoice 2 has no entry, so value returns an empty list and its sub-detail prints only the
    // header and a zero total.
    const QHash<int, QList<QVariantMap>> linesOf = {
        {1, {{{QStringLiteral("AANTAL"), 2}}, {{QStringLiteral("AANTAL"), 3.5}}}},
        {3, {{{QStringLiteral("AANTAL"), 1000}}}}};
    ListSource lines;
    Report report;
    report.rows = &invoices;
    report.detail.height = 5;
    report.detail.add<ReportField>(QRectF(0, 0, 20, 5), QStringLiteral("FAKTNR"));
    ReportSubDetail &sub = report.addSubDetail(&lines);
    // Before each sub-detail pass, followMaster reloads the line source from the current invoice
    // row.
    sub.followMaster = [&] { lines.setRows(linesOf.value(invoices.value("FAKTNR").toInt())); };
    sub.header.height = 5;
    sub.header.add<ReportLabel>(QRectF(0, 0, 20, 5), QStringLiteral("Aantal"));
    sub.detail.height = 5;
    // The 0.0 mask prints 2 as 2,0.
    sub.detail.add<ReportField>(QRectF(0, 0, 20, 5), QStringLiteral("AANTAL"),
                                QStringLiteral("0.0"));
    sub.footer.height = 5;
    auto &sum =
        sub.footer.add<ReportExpression>(QRectF(0, 0, 20, 5), ReportExpression::Aggregate::Sum,
                                         QStringLiteral("AANTAL"), QStringLiteral("#,##0.00"));
    // Tying the sum to the line source makes each footer total only its own invoice's lines.
    sum.over = &lines;
    auto &count = report.summary.add<ReportExpression>(QRectF(0, 0, 20, 5),
                                                       ReportExpression::Aggregate::Count);
    report.summary.height = 5;
    (void)count;

    const QStringList texts = report.render().textsOnPage(1);
    // Each invoice prints its number, the sub header, its lines and its sum: 2 + 3.5 gives 5,50,
    // and 1000 gains a thousands dot only under the #,##0.00 mask.
    const QStringList expected = {"1",    "Aantal", "2,0",    "3,5",    "5,50",     "2", "Aantal",
                                  "0,00", "3",      "Aantal", "1000,0", "1.000,00", "3"};
    EXPECT_EQ(texts, expected);
}

TEST(ReportEngine, BeforePrintHooksSkipAndResizeBands)
{
    ListSource rows(
        {{{QStringLiteral("A"), QStringLiteral("kort")}, {QStringLiteral("B"), QString()}},
         {{QStringLiteral("A"), QStringLiteral("lang")},
          {QStringLiteral("B"), QStringLiteral("tweede")}},
         {{QStringLiteral("A"), QStringLiteral("overslaan")}, {QStringLiteral("B"), QString()}},
         {{QStringLiteral("A"), QStringLiteral("laatste")}, {QStringLiteral("B"), QString()}}});
    Report report;
    report.rows = &rows;
    report.page.marginsMm = QMarginsF(10, 10, 10, 10);
    report.detail.add<ReportField>(QRectF(0, 0, 40, 4), QStringLiteral("A"));
    // The hook reads the current row, so it runs for each row before its band is placed; a skipped
    // row takes no space.
    report.detail.beforePrint = [&](ReportBand &band, bool &print) {
        print = rows.value("A") != QStringLiteral("overslaan");
        band.height = rows.value("B").toString().isEmpty() ? 5.3 : 9.0;
    };
    const QList<RecordedText> texts = report.render().texts();
    ASSERT_EQ(texts.size(), 3);
    // Rows stack from the 10 mm margin: 10, then 10 + 5.3 = 15.3, then 15.3 + 9.0 = 24.3 for the
    // last row, the skipped one adding nothing.
    EXPECT_NEAR(texts[0].yMm, 10, 1e-9);
    EXPECT_NEAR(texts[1].yMm, 15.3, 1e-9);
    EXPECT_EQ(texts[2].text, QStringLiteral("laatste"));
    EXPECT_NEAR(texts[2].yMm, 24.3, 1e-9);
}

// A report applies its print job in its own before-print hook; the pass must use that page.
TEST(ReportEngine, ReportHookSetsThePageBeforeLayout)
{
    ListSource rows(numberedRows(40));
    Report report;
    report.rows = &rows;
    report.detail.height = 10;
    report.detail.add<ReportField>(QRectF(0, 0, 50, 5), QStringLiteral("OMSCHR"));
    // The page is changed inside the report's own hook, yet page counting and layout use the new
    // setup.
    report.beforePrint = [&] {
        report.page.paper = ReportPageSetup::Paper::A5;
        report.page.orientation = QPageLayout::Landscape;
    };
    const ReportDocument doc = report.render();
    EXPECT_EQ(doc.paperMm().toSize(), QSize(210, 148));
    // Landscape A5 leaves 148 - 20 = 128 mm, room for 12 rows of 10 mm, so 40 rows need 4 pages.
    EXPECT_EQ(doc.pages.size(), 4u); // 12 rows of 10 mm between the margins of 148 mm
}

TEST(ReportEngine, WrappedTextStretchesItsBand)
{
    ListSource rows({{{QStringLiteral("T"), QStringLiteral("een heel lange omschrijving die over "
                                                           "meerdere regels moet lopen")}},
                     {{QStringLiteral("T"), QStringLiteral("kort")}}});
    Report report;
    report.rows = &rows;
    report.detail.height = 5;
    auto &field = report.detail.add<ReportField>(QRectF(0, 0, 20, 5), QStringLiteral("T"));
    field.wordWrap = true;
    // autoStretch lets the wrapped text grow the band past its 5 mm height, pushing the next row
    // down by more than 10 mm.
    field.autoStretch = true;
    const QList<RecordedText> texts = report.render().texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_GT(texts[1].yMm - texts[0].yMm, 10.0);
}

TEST(ReportEngine, AlternatingRowColours)
{
    ListSource rows(numberedRows(3));
    Report report;
    report.rows = &rows;
    report.detail.height = 5;
    report.detail.color = Qt::white;
    report.detail.alternateColor = Qt::lightGray;
    QList<QColor> fills;
    const ReportDocument doc = report.render();
    for (const ReportElement &e : doc.pages[0].elements)
        if (e.kind == ReportElement::Kind::Fill)
            fills.append(e.color);
    // Fills alternate per row, starting with color, so three rows give color, alternateColor,
    // color.
    EXPECT_EQ(fills, (QList<QColor>{Qt::white, Qt::lightGray, Qt::white}));
}

TEST(DisplayMask, FormatsWithDutchSeparators)
{
    struct Case
    {
        const char *name;
        QVariant value;
        const char *mask;
        const char *expected;
    };
    // Output uses a dot for thousands and a comma for decimals. -0.001 rounds to zero and drops
    // its sign, and text holding a comma number is read before formatting. nn stands for minutes,
    // and a null value prints nothing.
    const Case cases[] = {
        {"money with thousands", 1234567.5, "#,##0.00", "1.234.567,50"},
        {"negative money", -12.345, "#,##0.00", "-12,35"},
        {"minus zero prints as zero", -0.001, "#,##0.00", "0,00"},
        {"one decimal", 19, "0.0", "19,0"},
        {"whole number", 7.6, "0", "8"},
        {"numeric text", QStringLiteral("6,25"), "0.00", "6,25"},
        {"date", QDate(2026, 3, 5), "dd-mm-yyyy", "05-03-2026"},
        {"time with nn minutes", QDateTime(QDate(2026, 3, 5), QTime(9, 7)), "hh:nn", "09:07"},
        {"time of day", QTime(17, 45), "hh:nn", "17:45"},
        {"null prints nothing", QVariant(), "#,##0.00", ""},
        {"no mask, decimal comma", 2.5, "", "2,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatWithMask(c.value, QString::fromLatin1(c.mask)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

} // namespace
