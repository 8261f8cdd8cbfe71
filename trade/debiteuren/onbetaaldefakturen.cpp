/*
 * Builds the unpaid-invoices list report and prints it. The constructor turns the given invoice
 * dataset into the report's row source and lays out five columns with BouwLijstRapport. It then
 * adds a grey summary band holding a count and a money sum. DrukOnbetaaldeFakturen opens query
 * slot QryOnbetaald, builds the report over that dataset and hands it to DrukRapport under
 * PrintopdrachtOnbetaaldeFakturen.
 */
#include "trade/debiteuren/onbetaaldefakturen.h"

#include "core/database/queryslot.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/gedeeld/lijstrapport.h"

namespace {
constexpr int QryOnbetaald = 60;
const QString Geld = QStringLiteral("#,##0.00");
} // namespace

TdlgOnbetaaldeFakturen::TdlgOnbetaaldeFakturen(const ZelkDataset *debiteuren)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Faktuurlijst");
    // With a null dataset no source is made, and the layout is still built with a null source.
    if (debiteuren) {
        m_bron = std::make_unique<DatasetBron>(*debiteuren);
        r.rows = m_bron.get();
    }
    BouwLijstRapport(r, QStringLiteral("Debiteurenlijst"),
                     {{"FaktNr", "FAKTNR", 0, 18, false},
                      {"Datum", "DATUM", 20, 25, false, false, false, "dd-mm-yyyy"},
                      {"Klantnaam", "NAAM", 47, 70, false},
                      {"Bedrag incl", "BEDRAGINC", 120, 30, true},
                      {"Betaald", "BETAALD", 155, 20, false, true, true}},
                     m_bron.get(), {.tijd = true, .kaders = true});
    r.summary.height = 8;
    r.summary.color = QColor(0xC0, 0xC0, 0xC0);
    r.summary.frame = ReportBand::FrameTop | ReportBand::FrameBottom;
    // Each summary pair is a 35-wide label at x with its bold, right-aligned aggregate just after
    // it; for example, x 85 puts the label at 85 to 120 and the sum at 120 to 150.
    const auto som = [&r](double x, const QString &tekst, ReportExpression::Aggregate soort,
                          const QString &veld, const QString &masker) {
        r.summary.add<ReportLabel>(QRectF(x, 2, 35, 5), tekst);
        auto &w = r.summary.add<ReportExpression>(QRectF(x + 35, 2, 30, 5), soort, veld, masker);
        w.font = VetLettertype(r.font);
        w.alignment = Qt::AlignRight | Qt::AlignTop;
    };
    som(0, QStringLiteral("Aantal:"), ReportExpression::Aggregate::Count, {}, {});
    som(85, QStringLiteral("Totaalbedrag (\u20AC) :"), ReportExpression::Aggregate::Sum,
        QStringLiteral("BEDRAGINC"), Geld);
}

TdlgOnbetaaldeFakturen::~TdlgOnbetaaldeFakturen() = default;

bool DrukOnbetaaldeFakturen(QWidget *ouder)
{
    const QuerySlot lijst(QryOnbetaald);
    // When the query fails nothing is built or printed and false is returned.
    if (!lijst.ok())
        return false;
    // rapport is declared after lijst, so it is destroyed before the query slot closes.
    TdlgOnbetaaldeFakturen rapport(&lijst.ds());
    return DrukRapport(PrintopdrachtOnbetaaldeFakturen, rapport.QuickRep1(), ouder);
}
