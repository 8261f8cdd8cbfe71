/*
 * Prints the condensed invoice list. Each invoice from QryFakturen gets a block with its number,
 * date, order number, paid state and customer address, followed by its lines from QryRegels and
 * their totals. The constructor opens both queries and ties the lines to the invoices as a detail.
 * It then builds the page header, the invoice band and the line sub-detail in that order;
 * bouwRegels needs the RegelBron that openData makes. Invoice blocks alternate between white and
 * silver, and their lines and totals take the same colour through m_kleur. The destructor unlinks
 * and closes only the slots that opened.
 */
#include "trade/debiteuren/verdichttelijst.h"

#include "core/algemeen/klok.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "platform/db/zelkdataset.h"
#include "platform/report/boldfont.h"
#include "platform/text/rounding.h"
#include "trade/debiteuren/faktuurtekstbeeld.h"
#include "trade/documenten/documentteksten.h"
#include "trade/documenten/geboektefaktuur.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/gedeeld/lijstrapport.h"
#include "trade/kassa/kassalijst.h"

namespace {
constexpr int QryFakturen = 68;
constexpr int QryRegels = 69;
constexpr int QryKlant = 70;
const QString Geld = QStringLiteral("#,##0.00");

// Which colour the next invoice block takes; kept for the whole run, so a second print may
// start with a silver block.
bool ZilverBlok = false;

// The date field and the customer address lines share this left edge; RegelHoogte is both the
// height of an address line and the step between lines.
constexpr double KlantX = 15;
constexpr double RegelHoogte = 4.5;
} // namespace

// The lines as the list prints and sums them: each in the whole cents its invoice was booked
// with (whichever rounding made the booked totals), so the totals add up to the lines above them
// and across and say what was booked. A collective invoice holds its high-rate VAT in STUKPR and
// its low-rate VAT in TOTAAL; its lines show the amount ex VAT, the two VAT amounts together and
// the amount incl VAT.
class Tdlgverdichttefaktuurlijst::RegelBron : public ReportSource
{
public:
    // All three are held by reference, so whatever supplies them must outlive this source.
    RegelBron(ReportSource &regels, const ZelkDataset &regelRijen, const ReportSource &faktuur)
        : m_regels(regels)
        , m_regelRijen(regelRijen)
        , m_faktuur(faktuur)
    {}
    // The booked amounts are worked out after moving to the first line, so they come from the rows
    // of the invoice now current.
    void first() override
    {
        m_regels.first();
        boekBedragen();
    }
    // Moving on leaves m_geboekt as it is; geboekt() picks the entry by the dataset's recNo.
    void next() override { m_regels.next(); }
    bool eof() const override { return m_regels.eof(); }
    bool failed() const override { return m_regels.failed(); }
    // Field names are compared uppercased. For a collective invoice the line with TOTAALINC
    // 121.00, STUKPR 21.00 and TOTAAL 0.00 shows 100.00 as both STUKPR and TOTAAL, 21.00 as BTW
    // and 121.00 incl, with rate and quantity blank. Other invoices show STUKPR rounded to cents
    // and the other three amounts from this row's booked cents. Any other field passes straight
    // through.
    QVariant value(const QString &field) const override
    {
        const QString veld = field.toUpper();
        const bool verzamel =
            IsVerzamelBeeld(m_faktuur.value(QStringLiteral("FAKTUUR")).toString());
        if (verzamel && (veld == QLatin1String("BTWPERC") || veld == QLatin1String("AANTAL")))
            return {};
        if (veld == QLatin1String("STUKPR"))
            return verzamel ? ex() : roundToCents(getal("STUKPR"));
        if (veld == QLatin1String("TOTAAL"))
            return verzamel ? ex() : geboekt().ex;
        if (veld == QLatin1String("BTW"))
            return verzamel ? btw() : geboekt().btw;
        if (veld == QLatin1String("TOTAALINC"))
            return verzamel ? roundToCents(ex() + btw()) : geboekt().inc;
        return m_regels.value(field);
    }

private:
    double getal(const char *naam) const { return m_regels.value(QLatin1String(naam)).toDouble(); }
    // A collective line's amount ex VAT and its two VAT amounts.
    double ex() const { return roundToCents(getal("TOTAALINC") - getal("STUKPR") - getal("TOTAAL")); }
    double btw() const { return roundToCents(getal("STUKPR") + getal("TOTAAL")); }

