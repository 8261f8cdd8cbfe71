/*
 * Numbers a counter-sale receipt, stores its lines as KASSABON rows and prints them as an A5
 * report with VAT totals. PrintKassaBon sets the order: printer check, next number, rows appended
 * in an open query slot, then a TdlgKassabon that reads that slot through BonSlot, and last the
 * slot is closed. The constructor builds the layout once and fills in the letterhead, footer and
 * logo. The totals are computed in the report's beforePrint hook from the rows in the slot, and
 * date, seller and number are filled in as the title band prints. Geprint is set only by the
 * afterPrint hook.
 */
#include "trade/kassa/kassabon.h"

#include "platform/report/boldfont.h"

#include "core/algemeen/klok.h"
#include "core/instellingen/printopdrachten.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportmetrics.h"
#include "platform/report/reportpreview.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/verkoop/verkoopinstellingen.h"


#include <cmath>

namespace {
constexpr int QryHoogsteBonNr = 109;
constexpr int QryKassabon = 110;
constexpr double Breedte = 128; // printable width of A5 with the usual margins, in mm

// Amounts are ten wide with two decimals.
QString Bedrag(double waarde) { return formatSpec(QStringLiteral("%10.2n"), waarde); }

QString BtwTekst(double tarief)
{
    // The rate is a fraction, so 0.21 prints as 21 with one decimal.
    return QStringLiteral("BTW ") + formatSpec(QStringLiteral("%2.1n"), tarief * 100)
           + QStringLiteral("% (\u20AC):");
}

// The frame's distances are given in screen pixels at 96 per inch.
double PixelsNaarMm(double pixels) { return pixels * 25.4 / 96.0; }

} // namespace

int VolgendKassabonNr()
{
    if (!dmZelkDatabase)
        return 0;
    const int slot = dmZelkDatabase->DoeDbQuery(QryHoogsteBonNr, {});
    if (slot <= 0)
        return 0;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    const ZelkField &hoogste = ds->fieldByName(QStringLiteral("HOOGSTE"));
    // An empty table and a NULL highest number both give 1. A highest of 41 gives 42.
    const int nr = ds->isEmpty() || hoogste.isNull() ? 1 : hoogste.asInteger() + 1;
    dmZelkDatabase->Sluitquery(slot);
    return nr;
}

int SchrijfKassabonRegels(int bonNr, const QList<VerkoopRegel> &regels)
{
    if (!dmZelkDatabase || bonNr <= 0)
        return 0;
    // These trimmed values, cut to 20 characters, are both the query parameters and the values
    // stored in every row.
    const QString verkoper = Loginnaam.trimmed().left(20);
    const QString pc = PCNaam.trimmed().left(20);
    const int slot = dmZelkDatabase->DoeDbQuery(QryKassabon, {verkoper, pc, QString::number(bonNr)});
    if (slot <= 0)
        return 0;
    ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
    for (const VerkoopRegel &r : regels) {
        const auto zet = [&ds](const char *veld, const QVariant &waarde) {
            return ds.fieldByName(QLatin1String(veld)).setValue(waarde);
        };
        // The chain stops at the first step that fails, and post runs only when every field was
        // set.
        const bool ok = ds.append() && zet("NR", bonNr) && zet("VERKOPER", verkoper)
                        && zet("PC", pc) && zet("DATUMTIJD", Nu()) && zet("OMSCHR", r.omschr)
                        && zet("AANTAL", r.aantal) && zet("BTWPERC", r.btw)
                        && zet("TOTAAL", r.verkTotEx) && zet("GEPRINT", QStringLiteral("F"))
                        && ds.post();
        if (!ok) {
            // Only the unposted row is cancelled. Rows posted earlier in the loop stay, although 0
            // is returned.
            ds.cancel();
            dmZelkDatabase->Sluitquery(slot);
            return 0;
        }
    }
    // The slot is left open for the report, and the caller must close it (PrintKassaBon does so
    // after printing).
    return slot;
}

