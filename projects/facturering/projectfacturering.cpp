/*
 * Books a project's open lines as an invoice, or as one line of a collective project, and writes
 * the debtor record, sales rows, till mutation and project note that go with it, all through
 * numbered database queries. MaakFaktuurGereed is the entry point for invoices. It checks the
 * lines, refuses while an earlier invoice's outcome is still unknown, draws a number and runs the
 * whole booking through BoekMetMerk, whose three outcomes decide what the user is told. A document
 * without a number instead gets a DEBIT record under a random negative number, noted for this
 * workstation, so WisTijdelijkRecord or the cleanup after login removes it.
 * FaktuurNaarVerzamelProject moves a project's open total into one appended line of a collective
 * project.
 */
#include "projects/facturering/projectfacturering.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/algemeen/prijsberekening.h"
#include "core/database/boekingsmerk.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/opstart.h"
#include "core/venster/paginaregister.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "projects/facturering/openprojectfaktuur.h"
#include "projects/facturering/tijdelijkerecords.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/kassa/kassa.h"
#include "trade/verkoop/verkoopboeking.h"

#include <QRandomGenerator>

#include <cmath>

namespace {
constexpr int QryOpenVerzamelRegels = 124;
constexpr int QryArtikelInkoop = 125;
constexpr int QryProjectKlant = 129; // klantnr, klantnaam, ordernr
constexpr int QryOpenRegels = 128;
constexpr int QryVerzamelProjectRegels = 180;
constexpr int QryVerplaatsRegels = 181;
constexpr int QryNogTeFactureren = 236;
constexpr int QryHistorieVerzamelRegels = 244;
constexpr int QryNummerRegels = 368;
constexpr int QryRegelsVanFaktuur = 369;
constexpr int QryLeesOpmerkingen = 370;
constexpr int QrySchrijfOpmerkingen = 371;
constexpr int QryVerplaatstTotaal = 372;
constexpr int QryZetVerzamelMerk = 373;
constexpr int QryZetHistorieVerzamelMerk = 374;
constexpr int QryWisTijdelijkDebit = 375;
constexpr int QryWisTijdelijkFaktuur = 376;
constexpr int QryTelFaktnr = 377;

QString nr(qint64 n)
{
    return QString::number(n);
}

// True only when the database module exists and DoeDbQuery returns more than 0. A missing module
// counts as a failed query.
bool voerUit(int query, const QStringList &parameters)
{
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(query, parameters) > 0;
}

double veld(const ZelkDataset &ds, const char *naam)
{
    return ds.fieldByName(QLatin1String(naam)).asFloat();
}

QString tekstVeld(const ZelkDataset &ds, const char *naam)
{
    return ds.fieldByName(QLatin1String(naam)).asString();
}

// The rows of a PROJART select, in its order; nullopt when it could not be read.
std::optional<QList<ProjectRegel>> leesRegels(int query, const QStringList &parameters)
{
    // Each row is copied into a ProjectRegel, so the result no longer depends on the dataset once
    // slot is gone.
    const QuerySlot slot(query, parameters);
    if (!slot.ok())
        return std::nullopt;
    ZelkDataset &ds = slot.ds();
    QList<ProjectRegel> regels;
    for (ds.first(); !ds.eof(); ds.next()) {
        ProjectRegel r;
        r.datum = ds.fieldByName(QStringLiteral("DATUM")).value().toDateTime();
        r.artNr = ds.fieldByName(QStringLiteral("ARTNR")).value().toLongLong();
        r.omschr = tekstVeld(ds, "OMSCHR");
        r.aantal = veld(ds, "AANTAL");
        r.verkPrEx = veld(ds, "VERKPREX");
        // Trimmed because ProjectBTWTarief reads only the first character, and a leading space
        // would give rate 0.
        r.btwCode = tekstVeld(ds, "BTWCODE").trimmed();
        r.extra = tekstVeld(ds, "EXTRA");
        r.btwHoog = veld(ds, "BTWHOOG");
        r.btwLaag = veld(ds, "BTWLAAG");
        regels.append(r);
    }
    return regels;
}

// One sales row per line, the article's group and purchase price looked up.
bool schrijfVerkoop(const QList<ProjectRegel> &regels, bool contant, bool pin)
{
    QList<VerkoopBoekRij> rijen;
    for (const ProjectRegel &r : regels) {
        VerkoopBoekRij rij;
        rij.artNr = r.artNr;
        rij.aantal = r.aantal;
        rij.verkoop = r.verkPrEx;
        // This is the unit price with VAT. For example, a price of 10.00 at a rate of 0.21 gives
        // 10.00 + 2.10 = 12.10.
        rij.verkoopInc = r.verkPrEx + r.verkPrEx * ProjectBTWTarief(r.btwCode);
        const QuerySlot artikel(QryArtikelInkoop, {nr(r.artNr)});
        // A failed lookup stops the whole sales booking. An article that is not found, or has no
        // purchase price, keeps inkoop and groep at their defaults.
        if (!artikel.ok())
            return false;
        if (!artikel.ds().isEmpty() && !tekstVeld(artikel.ds(), "INKOOP").isEmpty()) {
            rij.inkoop =
                RekenValutaOm(tekstVeld(artikel.ds(), "INKVALUTA"), veld(artikel.ds(), "INKOOP"));
            rij.groep = artikel.ds().fieldByName(QStringLiteral("GROEP")).asInteger();
        }
        rijen.append(rij);
    }
    // All rows are written in one call, and only after every lookup succeeded, so a failed lookup
    // writes none of them.
    return SchrijfVerkoopRijen(rijen, contant, pin);
}

struct FaktuurKop
{
    int klantNr = 0;
    QString naam, ordernr;
};

std::optional<FaktuurKop> leesKop(int projectNr)
{
    const QuerySlot kop(QryProjectKlant, {nr(projectNr)});
    // A failed query and a project without a row both give nullopt, and either one stops the
    // booking that asked.
    if (!kop.ok() || kop.ds().isEmpty())
        return std::nullopt;
    return FaktuurKop{kop.ds().fieldByName(QStringLiteral("KLANTNR")).asInteger(),
                      tekstVeld(kop.ds(), "KLANTNAAM"), tekstVeld(kop.ds(), "ORDERNR")};
}

// The DEBIT row of a project's invoice record before its amounts and text image.
std::optional<DebiteurRij> debiteurKop(int projectNr, bool betaald, int faktNr)
{
    const auto kop = leesKop(projectNr);
    if (!kop)
        return std::nullopt;
    DebiteurRij debiteur;
    debiteur.faktNr = faktNr;
    debiteur.klantNr = kop->klantNr;
    debiteur.naam = kop->naam;
    debiteur.betaald = betaald;
    debiteur.ordernr = kop->ordernr;
    debiteur.projectNr = projectNr;
    return debiteur;
}

bool schrijfRecord(const DebiteurRij &debiteur, const QList<FaktuurRegelRij> &rijen,
                   ProjectFaktuur &faktuur)
{
    // klantNr and totaalInc are copied into faktuur only after the write succeeded, so a failed
    // write leaves them untouched. faktNr stays as the caller set it.
    if (!SchrijfFaktuurRecord(debiteur, rijen))
        return false;
    faktuur.klantNr = debiteur.klantNr;
    faktuur.totaalInc = debiteur.bedragInc;
    return true;
}

// A negative number no DEBIT row carries, for one workstation's temporary record.
int vrijTijdelijkNummer()
{
    for (int poging = 0; poging < 20; ++poging) {
        // Candidates run from -2 down to -1000000001, so -1 and 0 are never drawn. Each candidate
        // is counted among the DEBIT rows, and an empty count result also counts as free.
        const int kandidaat = -2 - int(QRandomGenerator::global()->bounded(1000000000U));
        const QuerySlot tel(QryTelFaktnr, {nr(kandidaat)});
        if (!tel.ok())
            return 0;
        if (tel.ds().isEmpty() || tel.ds().value(0).toInt() == 0)
            return kandidaat;
    }
    // A failed count, or twenty candidates that were all taken, gives 0. MaakTijdelijkRecord
    // refuses 0 because it is not negative.
    return 0;
}

bool schrijfProjectRecord(int projectNr, bool verzamel, const QList<ProjectRegel> &regels,
                          bool betaald, ProjectFaktuur &faktuur)
{
    // Both writers put the record under faktuur.faktNr as the caller already set it; betaald marks
    // it as paid.
    return verzamel
               ? WerkDebiteurenbestandBijMetVerzamelProject(projectNr, regels, betaald, faktuur)
               : WerkDebiteurenbestandBijMetProject(projectNr, regels, betaald, faktuur);
}

// What an earlier run of this workstation left behind goes before the first page shows it.
[[maybe_unused]] const bool opruimingGeregistreerd =
    RegistreerNaInloggen([] { RuimTijdelijkeRecordsOp(); });

// Every amount of the document within what the program books: a line typed beyond it (or an
// overflow to infinity) never reaches a debtor record.
bool bedragenTeBoeken(const QList<ProjectRegel> &regels)
{
    double totaalInc = 0;
    for (const ProjectRegel &r : regels) {
        const double totaal = r.aantal * r.verkPrEx;
        // btwHoog and btwLaag of the line are added on top of the VAT computed from its code.
        const double inc = totaal * (1 + ProjectBTWTarief(r.btwCode)) + r.btwHoog + r.btwLaag;
        totaalInc += inc;
        // The running total is checked after each line as well, so lines that are each within
        // range but whose sum is not still refuse the whole document.
        for (const double bedrag : {r.aantal, r.verkPrEx, totaal, inc, totaalInc})
            if (!isBookableAmount(bedrag))
                return false;
    }
    return true;
}

QString teGrootMelding(const QString &wat)
{
    return wat + QStringLiteral(" kon niet worden gemaakt: een bedrag is groter dan ")
           + formatAmount(MaxBedrag) + QStringLiteral(". Er is niets geboekt.");
}

QString tijdstempel()
{
    return Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
}
} // namespace

