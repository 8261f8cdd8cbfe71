/*
 * Checks the invoice layout without a database. A FaktuurGegevens is filled by hand with a header
 * record, lines as column maps and four VAT rates, then passed to FaktuurRapport::vul. The
 * rendered report is read back either as trimmed texts or, for the totals band, as captions paired
 * with the amount on the same row. The tests cover the printed figures per rate, quantity
 * formatting, whether single-line labels are wide enough for their text, and the titles of
 * documents that carry no invoice number.
 */
#include "platform/report/reportmetrics.h"
#include "trade/documenten/faktuurrapport.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Builds one line as the report reads it. TOTAAL is quantity times unit price, without the
// discount applied. TOTAALINC adds btwperc percent, so 2 × 10,03 at 19 % gives 20,06 and 23,8714.
// The default date is five spaces.
QVariantMap regel(const QString &artnr, const QString &omschr, double aantal, double stukpr,
                  double btwperc, const QVariant &korting = {},
                  const QString &datum = QStringLiteral("     "))
{
    return {{QStringLiteral("DATUM"), datum},
            {QStringLiteral("ARTNR"), artnr},
            {QStringLiteral("OMSCHR"), omschr},
            {QStringLiteral("OMSCHR2"), QString()},
            {QStringLiteral("AANTAL"), aantal},
            {QStringLiteral("STUKPR"), stukpr},
            {QStringLiteral("KORTING"), korting},
            {QStringLiteral("BTWPERC"), btwperc},
            {QStringLiteral("TOTAAL"), aantal * stukpr},
            {QStringLiteral("TOTAALINC"), aantal * stukpr * (1 + btwperc / 100)}};
}

// Builds one invoice, number 1042 with order PO-7 and two lines. tarieven holds the rates as
// fractions by index, with 6 % at 1 and 19 % at 2, matching the lines' percentages.
FaktuurGegevens gegevens()
{
    FaktuurGegevens g;
    g.debiteur = {{QStringLiteral("FAKTNR"), 1042},
                  {QStringLiteral("DATUM"), QDate(2026, 3, 5)},
                  {QStringLiteral("ORDERNR"), QStringLiteral("PO-7")}};
    g.regels = {regel(QStringLiteral("101"), QStringLiteral("Kabel"), 2, 10.03, 19, 10),
                regel(QStringLiteral("102"), QStringLiteral("Boek"), 1, 5, 6)};
    g.tarieven = {0, 0.06, 0.19, 0};
    g.kopRegels = {QStringLiteral("Zelk BV"), QStringLiteral("Straat 1"), {}, {}};
    return g;
}

QStringList teksten(FaktuurRapport &r)
{
    QStringList uit;
    // Each text is trimmed, so any padding inside a recorded text does not affect the comparison.
    for (const RecordedText &t : r.rapport().render().texts())
        uit << t.text.trimmed();
    return uit;
}

