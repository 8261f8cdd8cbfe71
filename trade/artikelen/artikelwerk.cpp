/*
 * Carries out article work on the database: parsing article numbers, adding a new article with
 * defaults from its group, deleting the current article together with its extra row and set parts,
 * counting and zeroing turnover counters for one group or for all, summing a set's parts, and
 * building search parameters. Adding and deleting run inside a transaction on the database
 * module's connection. A file-wide flag, set for a scope by PrijsberekeningUit, prevents price
 * recalculation from re-entering itself or running while defaults are filled in.
 * KoppelPrijsberekening hooks the recalculation to changes in the price fields.
 */
#include "trade/artikelen/artikelwerk.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/algemeen/prijsberekening.h"
#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"

#include <QSqlDatabase>

#include <limits>

namespace {

// These are numbers of queries in the module's query catalogue.
constexpr int QryArtikelBestaat = 165;
constexpr int QryGroep = 172;
constexpr int QryTelAlle = 45;
constexpr int QryTelGroep = 46;
constexpr int QryNulAlle = 47;
constexpr int QryNulGroep = 48;
constexpr int QrySetArtikel = 219;
constexpr int QryWisSetOnderdelen = 355;

QSqlDatabase verbinding()
{
    // Passing false fetches the named connection without opening it.
    return QSqlDatabase::database(dmZelkDatabase->Verbindingsnaam(), false);
}

void zet(ZelkDataset &ds, const char *veld, const QVariant &waarde)
{
    // A field the dataset does not have is skipped silently.
    if (ZelkField *f = ds.findField(QString::fromLatin1(veld)))
        f->setValue(waarde);
}

// Returns the first column of the first row, or nullopt when the query fails or returns no row.
std::optional<int> telling(int nr, const QStringList &parameters)
{
    QuerySlot slot(nr, parameters);
    if (!slot.ok() || slot.ds().isEmpty())
        return std::nullopt;
    return slot.ds().field(0)->asInteger();
}

} // namespace

std::optional<int> LeesArtikelnummer(const QString &tekst, QString *fout)
{
    bool ok = false;
    // The text is parsed as a 64-bit number first, so a value outside the int range fails the
    // range check rather than the parse. For example, "3000000000" parses but is rejected with the
    // message below.
    const qlonglong nr = tekst.trimmed().toLongLong(&ok);
    if (ok && nr >= std::numeric_limits<int>::min() && nr <= std::numeric_limits<int>::max())
        return int(nr);
    if (fout)
        *fout = QStringLiteral("\"%1\" kan geen artikelnummer zijn: een artikelnummer is een "
                               "heel getal van ten hoogste %2.")
                    .arg(tekst.trimmed())
                    .arg(std::numeric_limits<int>::max());
    return std::nullopt;
}

bool ArtikelBestaat(int nr)
{
    // A failed count is treated as "does not exist".
    return telling(QryArtikelBestaat, {QString::number(nr)}).value_or(0) > 0;
}