double ProjectBTWTarief(const QString &code)
{
    // Only the first character counts. '0' to '3' index BTWTarieven, an empty code reads as '0',
    // and any other character gives rate 0. For example, code "2x" gives BTWTarieven[2].
    const QChar c = code.isEmpty() ? QLatin1Char('0') : code.at(0);
    if (c < QLatin1Char('0') || c > QLatin1Char('3'))
        return 0;
    return BTWTarieven[size_t(c.unicode() - '0')];
}

double ProjectBTWPercentage(const QString &code)
{
    // The rate becomes a percentage with one decimal: a rate of 0.21 gives round(210) / 10 = 21.0.
    return std::round(ProjectBTWTarief(code) * 1000) / 10;
}

QString ProjectFaktuurTekstRegel(const ProjectRegel &r)
{
    const double totaal = r.aantal * r.verkPrEx;
    // An invoice whose values the image cannot show is refused before it is written; the
    // temporary record of a document without a number, whose image nobody reads back, gets
    // marks that read as unreadable, never as another number.
    const QString aantal =
        BeeldAantal(r.aantal).value_or(QString(BeeldAantalBreedte, QLatin1Char('#')));
    // Fixed columns: the date as dd-MM padded to 5, the article number right-aligned in 8 (empty
    // when artNr is 0 or less), the description in 20, then quantity, price, nine spaces, the VAT
    // percentage and the line total, followed by the free extra text and CRLF.
    return r.datum.toString(QStringLiteral("dd-MM")).leftJustified(5) + QLatin1Char(' ') +
           VeldRechts(FaktuurArtNr(r.artNr > 0 ? nr(r.artNr) : QString()), 8) + QLatin1Char(' ') +
           VeldLinks(r.omschr, 20) + VeldRechts(aantal, BeeldAantalBreedte) + QLatin1Char(' ') +
           BeeldGetal(BeeldPrijs(r.verkPrEx), BeeldPrijsBreedte) + QString(9, QLatin1Char(' ')) +
           BeeldGetal(BeeldBtw(ProjectBTWPercentage(r.btwCode)), BeeldBtwBreedte) +
           QLatin1Char(' ') + BeeldGetal(BeeldTotaal(totaal), BeeldTotaalBreedte) +
           QLatin1Char(' ') + r.extra + QLatin1String("\r\n");
}

