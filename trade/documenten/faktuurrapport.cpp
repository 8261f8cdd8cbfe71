/*
 * Lays out and fills the printed invoice, pro forma, quotation or order confirmation. The
 * constructor builds the page once: the debtor row drives the report, and two subdetails read the
 * same line source m_regels, one for the normal layout and one, disabled at first, for the
 * collective layout; the totals start in the normal footer. vul then loads the rows, works out the
 * totals, rewrites each line's TOTAAL to the booked cents, switches to the collective layout when
 * asked by swapping the footers, and fills the header. While printing, the line band's beforePrint
 * hook composes the second description and the unit price text that the price field prints.
 */
#include "trade/documenten/faktuurrapport.h"

#include "platform/report/displaymask.h"
#include "platform/report/reportmetrics.h"
#include "platform/text/dutchnumbers.h"
#include "trade/documenten/geboektefaktuur.h"

namespace {

// Money mask shared by the price and total fields of both layouts.
const QString Geld = QStringLiteral("#,##0.00");
constexpr double RegelHoog = 9.0; // a line with a second description
// Height in mm of a line band without a second description; RegelHoog leaves room for QRLabel21 at
// y 4.5 with height 4.
constexpr double RegelLaag = 5.3;

// Tries a plain numeric conversion first; a text such as "12,50" fails that and is parsed again
// after swapping the comma for a point. A value that parses neither way gives 0, as does a missing
// field.
double getal(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : v.toString().replace(u',', u'.').toDouble();
}

// Adds a data field bound to column naam; rechts aligns it right and top, as numeric columns need.
// The reference is returned so callers can set hooks or keep a pointer.
ReportField &veld(ReportBand &band, QRectF mm, const QString &naam, const QString &masker = {},
                  bool rechts = false)
{
    auto &f = band.add<ReportField>(mm, naam, masker);
    if (rechts)
        f.alignment = Qt::AlignRight | Qt::AlignTop;
    return f;
}

} // namespace

FaktuurRapport::FaktuurRapport()
    : DocumentRapport(QStringLiteral("Faktuur"))
{
    // The debtor list is the master row set; an empty list means the report has no record to
    // print.
    m_rapport.rows = &m_debiteurRij;
    m_rapport.detail.height = 0; // the debtor record itself prints nothing
    // Both subdetails read m_regels, so the lines are loaded once for whichever layout is enabled.
    m_normaal = &m_rapport.addSubDetail(&m_regels);
    m_verzamel = &m_rapport.addSubDetail(&m_regels);
    m_verzamel->enabled = false;
    bouwKop();
    bouwRegels();
    bouwVerzamelRegels();
    // Built last, because plaatsTotalen reads m_verzamel->enabled and m_verzamel must exist by
    // then.
    bouwTotalen(m_normaal->footer);
}

void FaktuurRapport::bouwKop()
{
    QRLabel2 = &kopVeld(0, QStringLiteral("Faktnr:"), &QRDBText1);
    kopVeld(1, QStringLiteral("Datum:"), &QRDBText2);
    QRLabel4 = &kopVeld(2, QStringLiteral("Ordernr:"), &QRDBText3);
    ReportLabel *projectnr = nullptr;
    kopVeld(3, QStringLiteral("Projectnr:"), &projectnr);
    QRDBText5 = projectnr;
    // Sits exactly on the order number field; vul enables one of the two, so they never print over
    // each other.
    QRLabel12 = &label(m_rapport.pageHeader, QRDBText3->geometry, {});
    QRLabel12->enabled = false;
    lbBTW = &label(m_rapport.pageHeader, {AdresX, 60, 85, 5}, {}, 10, true);
    // The prefix is added only to a non-empty number, so a customer without a VAT number prints
    // nothing at all instead of a bare "BTW Nr:".
    lbBTW->onPrint = [](QString &tekst) {
        if (!tekst.isEmpty())
            tekst = QStringLiteral("BTW Nr: ") + tekst;
    };
}

