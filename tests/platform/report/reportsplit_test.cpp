/*
 * Checks how a report splits a word-wrapping, auto-stretching memo in the summary band across
 * pages. It also checks how band hooks can tell the counting pass of a render from the printing
 * pass. MemoReport builds a report with a 10 mm page header, an 8 mm title and a 180 mm wide
 * summary memo of as many numbered lines as requested. A tall memo must be cut into clipped
 * stretches that stay inside each page's content area and fall between lines; a short memo that
 * doesn't fit moves whole.
 */
#include "platform/report/report.h"
#include "platform/report/reportmetrics.h"
#include "platform/report/reportsource.h"

#include <gtest/gtest.h>

namespace {

// A summary memo of 200 lines on A4: far more than one page holds.
struct MemoReport
{
    Report report;
    // Kept so tests can find the memo's elements by comparing their text with it.
    QString tekst;
    explicit MemoReport(int regels)
    {
        QStringList lijst;
        for (int i = 1; i <= regels; ++i)
            lijst << QStringLiteral("regel %1").arg(i);
        // Joined by newlines, so each "regel n" is a line of its own even before wrapping.
        tekst = lijst.join(QLatin1Char('\n'));
        report.pageHeader.height = 10;
        report.pageHeader.add<ReportLabel>(QRectF(0, 0, 100, 5), QStringLiteral("Kop"));
        report.titleBand.height = 8;
        report.titleBand.add<ReportLabel>(QRectF(0, 0, 100, 5), QStringLiteral("Titel"));
        report.summary.height = 6;
        // Starts 1 down in the 6-high band; autoStretch lets it grow past the band to the text's
        // full height.
        auto &memo = report.summary.add<ReportLabel>(QRectF(0, 1, 180, 5), tekst);
        memo.wordWrap = true;
        memo.autoStretch = true;
    }
};

} // namespace

TEST(ReportSplit, ATextTallerThanThePageContinuesOnTheNextPages)
{
    MemoReport r(200);
    const ReportDocument doc = r.report.render();
    // 200 lines exceed two pages' content areas, so at least three pages result.
    ASSERT_GE(doc.pages.size(), 3u);
    // The lowest point any content may reach: paper height minus the bottom margin.
    const double onder = r.report.paperMm().height() - r.report.page.marginsMm.bottom();
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        bool memoHier = false;
        for (const ReportElement &e : doc.pages[p].elements) {
            // Every piece carries the whole text, and only its clip tells which stretch the page
            // shows.
            if (e.kind != ReportElement::Kind::Text || e.text != r.tekst)
                continue;
            memoHier = true;
            // Each page shows a stretch of the text inside its content area, never past it.
            ASSERT_FALSE(e.clip.isNull()) << "page " << p + 1;
            EXPECT_LE(e.clip.bottom(), onder + 1e-6) << "page " << p + 1;
            EXPECT_GT(e.clip.height(), 0);
        }
        EXPECT_TRUE(memoHier) << "page " << p + 1;
    }
    // The stretches join up: together they show the whole text once, cut between lines.
    double getoond = 0;
    double regel = 0;
    for (const ReportPage &page : doc.pages)
        for (const ReportElement &e : page.elements)
            if (e.kind == ReportElement::Kind::Text && e.text == r.tekst) {
                getoond += e.clip.height();
                // Height of a single line in the memo's font at the same width, used to check that
                // cuts fall between lines.
                regel = ReportMetrics::textHeight(QStringLiteral("X"), e.font, 180, 0);
            }
    // Expected total shown: the wrapped text's height plus 1, or the band's 6 if that is larger.
    const double totaal = ReportMetrics::textHeight(r.tekst, r.report.font, 180, Qt::TextWordWrap) + 1;
    EXPECT_NEAR(getoond, std::max(totaal, 6.0), 1e-3);
    ASSERT_GT(regel, 0);
    for (const ReportPage &page : doc.pages)
        for (const ReportElement &e : page.elements)
            if (e.kind == ReportElement::Kind::Text && e.text == r.tekst && &page != &doc.pages.back()) {
                const double binnen = e.clip.bottom() - e.rect.top(); // shown so far, from the first line
                // The shown part, measured in lines, must be a whole number: 37.0 lines passes,
                // while 36.5 would mean a line split across two pages.
                EXPECT_NEAR(binnen / regel, std::round(binnen / regel), 1e-3) << "a line is cut in two";
            }
    EXPECT_EQ(doc.textsOnPage(2).count(QStringLiteral("Kop")), 1) << "continued pages keep their header";
}

TEST(ReportSplit, AShortTextStillMovesWholeToTheNextPage)
{
    MemoReport r(20);
    // On A4's 297 mm, the 10 mm header plus a 270 mm title leave too little room below for 20
    // lines.
    r.report.titleBand.height = 270; // leaves too little room for the memo on page 1
    const ReportDocument doc = r.report.render();
    ASSERT_EQ(doc.pages.size(), 2u);
    for (const ReportElement &e : doc.pages[1].elements) {
        if (e.text == r.tekst) {
            EXPECT_TRUE(e.clip.isNull()) << "printed whole, not split";
        }
    }
}

TEST(ReportSplit, HooksKnowTheCountingPass)
{
    ListSource rows({{{QStringLiteral("NR"), 1}}, {{QStringLiteral("NR"), 2}}, {{QStringLiteral("NR"), 3}}});
    Report report;
    report.rows = &rows;
    report.detail.height = 5;
    report.detail.add<ReportField>(QRectF(0, 0, 20, 5), QStringLiteral("NR"));
    // A row-colour toggle that flips only when printing starts each list on the same colour.
    bool wit = true;
    QList<bool> kleuren;
    // Resets the toggle before printing, so each list starts white.
    report.beforePrint = [&] { wit = true; };
    report.detail.beforePrint = [&](ReportBand &, bool &) {
        // A render makes a counting pass before it prints. Returning here keeps that pass from
        // recording colours or flipping the toggle, so three rows give exactly true, false, true.
        if (report.countingPass())
            return;
        kleuren << wit;
        wit = !wit;
    };
    report.render();
    EXPECT_EQ(kleuren, (QList<bool>{true, false, true}));
    kleuren.clear();
    report.render();
    EXPECT_EQ(kleuren, (QList<bool>{true, false, true})) << "the next list starts white again";
}