BeeldGetallen BeeldGetallenVan(const ProjectRegel &r)
{
    return {r.omschr, r.aantal, r.verkPrEx, ProjectBTWPercentage(r.btwCode), r.aantal * r.verkPrEx};
}

QString VerzamelFaktuurTekstRegel(const ProjectRegel &r)
{
    // As FaktuurNaarVerzamelProject appends them, a collective line keeps the order number in
    // extra and the moved project number in omschr. extra is cut or padded to 33 characters and
    // omschr to 12. The high VAT, low VAT and net amount follow in fixed two-decimal fields.
    return r.extra.left(33).leftJustified(33) + r.omschr.left(12).leftJustified(12) +
           formatSpec(QStringLiteral("%9.2f"), r.btwHoog) +
           formatSpec(QStringLiteral("%12.2f"), r.btwLaag) +
           formatSpec(QStringLiteral("%14.2f"), r.verkPrEx) + QLatin1String("\r\n");
}

bool VanProjectNaarVerkoop(const QList<ProjectRegel> &regels, bool contant, bool pin)
{
    DebugRegel(QStringLiteral("VanProjectNaarVerkoop"));
    return schrijfVerkoop(regels, contant, pin);
}

bool VanVerzamelProjectNaarVerkoop(int verzamelNr, const QList<ProjectRegel> &regels, bool contant,
                                   bool pin)
{
    DebugRegel(QStringLiteral("VanVerzamelProjectNaarVerkoop"));
    const QString v = nr(verzamelNr);
    const QString geboekt = v + QLatin1Char('!');
    for (const ProjectRegel &regel : regels) {
        // Each line of a collective invoice names one moved project in its description.
        const QString project = regel.omschr.trimmed();
        // The moved lines, also of a project moved to history meanwhile.
        for (const auto &[lees, merk] :
             {std::pair{QryOpenVerzamelRegels, QryZetVerzamelMerk},
              std::pair{QryHistorieVerzamelRegels, QryZetHistorieVerzamelMerk}}) {
            // For that project, the rows carrying the collective number are read first from the
            // open lines and then from history. Each set is booked as sales and re-marked with the
            // number plus '!'. Any failure returns false at once.
            const auto bron = leesRegels(lees, {v, project});
            if (!bron)
                return false;
            for (const ProjectRegel &r : *bron)
                DebugRegel(QStringLiteral("Verzamelfaktuur naar Verkoop: ") + nr(r.artNr));
            if (!schrijfVerkoop(*bron, contant, pin) || !voerUit(merk, {geboekt, v, project}))
                return false;
        }
    }
    return true;
}