void FaktuurRapport::bouwRegels()
{
    ReportBand &kop = m_normaal->header;
    kop.height = 6;
    kop.frame = ReportBand::FrameBottom;
    const auto kolom = [&](QRectF mm, const QString &tekst, bool rechts = false) -> ReportLabel & {
        return label(kop, mm, tekst, 10, true, rechts ? Qt::AlignRight : Qt::AlignLeft);
    };
    // Caption x positions and widths match the detail fields below, so each caption stands over
    // its column. The discount column at x 132 has no caption.
    QRLabel5 = &kolom({0, 0.5, 12, 5}, QStringLiteral("Datum"), true);
    QRLabel13 = &kolom({14, 0.5, 20, 5}, QStringLiteral("Artikel"));
    kolom({35, 0.5, 60, 5}, QStringLiteral("Omschrijving"));
    kolom({96, 0.5, 14, 5}, QStringLiteral("Aantal"), true);
    kolom({111, 0.5, 20, 5}, QStringLiteral("Prijs/st"), true);
    kolom({146, 0.5, 12, 5}, QStringLiteral("BTW%"), true);
    kolom({160, 0.5, 30, 5}, QStringLiteral("Totaal"), true);

    ReportBand &regel = m_normaal->detail;
    regel.height = RegelLaag;
    QRDBText8 = &veld(regel, {0, 0.5, 12, 4.5}, QStringLiteral("DATUM"), {}, true);
    QRDBText16 = &veld(regel, {14, 0.5, 20, 4.5}, QStringLiteral("ARTNR"));
    ReportField &omschr = veld(regel, {35, 0.5, 60, 4.5}, QStringLiteral("OMSCHR"));
    omschr.wordWrap = true;
    omschr.autoStretch = true;
    omschr.onPrint = [](QString &tekst) { tekst = tekst.trimmed(); };
    veld(regel, {96, 0.5, 14, 4.5}, QStringLiteral("AANTAL"), QuantityMask, true);
    ReportField &stukpr = veld(regel, {111, 0.5, 20, 4.5}, QStringLiteral("STUKPR"), Geld, true);
    // The stored field text is replaced by the unit price text worked out for the current row in
    // QRSubDetail1BeforePrint.
    stukpr.onPrint = [this](QString &tekst) { tekst = m_stukprTekst; };
    ReportField &korting = veld(regel, {132, 0.5, 13, 4.5}, QStringLiteral("KORTING"), {}, true);
    // The field text goes to KortingTekst, so "10" prints as "-10%" and an empty or zero discount
    // prints nothing.
    korting.onPrint = [](QString &tekst) { tekst = KortingTekst(tekst); };
    veld(regel, {146, 0.5, 12, 4.5}, QStringLiteral("BTWPERC"), QStringLiteral("0.0"), true);
    veld(regel, {160, 0.5, 30, 4.5}, QStringLiteral("TOTAAL"), Geld, true);
    // Second line of the row, in 8 pt below the description, for OMSCHR2 and set members; it
    // starts empty and is filled per row.
    QRLabel21 = &label(regel, {35, 4.5, 60, 4}, {}, 8);
    QRLabel21->wordWrap = true;
    QRLabel21->autoStretch = true;
    regel.beforePrint = [this](ReportBand &band, bool &) { QRSubDetail1BeforePrint(band); };
}