NieuwArtikelUitkomst VoegArtikelToe(ZelkDataset &lijst, ZelkDataset *artikelx, int nr, int groep)
{
    QVariantMap groepsRij;
    {
        // The group row is read before the transaction starts and is keyed by upper-case column
        // names. An unknown group leaves it empty, so the article keeps the plain defaults.
        QuerySlot g(QryGroep, {QString::number(groep)});
        if (g.ok() && !g.ds().isEmpty())
            for (int c = 0; c < g.ds().fieldCount(); ++c)
                groepsRij.insert(g.ds().field(c)->name().toUpper(), g.ds().value(c));
    }
    Transaction transactie(verbinding());
    if (!transactie.ok())
        return NieuwArtikelUitkomst::Mislukt;
    // Checked inside the transaction, just before the insert.
    if (ArtikelBestaat(nr))
        return NieuwArtikelUitkomst::BestaatAl;

    // The defaults are no price change of the user's: no recalculation while they are filled in.
    const PrijsberekeningUit geenHerberekening;
    if (!lijst.append())
        return NieuwArtikelUitkomst::Mislukt;
    const QDate vandaag = Nu().date();
    zet(lijst, "NR", nr);
    zet(lijst, "OMSCHR", QStringLiteral("nieuw artikel"));
    zet(lijst, "GROEP", groep);
    for (const char *nul : {"INKOOP", "MARGE", "VERKOOP", "VERKOOPINC", "VOORRAAD", "MINVOORR",
                            "BESTELHV", "BESTELD", "BESTELDIRECT", "OMZETTEL", "TOTAALVERK"})
        zet(lijst, nul, 0);
    zet(lijst, "BTWCODE", QStringLiteral("2"));
    zet(lijst, "VPE", 1);
    zet(lijst, "STICKER", QStringLiteral("T"));
    zet(lijst, "BALANS", QStringLiteral("T"));
    zet(lijst, "MULTIART", QStringLiteral("F"));
    zet(lijst, "SINDS", vandaag);
    zet(lijst, "PRIJSDATUM", vandaag);
    zet(lijst, "INKVALUTA", Valuta[0]);
    // The group's BALANS value "Ja" becomes 'T' and anything else becomes 'F', replacing the
    // default 'T'. MARGE and PRIJSBER are also taken from the group.
    if (!groepsRij.isEmpty()) {
        zet(lijst, "BALANS",
            groepsRij.value(QStringLiteral("BALANS")).toString() == QLatin1String("Ja")
                ? QStringLiteral("T")
                : QStringLiteral("F"));
        zet(lijst, "MARGE", groepsRij.value(QStringLiteral("MARGE")).toDouble());
        zet(lijst, "PRIJSBER", groepsRij.value(QStringLiteral("PRIJSBER")).toInt());
    }
    bool gelukt = lijst.post();
    // The extra row is written only when that dataset is given and open. A failed append still
    // lets the fields be set, but the post is skipped.
    if (gelukt && artikelx && artikelx->isOpen()) {
        gelukt = artikelx->append();
        zet(*artikelx, "NR", nr);
        zet(*artikelx, "INGEVOERD", Loginnaam);
        zet(*artikelx, "LEVERING", QString());
        gelukt = gelukt && artikelx->post();
    }
    if (gelukt && transactie.commit())
        return NieuwArtikelUitkomst::Toegevoegd;

    // The message uses the article list's error, even when it was the extra row that failed.
    const QString fout = lijst.lastError();
    transactie.rollback();
    // Pending inserts are cancelled so that neither dataset keeps the row that was not saved.
    if (artikelx && artikelx->state() == ZelkDataset::State::Insert)
        artikelx->cancel();
    if (lijst.state() == ZelkDataset::State::Insert)
        lijst.cancel();
    // Another workstation added the same number meanwhile: the insert waited for it and failed.
    if (ArtikelBestaat(nr))
        return NieuwArtikelUitkomst::BestaatAl;
    meldingen().toon(QStringLiteral("Het artikel kon niet worden toegevoegd:\n") + fout,
                     MeldingSoort::Fout);
    return NieuwArtikelUitkomst::Mislukt;
}

bool VerwijderHuidigArtikel(ZelkDataset &lijst, ZelkDataset *artikelx)
{
    if (lijst.isEmpty())
        return false;
    // The number is read before anything is deleted, because it is needed as the query parameter.
    const QString nr = lijst.fieldByName(QStringLiteral("NR")).asString();
    Transaction transactie(verbinding());
    if (!transactie.ok())
        return false;
    if (artikelx && artikelx->isOpen() && !artikelx->isEmpty())
        artikelx->deleteRecord(); // a missing extra row does not keep the article
    // A result of zero or less returns false before the article row is touched, without
    // committing.
    if (dmZelkDatabase->DoeDbQuery(QryWisSetOnderdelen, {nr}) <= 0)
        return false;
    if (!lijst.deleteRecord()) {
        meldingen().toon(QStringLiteral("Het artikel kon niet worden verwijderd:\n") +
                             lijst.lastError(),
                         MeldingSoort::Fout);
        return false;
    }
    return transactie.commit();
}

std::optional<int> TelArtikelen(int groep)
{
    // A negative group means all articles.
    return groep < 0 ? telling(QryTelAlle, {}) : telling(QryTelGroep, {QString::number(groep)});
}

