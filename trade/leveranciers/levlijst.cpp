#include "trade/leveranciers/levlijst.h"

#include "platform/report/boldfont.h"

#include "core/database/queryslot.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/kassa/kassalijst.h"

namespace {
constexpr int QryLeveranciers = 1;
} // namespace

TdlgLevLijst::TdlgLevLijst(const ZelkDataset *leveranciers)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Leveranciers telefoonlijst");
    r.page.orientation = QPageLayout::Landscape;
    if (leveranciers) {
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
    const Kolom kolommen[] = {{"Afko", "KORT", 0, 14},          {"Naam", "LANG", 15, 65},
                              {"Adres", "ADRES1", 81, 50},      {"Plaats", "PLAATS", 132, 40},
                              {"Telefoon", "TEL", 173, 30},     {"Fax", "TEL1", 204, 30},
                              {"Contactpersoon", "TAV", 235, 42}};
    r.columnHeader.height = 6;
    r.detail.height = 5;
    r.detail.color = QColor(Qt::white);
    r.detail.alternateColor = QColor(192, 192, 192);
    for (const Kolom &k : kolommen) {
        auto &titel = r.columnHeader.add<ReportLabel>(QRectF(k.x, 0.5, k.breedte, 5), QString::fromLatin1(k.titel));
        titel.font = boldFont(r.font);
        r.detail.add<ReportField>(QRectF(k.x, 0, k.breedte, 5), QString::fromLatin1(k.veld), QString());
    }
}

TdlgLevLijst::~TdlgLevLijst() = default;

bool DrukLeverancierslijst(QWidget *ouder)
{
    const QuerySlot leveranciers(QryLeveranciers);
    if (!leveranciers.ok())
        return false;
    TdlgLevLijst lijst(&leveranciers.ds());
    return DrukRapport(PrintopdrachtLeverancierslijst, lijst.QuickRep1(), ouder);
}