bool WerkDebiteurenbestandBijMetProject(int projectNr, const QList<ProjectRegel> &regels,
                                        bool betaald, ProjectFaktuur &faktuur)
{
    DebugRegel(QStringLiteral("WerkDebiteurenbestandbijMetProject"));
    // Only a real invoice (faktNr above 0) must fit the printed image. A temporary record skips
    // this check, and its image gets the # marks instead.
    if (faktuur.faktNr > 0 && !FaktuurbeeldBezwaar(regels).isEmpty())
        return false;
    auto kop = debiteurKop(projectNr, betaald, faktuur.faktNr);
    if (!kop)
        return false;
    DebiteurRij &debiteur = *kop;
    QList<FaktuurRegelRij> rijen;
    QList<FaktuurRegelBedragen> bedragen;
    for (const ProjectRegel &r : regels) {
        const double totaal = r.aantal * r.verkPrEx;
        const double tarief = ProjectBTWTarief(r.btwCode);
        FaktuurRegelRij rij;
        rij.datum = r.datum.toString(QStringLiteral("dd-MM"));
        // Lines without an article (artNr 0 or less) get an empty article number.
        rij.artNr = r.artNr > 0 ? nr(r.artNr) : QString(QLatin1String(""));
        rij.omschr = r.omschr;
        rij.omschr2 = r.extra;
        rij.aantal = r.aantal;
        rij.stukpr = r.verkPrEx;
        rij.totaal = totaal;
        rij.btwPerc = ProjectBTWPercentage(r.btwCode);
        // Per-line VAT and the amount with VAT are not rounded here; only the debtor totals below
        // go through BerekenFaktuurTotalen.
        rij.btw = tarief * totaal;
        rij.totaalInc = (1 + tarief) * totaal;
        rijen.append(rij);
        bedragen.append({rij.btwPerc, rij.totaal, rij.stukpr, rij.totaalInc});
        debiteur.faktuur += ProjectFaktuurTekstRegel(r);
    }
    // The totals the invoice prints (every line in whole cents), so the debtor record and a
    // cash booking hold what the customer is asked to pay, not a half cent beside it.
    const FaktuurTotalen totalen = BerekenFaktuurTotalen(bedragen, BTWTarieven);
    debiteur.bedragEx = totalen.totaalEx;
    debiteur.bedragInc = totalen.totaalInc;
    return schrijfRecord(debiteur, rijen, faktuur);
}

