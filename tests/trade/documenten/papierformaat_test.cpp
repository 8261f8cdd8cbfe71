// Every printed layout on smaller and other paper than it was made for: nothing may be drawn
// outside the sheet, so nothing is cut off. The lists read from the database show their
// headers, column titles and totals here; their lines stand under those titles.

#include "core/admin/printers/printertest.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/report/reportmetrics.h"
#include "projects/project/projectafdruk.h"
#include "trade/artikelen/balanslijst.h"
#include "trade/bestellingen/dlgorder.h"
#include "trade/debiteuren/onbetaaldefakturen.h"
#include "trade/debiteuren/verdichttelijst.h"
#include "trade/documenten/faktuurrapport.h"
#include "trade/documenten/pakbonrapport.h"
#include "trade/etiketten/etiketrapport.h"
#include "trade/kassa/kassabon.h"
#include "trade/kassa/kassalijst.h"
#include "trade/leveranciers/levlijst.h"
#include "trade/verkoopoverzicht/verkooplijsten.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills every column of a line: a date, a second description, a discount and a price in thousands.
// TOTAAL leaves the discount out.
QVariantMap faktuurRegel(const QString &omschr, double aantal, double btw)
{
    return {{QStringLiteral("DATUM"), QStringLiteral("07-03")},
            {QStringLiteral("ARTNR"), QStringLiteral("12345678")},
            {QStringLiteral("OMSCHR"), omschr},
            {QStringLiteral("OMSCHR2"), QStringLiteral("tweede regel")},
            {QStringLiteral("AANTAL"), aantal},
            {QStringLiteral("STUKPR"), 1234.56},
            {QStringLiteral("KORTING"), 10},
            {QStringLiteral("BTWPERC"), btw},
            {QStringLiteral("TOTAAL"), aantal * 1234.56},
            {QStringLiteral("TOTAALINC"), aantal * 1234.56 * (1 + btw / 100)}};
}

// Fills every header, address and project field, with two lines at 21 % and 5,5 %, which are
// indexes 2 and 3 of tarieven.
FaktuurGegevens faktuur(bool verzamel)
{
    FaktuurGegevens g;
    g.verzamel = verzamel;
    g.debiteur = {{QStringLiteral("FAKTNR"), 1042},
                  {QStringLiteral("DATUM"), QDate(2026, 3, 5)},
                  {QStringLiteral("ORDERNR"), QStringLiteral("PO-7")},
                  {QStringLiteral("PROJECTNUMMER"), 2026030701}};
    g.regels = {faktuurRegel(QStringLiteral("Kabel"), 4, 21),
                faktuurRegel(QStringLiteral("Stickervel"), 1, 5.5)};
    g.tarieven = {0, 0.09, 0.21, 0.055};
    g.kopRegels = {QStringLiteral("Zelk BV"), QStringLiteral("Dorpsstraat 1"),
                   QStringLiteral("1234 AB Utrecht"), QStringLiteral("KvK 12345678")};
    g.voetRegels = {QStringLiteral("Betaling binnen 30 dagen"), QStringLiteral("Bank"), {}};
    g.adres = {QStringLiteral("Jansen"), QStringLiteral("Inkoop"), QStringLiteral("Laan 3"),
               QStringLiteral("1234 AB  UTRECHT"), QStringLiteral("NL001")};
    return g;
}

// soort picks the paper. Letter is given as Custom with its size in mm, while the named sizes
// leave mm empty.
struct Papier
{
    const char *naam;
    ReportPageSetup::Paper soort;
    QSizeF mm;
};

