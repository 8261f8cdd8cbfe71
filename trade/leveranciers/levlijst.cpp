/*
 * Builds the suppliers phone list as a landscape report: a page header with the company line and a
 * title, then seven columns, each with a bold heading and a detail field, on rows that alternate
 * white and grey. Just before printing, the columns are scaled to the printable width of the page.
 * DrukLeverancierslijst opens the full supplier list, builds the report on it and hands it to
 * DrukRapport under the phone-list print job.
 */
#include "trade/leveranciers/levlijst.h"

#include "platform/report/boldfont.h"

#include "core/database/queryslot.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/kassa/kassalijst.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int QryLeveranciers = 1;
} // namespace

TdlgLevLijst::TdlgLevLijst(const ZelkDataset *leveranciers)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Leveranciers telefoonlijst");
    r.page.orientation = QPageLayout::Landscape;
    // Without a dataset the report gets no row source.
    if (leveranciers) {
        // The report only points at the source, so m_bron owns it for the report's life.
        m_bron = std::make_unique<DatasetBron>(*leveranciers);
        r.rows = m_bron.get();
    }
    ReportBand &kop = r.pageHeader;
    kop.height = 16;
    auto &bedrijf = kop.add<ReportLabel>(QRectF(0, 0, 150, 6), TdlgKassalijst::Bedrijfsregel());
    bedrijf.font = boldFont(r.font);
    kop.add<ReportLabel>(QRectF(0, 8, 80, 6), QStringLiteral("Leverancierslijst"));

    // The mobile number is printed under "Fax", as the list always had it; LEVER keeps no
    // contact person of its own, so that column shows the attention line.
    struct Kolom
    {
        const char *titel;
        const char *veld;
        double x;
        double breedte;
    };
    // Positions and widths are in millimetres on the landscape design; the last column ends at 235
    // + 42 = 277, which becomes ontwerpBreedte.
    const Kolom kolommen[] = {{"Afko", "KORT", 0, 14},          {"Naam", "LANG", 15, 65},
                              {"Adres", "ADRES1", 81, 50},      {"Plaats", "PLAATS", 132, 40},
                              {"Telefoon", "TEL", 173, 30},     {"Fax", "TEL1", 204, 30},
                              {"Contactpersoon", "TAV", 235, 42}};
    r.columnHeader.height = 6;
    r.detail.height = 5;
    r.detail.color = QColor(Qt::white);
    r.detail.alternateColor = QColor(192, 192, 192);
    struct Geplaatst
    {
        TextItem *item;
        QRectF ontwerp;
    };
    std::vector<Geplaatst> items;
    for (const Kolom &k : kolommen) {
        auto &titel = r.columnHeader.add<ReportLabel>(QRectF(k.x, 0.5, k.breedte, 5), QString::fromLatin1(k.titel));
        titel.font = boldFont(r.font);
        auto &veld = r.detail.add<ReportField>(QRectF(k.x, 0, k.breedte, 5),
                                               QString::fromLatin1(k.veld), QString());
        veld.font = r.font;
        items.push_back({&titel, titel.geometry});
        items.push_back({&veld, veld.geometry});
    }
    // The columns were laid out for a landscape page; a job that prints in portrait gets them
    // narrowed to its width, with a smaller font, so no column is left off.
    const double ontwerpBreedte =
        kolommen[std::size(kolommen) - 1].x + kolommen[std::size(kolommen) - 1].breedte;
    // Each run scales from the stored design rectangles, so repeated prints don't shrink further.
    // For example, 190 mm of printable width gives a factor of 190/277 ≈ 0.69, so Naam moves from
    // x 15 to about 10.3 and narrows from 65 to about 44.6. The clamp keeps wider paper from
    // stretching the columns, and fonts never go below 6 points.
    r.beforePrint = [&r, items, ontwerpBreedte] {
        const double ruimte =
            r.paperMm().width() - r.page.marginsMm.left() - r.page.marginsMm.right();
        const double factor = std::clamp(ruimte / ontwerpBreedte, 0.1, 1.0);
        for (const Geplaatst &g : items) {
            g.item->geometry = QRectF(g.ontwerp.x() * factor, g.ontwerp.y(),
                                      g.ontwerp.width() * factor, g.ontwerp.height());
            g.item->font->setPointSizeF(std::max(6.0, r.font.pointSizeF() * factor));
        }
    };
}

TdlgLevLijst::~TdlgLevLijst() = default;

bool DrukLeverancierslijst(QWidget *ouder)
{
    // Returns false without printing when the list statement fails.
    const QuerySlot leveranciers(QryLeveranciers);
    if (!leveranciers.ok())
        return false;
    // The report lives on the stack, so it is only valid until DrukRapport returns.
    TdlgLevLijst lijst(&leveranciers.ds());
    return DrukRapport(PrintopdrachtLeverancierslijst, lijst.QuickRep1(), ouder);
}