bool WerkDebiteurenbestandBijMetVerzamelProject(int verzamelNr, const QList<ProjectRegel> &regels,
                                                bool betaald, ProjectFaktuur &faktuur)
{
    DebugRegel(QStringLiteral("WerkDebiteurenbestandbijMetVerzamelProject"));
    auto kop = debiteurKop(verzamelNr, betaald, faktuur.faktNr);
    if (!kop)
        return false;
    DebiteurRij &debiteur = *kop;
    debiteur.faktuur = QStringLiteral("Verzamel\r\n");
    const QString vandaag = Nu().toString(QStringLiteral("dd-MM"));
    QList<FaktuurRegelRij> rijen;
    for (const ProjectRegel &r : regels) {
        FaktuurRegelRij rij;
        // Every collective line gets today's date and article 0, whatever its own date is.
        rij.datum = vandaag;
        rij.artNr = QStringLiteral("0");
        rij.omschr = r.extra;
        rij.omschr2 = r.omschr;
        // Fields map differently here: the high VAT goes into stukpr and the low VAT into totaal.
        // For example, net 100.00, high 21.00 and low 0.00 give btw 21.00 and totaalInc 121.00,
        // while bedragEx adds only the 100.00.
        rij.stukpr = r.btwHoog;
        rij.totaal = r.btwLaag;
        rij.btw = r.btwHoog + r.btwLaag;
        rij.totaalInc = r.verkPrEx + r.btwHoog + r.btwLaag;
        rijen.append(rij);
        debiteur.bedragEx += r.verkPrEx;
        debiteur.bedragInc += rij.totaalInc;
        debiteur.faktuur += VerzamelFaktuurTekstRegel(r);
    }
    return schrijfRecord(debiteur, rijen, faktuur);
}

QList<ProjectRegel> OpenProjectRegels(int projectNr)
{
    // A failed read also gives an empty list, so callers see no lines both when there are none and
    // when the read failed.
    return leesRegels(QryOpenRegels, {nr(projectNr)}).value_or(QList<ProjectRegel>{});
}

bool NoteerBijProject(int projectNr, const QString &tekst)
{
    QString opmerkingen;
    {
        const QuerySlot lees(QryLeesOpmerkingen, {nr(projectNr)});
        // A failed read writes nothing. A project without a remarks row starts from empty remarks.
        if (!lees.ok())
            return false;
        if (!lees.ds().isEmpty())
            opmerkingen = lees.ds().value(0).toString();
    }
    // The text goes on a new line: CRLF is added unless the remarks are empty or already end with
    // a newline.
    if (!opmerkingen.isEmpty() && !opmerkingen.endsWith(QLatin1Char('\n')))
        opmerkingen += QLatin1String("\r\n");
    return voerUit(QrySchrijfOpmerkingen, {opmerkingen + tekst, nr(projectNr)});
}