// What a page shows of an element: its rectangle within its clip.
QRectF zichtbaar(const ReportElement &e)
{
    // A line's rectangle spans its two end points. normalized keeps it valid whichever way the
    // line runs, and a straight line gets zero width or height.
    QRectF r = e.kind == ReportElement::Kind::Line ? QRectF(e.line.p1(), e.line.p2()).normalized()
                                                   : e.rect;
    if (e.kind == ReportElement::Kind::Text && !(e.flags & Qt::TextWordWrap)) {
        // A text on one line is drawn as wide as it is, from the side it is aligned to.
        const double breedte = ReportMetrics::textWidth(e.text, e.font);
        // Worked example: a 40 mm text in a 30 mm cell sticks 10 mm out to the left when
        // right-aligned, and 5 mm out on each side when centred. Otherwise it runs 10 mm past the
        // right edge.
        if (breedte > r.width()) {
            if (e.flags & Qt::AlignRight)
                r.setLeft(r.right() - breedte);
            else if (e.flags & Qt::AlignHCenter)
                r.adjust(-(breedte - r.width()) / 2, 0, (breedte - r.width()) / 2, 0);
            else
                r.setWidth(breedte);
        }
    }
    // A null clip leaves the text as drawn. Otherwise only the part inside the clip counts, so a
    // clipped text cannot reach off the sheet.
    return e.clip.isNull() ? r : r.intersected(e.clip);
}

void OpElkPapier(const char *naam, Report &rapport)
{
    const Papier papieren[] = {{"A4", ReportPageSetup::Paper::A4, {}},
                               {"A5", ReportPageSetup::Paper::A5, {}},
                               {"Letter", ReportPageSetup::Paper::Custom, {215.9, 279.4}}};
    // The margins every print job starts with.
    const TPrinterInstelling standaard;
    for (const Papier &p : papieren) {
        // Paper and margins are set on the report itself before each render, so the same report is
        // laid out again for every sheet.
        rapport.page.paper = p.soort;
        rapport.page.customMm = p.mm;
        rapport.page.marginsMm = QMarginsF(standaard.margeLinks, standaard.margeboven,
                                           standaard.margerechts, standaard.margeOnder);
        const ReportDocument document = rapport.render();
        // The sheet comes from the rendered document's paper size, so it follows the paper set
        // above.
        const QRectF blad(QPointF(0, 0), document.paperMm());
        // An empty document would pass every edge check, so it fails here first.
        ASSERT_FALSE(document.pages.empty()) << naam << " " << p.naam;
        for (const ReportPage &pagina : document.pages)
            for (const ReportElement &e : pagina.elements) {
                const QRectF r = zichtbaar(e);
                // Lines are rectangles without height or width: compared edge by edge.
                EXPECT_TRUE(r.left() >= blad.left() - 0.01 && r.top() >= blad.top() - 0.01 &&
                            r.right() <= blad.right() + 0.01 && r.bottom() <= blad.bottom() + 0.01)
                    << naam << " on " << p.naam << ": \"" << e.text.toStdString() << "\" at "
                    << r.left() << ", " << r.top() << " to " << r.right() << ", " << r.bottom();
            }
    }
}

// A list made from its database rows, here without rows.
template <class Lijst, class... Args> std::function<void(const char *)> lijst(Args... args)
{
    // The arguments are captured by value, so each call builds a fresh list and checks the report
    // that QuickRep1 returns.
    return [=](const char *naam) {
        Lijst r(args...);
        OpElkPapier(naam, r.QuickRep1());
    };
}

// An invoice layout filled with one invoice, collective or not.
template <class Rapport> std::function<void(const char *)> document(bool verzamel)
{
    // Each call fills a fresh layout with the shared invoice before checking it on every paper.
    return [=](const char *naam) {
        Rapport r;
        r.vul(faktuur(verzamel));
        OpElkPapier(naam, r.rapport());
    };
}