KassabonTotalen BerekenKassabonTotalen(const QList<KassabonRegel> &regels, double laagTarief,
                                       double hoogTarief)
{
    KassabonTotalen t;
    for (const KassabonRegel &r : regels) {
        const RegelCenten c = RegelInCenten(r.totaal, r.btwPerc);
        // The running totals are rounded to cents at each step, so many lines add up exactly to
        // what the separate lines show.
        t.ex = roundToCents(t.ex + c.ex);
        // The high rate is tested first, and the percentages are whole numbers while the rates are
        // fractions. With rates 0.09 and 0.21, a line at 21 goes to hoog, 8.5 goes to laag, and 0
        // or 6 goes to overig.
        double &btw = std::abs(r.btwPerc - hoogTarief * 100) < 1  ? t.hoog
                      : std::abs(r.btwPerc - laagTarief * 100) < 1 ? t.laag
                                                                   : t.overig;
        btw = roundToCents(btw + c.btw);
    }
    return t;
}

TdlgKassabon::TdlgKassabon()
{
    // The layout must exist first, because FormCreate writes into the labels and frame that
    // BouwLayout creates.
    BouwLayout();
    FormCreate();
}

TdlgKassabon::~TdlgKassabon() = default;

void TdlgKassabon::BouwLayout()
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Kassabon");
    r.page.paper = ReportPageSetup::Paper::A5;
    r.page.orientation = QPageLayout::Portrait;
    r.pageHeaderOnFirstPage = true;
    r.pageFooterOnLastPage = true;

    ReportBand &titel = r.titleBand;
    titel.height = 62;
    // The logo is 40 mm wide and sits flush with the right edge of the printable width.
    m_logo = &titel.add<ReportImage>(QRectF(Breedte - 40, 0, 40, 25));
    m_kader = &titel.add<ReportShape>(QRectF(0, 0, 60, 24));
    for (int i = 0; i < 4; ++i) {
        m_kop[i] = &titel.add<ReportLabel>(QRectF(3, 1 + i * 5.5, 80, 5), QString());
        m_kop[i]->font = boldFont(r.font);
    }
    titel.add<ReportLabel>(QRectF(0, 32, 22, 5), QStringLiteral("Datum:"));
    m_datum = &titel.add<ReportLabel>(QRectF(22, 32, 50, 5), QString());
    titel.add<ReportLabel>(QRectF(0, 38, 22, 5), QStringLiteral("Verkoper:"));
    m_verkoper = &titel.add<ReportLabel>(QRectF(22, 38, 50, 5), QString());
    auto &soort = titel.add<ReportLabel>(QRectF(0, 47, 60, 6), QStringLiteral("Kassabon Contant"));
    soort.font = boldFont(r.font);
    m_bonNr = &titel.add<ReportLabel>(QRectF(60, 47, 30, 6), QString());
    m_bonNr->font = boldFont(r.font);
    // These values are read at print time, so BonNr must be set before Afdrukken and the date is
    // the moment of printing.
    titel.beforePrint = [this](ReportBand &, bool &) {
        const QDateTime nu = Nu();
        m_datum->text = nu.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("  ")
                        + nu.toString(QStringLiteral("hh:mm"));
        m_verkoper->text = Loginnaam;
        m_bonNr->text = QString::number(BonNr);
    };

    ReportBand &kolommen = r.columnHeader;
    kolommen.height = 6;
    kolommen.color = QColor(Qt::lightGray);
    const auto kolomkop = [&](double x, double b, const char *tekst, Qt::Alignment uitlijning) {
        auto &l = kolommen.add<ReportLabel>(QRectF(x, 0.5, b, 5), QString::fromUtf8(tekst));
        l.alignment = uitlijning | Qt::AlignTop;
    };
    kolomkop(0, 68, "Omschrijving", Qt::AlignLeft);
    kolomkop(68, 16, "Aantal", Qt::AlignRight);
    kolomkop(86, 14, "BTW%", Qt::AlignRight);
    kolomkop(102, 26, "Totaal", Qt::AlignRight);

    ReportBand &detail = r.detail;
    detail.height = 5;
    detail.add<ReportField>(QRectF(0, 0, 68, 5), QStringLiteral("OMSCHR"));
    detail.add<ReportField>(QRectF(68, 0, 16, 5), QStringLiteral("AANTAL")).alignment =
        Qt::AlignRight | Qt::AlignTop;
    detail.add<ReportField>(QRectF(86, 0, 14, 5), QStringLiteral("BTWPERC"), QStringLiteral("0.0"))
        .alignment = Qt::AlignRight | Qt::AlignTop;
    // A line prints its total as the totals count it: in whole cents, a half to the even cent.
    auto &totaal = detail.add<ReportLabel>(QRectF(102, 0, 26, 5), QString());
    totaal.alignment = Qt::AlignRight | Qt::AlignTop;
    detail.beforePrint = [this, &totaal](ReportBand &, bool &) {
        // When no source has been set up, the total cell prints empty.
        totaal.text = m_bron ? formatAmount(roundToCents(
                                   m_bron->value(QStringLiteral("TOTAAL")).toDouble()))
                             : QString();
    };

    ReportBand &samen = r.summary;
    samen.height = 32;
    // Each summary row has a text at x 40 and a right-aligned value at x 100. The text label is
    // handed back only when a pointer to receive it is given.
    const auto regel = [&](double y, const QString &tekst, ReportLabel **tekstLabel,
                           ReportLabel **waarde) {
        auto &l = samen.add<ReportLabel>(QRectF(40, y, 58, 5), tekst);
        if (tekstLabel)
            *tekstLabel = &l;
        *waarde = &samen.add<ReportLabel>(QRectF(100, y, 28, 5), QString());
        (*waarde)->alignment = Qt::AlignRight | Qt::AlignTop;
    };
    regel(2, QStringLiteral("Totaal ex BTW (\u20AC) :"), nullptr, &m_ex);
    // The high and low texts start empty, and QuickRep1BeforePrint writes them with the current
    // rates.
    regel(8, QString(), &m_btwHoogTekst, &m_btwHoog);
    regel(13, QString(), &m_btwLaagTekst, &m_btwLaag);
    regel(18, QStringLiteral("BTW overig (\u20AC):"), &m_btwOverigTekst, &m_btwOverig);
    ReportLabel *incTekst = nullptr;
    regel(25, QStringLiteral("Totaal incl. BTW (\u20AC):"), &incTekst, &m_inc);
    incTekst->font = boldFont(r.font);
    QFont onderstreept = boldFont(r.font);
    onderstreept.setUnderline(true);
    m_inc->font = onderstreept;

    ReportBand &voet = r.pageFooter;
    voet.height = 12;
    for (int i = 0; i < 2; ++i)
        m_voet[i] = &voet.add<ReportLabel>(QRectF(0, i * 5.5, Breedte, 5), QString());

    // The totals are recomputed each time the report prints, from the rows in BonSlot at that
    // moment.
    r.beforePrint = [this] { QuickRep1BeforePrint(); };
    r.afterPrint = [this] { Geprint = true; };
}