    // The invoice's lines as booked, worked out once when its lines start.
    void boekBedragen()
    {
        // Every row of the line dataset is read by index, without moving the walker. The BTWPERC
        // and TOTAAL of each row are handed to BerekenGeboekteFaktuur with the rate table and the
        // invoice's booked BEDRAGEX and BEDRAGINC, and only its per-line result is kept.
        QList<FaktuurRegelBedragen> bedragen;
        const auto kolom = [this](const char *naam) {
            const ZelkField *f = m_regelRijen.findField(QLatin1String(naam));
            return f ? f->index() : -1;
        };
        // A column missing from the dataset gives index -1.
        const int perc = kolom("BTWPERC"), totaal = kolom("TOTAAL");
        for (int rij = 0; rij < m_regelRijen.recordCount(); ++rij)
            bedragen.append({m_regelRijen.valueAt(rij, perc).toDouble(),
                             m_regelRijen.valueAt(rij, totaal).toDouble()});
        m_geboekt = BerekenGeboekteFaktuur(
                        bedragen, BTWTarieven,
                        GeboekteBedragenVan(m_faktuur.value(QStringLiteral("BEDRAGEX")),
                                            m_faktuur.value(QStringLiteral("BEDRAGINC"))))
                        .regels;
    }
    RegelCenten geboekt() const
    {
        // When there is no current row, or the row lies beyond the booked list, an empty
        // RegelCenten is returned, so that line shows default amounts.
        const int rij = m_regelRijen.recNo();
        return rij >= 0 && rij < m_geboekt.size() ? m_geboekt[rij] : RegelCenten{};
    }

    ReportSource &m_regels;
    const ZelkDataset &m_regelRijen;
    const ReportSource &m_faktuur;
    QList<RegelCenten> m_geboekt;
};

// openData must run before bouwRegels, which adds the sub-detail over m_regels and the footer sums
// over it.
Tdlgverdichttefaktuurlijst::Tdlgverdichttefaktuurlijst()
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Verdichtte faktuurlijst");
    r.page.orientation = QPageLayout::Portrait;
    r.font = QFont(QStringLiteral("Arial"), 9);
    openData();
    bouwKop();
    bouwFaktuur();
    bouwRegels();
    r.summary.height = 7;
    r.summary.frame = ReportBand::FrameTop | ReportBand::FrameBottom;
    r.summary.add<ReportLabel>(QRectF(0, 1, 80, 5), QStringLiteral("Einde verdichtte lijst"));
}

// Slots that never opened hold -1 or 0 and are skipped; the lines slot is unlinked before the list
// slot is closed.
Tdlgverdichttefaktuurlijst::~Tdlgverdichttefaktuurlijst()
{
    if (!dmZelkDatabase)
        return;
    if (m_regelSlot > 0)
        dmZelkDatabase->DisconnectDetail(m_regelSlot, 0);
    if (m_lijstSlot > 0)
        dmZelkDatabase->Sluitquery(m_lijstSlot);
}

void Tdlgverdichttefaktuurlijst::openData()
{
    if (!dmZelkDatabase)
        return;
    m_lijstSlot = dmZelkDatabase->DoeDbQuery(QryFakturen, {});
    if (m_lijstSlot <= 0) {
        m_lijstSlot = -1;
        return;
    }
    // When this query fails the list slot stays open without sources or rows; the destructor still
    // closes it.
    m_regelSlot = dmZelkDatabase->DoeDbQuery(QryRegels, {});
    if (m_regelSlot <= 0) {
        m_regelSlot = -1;
        return;
    }
    // Linking must come before the walkers and RegelBron are made over the two datasets.
    dmZelkDatabase->ConnectDetail(m_lijstSlot, m_regelSlot, 0);
    m_fakturen = std::make_unique<DatasetLoper>(*dmZelkDatabase->Dataset(m_lijstSlot));
    m_regelLoper = std::make_unique<DatasetLoper>(*dmZelkDatabase->Dataset(m_regelSlot));
    // RegelBron steps through the line walker and reads row indexes and recNo from the bare
    // dataset; the invoice walker supplies the FAKTUUR image and the booked totals.
    m_regels = std::make_unique<RegelBron>(*m_regelLoper, *dmZelkDatabase->Dataset(m_regelSlot),
                                           *m_fakturen);
    m_rapport.rows = m_fakturen.get();
}