bool MaakFaktuurGereed(ProjectFaktuur &faktuur, int soort, int projectNr, bool verzamel)
{
    // Cleared first, so every failure leaves faktuur empty with faktNr 0.
    faktuur = {};
    if (!dmZelkDatabase)
        return false;
    // A soort from BetalingProForma upward is a document without a number: only a temporary record
    // is made, with no number drawn and no sales booked.
    if (soort >= BetalingProForma)
        return MaakTijdelijkRecord(faktuur, projectNr, verzamel);
    // A collective project is not checked here; only the amount check inside the booking applies
    // to it.
    if (!verzamel) {
        // Refused before a number is drawn, with the reason, instead of failing half way.
        // An amount beyond what the program books is refused further on, with its own message.
        const QList<ProjectRegel> open = OpenProjectRegels(projectNr);
        const QString bezwaar = bedragenTeBoeken(open) ? FaktuurbeeldBezwaar(open) : QString();
        if (!bezwaar.isEmpty()) {
            meldingen().toon(bezwaar, MeldingSoort::Fout);
            return false;
        }
    }
    // An invoice whose outcome is not known yet is heard first: made, this one would be a second.
    if (ProjectFaktuurOpen()) {
        // Even when the earlier outcome is now known, this call stops after telling it, so the
        // user starts the invoicing again. An outcome that is still unknown is shown as an error.
        const QString uitkomst = KijkOpenProjectFaktuurNa();
        meldingen().toon(uitkomst.isEmpty() ? OpenProjectFaktuurMelding() : uitkomst,
                         uitkomst.isEmpty() ? MeldingSoort::Fout : MeldingSoort::Informatie);
        return false;
    }
    // Cash and PIN are both booked as paid (contant also serves as betaald for the debtor record),
    // and only PIN sets pin.
    const bool contant = soort == BetalingContant || soort == BetalingPin;
    const bool pin = soort == BetalingPin;
    ProjectFaktuur gemaakt;
    bool teGroot = false;
    const auto boek = [&] {
        // gemaakt and teGroot are reset on each call of boek, so a repeated call starts clean.
        gemaakt = {};
        teGroot = false;
        gemaakt.faktNr = TrekFaktuurnummer();
        // The drawn number is first stamped on the project's open lines, and the lines are then
        // read back by that number, so only the lines stamped in this call are invoiced.
        if (gemaakt.faktNr <= 0 || !voerUit(QryNummerRegels, {nr(gemaakt.faktNr), nr(projectNr)}))
            return false;
        const auto regels = leesRegels(QryRegelsVanFaktuur, {nr(projectNr), nr(gemaakt.faktNr)});
        // No stamped lines fails the booking instead of writing an empty invoice.
        if (!regels || regels->isEmpty())
            return false;
        if (!bedragenTeBoeken(*regels)) {
            // Flagged so that the NietGemaakt message names the amount limit.
            teGroot = true;
            return false;
        }
        const bool verkoop = verzamel
                                 ? VanVerzamelProjectNaarVerkoop(projectNr, *regels, contant, pin)
                                 : VanProjectNaarVerkoop(*regels, contant, pin);
        if (!verkoop || !schrijfProjectRecord(projectNr, verzamel, *regels, contant, gemaakt))
            return false;
        // Only cash goes to the till; PIN is booked as paid but without a till mutation.
        if (soort == BetalingContant) {
            DebugRegel(QStringLiteral("NaarKassaBestand"));
            if (!BoekKassaMutatie(Loginnaam, QStringLiteral("Contant"),
                                  QStringLiteral("Faktuur ") + nr(gemaakt.faktNr),
                                  gemaakt.totaalInc))
                return false;
        }
        // The project note is the last step of the same booking, so it fails along with everything
        // else.
        return NoteerBijProject(projectNr, FaktuurNotitie(gemaakt.faktNr));
    };
    BoekingsMerk merk;
    const BoekUitkomst uitkomst = BoekMetMerk(boek, &merk);
    switch (uitkomst) {
    case BoekUitkomst::Gemaakt:
        faktuur = gemaakt;
        return true;
    case BoekUitkomst::NietGemaakt:
        meldingen().toon(teGroot ? teGrootMelding(QStringLiteral("De faktuur"))
                                 : QStringLiteral("De faktuur kon niet worden gemaakt; er is niets "
                                                  "geboekt."),
                         MeldingSoort::Fout);
        return false;
    case BoekUitkomst::Onbekend:
        // The drawn number and its mark are kept, so the next MaakFaktuurGereed looks this invoice
        // up before drawing another.
        HoudOpenProjectFaktuur(gemaakt.faktNr, projectNr, merk);
        meldingen().toon(QStringLiteral("De verbinding met de server werd verbroken voordat bekend "
                                        "was of faktuur %1 is gemaakt. Zodra de server weer "
                                        "antwoordt wordt het nagekeken; factureer het project "
                                        "tot dan niet opnieuw.")
                             .arg(gemaakt.faktNr),
                         MeldingSoort::Fout);
        return false;
    }
    // Reached only for an outcome outside the three cases.
    return false;
}