void FaktuurRapport::bouwVerzamelRegels()
{
    ReportBand &kop = m_verzamel->header;
    kop.height = 6;
    kop.frame = ReportBand::FrameBottom;
    label(kop, {0, 0.5, 48, 5}, QStringLiteral("Order"), 10, true);
    label(kop, {50, 0.5, 38, 5}, QStringLiteral("Projectnr"), 10, true);
    label(kop, {90, 0.5, 30, 5}, QStringLiteral("BTWHoog"), 10, true, Qt::AlignRight);
    label(kop, {122, 0.5, 30, 5}, QStringLiteral("BTWLaag"), 10, true, Qt::AlignRight);
    label(kop, {160, 0.5, 30, 5}, QStringLiteral("Incl. BTW"), 10, true, Qt::AlignRight);

    ReportBand &regel = m_verzamel->detail;
    regel.height = RegelLaag;
    // The collective rows reuse line columns with another meaning: OMSCHR is the order, OMSCHR2
    // the project, STUKPR the high VAT, TOTAAL the low VAT and TOTAALINC the amount incl VAT. This
    // matches BerekenVerzamelTotalen, which adds TOTAAL to btw[1] and STUKPR to btw[2].
    veld(regel, {0, 0.5, 48, 4.5}, QStringLiteral("OMSCHR"));
    veld(regel, {50, 0.5, 38, 4.5}, QStringLiteral("OMSCHR2"));
    veld(regel, {90, 0.5, 30, 4.5}, QStringLiteral("STUKPR"), Geld, true);
    veld(regel, {122, 0.5, 30, 4.5}, QStringLiteral("TOTAAL"), Geld, true);
    veld(regel, {160, 0.5, 30, 4.5}, QStringLiteral("TOTAALINC"), Geld, true);
}

void FaktuurRapport::bouwTotalen(ReportBand &band)
{
    band.frame = ReportBand::FrameTop | ReportBand::FrameBottom;
    // Each totals row is a right-aligned caption at x 90 and an amount at x 160; the y position is
    // left to plaatsTotalen.
    const auto regel = [&](const QString &titel, ReportLabel **waarde, bool vet = false) {
        ReportLabel &bijschrift = label(band, {90, 0, 68, 5}, titel, 10, vet, Qt::AlignRight);
        *waarde = &label(band, {160, 0, 30, 5}, {}, 10, vet, Qt::AlignRight);
        return &bijschrift;
    };
    m_btwTitel[1] = regel(QStringLiteral("BTW laag tarief (€):"), &m_btwWaarde[1]);
    m_btwTitel[2] = regel(QStringLiteral("BTW hoog tarief (€):"), &m_btwWaarde[2]);
    // Rates 0 and 3 get blank, hidden rows; zetTotalen gives them a caption and shows them only
    // when their VAT is not 0.
    for (const int tarief : {0, 3}) {
        m_btwTitel[tarief] = regel({}, &m_btwWaarde[tarief]);
        m_btwTitel[tarief]->enabled = m_btwWaarde[tarief]->enabled = false;
    }
    m_totaalExTitel = regel(QStringLiteral("Totaal ex BTW (€):"), &QRLTotaalEx);
    m_totaalIncTitel = regel(QStringLiteral("Totaal incl BTW (€):"), &QRLTotaalInc, true);
    QRLTotaalInc->font->setUnderline(true);
    plaatsTotalen();
}

void FaktuurRapport::plaatsTotalen()
{
    int rij = 0;
    const auto zet = [&rij](ReportLabel *titel, ReportLabel *waarde) {
        // Rows start 1 mm down, 5 mm apart. With only ex, low, high and incl the rows sit at y 1,
        // 6, 11 and 16 and the band is 2 + 4 * 5 = 22 mm; an extra rate with VAT makes it 27 mm.
        const double y = 1 + rij++ * 5;
        titel->geometry.moveTop(y);
        waarde->geometry.moveTop(y);
    };
    zet(m_totaalExTitel, QRLTotaalEx);
    // The low and the high rate keep their rows, printed or not; any other rate whose VAT is
    // not 0 gets a row of its own below them, so that the printed figures add up.
    for (const int tarief : {1, 2})
        zet(m_btwTitel[tarief], m_btwWaarde[tarief]);
    for (const int tarief : {0, 3})
        if (m_btwWaarde[tarief]->enabled)
            zet(m_btwTitel[tarief], m_btwWaarde[tarief]);
    zet(m_totaalIncTitel, QRLTotaalInc);
    // The collective layout carries the totals in its own footer once it is switched on.
    ReportBand &band = m_verzamel->enabled ? m_verzamel->footer : m_normaal->footer;
    band.height = 2 + rij * 5;
}