void Tdlgverdichttefaktuurlijst::bouwKop()
{
    Report &r = m_rapport;
    ReportBand &kop = r.pageHeader;
    kop.height = 14;
    kop.add<ReportLabel>(QRectF(0, 0, 120, 6), r.title).font = boldFont(r.font, 12);
    auto &bedrijf = kop.add<ReportLabel>(QRectF(0, 7, 120, 5), QString());
    bedrijf.font = boldFont(r.font);
    auto &moment = kop.add<ReportLabel>(QRectF(130, 0, 60, 5), QString());
    auto &pagina = kop.add<ReportLabel>(QRectF(130, 7, 60, 5), QString());
    moment.alignment = pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    // The labels are captured by reference and refilled on each page with the company line, the
    // current time and the page of the page count.
    kop.beforePrint = [&r, &bedrijf, &moment, &pagina](ReportBand &, bool &) {
        bedrijf.text = TdlgKassalijst::Bedrijfsregel();
        moment.text = Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
        pagina.text = PaginaTekst(r.pageNumber(), r.pageCount());
    };
}

void Tdlgverdichttefaktuurlijst::bouwFaktuur()
{
    Report &r = m_rapport;
    ReportBand &band = r.detail;
    // The invoice band is 2 + 5 × 4.5 = 24.5 high: one row of fields, then the address lines one
    // RegelHoogte apart.
    band.height = 2 + 5 * RegelHoogte;
    const QFont vet = boldFont(r.font);
    const auto veld = [&](double x, double breedte, const char *naam, const QString &masker) {
        band.add<ReportField>(QRectF(x, 1, breedte, 5), QString::fromLatin1(naam), masker).font =
            vet;
    };
    veld(0, 14, "FAKTNR", {});
    veld(KlantX, 22, "DATUM", QStringLiteral("dd-mm-yyyy"));
    veld(40, 100, "ORDERNR", {});
    // m_betaald is kept so QRBand2BeforePrint can set its text for each invoice.
    m_betaald = &band.add<ReportLabel>(QRectF(150, 1, 40, 5), QString());
    m_betaald->font = vet;
    m_betaald->alignment = Qt::AlignRight | Qt::AlignTop;
    // Address line i starts at 1 + (i + 1) × 4.5, so the first sits at 5.5 and the second at 10,
    // below the field row.
    for (int i = 0; i < int(m_klant.size()); ++i) {
        m_klant[i] = &band.add<ReportLabel>(
            QRectF(KlantX, 1 + (i + 1) * RegelHoogte, 120, RegelHoogte), QString());
        m_klant[i]->font = vet;
    }
    band.beforePrint = [this](ReportBand &b, bool &) { QRBand2BeforePrint(b); };
}