void TdlgKassabon::FormCreate()
{
    // The fields are reset, so a receipt counts as unprinted until afterPrint runs.
    Geprint = false;
    BonSlot = -1;
    const auto vulIn = [](const QString &tekst) {
        // Field filling is applied only to non-empty text and only when the database exists.
        return dmZelkDatabase && !tekst.isEmpty() ? dmZelkDatabase->VulVeldenIn(tekst) : tekst;
    };
    double breedste = 0;
    for (int i = 0; i < 4; ++i) {
        m_kop[i]->text = vulIn(Kopregel(i + 1));
        breedste = std::max(breedste, ReportMetrics::textWidth(m_kop[i]->text, *m_kop[i]->font));
    }
    // The frame reaches 10 pixels left of the header lines and 10 beyond the widest of them.
    const double marge = PixelsNaarMm(10);
    // Example: header lines at x 3, widest 50 → the frame starts at about 0.35 and is about 55.3
    // wide.
    m_kader->geometry = QRectF(m_kop[0]->geometry.left() - marge, 0, breedste + 2 * marge, 24);
    // Without letterhead lines the frame would be an empty box: it prints only around text.
    m_kader->enabled = breedste > 0;
    for (int i = 0; i < 2; ++i)
        m_voet[i]->text = vulIn(KassabonVoetregel(i + 1));
    const QImage logo = Bedrijfslogo();
    m_logo->image = logo;
    // Without a company logo, the image element is disabled.
    m_logo->enabled = !logo.isNull();
}