TEST(Papierformaat, EveryLayoutStaysOnA4A5AndLetter)
{
    // Each entry pairs a layout name with a function that builds that layout and checks it on
    // every paper.
    const std::pair<const char *, std::function<void(const char *)>> opmaken[] = {
        {"invoice", document<FaktuurRapport>(false)},
        {"collective invoice", document<FaktuurRapport>(true)},
        {"packing slip", document<PakbonRapport>(false)},
        {"purchase order",
         [](const char *naam) {
             TdlgOrder r;
             r.lbNaam = QStringLiteral("Groothandel");
             // The purchase order gets one row, so its line band has something to lay out.
             r.Vul({{{QStringLiteral("NR"), 1001}, {QStringLiteral("OMSCHR"), "Boor"}}});
             OpElkPapier(naam, r.rapport());
         }},
        {"receipt", lijst<TdlgKassabon>()},
        {"cash list", lijst<TdlgKassalijst>(nullptr)},
        {"sales list", lijst<TdlgVolledigeVerkooplijst>(nullptr, true)},
        {"turnover per group", lijst<TdlgOmzetWinstGroep>(nullptr)},
        {"balance list", lijst<TdlgBalanslijst>(nullptr)},
        {"supplier list", lijst<TdlgLevLijst>(nullptr)},
        {"condensed invoice list", lijst<Tdlgverdichttefaktuurlijst>()},
        {"unpaid invoices", lijst<TdlgOnbetaaldeFakturen>(nullptr)},
        {"project sheet",
         [](const char *naam) {
             // The project sheet and the project notes are the same dialog, built with false and
             // true.
             TdlgProjectAfdruk r(false);
             r.Vul({QStringLiteral("2026030701"), QStringLiteral("Open"), QStringLiteral("Keuken"),
                    QStringLiteral("PO-7"), QStringLiteral("12"), QStringLiteral("Jansen"),
                    QStringLiteral("030-1234567"), QStringLiteral("Opmerking")},
                   nullptr);
             OpElkPapier(naam, r.Rapport());
         }},
        {"project notes",
         [](const char *naam) {
             TdlgProjectAfdruk r(true);
             r.Vul(
                 {QStringLiteral("2026030701"), {}, {}, {}, {}, {}, {}, QStringLiteral("Notitie")},
                 nullptr);
             OpElkPapier(naam, r.Rapport());
         }},
        {"project list",
         [](const char *naam) {
             TdlgProjectenLijst r;
             OpElkPapier(naam, r.Rapport());
         }},
        {"labels",
         [](const char *naam) {
             EtiketRapport r;
             OpElkPapier(naam, r.rapport());
         }},
        {"printer test page",
         [](const char *naam) { OpElkPapier(naam, *TdlgPrinterTest::Maak(19)); }},
    };
    // SCOPED_TRACE adds the layout name to every failure reported from OpElkPapier.
    for (const auto &[naam, opmaak] : opmaken) {
        SCOPED_TRACE(naam);
        opmaak(naam);
    }
}

// On A5 the packing slip keeps its quantities: the column, each line's and the total.
TEST(Papierformaat, PackingSlipOnA5KeepsItsQuantities)
{
    PakbonRapport r;
    FaktuurGegevens g = faktuur(false);
    // With a single line of 4, that line's quantity and the total both print as 4.
    g.regels = {faktuurRegel(QStringLiteral("Kabel"), 4, 21)};
    r.vul(g);
    // Only the paper changes here. The layout keeps its own margins.
    r.rapport().page.paper = ReportPageSetup::Paper::A5;
    const ReportDocument document = r.rapport().render();
    const double breedte = document.paperMm().width();
    QStringList gezien;
    // A text counts as seen only when its right edge lies within the paper width, so a quantity
    // column pushed past an A5 sheet would be missing from the list.
    for (const ReportElement &e : document.pages.at(0).elements)
        if (e.kind == ReportElement::Kind::Text && e.rect.right() <= breedte)
            gezien << e.text.trimmed();
    for (const char *verwacht : {"Aantal", "Totaal aantal:", "4"})
        EXPECT_TRUE(gezien.contains(QLatin1String(verwacht))) << verwacht;
}

} // namespace
