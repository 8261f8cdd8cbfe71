/*
 * Builds the two sales-list reports and plugs the print and reset actions into the counter-sale
 * page. At static initialisation the three functions are stored in VerkoopRapportActies. Each
 * print action runs its query through drukLijst. It builds the report object on the stack around
 * the dataset and hands its Report to DrukRapport under print job 20. The full list reads the
 * dataset through VerkooplijstBron and computes its totals once in the constructor. The group
 * report is fed precomputed rows from BepaalGroepOmzet and sums its money columns in the report's
 * summary.
 */
#include "trade/verkoopoverzicht/verkooplijsten.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/zelkmain.h"
#include "platform/text/dutchnumbers.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/gedeeld/lijstrapport.h"
#include "trade/kassa/kassalijst.h"
#include "trade/verkoop/frameverkoop.h"

namespace {
constexpr int QryVolledigeLijst = 121;
constexpr int QryOmzetWinstGroep = 122;
// Money format of the group report's summary sums.
const QString Geld = QStringLiteral("#,##0.00");

// A 50-wide caption followed by a 30-wide right-aligned value. formatSpec pads to 14 characters,
// and trimming removes the padding so that the label's alignment alone places the number.
void totaalRegel(ReportBand &band, double x, double y, const QString &tekst, double waarde)
{
    band.add<ReportLabel>(QRectF(x, y, 50, 5), tekst);
    auto &w = band.add<ReportLabel>(QRectF(x + 50, y, 30, 5),
                                    formatSpec(QStringLiteral("%14.2n"), waarde).trimmed());
    w.alignment = Qt::AlignRight | Qt::AlignTop;
}

// The full list's rows as printed: a time longer than five characters loses its last three.
class VerkooplijstBron : public DatasetBron
{
public:
    using DatasetBron::DatasetBron;
    // Only TIJD is changed: "14:35:20" (8 characters) prints as "14:35", while "14:35" stays as
    // is. Every other field passes through unchanged.
    QVariant value(const QString &field) const override
    {
        QVariant waarde = DatasetBron::value(field);
        if (field.compare(QLatin1String("TIJD"), Qt::CaseInsensitive) == 0) {
            const QString tijd = waarde.toString();
            if (tijd.size() > 5)
                return tijd.left(tijd.size() - 3);
        }
        return waarde;
    }
};

// Field names of the maps are those the group report's columns and summary sums refer to.
QList<QVariantMap> groepRijen(const ZelkDataset &ds)
{
    QList<QVariantMap> rijen;
    for (const GroepOmzet &g : BepaalGroepOmzet(ds))
        rijen << QVariantMap{{QStringLiteral("GROEP"), g.groep},
                             {QStringLiteral("KORT"), g.kort},
                             {QStringLiteral("VERKOOPINCL"), g.verkoopIncl},
                             {QStringLiteral("INKOOP"), g.inkoop},
                             {QStringLiteral("VERKOOP"), g.verkoop},
                             {QStringLiteral("WINST"), g.winst}};
    return rijen;
}

// The QuerySlot lives until druk returns, so the dataset pointer is valid only inside druk. A
// failed query answers false without printing.
bool drukLijst(int nr, const std::function<bool(const ZelkDataset *)> &druk)
{
    const QuerySlot lijst(nr);
    return lijst.ok() && druk(&lijst.ds());
}

// Runs once during static initialisation of this unit; the variable itself is never read.
[[maybe_unused]] const bool geregistreerd = [] {
    TVerkoopRapportActies &acties = VerkoopRapportActies();
    acties.AfdrukOmzetEnWinst = DrukOmzetEnWinst;
    acties.VolledigeLijstMetTotalen = DrukVolledigeVerkooplijst;
    acties.NulstellenVerkooplijst = NulstellenVerkooplijst;
    return true;
}();
} // namespace

