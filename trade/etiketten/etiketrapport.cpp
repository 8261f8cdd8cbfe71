/*
 * Lays out the label sheet report. The constructor creates EtiketMaxRegels disabled line fields
 * plus one barcode in the detail band. zetPagina sizes the paper, columns and a single label from
 * a print job, and records why the sheet cannot print. koppel binds the work rows and spreads the
 * first n lines evenly down the label. During printing, the band's beforePrint clears the barcode,
 * and a line whose text sits between asterisks becomes the barcode's value and position while its
 * own text is blanked. Because each such line overwrites the barcode, each label shows at most one
 * barcode, from the last starred line.
 */
#include "trade/etiketten/etiketrapport.h"

#include "core/instellingen/printerinstelling.h"
#include "platform/barcode/code39.h"
#include "platform/report/reportmetrics.h"
#include "trade/gedeeld/datasetbron.h"

namespace {

// The barcode's narrow bar is two screen pixels wide, its wide bars two and a half times that.
constexpr double BarcodeModuleMm = 2 * 25.4 / 96;
// The narrow module works out to 2 × 25.4 / 96 ≈ 0.53 mm.
constexpr double BarcodeRatio = 2.5;
// Room kept free at the label's right edge.
constexpr double RechterRuimteMm = 5;

bool tussenSterretjes(const QString &tekst)
{
    // A lone "*" is not starred text; "**" is, and gives an empty value.
    return tekst.size() > 1 && tekst.startsWith(u'*') && tekst.endsWith(u'*');
}

} // namespace

EtiketRapport::EtiketRapport()
{
    m_rapport.title = QStringLiteral("Zelk-Label");
    m_rapport.detail.clipItems = true;
    for (int i = 0; i < EtiketMaxRegels; ++i) {
        ReportField &veld = m_rapport.detail.add<ReportField>(QRectF(), QString());
        veld.enabled = false;
        veld.onPrint = [this, i](QString &tekst) { regelPrint(i, tekst); };
        m_regels[size_t(i)] = &veld;
    }
    // After the line fields, so that it prints what their print events put into it.
    m_barcode = &m_rapport.detail.add<ReportBarcode>(QRectF());
    m_barcode->narrowMm = BarcodeModuleMm;
    m_barcode->ratio = BarcodeRatio;
    m_rapport.detail.beforePrint = [this](ReportBand &, bool &) { m_barcode->text.clear(); };
}

EtiketRapport::~EtiketRapport() = default;

void EtiketRapport::zetPagina(const TPrinterInstelling &r)
{
    ReportPageSetup &page = m_rapport.page;
    page.orientation = QPageLayout::Portrait;
    // A sheet without measures (a new job) is the printer's own paper, as for every report.
    const bool eigenVel = r.PaginaBreedte > 0 && r.PaginaHoogte > 0;
    page.paper = eigenVel ? ReportPageSetup::Paper::Custom : ReportPageSetup::Paper::PrinterDefault;
    // The custom size is stored even when the printer's own paper is used.
    page.customMm = QSizeF(r.PaginaBreedte, r.PaginaHoogte);
    page.marginsMm = QMarginsF(r.margeLinks, r.margeboven, r.margerechts, r.margeOnder);
    page.columns = std::max(1, r.kolommen);
    const QSizeF vel = eigenVel ? page.customMm : m_rapport.paperMm();
    // This is the width over the whole sheet; koppel later divides it between the columns.
    m_etiketBreedte = vel.width() - r.margeLinks - r.margerechts;
    const double hoogte = vel.height() - r.margeboven - r.margeOnder;
    // Zero rows gives a height of 0 instead of a division by zero; bezwaar then reports the sheet.
    // Example: 297 mm paper with margins of 10 and 10 and 7 rows gives 277 / 7 ≈ 39.6 mm per
    // label.
    m_etiketHoogte = r.Rijen > 0 ? hoogte / r.Rijen : 0;
    m_rapport.detail.height = m_etiketHoogte;

    m_bezwaar.clear();
    if (r.Rijen < 1 || r.kolommen < 1)
        m_bezwaar = QStringLiteral("Bij de printerinstellingen van \"%1\" staan %2 rijen en %3 "
                                   "kolommen etiketten per vel; er wordt niets afgedrukt.")
                        .arg(r.toepassing)
                        .arg(r.Rijen)
                        .arg(r.kolommen);
    else if (m_etiketBreedte <= 0 || hoogte <= 0)
        m_bezwaar = QStringLiteral("Bij de printerinstellingen van \"%1\" zijn de marges groter "
                                   "dan de pagina (%2 x %3 mm); er wordt niets afgedrukt.")
                        .arg(r.toepassing)
                        .arg(vel.width())
                        .arg(vel.height());
}

void EtiketRapport::koppel(const ZelkDataset *etiket, int regels)
{
    // The report's source pointer is cleared before the source is freed, so the report never
    // points at a freed object. A null or empty bind leaves no stale source and no enabled fields
    // behind.
    m_rapport.rows = nullptr;
    m_bron.reset();
    for (ReportField *veld : m_regels)
        veld->enabled = false;
    if (!etiket || regels <= 0)
        return;
    m_bron = std::make_unique<DatasetBron>(*etiket);
    m_rapport.rows = m_bron.get();
    const int kolommen = std::max(1, m_rapport.page.columns);
    // Example: 200 mm across, 3 columns and a 2 mm gap give (200 − 4) / 3 − 5 ≈ 60.3 mm per line,
    // never below 0.
    const double breedte =
        std::max(0.0, (m_etiketBreedte - m_rapport.page.columnGapMm * (kolommen - 1)) / kolommen -
                          RechterRuimteMm);
    const double regelHoogte =
        ReportMetrics::textHeight(QStringLiteral("Ag"), m_rapport.font, 1000, Qt::AlignLeft);
    const double afstand = m_etiketHoogte / regels;
    for (int j = 0; j < EtiketMaxRegels; ++j) {
        ReportField &veld = *m_regels[size_t(j)];
        veld.field = QStringLiteral("REGEL%1").arg(j + 1);
        veld.alignment = Qt::AlignLeft | Qt::AlignTop;
        veld.font.reset();
        veld.geometry = QRectF(0, j * afstand, breedte, regelHoogte);
        veld.enabled = j < regels;
    }
}

void EtiketRapport::regelPrint(int i, QString &tekst)
{
    if (!tussenSterretjes(tekst))
        return;
    const ReportField &veld = *m_regels[size_t(i)];
    const QString waarde = tekst.mid(1, tekst.size() - 2);
    // The barcode is twice the line height and starts a quarter of a line down, so it reaches into
    // the space below the line.
    const double hoogte = 2 * veld.geometry.height();
    const double breedte =
        Code39::width(Code39::pattern(waarde).value_or(QString()), BarcodeModuleMm, BarcodeRatio);
    m_barcode->text = waarde;
    m_barcode->geometry = QRectF(veld.geometry.left(),
                                 veld.geometry.top() + veld.geometry.height() / 4, breedte, hoogte);
    // Blanks the line so the starred text itself does not print alongside the barcode.
    tekst.clear();
}
