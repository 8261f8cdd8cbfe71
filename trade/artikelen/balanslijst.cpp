/*
 * Builds the stock balance report and prints it. The constructor lays out a page header whose
 * three labels are filled just before each print, a title row with a matching detail field under
 * each title, and a summary that sums "bedrag". When a dataset is given, it is wrapped in a
 * DatasetBron that becomes the report's rows. BalansLijstAfdrukken runs the balance query, sets
 * the currency format of "bedrag" and builds the report in an inner scope, so the report is gone
 * before the query's slot is closed. It then returns what DrukRapport reported.
 */
#include "trade/artikelen/balanslijst.h"

#include "platform/report/boldfont.h"

#include "core/algemeen/klok.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/printopdrachten.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/kassa/kassalijst.h"

namespace {

constexpr int QryBalans = 49;
// One format shared by the "bedrag" detail field and the summary sum, so the column and its total
// show the same grouping and two decimals.
const QString Geld = QStringLiteral("#,##0.00");


} // namespace

TdlgBalanslijst::TdlgBalanslijst(const ZelkDataset *groepen)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Zelk - Balanslijst");
    r.page.paper = ReportPageSetup::Paper::A4;
    r.page.marginsMm = QMarginsF(10, 10, 10, 10);
    // With a null dataset the report gets no row source at all; m_bron owns the wrapper for as
    // long as the report holds its pointer in r.rows.
    if (groepen) {
        m_bron = std::make_unique<DatasetBron>(*groepen);
        r.rows = m_bron.get();
    }

    ReportBand &kop = r.pageHeader;
    kop.height = 22;
    m_bedrijf = &kop.add<ReportLabel>(QRectF(0, 0, 150, 8), QString());
    m_bedrijf->font = boldFont(r.font, 14);
    m_moment = &kop.add<ReportLabel>(QRectF(0, 10, 90, 5), QString());
    m_door = &kop.add<ReportLabel>(QRectF(110, 10, 80, 5), QString());
    // Filled in beforePrint rather than once in the constructor, so each print or reprint shows
    // the moment of that print and the current login.
    kop.beforePrint = [this](ReportBand &, bool &) {
        m_bedrijf->text = TdlgKassalijst::Bedrijfsregel();
        m_moment->text =
            QStringLiteral("Balanslijst per ") + Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
        m_door->text = QStringLiteral("Geprint door ") + Loginnaam;
    };

    struct Kolom
    {
        const char *titel;
        const char *veld;
        double x;
        double breedte;
        bool rechts;
    };
    // Each column's title label and detail field share x and width, so titles sit over their
    // values. Only "bedrag" gets the Geld format; the other fields print as they come.
    const Kolom kolommen[] = {{"Groep", "groep", 0, 20, true},
                              {"Aantal", "aantal", 22, 25, true},
                              {"Totaal", "bedrag", 49, 35, true},
                              {"Omschrijving", "kort", 90, 90, false}};
    r.columnHeader.height = 6;
    r.detail.height = 5;
    // Detail rows alternate between this silver and the white below.
    r.detail.color = QColor(0xC0, 0xC0, 0xC0);
    r.detail.alternateColor = QColor(Qt::white);
    for (const Kolom &k : kolommen) {
        const Qt::Alignment uitlijning = (k.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        auto &titel = r.columnHeader.add<ReportLabel>(QRectF(k.x, 0.5, k.breedte, 5),
                                                      QString::fromLatin1(k.titel));
        titel.font = boldFont(r.font);
        titel.alignment = uitlijning;
        const bool bedrag = QLatin1String(k.veld) == QLatin1String("bedrag");
        auto &veld = r.detail.add<ReportField>(
            QRectF(k.x, 0, k.breedte, 5), QString::fromLatin1(k.veld), bedrag ? Geld : QString());
        veld.alignment = uitlijning;
    }

    r.summary.height = 8;
    r.summary.add<ReportLabel>(QRectF(0, 2, 35, 5), QStringLiteral("Totaalbedrag: \u20AC")).font =
        boldFont(r.font);
    // Placed at x 49 with width 35, the same as the "Totaal" column, so the sum stands
    // right-aligned under the amounts it adds up.
    auto &som = r.summary.add<ReportExpression>(
        QRectF(49, 2, 35, 5), ReportExpression::Aggregate::Sum, QStringLiteral("bedrag"), Geld);
    som.font = boldFont(r.font);
    som.alignment = Qt::AlignRight | Qt::AlignTop;
}

TdlgBalanslijst::~TdlgBalanslijst() = default;

bool BalansLijstAfdrukken(QWidget *ouder)
{
    if (!dmZelkDatabase)
        return false;
    const int slot = dmZelkDatabase->DoeDbQuery(QryBalans, {});
    // DoeDbQuery gives a slot number above zero on success; zero or less means nothing was opened,
    // so there is nothing to close either.
    if (slot <= 0)
        return false;
    dmZelkDatabase->ZetValutaFormaat(slot, QStringLiteral("bedrag"));
    bool geprint = false;
    {
        // The inner scope destroys the report and its DatasetBron, which refer to this slot's
        // dataset, before Sluitquery closes that dataset.
        TdlgBalanslijst lijst(dmZelkDatabase->Dataset(slot));
        geprint = DrukRapport(PrintopdrachtBalanslijst, lijst.QuickRep1(), ouder);
    }
    dmZelkDatabase->Sluitquery(slot);
    return geprint;
}
