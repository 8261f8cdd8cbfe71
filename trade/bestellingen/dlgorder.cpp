/*
 * Builds the purchase-order report and shows it. The constructor lays out the header fields (order
 * number, date, customer number, telephone, fax), the column headings, the detail fields bound to
 * the row keys POS, BRIMONR, MAG, OMSCHR, LEVNR and AANTAL, and a footer with the page number and
 * page count. The caller sets the public texts before calling Vul, which copies them into the
 * labels and loads the rows. Toon then previews the report and reports whether it was printed.
 */
#include "trade/bestellingen/dlgorder.h"

#include "core/database/zelkblob.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "platform/report/reportpreview.h"
#include "platform/text/dutchnumbers.h"
#include "trade/bestellingen/orderdocument.h"

namespace {
constexpr int PrintjobOrder = 15;

// Database placeholders in the text are filled in when a database is open; without one the text is
// returned unchanged.
QString Gevuld(const QString &tekst)
{
    return dmZelkDatabase ? dmZelkDatabase->VulVeldenIn(tekst) : tekst;
}
} // namespace

TdlgOrder::TdlgOrder(QObject *ouder)
    : QObject(ouder)
    , DocumentRapport(QStringLiteral("Order"))
{
    // The detail band reads its rows from m_regels, so the setRows call in Vul is enough to feed
    // it.
    m_rapport.rows = &m_regels;
    zetSoortTitel(QStringLiteral(" Verzoeke onderstaande posten te leveren "));
    kopVeld(0, QStringLiteral("Ordernr:"), &m_ordernr).font->setBold(true);
    kopVeld(1, QStringLiteral("Datum:"), &m_datum).font->setBold(true);
    kopVeld(2, QStringLiteral("KlantNr:"), &m_klantnr).font->setBold(true);
    kopVeld(3, QStringLiteral("Tel:"), &m_tel);
    kopVeld(4, QStringLiteral("fax:"), &m_fax);
    for (ReportLabel *l : {m_ordernr, m_datum, m_klantnr})
        l->font->setBold(true);
    ReportBand &kop = m_rapport.pageHeader;
    // The country label starts empty and gets its text from lbLand in Vul.
    m_land = &label(kop, {AdresX, 60, 85, 5}, {}, 10, true);
    kop.height = 78;
    label(kop, {5, 72, 10, 5}, QStringLiteral("Pos"), 10, true, Qt::AlignRight);
    label(kop, {18, 72, 22, 5}, QStringLiteral("Ons ArtNr"), 10, true);
    label(kop, {42, 72, 14, 5}, QStringLiteral("Mag"), 10, true);
    label(kop, {57, 72, 75, 5}, QStringLiteral("Omschrijving"), 10, true);
    label(kop, {133, 72, 35, 5}, QStringLiteral("Bestelnr"), 10, true);
    label(kop, {168, 72, 20, 5}, QStringLiteral("Aantal"), 10, true, Qt::AlignRight);

    ReportBand &regel = m_rapport.detail;
    regel.height = 5.3;
    regel.add<ReportField>(QRectF(5, 0.5, 10, 4.5), QStringLiteral("POS")).alignment =
        Qt::AlignRight | Qt::AlignTop;
    regel.add<ReportField>(QRectF(18, 0.5, 22, 4.5), QStringLiteral("BRIMONR"));
    regel.add<ReportField>(QRectF(42, 0.5, 14, 4.5), QStringLiteral("MAG"));
    regel.add<ReportField>(QRectF(57, 0.5, 75, 4.5), QStringLiteral("OMSCHR"));
    regel.add<ReportField>(QRectF(133, 0.5, 35, 4.5), QStringLiteral("LEVNR"));
    regel
        .add<ReportField>(QRectF(168, 0.5, 20, 4.5), QStringLiteral("AANTAL"),
                          QuantityMask)
        .alignment = Qt::AlignRight | Qt::AlignTop;

    // The page number stands in the footer, "Blz. n" with "van m" beside it, not in the header.
    QRLabel22->enabled = false;
    ReportBand &voet = m_rapport.pageFooter;
    voet.height = 19;
    // Both footer texts are built at print time, so each page shows its own number and the final
    // page count.
    label(voet, {140, 14, 20, 4.5}, {}, 9).onPrint = [this](QString &tekst) {
        tekst = QStringLiteral("Blz. ") + QString::number(m_rapport.pageNumber());
    };
    QRLPageCount = &label(voet, {160, 14, 28, 4.5}, {}, 9);
    QRLPageCount->onPrint = [this](QString &tekst) {
        tekst = QStringLiteral("van ") + QString::number(m_rapport.pageCount());
    };

    // Once afterPrint has run, Geprint stays true for the life of this object.
    m_rapport.afterPrint = [this] { Geprint = true; };
}

void TdlgOrder::Vul(const QList<QVariantMap> &regels)
{
    m_regels.setRows(regels);
    std::array<QString, 4> kop;
    for (size_t i = 0; i < kop.size(); ++i)
        kop[i] = Gevuld(KopRegel[i]);
    zetKopRegels(kop);
    // A non-numeric lbOrdernr converts to 0, and that 0 is passed on to OrderVoetRegels.
    const int nummer = lbOrdernr.toInt();
    const QStringList voet = OrderVoetRegels(nummer);
    // value() returns an empty string past the end of the list, so a footer with fewer than three
    // lines leaves the remaining lines blank.
    zetVoetRegels({Gevuld(voet.value(0)), Gevuld(voet.value(1)), Gevuld(voet.value(2))});
    zetLogo(LogoBitmap);
    zetAdres({lbNaam, lbTAV, lbAdres, lbPostcodePlaats, {}});
    // The texts are copied at this moment; changes made after Vul are not shown unless Vul is
    // called again.
    m_land->text = lbLand;
    m_ordernr->text = lbOrdernr;
    m_datum->text = lbDatum;
    m_klantnr->text = lbKlantnr;
    m_tel->text = QRLTel;
    m_fax->text = QRLFax;
}

bool TdlgOrder::Toon(QWidget *ouder)
{
    // The printer for print job 15 is set before prepare, so the report is prepared for that
    // printer.
    StelPrinterIn(PrintjobOrder, m_rapport);
    m_rapport.prepare();
    ReportPreview::run(m_rapport, ouder);
    return Geprint;
}