TEST(FaktuurRapport, PrintsTheLinesTotalsPerRateAndTheNumber)
{
    FaktuurRapport r;
    r.vul(gegevens());
    const QStringList t = teksten(r);
    // Worked figures: 20,06 at 19 % gives 3,81 VAT and 5,00 at 6 % gives 0,30. The ex total is
    // 25,06 and the incl total is 25,06 + 0,30 + 3,81 = 29,17. The discount of 10 prints as -10%
    // and the percentage with one decimal.
    for (const char *verwacht :
         {"F a k t u u r", "Faktnr:", "1042", "05-03-2026", "PO-7", "Kabel", "10,03", "-10%",
          "19,0", "20,06", "Totaal ex BTW (€):", "25,06", "BTW  6,0% (€):", "0,30",
          "BTW 19,0% (€):", "3,81", "29,17", "pag. 1 van 1", "ArtikelNummer"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    // With every DATUM blank, the layout prints no Datum title.
    EXPECT_FALSE(t.contains(QStringLiteral("Datum")));
}

// The totals band as printed: each caption with the amount on its row, top to bottom.
QList<std::pair<QString, double>> totaalRegels(FaktuurRapport &r)
{
    // The sort is stable, so texts that share a row keep their recorded order and the captions
    // come out top to bottom.
    QList<RecordedText> t = r.rapport().render().texts();
    std::stable_sort(t.begin(), t.end(),
                     [](const RecordedText &a, const RecordedText &b) { return a.yMm < b.yMm; });
    QList<std::pair<QString, double>> regels;
    for (const RecordedText &bijschrift : t) {
        const bool totaal = bijschrift.text.startsWith(QStringLiteral("Totaal "));
        if (!totaal && !bijschrift.text.startsWith(QStringLiteral("BTW ")))
            continue;
        // An amount belongs to a caption when it stands on the same row, within 0,01 mm, and more
        // than 60 mm to its right. It is parsed by dropping the thousands dots and turning the
        // comma into a point, so 1.234,56 becomes 1234.56.
        for (const RecordedText &waarde : t)
            if (waarde.xMm > bijschrift.xMm + 60 && std::abs(waarde.yMm - bijschrift.yMm) < 0.01)
                regels.append({bijschrift.text,
                               waarde.text.trimmed().remove('.').replace(',', '.').toDouble()});
    }
    return regels;
}

TEST(FaktuurRapport, EveryRateWithVatHasItsLineAndThePrintedFiguresAddUp)
{
    struct Case
    {
        const char *naam;
        QList<QVariantMap> regels;
        QStringList bijschriften;
    };
    // These percentages fall under indexes 2, 1 and 3 of the tarieven set in the loop.
    const QVariantMap hoog = regel(QStringLiteral("1"), QStringLiteral("Kabel"), 1, 29.51, 21);
    const QVariantMap laag = regel(QStringLiteral("2"), QStringLiteral("Boek"), 1, 20, 9);
    const QVariantMap overig = regel(QStringLiteral("3"), QStringLiteral("Stickervel"), 1, 10, 5.5);
    // Worked for the first case: 29,51 × 1,21 = 35,7071 gives 35,71 incl and 6,20 VAT, 20 at 9 %
    // gives 1,80 and 10 at 5,5 % gives 0,55. The ex total is 59,51 and the incl total 68,06.
    const Case cases[] = {
        {"a line at the other rate prints its VAT on a line of its own",
         {hoog, laag, overig},
         {"Totaal ex BTW (€):", "BTW  9,0% (€):", "BTW 21,0% (€):", "BTW  5,5% (€):",
          "Totaal incl BTW (€):"}},
        {"without VAT at the other rate the totals print as before",
         {hoog, laag},
         {"Totaal ex BTW (€):", "BTW  9,0% (€):", "BTW 21,0% (€):", "Totaal incl BTW (€):"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        FaktuurGegevens g = gegevens();
        g.tarieven = {0, 0.09, 0.21, 0.055};
        g.regels = c.regels;
        FaktuurRapport r;
        r.vul(g);
        const auto regels = totaalRegels(r);
        QStringList bijschriften;
        double som = 0;
        // Every printed amount except the incl total is added up. The ex total plus each VAT line
        // must then match the incl total to a tenth of a cent.
        for (const auto &[bijschrift, bedrag] : regels) {
            bijschriften << bijschrift;
            if (bijschrift != QStringLiteral("Totaal incl BTW (€):"))
                som += bedrag;
        }
        EXPECT_EQ(bijschriften.join('|').toStdString(),
                  QStringList(c.bijschriften).join('|').toStdString());
        // The assert comes before last(), so an empty totals band stops the case instead of
        // reading an empty list.
        ASSERT_FALSE(regels.isEmpty());
        EXPECT_NEAR(som, regels.last().second, 0.001);
    }
}

TEST(FaktuurRapport, QuantitiesShowUpToTwoDecimals)
{
    FaktuurGegevens g = gegevens();
    // 4/3 must print as 1,33, 2,5 without a trailing zero, and 150 without decimals.
    g.regels = {regel(QStringLiteral("101"), QStringLiteral("Kabel"), 4.0 / 3, 3, 19),
                regel(QStringLiteral("102"), QStringLiteral("Boek"), 2.5, 5, 6),
                regel(QStringLiteral("103"), QStringLiteral("Pen"), 150, 1, 6)};
    FaktuurRapport r;
    r.vul(g);
    const QStringList t = teksten(r);
    for (const char *verwacht : {"1,33", "2,5", "150"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(verwacht))) << verwacht;
    EXPECT_FALSE(t.contains(QStringLiteral("1,333")));
}

TEST(FaktuurRapport, EveryOneLineTextFitsItsPlace)
{
    FaktuurRapport r;
    r.vul(gegevens());
    const ReportDocument document = r.rapport().render();
    for (const ReportPage &pagina : document.pages) {
        for (const ReportElement &e : pagina.elements) {
            // Word-wrapped texts may be narrower than their text on one line, so only one-line
            // texts are measured.
            if (e.kind != ReportElement::Kind::Text || (e.flags & Qt::TextWordWrap))
                continue;
            // A label narrower than its text prints it cut off ("ArtikelNun").
            EXPECT_LE(ReportMetrics::textWidth(e.text, e.font), e.rect.width() + 0.01)
                << e.text.toStdString();
        }
    }
}

TEST(FaktuurRapport, DocumentsWithoutANumberAndTheirTitles)
{
    struct Case
    {
        int soort;
        bool verzamel;
        const char *titel;
    };
    // Proforma, quote and order confirmation, collective or not, each print their own title. None
    // of them prints the Faktnr caption or the number 1042.
    const Case cases[] = {{SoortProforma, false, "P r o f o r m a"},
                          {SoortOfferte, false, "O f f e r t e"},
                          {SoortOrderbevestiging, false, "Orderbevestiging"},
                          {SoortProforma, true, "Verzamelfaktuur pro forma"},
                          {SoortOrderbevestiging, true, "Verzamel-orderbevestiging"}};
    for (const Case &c : cases) {
        FaktuurRapport r;
        FaktuurGegevens g = gegevens();
        g.soort = c.soort;
        g.verzamel = c.verzamel;
        r.vul(g);
        const QStringList t = teksten(r);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.titel))) << c.titel;
        EXPECT_FALSE(t.contains(QStringLiteral("Faktnr:"))) << c.titel;
        EXPECT_FALSE(t.contains(QStringLiteral("1042"))) << c.titel;
    }
}

} // namespace
