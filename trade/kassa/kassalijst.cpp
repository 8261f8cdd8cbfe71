/*
 * Builds and prints the cash list: every row of the dataset handed in, in five columns, with their
 * summed amount. The constructor lays out the report and, when given a dataset, wraps it as the
 * report's row source. The company line, print moment and user are filled in only as each page
 * header prints. DrukKassalijst builds one on the stack and hands its report to DrukRapport under
 * print job 16.
 */
#include "trade/kassa/kassalijst.h"

#include "platform/report/boldfont.h"

#include "core/algemeen/klok.h"
#include "core/instellingen/printopdrachten.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "trade/gedeeld/datasetbron.h"

namespace {
// This money format is used for both the amount column and the sum, so they print alike.
const QString Geld = QStringLiteral("#,##0.00");
} // namespace

QString TdlgKassalijst::Bedrijfsregel()
{
    if (!dmZelkDatabase)
        return {};
    const QString admNr = dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Adm.Nr"));
    const QString naam = dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Firmanaam"));
    // An administration number 12 gives "12 - " followed by the name.
    return admNr.isEmpty() ? naam : admNr + QStringLiteral(" - ") + naam;
}

TdlgKassalijst::TdlgKassalijst(const ZelkDataset *kassa)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Kassalijst");
    r.page.orientation = QPageLayout::Portrait;
    // Without a dataset the report gets no row source.
    if (kassa) {
        m_bron = std::make_unique<DatasetBron>(*kassa);
        r.rows = m_bron.get();
    }

    ReportBand &kop = r.pageHeader;
    kop.height = 20;
    m_bedrijf = &kop.add<ReportLabel>(QRectF(0, 0, 120, 6), QString());
    m_bedrijf->font = boldFont(r.font);
    kop.add<ReportLabel>(QRectF(0, 8, 30, 5), QStringLiteral("Kassalijst per "));
    m_moment = &kop.add<ReportLabel>(QRectF(30, 8, 50, 5), QString());
    kop.add<ReportLabel>(QRectF(110, 8, 30, 5), QStringLiteral("Afgedrukt door:"));
    m_door = &kop.add<ReportLabel>(QRectF(140, 8, 40, 5), QString());
    // Refreshed at every page header, so each page shows the moment it was printed.
    kop.beforePrint = [this](ReportBand &, bool &) {
        const QDateTime nu = Nu();
        m_moment->text = nu.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
        m_door->text = Loginnaam;
        m_bedrijf->text = Bedrijfsregel();
    };

    struct Kolom
    {
        const char *titel;
        const char *veld;
        double x;
        double breedte;
    };
    // The columns run 0–32, 33–58, 59–89, 90–150 and 152–180, leaving small gaps between them.
    const Kolom kolommen[] = {{"Datum/tijd", "DATUMTIJD", 0, 32}, {"Door", "DOOR", 33, 25},
                              {"Code", "CODE", 59, 30},         {"Omschrijving", "WEGENS", 90, 60},
                              {"Bedrag", "BEDRAG", 152, 28}};
    r.columnHeader.height = 6;
    r.detail.height = 5;
    for (const Kolom &k : kolommen) {
        // Only the amount column is right-aligned and given the money format.
        const bool bedrag = QLatin1String(k.veld) == QLatin1String("BEDRAG");
        const Qt::Alignment uitlijning = (bedrag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        auto &titel = r.columnHeader.add<ReportLabel>(QRectF(k.x, 0.5, k.breedte, 5),
                                                      QString::fromLatin1(k.titel));
        titel.font = boldFont(r.font);
        titel.alignment = uitlijning;
        auto &veld = r.detail.add<ReportField>(QRectF(k.x, 0, k.breedte, 5),
                                               QString::fromLatin1(k.veld),
                                               bedrag ? Geld : QString());
        veld.alignment = uitlijning;
    }

    r.summary.height = 8;
    auto &totaalTekst =
        r.summary.add<ReportLabel>(QRectF(110, 2, 40, 5), QStringLiteral("Totaalbedrag: \u20AC"));
    totaalTekst.font = boldFont(r.font);
    // The total is the sum of the BEDRAG values over the printed rows, not a separate balance
    // query.
    auto &som = r.summary.add<ReportExpression>(QRectF(152, 2, 28, 5),
                                                ReportExpression::Aggregate::Sum,
                                                QStringLiteral("BEDRAG"), Geld);
    som.font = boldFont(r.font);
    som.alignment = Qt::AlignRight | Qt::AlignTop;
}

TdlgKassalijst::~TdlgKassalijst() = default;

bool DrukKassalijst(const ZelkDataset *kassa, QWidget *ouder)
{
    TdlgKassalijst lijst(kassa);
    // The list lives until DrukRapport returns, so its source over the dataset stays valid while
    // printing.
    return DrukRapport(PrintopdrachtKassalijst, lijst.QuickRep1(), ouder);
}