TdlgVolledigeVerkooplijst::TdlgVolledigeVerkooplijst(const ZelkDataset *verkoop,
                                                     bool ontwikkelmodus)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Volledige verkooplijst");
    // Without a dataset the layout is still built, with no rows and all totals zero.
    if (verkoop) {
        // The dialog owns the row source; the report only holds a raw pointer to it.
        m_bron = std::make_unique<VerkooplijstBron>(*verkoop);
        r.rows = m_bron.get();
        // Totals come from the whole dataset at construction, not from the report's own
        // aggregation.
        m_totalen = BepaalVerkoopTotalen(VerkoopRijen(*verkoop));
    }
    BouwLijstRapport(r, QStringLiteral("Verkooplijst"),
                     {{"Datum", "DATUM", 0, 16, false},
                      {"Tijd", "TIJD", 17, 10, false},
                      {"Verkoper", "VERKOPER", 28, 20, false},
                      {"ArtNr", "ARTNR", 49, 18, false},
                      {"Groep", "GROEP", 68, 10, false},
                      {"Aantal", "AANTAL", 79, 12, false, false, true, "0.##"},
                      {"Inkoop", "INKOOP", 92, 18, true},
                      {"Verkoop", "VERKOOP", 111, 18, true},
                      {"VerkoopIncl", "VERKOOPINC", 130, 20, true},
                      {"Contant", "CONTANT", 152, 13, false, true},
                      {"PIN", "PIN", 166, 10, false, true}},
                     m_bron.get());
    // Height 30 fits the four total lines at y 3, 9, 15 and 21.
    r.summary.height = 30;
    const VerkooplijstTotalen &t = m_totalen;
    totaalRegel(r.summary, 0, 3, QStringLiteral("Totale  omzet incl BTW:"), t.omzetIncl);
    totaalRegel(r.summary, 0, 9, QStringLiteral("Hiervan debiteur:"), t.debiteur);
    totaalRegel(r.summary, 0, 15, QStringLiteral("Hiervan contant betaald:"), t.contant);
    totaalRegel(r.summary, 0, 21, QStringLiteral("Hiervan betaald via PIN:"), t.pin);
    // The developer-only totals form a second column at x 95, beside the first three lines.
    if (ontwikkelmodus) {
        totaalRegel(r.summary, 95, 3, QStringLiteral("Totale omzet verkoopwaarde:"),
                    t.verkoopwaarde);
        totaalRegel(r.summary, 95, 9, QStringLiteral("Totale omzet inkoopwaarde:"), t.inkoopwaarde);
        totaalRegel(r.summary, 95, 15, QStringLiteral("Winst:"), t.winst);
    }
}

TdlgVolledigeVerkooplijst::~TdlgVolledigeVerkooplijst() = default;

TdlgOmzetWinstGroep::TdlgOmzetWinstGroep(const ZelkDataset *groepen)
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Omzet en winst per groep");
    if (groepen) {
        // Groups are aggregated in code, so the report reads a list of prepared rows instead of
        // the dataset.
        m_bron = std::make_unique<ListSource>(groepRijen(*groepen));
        r.rows = m_bron.get();
    }
    BouwLijstRapport(r, QStringLiteral("Omzet & Winst per artikelgroep"),
                     {{"Groep", "GROEP", 0, 15, false, false, true},
                      {"Naam", "KORT", 18, 40, false},
                      {"VerkoopIncl", "VERKOOPINCL", 60, 28, true},
                      {"Inkoop", "INKOOP", 90, 28, true},
                      {"Verkoop", "VERKOOP", 120, 28, true},
                      {"Winst", "WINST", 150, 28, true}});
    r.summary.height = 8;
    auto &totaal = r.summary.add<ReportLabel>(QRectF(18, 2, 40, 5), QStringLiteral("Totaal:"));
    totaal.font = VetLettertype(r.font);
    // Each sum sits at the x and width 28 of its column, bold and in money format.
    for (const auto &[veld, x] : {std::pair{"VERKOOPINCL", 60.0}, std::pair{"INKOOP", 90.0},
                                  std::pair{"VERKOOP", 120.0}, std::pair{"WINST", 150.0}}) {
        auto &som = r.summary.add<ReportExpression>(
            QRectF(x, 2, 28, 5), ReportExpression::Aggregate::Sum, QString::fromLatin1(veld), Geld);
        som.font = VetLettertype(r.font);
        som.alignment = Qt::AlignRight | Qt::AlignTop;
    }
}

TdlgOmzetWinstGroep::~TdlgOmzetWinstGroep() = default;

bool DrukVolledigeVerkooplijst(QWidget *ouder)
{
    return drukLijst(QryVolledigeLijst, [&](const ZelkDataset *ds) {
        TdlgVolledigeVerkooplijst lijst(ds, Ontwikkelmodus);
        // The report lives on the stack, so DrukRapport has to be done with it before this lambda
        // returns.
        return DrukRapport(PrintopdrachtVerkooplijsten, lijst.QuickRep1(), ouder);
    });
}

bool DrukOmzetEnWinst(QWidget *ouder)
{
    return drukLijst(QryOmzetWinstGroep, [&](const ZelkDataset *ds) {
        TdlgOmzetWinstGroep lijst(ds);
        return DrukRapport(PrintopdrachtVerkooplijsten, lijst.QuickRep1(), ouder);
    });
}

bool NulstellenVerkooplijst(QWidget *)
{
    // The question is asked only when the confirmation setting demands it; a "no" answers false
    // and leaves the list untouched.
    if (BevestigingGevraagd(Bevestig::VerkoopNulstellen) &&
        !meldingen().vraagJaNee(QStringLiteral("Verkooplijst nul stellen?"),
                                QStringLiteral("Bevestigen")))
        return false;
    return StelVerkooplijstNul();
}