void TdlgKassabon::QuickRep1BeforePrint()
{
    QList<KassabonRegel> regels;
    // The row source is cleared on every run, so a missing slot prints no detail lines instead of
    // rows from an earlier run.
    m_rapport.rows = nullptr;
    // BonSlot starts at -1, so a receipt that was never given a slot prints with zero totals.
    if (BonSlot > 0 && dmZelkDatabase && dmZelkDatabase->Dataset(BonSlot)) {
        const ZelkDataset &ds = *dmZelkDatabase->Dataset(BonSlot);
        m_bron = std::make_unique<DatasetBron>(ds);
        m_rapport.rows = m_bron.get();
        for (m_bron->first(); !m_bron->eof(); m_bron->next())
            regels << KassabonRegel{m_bron->value(QStringLiteral("BTWPERC")).toDouble(),
                                    m_bron->value(QStringLiteral("TOTAAL")).toDouble()};
    }
    const double laag = BTWTarief(1);
    const double hoog = BTWTarief(2);
    const KassabonTotalen t = BerekenKassabonTotalen(regels, laag, hoog);
    m_ex->text = Bedrag(t.ex);
    m_btwHoog->text = Bedrag(t.hoog);
    m_btwLaag->text = Bedrag(t.laag);
    m_btwOverig->text = Bedrag(t.overig);
    // Only this amount is trimmed, so it carries no leading spaces.
    m_inc->text = Bedrag(t.inc()).trimmed();
    m_btwHoogTekst->text = BtwTekst(hoog);
    m_btwLaagTekst->text = BtwTekst(laag);
    // A VAT line prints only when there is VAT at that rate (a refund shows too).
    m_btwHoogTekst->enabled = m_btwHoog->enabled = roundToCents(t.hoog) != 0;
    m_btwLaagTekst->enabled = m_btwLaag->enabled = roundToCents(t.laag) != 0;
    m_btwOverigTekst->enabled = m_btwOverig->enabled = roundToCents(t.overig) != 0;
}

ReportDocument TdlgKassabon::Opmaken()
{
    return m_rapport.render();
}

void TdlgKassabon::Afdrukken(bool voorbeeld, QWidget *ouder)
{
    // The settings of print job 17 apply to both the preview and the direct print.
    StelPrinterIn(PrintopdrachtKassabon, m_rapport);
    if (voorbeeld)
        ReportPreview::run(m_rapport, ouder);
    else
        ReportPrinter::print(m_rapport);
}

bool PrintKassaBon(const QList<VerkoopRegel> &regels, QWidget *ouder)
{
    // When the printer is refused, no number is taken and no rows are written.
    if (!PrinterAkkoord(PrintopdrachtKassabon))
        return false;
    const int bonNr = VolgendKassabonNr();
    if (bonNr <= 0)
        return false;
    const int slot = SchrijfKassabonRegels(bonNr, regels);
    if (slot <= 0)
        return false;
    bool geprint = false;
    {
        TdlgKassabon bon;
        bon.BonNr = bonNr;
        bon.BonSlot = slot;
        // A preview setting of 1 opens the preview; any other value prints at once.
        bon.Afdrukken(PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld == 1, ouder);
        geprint = bon.Geprint;
    }
    dmZelkDatabase->Sluitquery(slot);
    return geprint;
}