bool NulstellenOmzettellers(int groep)
{
    // The same convention applies: a negative group zeroes every article, and success requires a
    // result above zero.
    return groep < 0 ? dmZelkDatabase->DoeDbQuery(QryNulAlle, {}) > 0
                     : dmZelkDatabase->DoeDbQuery(QryNulGroep, {QString::number(groep)}) > 0;
}

SetTotalen BerekenSetTotalen(const ZelkDataset &setRegels)
{
    SetTotalen t;
    const ZelkField *artikel = setRegels.findField(QStringLiteral("ARTIKEL"));
    // A dataset without an ARTIKEL field gives all zeros. Every line counts towards aantal, but
    // only found articles add their prices.
    for (int r = 0; artikel && r < setRegels.recordCount(); ++r) {
        ++t.aantal;
        QuerySlot a(QrySetArtikel, {ZelkField::textOf(setRegels.valueAt(r, artikel->index()))});
        if (!a.ok() || a.ds().isEmpty() ||
            a.ds().fieldByName(QStringLiteral("NR")).asString().isEmpty())
            continue;
        // The purchase price is converted from the article's purchase currency before it is added.
        // The sales price is added as it stands.
        t.inkoop += RekenValutaOm(a.ds().fieldByName(QStringLiteral("INKVALUTA")).asString(),
                                  a.ds().fieldByName(QStringLiteral("INKOOP")).asFloat());
        t.verkoop += a.ds().fieldByName(QStringLiteral("VERKOOP")).asFloat();
    }
    return t;
}

QString SetTotalenTekst(const SetTotalen &t)
{
    // Lines are separated by "\n\r", and both amounts use the format %10.2n.
    return QStringLiteral("Aantal artikelen: ") + QString::number(t.aantal) +
           QStringLiteral("\n\r") + QStringLiteral("Totaal Inkoop: ") +
           formatSpec(QStringLiteral("%10.2n"), t.inkoop) + QStringLiteral("\n\r") +
           QStringLiteral("Totaal Verkoop: ") + formatSpec(QStringLiteral("%10.2n"), t.verkoop);
}

QStringList ArtikelZoekParameters(const QString &zoektekst)
{
    // A barcode typed as the search text is a number too long for NR: it searches as no number.
    const QString patroon = TdmZelkDatabase::ZoekPatroon(zoektekst);
    // The first parameter is the number form of the text. The other three are the same pattern
    // adjusted with 10, 30 and 50.
    return {TdmZelkDatabase::ZoekNummer(zoektekst),
            TdmZelkDatabase::PasZoektekstAan(patroon, 10),
            TdmZelkDatabase::PasZoektekstAan(patroon, 30),
            TdmZelkDatabase::PasZoektekstAan(patroon, 50)};
}

namespace {

// The guard is shared by every dataset in the process. prijsBerekeningen counts the recalculations
// that actually ran.
bool prijsGuard = false;
int prijsBerekeningen = 0;

bool isPrijsveld(const QString &naam)
{
    for (const char *veld : {"INKOOP", "MARGE", "BTWCODE", "INKVALUTA", "VERKOOPINC", "VERKOOP"})
        if (naam.compare(QLatin1String(veld), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// The previous value is kept so that a nested guard restores it; for example, an inner guard
// leaves the flag set for the outer one.
PrijsberekeningUit::PrijsberekeningUit()
    : m_was(prijsGuard)
{
    prijsGuard = true;
}

PrijsberekeningUit::~PrijsberekeningUit()
{
    prijsGuard = m_was;
}

int AantalPrijsberekeningen()
{
    return prijsBerekeningen;
}

void PasPrijzenAan(ZelkDataset &lijst)
{
    // Does nothing while a guard is active or while the list is not being edited.
    if (prijsGuard || !lijst.isEditing())
        return;
    // The guard is set before BerekenPrijzen, so the field changes it makes do not trigger another
    // recalculation.
    const PrijsberekeningUit bezig;
    ++prijsBerekeningen;
    BerekenPrijzen(lijst);
}

void KoppelPrijsberekening(ZelkDataset &lijst)
{
    // This replaces any earlier handler. The lambda refers to the dataset it is stored in, and
    // field names are compared case-insensitively.
    lijst.onFieldChange = [&lijst](ZelkField &veld) {
        if (isPrijsveld(veld.name()))
            PasPrijzenAan(lijst);
    };
}