bool MaakTijdelijkRecord(ProjectFaktuur &faktuur, int projectNr, bool verzamel)
{
    faktuur = {};
    if (!dmZelkDatabase)
        return false;
    const QList<ProjectRegel> regels = OpenProjectRegels(projectNr);
    // No open lines, or a failed read, makes no record.
    if (regels.isEmpty())
        return false;
    if (!bedragenTeBoeken(regels)) {
        meldingen().toon(teGrootMelding(QStringLiteral("Het document")), MeldingSoort::Fout);
        return false;
    }
    // Noted before it is written: a run that stops while printing leaves a record that the next
    // start of this workstation removes (RuimTijdelijkeRecordsOp).
    const int nummer = vrijTijdelijkNummer();
    // vrijTijdelijkNummer gives 0 on failure, and that is the only value it returns that is not
    // negative.
    if (nummer >= 0)
        return false;
    NoteerTijdelijkRecord(nummer);
    ProjectFaktuur gemaakt;
    const bool gelukt = dmZelkDatabase->VoerUitInTransactie([&] {
        gemaakt = {};
        gemaakt.faktNr = nummer;
        return schrijfProjectRecord(projectNr, verzamel, regels, false, gemaakt);
    });
    // The record is written unpaid in one transaction. When it fails, the note is dropped because
    // nothing is left to remove.
    if (!gelukt) {
        VergeetTijdelijkRecord(nummer);
        return false;
    }
    faktuur = gemaakt;
    return true;
}

bool WisTijdelijkRecord(int faktNr)
{
    // Only a temporary number: an invoice is never removed here.
    if (faktNr >= 0 || !dmZelkDatabase)
        return false;
    // The DEBIT row and its lines are removed together in one transaction. The note is forgotten
    // only when both removals succeed, so a failed removal is tried again at the next cleanup.
    const bool gewist = dmZelkDatabase->VoerUitInTransactie([&] {
        return voerUit(QryWisTijdelijkDebit, {nr(faktNr)}) &&
               voerUit(QryWisTijdelijkFaktuur, {nr(faktNr)});
    });
    if (gewist)
        VergeetTijdelijkRecord(faktNr);
    return gewist;
}

int RuimTijdelijkeRecordsOp()
{
    int gewist = 0;
    for (const int faktNr : GenoteerdeTijdelijkeRecords())
        gewist += WisTijdelijkRecord(faktNr) ? 1 : 0;
    return gewist;
}