QList<FaktuurRegelBedragen> FaktuurRapport::Bedragen(const QList<QVariantMap> &regels)
{
    QList<FaktuurRegelBedragen> bedragen;
    bedragen.reserve(regels.size());
    // Result n belongs to row n; vul relies on that order when it reads geboekt.regels[n]. A
    // missing field counts as 0 through getal.
    for (const QVariantMap &r : regels)
        bedragen.append({getal(RecordWaarde(r, QStringLiteral("BTWPERC"))),
                         getal(RecordWaarde(r, QStringLiteral("TOTAAL"))),
                         getal(RecordWaarde(r, QStringLiteral("STUKPR"))),
                         getal(RecordWaarde(r, QStringLiteral("TOTAALINC")))});
    return bedragen;
}

void FaktuurRapport::vul(const FaktuurGegevens &g)
{
    m_soort = g.soort;
    // An empty debtor map gives no rows, so the debtor band prints nothing rather than one empty
    // record.
    m_debiteurRij.setRows(g.debiteur.isEmpty() ? QList<QVariantMap>{} : QList{g.debiteur});
    if (g.verzamel) {
        m_regels.setRows(g.regels);
        m_totalen = BerekenVerzamelTotalen(Bedragen(g.regels), g.tarieven);
    } else {
        // The amounts the invoice was booked with, whichever rounding made them; a line prints
        // its total in the cents the totals count for it, so that the lines add up to them.
        const GeboekteFaktuur geboekt = BerekenGeboekteFaktuur(
            Bedragen(g.regels), g.tarieven,
            GeboekteBedragenVan(RecordWaarde(g.debiteur, QStringLiteral("BEDRAGEX")),
                                RecordWaarde(g.debiteur, QStringLiteral("BEDRAGINC"))));
        m_totalen = geboekt.totalen;
        // A copy is edited, so the caller's rows keep their own totals.
        QList<QVariantMap> regels = g.regels;
        for (qsizetype n = 0; n < regels.size(); ++n)
            for (auto veld = regels[n].begin(); veld != regels[n].end(); ++veld)
                if (veld.key().compare(QLatin1String("TOTAAL"), Qt::CaseInsensitive) == 0 &&
                    !veld->isNull())
                    *veld = geboekt.regels[n].ex;
        m_regels.setRows(regels);
    }

    // The switch happens once; a later vul without verzamel does not switch back. The order number
    // belongs to single orders and is hidden in the collective layout.
    if (g.verzamel && !m_verzamel->enabled) {
        m_normaal->enabled = false;
        m_verzamel->enabled = true;
        std::swap(m_normaal->footer, m_verzamel->footer);
        QRLabel4->enabled = false;
        QRDBText3->enabled = false;
    }

    // Called after the layout switch, so plaatsTotalen sizes the footer that now holds the totals.
    zetTotalen();
    zetVoetRegels(g.voetRegels);
    zetKopRegels(g.kopRegels);
    zetLogo(g.logo);
    zetSoortTitel(FaktuurTitel(g.soort, g.verzamel));
    zetAdres(g.adres);
    lbBTW->text = g.adres.btwNr;

    QRDBText1->text = formatWithMask(RecordWaarde(g.debiteur, QStringLiteral("faktnr")), {});
    QRDBText2->text = formatWithMask(RecordWaarde(g.debiteur, QStringLiteral("datum")),
                                     QStringLiteral("dd-mm-yyyy"));
    QRDBText3->text = RecordTekst(g.debiteur, QStringLiteral("ordernr"));
    // The record's order number wins; the one passed in is used only when the record has none.
    if (QRDBText3->text.isEmpty())
        QRDBText3->text = g.ordernr;
    QRDBText5->text = formatWithMask(RecordWaarde(g.debiteur, QStringLiteral("projectnummer")), {});
    if (g.getypteKlant && !g.verzamel) {
        // The typed number takes the place of the record's; both would print on top of each other.
        QRLabel12->text = g.ordernr;
        QRLabel12->enabled = true;
        QRDBText3->enabled = false;
    }

    // std::all_of is true on an empty list, so a document without lines also hides the date
    // column.
    const bool zonderDatum =
        std::all_of(g.regels.cbegin(), g.regels.cend(), [](const QVariantMap &r) {
            return RecordTekst(r, QStringLiteral("DATUM")).isEmpty();
        });
    if (zonderDatum)
        verbergDatumKolom();
}