void Tdlgverdichttefaktuurlijst::bouwRegels()
{
    Report &r = m_rapport;
    // The sub-detail is added even without a source and is then disabled, so the report still
    // prints the invoice blocks alone.
    ReportSubDetail &sub = r.addSubDetail(m_regels.get());
    if (!m_regels)
        sub.enabled = false;
    r.columnHeader.height = 6;
    r.columnHeader.frame = ReportBand::FrameBottom;
    sub.detail.height = 5;
    VoegLijstKolommenToe(r.font, r.columnHeader, sub.detail,
                         {{"Datum", "DATUM", 0, 14, false},
                          {"Artikel", "ARTNR", 15, 20, false},
                          {"Omschrijving", "OMSCHR", 36, 50, false},
                          {"Aantal", "AANTAL", 87, 14, false, false, true},
                          {"StukPrijs", "STUKPR", 102, 20, true},
                          {"Totaal", "TOTAAL", 123, 20, true},
                          {"BTW%", "BTWPERC", 144, 12, false, false, true},
                          {"BTW", "BTW", 157, 15, true},
                          {"Totaal Incl", "TOTAALINC", 173, 17, true}});
    sub.header.height = 1;
    sub.footer.height = 7;
    auto &titel = sub.footer.add<ReportLabel>(QRectF(60, 1, 60, 5),
                                              QStringLiteral("Totaal in Euro (\u20AC):"));
    titel.font = boldFont(r.font);
    ReportExpression *laatste = nullptr;
    // The sums run over m_regels, so they add the amounts RegelBron returns and not the raw
    // columns; the loop ends on TOTAALINC, whose sum gets the underline.
    for (const auto &[x, breedte, naam] : {std::tuple{123.0, 20.0, "TOTAAL"},
                                           std::tuple{157.0, 15.0, "BTW"},
                                           std::tuple{173.0, 17.0, "TOTAALINC"}}) {
        auto &som = sub.footer.add<ReportExpression>(QRectF(x, 1, breedte, 5),
                                                     ReportExpression::Aggregate::Sum,
                                                     QString::fromLatin1(naam), Geld);
        som.over = m_regels.get();
        som.font = boldFont(r.font);
        som.alignment = Qt::AlignRight | Qt::AlignTop;
        laatste = &som;
    }
    QFont onderstreept = boldFont(r.font);
    onderstreept.setUnderline(true);
    laatste->font = onderstreept;
    // The lines and their totals take the colour of their invoice's block.
    for (ReportBand *b : {&sub.header, &sub.detail, &sub.footer})
        b->beforePrint = [this](ReportBand &band, bool &) { band.color = m_kleur; };
}

// m_kleur is set here and read by the line bands, so an invoice block and its lines share one
// colour; while ZilverBlok is false the next block is white.
void Tdlgverdichttefaktuurlijst::QRBand2BeforePrint(ReportBand &band)
{
    // The counting pass leaves the toggle alone, so the printed pages start where it stands.
    if (!m_rapport.countingPass()) {
        m_kleur = ZilverBlok ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
        ZilverBlok = !ZilverBlok;
    }
    band.color = m_kleur;
    // Only a trimmed "T" counts as paid; any other value, including empty, prints "Deb.".
    m_betaald->text = m_fakturen->value(QStringLiteral("BETAALD")).toString().trimmed() ==
                              QLatin1String("T")
                          ? QStringLiteral("Voldaan")
                          : QStringLiteral("Deb.");
    vulKlant();
}

void Tdlgverdichttefaktuurlijst::vulKlant()
{
    // The labels are cleared first, so an invoice without a customer, or whose lookup fails, shows
    // no address left over from the block before.
    for (ReportLabel *l : m_klant)
        l->text.clear();
    const int klantNr = m_fakturen->value(QStringLiteral("KLANTNR")).toInt();
    if (klantNr <= 0)
        return;
    const QuerySlot klant(QryKlant, {QString::number(klantNr)});
    if (!klant.ok() || klant.ds().isEmpty())
        return;
    const auto tekst = [&klant](const char *veld) {
        return klant.ds().fieldByName(QString::fromLatin1(veld)).asString().trimmed();
    };
    const auto plaats = [&tekst](const char *postcode, const char *woonplaats) {
        return tekst(postcode) + QStringLiteral("  ") + tekst(woonplaats);
    };
    m_klant[0]->text = tekst("NAAM") + QLatin1Char(' ') + tekst("VOORL");
    // An empty invoice street means the normal address is printed; otherwise the whole invoice
    // address is used. Postal code and town are joined by two spaces.
    if (tekst("FAKTSTRAAT").isEmpty()) {
        m_klant[1]->text = tekst("TAV");
        m_klant[2]->text = tekst("STRAAT");
        m_klant[3]->text = plaats("POSTCODE", "WOONPLAATS");
    } else {
        m_klant[1]->text = tekst("FAKTTAV");
        m_klant[2]->text = tekst("FAKTSTRAAT");
        m_klant[3]->text = plaats("FAKTPOSTCO", "FAKTPLAATS");
    }
}

bool DrukVerdichtteLijst(QWidget *ouder)
{
    // The report number comes from the class's RapportNr, and the result is what DrukRapport
    // returns.
    Tdlgverdichttefaktuurlijst lijst;
    return DrukRapport(lijst.RapportNr, lijst.QuickRep1(), ouder);
}