bool FaktuurNaarVerzamelProject(int projectNr, int verzamelNr, const QString &keuzeTekst,
                                bool *onbekend)
{
    // onbekend is optional. When given, it starts false and ends true only for an unknown outcome.
    if (onbekend)
        *onbekend = false;
    // A project cannot be moved into itself.
    if (!dmZelkDatabase || projectNr == verzamelNr)
        return false;
    const QString p = nr(projectNr);
    const QString v = nr(verzamelNr);
    // keuzeTekst appears only in the note and the message, and an empty one falls back to the
    // collective number.
    const QString keuze = keuzeTekst.isEmpty() ? v : keuzeTekst;
    const BoekUitkomst uitkomst = BoekMetMerkGemeld(
        [&] {
            // Marked first under a mark of this move alone, so the sums are over the marked rows.
            const QString merk =
                v + QLatin1Char('?') + nr(QRandomGenerator::global()->bounded(1000000000U));
            // The temporary mark is the collective number, '?' and a random number (for example
            // 12?48213). It differs from both v and v!, so rows still waiting to be booked are
            // never caught.
            if (!voerUit(QryVerplaatsRegels, {merk, p}))
                return false;
            double ex = 0, hoog = 0, laag = 0;
            {
                const QuerySlot som(QryVerplaatstTotaal, {p, merk});
                // No sum: no open line was moved, and no empty line is appended.
                if (!som.ok() || som.ds().isEmpty() ||
                    som.ds().fieldByName(QStringLiteral("TOTAALEX")).value().isNull())
                    return false;
                // Each sum is rounded to cents. The high and low sums become VAT amounts through
                // BTWTarieven[2] and BTWTarieven[1]: HOOG 100.00 at a rate of 0.21 stores 21.00.
                ex = roundToCents(veld(som.ds(), "TOTAALEX"));
                hoog = roundToCents(veld(som.ds(), "HOOG") * BTWTarieven[2]);
                laag = roundToCents(veld(som.ds(), "LAAG") * BTWTarieven[1]);
            }
            // Moves the rows from the temporary mark to v, the mark VanVerzamelProjectNaarVerkoop
            // reads them by.
            if (!voerUit(QryZetVerzamelMerk, {v, merk, p}))
                return false;
            const auto kop = leesKop(projectNr);
            if (!kop)
                return false;
            {
                // A raw slot opened for appending, so Sluitquery closes it by hand on both the
                // success and the failure path.
                const int slot = dmZelkDatabase->DoeDbQuery(QryVerzamelProjectRegels, {v},
                                                            TdmZelkDatabase::Openwijze::Toevoegen);
                if (slot <= 0)
                    return false;
                ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
                const auto zet = [&ds](const char *naam, const QVariant &waarde) {
                    return ds.fieldByName(QLatin1String(naam)).setValue(waarde);
                };
                // One line: article 0, quantity 1, the project number as description, the net sum
                // as price, the VAT sums in BTWHOOG and BTWLAAG and at most 80 characters of the
                // order number as extra. A failed set or post cancels the append.
                const bool geplaatst = ds.append() && zet("NUMMER", verzamelNr) &&
                                       zet("DATUM", Nu()) && zet("ARTNR", 0) && zet("OMSCHR", p) &&
                                       zet("AANTAL", 1) && zet("VERKPREX", ex) &&
                                       zet("BTWCODE", QString(QLatin1String(""))) &&
                                       zet("EXTRA", kop->ordernr.left(80)) &&
                                       zet("BTWHOOG", hoog) && zet("BTWLAAG", laag) && ds.post();
                if (!geplaatst)
                    ds.cancel();
                dmZelkDatabase->Sluitquery(slot);
                if (!geplaatst)
                    return false;
            }
            // The note is written inside the same booking as the move.
            return NoteerBijProject(
                projectNr,
                tijdstempel() + QStringLiteral(" overgebracht naar verzamelproject ") + keuze);
        },
        QStringLiteral("project %1 naar verzamelproject %2 is overgebracht").arg(p, keuze));
    if (onbekend)
        *onbekend = uitkomst == BoekUitkomst::Onbekend;
    // An unknown outcome counts as not moved, and the caller learns of it only through onbekend.
    return uitkomst == BoekUitkomst::Gemaakt;
}

QString FaktuurNotitie(int faktNr)
{
    return tijdstempel() + QStringLiteral(" faktuur ") + nr(faktNr) + QStringLiteral(" gemaakt");
}

QString NogTeFacturerenTekst()
{
    const QuerySlot lijst(QryNogTeFactureren);
    // A failed query gives an empty text rather than a zero total.
    if (!lijst.ok())
        return {};
    ZelkDataset &ds = lijst.ds();
    QString tekst;
    double totaal = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        // Each amount is rounded to cents before it is summed, so the total matches the printed
        // lines.
        const double bedrag = roundToCents(veld(ds, "TOTAALBEDRAG"));
        totaal += bedrag;
        tekst += tekstVeld(ds, "NUMMER") + QLatin1Char(' ') + tekstVeld(ds, "KLANTNAAM") +
                 QLatin1Char(' ') + formatSpec(QStringLiteral("%8.2n"), bedrag) + QLatin1Char('\n');
    }
    return tekst + QLatin1Char('\n') + QStringLiteral("totaal: ") +
           formatSpec(QStringLiteral("%8.2n"), totaal);
}
