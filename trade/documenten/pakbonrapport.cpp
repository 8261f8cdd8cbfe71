/*
 * Builds the packing slip: a header with date, project number and order number, one sub-detail
 * line per document line (article, description, quantity), and a footer that sums the quantities.
 * The constructor lays out the bands once. vul fills the sources and header labels for each
 * document, so it must run before printing. The main source holds at most the debtor record, and
 * the lines print as its sub-detail.
 */
#include "trade/documenten/pakbonrapport.h"

#include "platform/report/displaymask.h"

namespace {

// beforePrint chooses between these two band heights for each line.
constexpr double RegelHoog = 9.0; // a line with a second description
constexpr double RegelLaag = 5.3;

} // namespace

PakbonRapport::PakbonRapport()
    : DocumentRapport(QStringLiteral("Pakbon"))
{
    m_rapport.rows = &m_debiteurRij;
    // The debtor row's own band has no height, so only its sub-detail and footer print.
    m_rapport.detail.height = 0;
    zetSoortTitel(QStringLiteral("P a k b o n"));
    // The footer lines are filled but the packing slip prints no footer.
    m_rapport.pageFooter.enabled = false;

    kopVeld(0, QStringLiteral("Datum:"), &m_datum);
    kopVeld(1, QStringLiteral("Projectnr:"), &m_projectnr);
    kopVeld(2, QStringLiteral("Ordernr:"), &m_ordernr);
    ReportBand &kop = m_rapport.pageHeader;
    kop.height = 78;
    label(kop, {14, 72, 20, 5}, QStringLiteral("Artikel"), 10, true);
    label(kop, {35, 72, 60, 5}, QStringLiteral("Omschrijving"), 10, true);
    label(kop, {140, 72, 20, 5}, QStringLiteral("Aantal"), 10, true, Qt::AlignRight);

    ReportSubDetail &sub = m_rapport.addSubDetail(&m_regels);
    ReportBand &regel = sub.detail;
    regel.height = RegelLaag;
    regel.add<ReportField>(QRectF(14, 0.5, 20, 4.5), QStringLiteral("ARTNR"));
    auto &omschr = regel.add<ReportField>(QRectF(35, 0.5, 100, 4.5), QStringLiteral("OMSCHR"));
    omschr.onPrint = [](QString &tekst) { tekst = tekst.trimmed(); };
    auto &aantal = regel.add<ReportField>(QRectF(140, 0.5, 20, 4.5), QStringLiteral("AANTAL"));
    aantal.alignment = Qt::AlignRight | Qt::AlignTop;
    QRLabel21 = &label(regel, {35, 4.5, 100, 4}, {}, 8);
    // Reads OMSCHR2 of the line being printed; the band grows to RegelHoog only when a second
    // description exists, so plain lines stay compact.
    regel.beforePrint = [this](ReportBand &band, bool &) {
        QRLabel21->text = m_regels.value(QStringLiteral("OMSCHR2")).toString().trimmed();
        band.height = QRLabel21->text.isEmpty() ? RegelLaag : RegelHoog;
    };

    ReportBand &voet = sub.footer;
    voet.height = 7;
    voet.frame = ReportBand::FrameTop;
    label(voet, {90, 1, 48, 5}, QStringLiteral("Totaal aantal:"), 10, true, Qt::AlignRight);
    auto &totaal = voet.add<ReportExpression>(
        QRectF(140, 1, 20, 5), ReportExpression::Aggregate::Sum, QStringLiteral("AANTAL"));
    // The sum runs over the lines' AANTAL, not over the single debtor row.
    totaal.over = &m_regels;
    totaal.alignment = Qt::AlignRight | Qt::AlignTop;
}

void PakbonRapport::vul(const DocumentGegevens &g)
{
    // An empty debtor record gives the main source no row instead of one empty row.
    m_debiteurRij.setRows(g.debiteur.isEmpty() ? QList<QVariantMap>{} : QList{g.debiteur});
    m_regels.setRows(g.regels);
    zetVoetRegels(g.voetRegels);
    zetKopRegels(g.kopRegels);
    zetLogo(g.logo);
    zetAdres(g.adres);

    const auto ofOrdernr = [&](const QString &waarde) {
        // Falls back to the order number entered for the document when the record value is empty.
        return waarde.isEmpty() ? g.ordernr : waarde;
    };
    m_datum->text = formatWithMask(RecordWaarde(g.debiteur, QStringLiteral("DATUM")),
                                   QStringLiteral("dd-mm-yyyy"));
    m_projectnr->text = ofOrdernr(
        formatWithMask(RecordWaarde(g.debiteur, QStringLiteral("PROJECTNUMMER")), {}).trimmed());
    m_ordernr->text =
        g.getypteKlant ? g.ordernr : ofOrdernr(RecordTekst(g.debiteur, QStringLiteral("ORDERNR")));
}