void FaktuurRapport::zetTotalen()
{
    const QString n102 = QStringLiteral("%10.2n");
    QRLTotaalEx->text = formatSpec(n102, m_totalen.totaalEx);
    // A rate row shows only when its VAT amount is not exactly 0; plaatsTotalen runs afterwards so
    // the shown rows pick up their positions.
    for (std::size_t i = 0; i < m_btwTitel.size(); ++i) {
        m_btwTitel[i]->text = BTWRegelTitel(m_totalen.percentage[i]);
        m_btwWaarde[i]->text = formatSpec(n102, m_totalen.btw[i]);
        m_btwTitel[i]->enabled = m_btwWaarde[i]->enabled = m_totalen.btw[i] != 0;
    }
    plaatsTotalen();
    // Only the total incl VAT is trimmed of surrounding spaces, so it prints flush in its
    // right-aligned label.
    QRLTotaalInc->text = formatSpec(QStringLiteral("%12.2n"), m_totalen.totaalInc).trimmed();
}

void FaktuurRapport::verbergDatumKolom()
{
    QRLabel5->enabled = false;
    QRDBText8->enabled = false;
    // The article column moves to the left edge into the room the date column leaves.
    QRLabel13->geometry.moveLeft(1);
    QRDBText16->geometry.moveLeft(1);
    QRLabel13->text = QStringLiteral("ArtikelNummer");
    // The longer caption takes the room the date column left, so it is not cut off.
    const double nodig = ReportMetrics::textWidth(QRLabel13->text, *QRLabel13->font) + 0.5;
    QRLabel13->geometry.setWidth(std::max(QRLabel13->geometry.width(), nodig));
}

void FaktuurRapport::kopVoorPrinten()
{
    // Only an invoice has a number; the other documents come from a temporary record.
    QRDBText1->enabled = QRLabel2->enabled = m_soort == SoortFaktuur;
}

void FaktuurRapport::QRSubDetail1BeforePrint(ReportBand &band)
{
    // Works on the row m_regels currently stands on, the one the line band is about to print.
    QString tekst = m_regels.value(QStringLiteral("OMSCHR2")).toString().trimmed();
    bool isGetal = false;
    const int artnr = m_regels.value(QStringLiteral("ARTNR")).toString().trimmed().toInt(&isGetal);
    // Set members are added only when ARTNR is a whole number and a lookup is set. Empty members
    // are skipped and a line break is put only between entries, so an empty OMSCHR2 with members
    // "A", "" and "B" gives "A\nB".
    if (isGetal && setLeden) {
        for (const QString &lid : setLeden(artnr)) {
            if (lid.isEmpty())
                continue;
            if (!tekst.isEmpty())
                tekst += QLatin1Char('\n');
            tekst += lid;
        }
    }
    QRLabel21->text = tekst;
    const auto getalVan = [this](const char *naam) {
        return getal(m_regels.value(QLatin1String(naam)));
    };
    const QVariant stukpr = m_regels.value(QStringLiteral("STUKPR"));
    // A null price prints nothing. Otherwise StukprijsTekst takes the fewest decimals, 2 to 5, at
    // which quantity times price less discount rounds to the line's total, the booked cents that
    // vul put in TOTAAL. Example: price 0.333, quantity 3 and total 1.00 fail at 2 decimals (0.99)
    // and pass at 3 (0.999, rounded to 1.00).
    m_stukprTekst = stukpr.isNull() ? QString()
                                    : StukprijsTekst(getal(stukpr), getalVan("AANTAL"),
                                                     getalVan("KORTING"), getalVan("TOTAAL"));
    // The row is made taller only when there is a second text for QRLabel21 to print.
    band.height = tekst.isEmpty() ? RegelLaag : RegelHoog;
}
