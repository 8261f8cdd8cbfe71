/*
 * Computes sales-list totals, per-group turnover and per-sale amounts from VERKOOP2 rows. It also
 * empties the list and switches a sale between PIN and cash. Every row amount is quantity times
 * unit price rounded to cents before summing. The PIN switch runs through BoekMetMerk. A switch
 * whose commit went unanswered is kept in the unit's openWissel. WisselPinContant resolves it
 * through KijkOpenPinWisselNa before allowing another, and PinWisselOpen reports whether one is
 * still pending.
 */
#include "trade/verkoopoverzicht/verkooptotalen.h"

#include "core/database/boekingsmerk.h"
#include "core/database/openboeking.h"
#include "core/database/queryslot.h"
#include "platform/text/rounding.h"

#include <map>

namespace {
constexpr int QryMaakVerkooplijstLeeg = 120;
constexpr int QryVerkoopWijzigPin = 239;

// Only "T" after trimming is true; "t", "1" and empty text are false.
bool waar(const QVariant &vlag)
{
    return vlag.toString().trimmed() == QLatin1String("T");
}

// Rounded per row, for example 3 × 0.333 = 0.999 gives 1.00.
double bedrag(double aantal, double prijs)
{
    return roundToCents(aantal * prijs);
}
} // namespace

VerkooplijstTotalen BepaalVerkoopTotalen(const QList<VerkoopRij> &rijen)
{
    VerkooplijstTotalen t;
    for (const VerkoopRij &r : rijen) {
        t.verkoopwaarde += bedrag(r.aantal, r.verkoop);
        t.inkoopwaarde += bedrag(r.aantal, r.inkoop);
        const double inc = bedrag(r.aantal, r.verkoopInc);
        t.omzetIncl += inc;
        // PIN is tested first, so a row with both flags counts as PIN and never twice.
        if (r.pin)
            t.pin += inc;
        else if (r.contant)
            t.contant += inc;
        else
            t.debiteur += inc;
    }
    // Profit is the difference of the already rounded sums.
    t.winst = t.verkoopwaarde - t.inkoopwaarde;
    return t;
}

QList<VerkoopRij> VerkoopRijen(const ZelkDataset &ds)
{
    const int aantal = ds.fieldByName(QStringLiteral("AANTAL")).index();
    const int inkoop = ds.fieldByName(QStringLiteral("INKOOP")).index();
    const int verkoop = ds.fieldByName(QStringLiteral("VERKOOP")).index();
    const int verkoopInc = ds.fieldByName(QStringLiteral("VERKOOPINC")).index();
    const int contant = ds.fieldByName(QStringLiteral("CONTANT")).index();
    const int pin = ds.fieldByName(QStringLiteral("PIN")).index();
    QList<VerkoopRij> rijen;
    for (int rij = 0; rij < ds.recordCount(); ++rij)
        rijen.append({ds.valueAt(rij, aantal).toDouble(), ds.valueAt(rij, inkoop).toDouble(),
                      ds.valueAt(rij, verkoop).toDouble(), ds.valueAt(rij, verkoopInc).toDouble(),
                      waar(ds.valueAt(rij, contant)), waar(ds.valueAt(rij, pin))});
    return rijen;
}

QList<GroepOmzet> BepaalGroepOmzet(const ZelkDataset &ds)
{
    const auto kolom = [&ds](const char *naam) {
        return ds.fieldByName(QLatin1String(naam)).index();
    };
    const int groep = kolom("GROEP"), kort = kolom("KORT"), aantal = kolom("AANTAL"),
              verkoopInc = kolom("VERKOOPINC"), inkoop = kolom("INKOOP"),
              verkoop = kolom("VERKOOP");
    // Keyed by group number, so iteration yields groups in ascending order. Number and name are
    // rewritten by each row, which leaves the last row's name.
    std::map<int, GroepOmzet> groepen;
    for (int rij = 0; rij < ds.recordCount(); ++rij) {
        const auto getal = [&](int k) { return ds.valueAt(rij, k).toDouble(); };
        GroepOmzet &g = groepen[ds.valueAt(rij, groep).toInt()];
        g.groep = ds.valueAt(rij, groep).toInt();
        g.kort = ds.valueAt(rij, kort).toString().trimmed();
        g.verkoopIncl += bedrag(getal(aantal), getal(verkoopInc));
        g.inkoop += bedrag(getal(aantal), getal(inkoop));
        g.verkoop += bedrag(getal(aantal), getal(verkoop));
    }
    QList<GroepOmzet> lijst;
    for (auto &[nr, g] : groepen) {
        // Profit is set once per group, after all of its rows are summed.
        g.winst = g.verkoop - g.inkoop;
        lijst << g;
    }
    return lijst;
}

QString VerkoopSleutel(const QString &datum, const QString &tijd, const QString &verkoper,
                       const QString &pin)
{
    // " 24-03-05", "14:35:20 ", "A", "T" gives "24-03-05|14:35:20|A|T".
    return QStringList{datum.trimmed(), tijd.trimmed(), verkoper.trimmed(), pin.trimmed()}.join(
        QLatin1Char('|'));
}

QHash<QString, double> BedragPerVerkoop(const ZelkDataset &ds)
{
    const auto kolom = [&ds](const char *naam) {
        return ds.fieldByName(QLatin1String(naam)).index();
    };
    const int datum = kolom("DATUM"), tijd = kolom("TIJD"), verkoper = kolom("VERKOPER"),
              pin = kolom("PIN"), aantal = kolom("AANTAL"), verkoopInc = kolom("VERKOOPINC");
    QHash<QString, double> bedragen;
    for (int rij = 0; rij < ds.recordCount(); ++rij) {
        const auto tekst = [&](int k) { return ds.valueAt(rij, k).toString(); };
        double &som = bedragen[VerkoopSleutel(tekst(datum), tekst(tijd), tekst(verkoper),
                                              tekst(pin))];
        // The running sum is rounded again as well, so 0.10 + 0.20 stays 0.30 instead of drifting
        // by floating-point error.
        som = roundToCents(som + bedrag(ds.valueAt(rij, aantal).toDouble(),
                                        ds.valueAt(rij, verkoopInc).toDouble()));
    }
    return bedragen;
}

bool StelVerkooplijstNul()
{
    // False without a database, and also whenever DoeDbQuery answers zero or less.
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(QryMaakVerkooplijstLeeg, {}) > 0;
}

namespace {
// The switch whose commit got no answer, until its outcome is known.
struct OpenWissel
{
    // Trimmed keys and the direction, kept only to word the outcome message once known.
    QString datum, tijd, verkoper;
    bool naarPin = false;
};
// Shared by PinWisselOpen, KijkOpenPinWisselNa and WisselPinContant.
OpenBoeking<OpenWissel> openWissel;
} // namespace

bool PinWisselOpen()
{
    return openWissel.open();
}

QString KijkOpenPinWisselNa()
{
    // Common opening of both outcome messages; the two lambdas add whether the switch turned out
    // made or not made.
    const auto wissel = [](const OpenWissel &was) {
        return QStringLiteral("De wijziging naar %1 van de verkoop van %2 %3 (%4)")
            .arg(was.naarPin ? QStringLiteral("Pin") : QStringLiteral("Contant"), was.datum,
                 was.tijd, was.verkoper);
    };
    return openWissel.kijkNa(
        [&](const OpenWissel &was) { return wissel(was) + QStringLiteral(" is toch gemaakt."); },
        [&](const OpenWissel &was) {
            return wissel(was) + QStringLiteral(" is niet gemaakt; u kunt haar opnieuw maken.");
        });
}

bool WisselPinContant(const QString &datum, const QString &tijd, const QString &verkoper,
                      bool huidigePin, bool *onbekend, QString *eerder)
{
    // Cleared first, so every early false return leaves it unset except the waiting case below.
    if (onbekend)
        *onbekend = false;
    if (!dmZelkDatabase)
        return false;
    if (openWissel.open()) {
        // The list must show what the last switch did before the next one is made.
        const QString gehoord = KijkOpenPinWisselNa();
        if (eerder)
            *eerder = gehoord;
        // Still unknown after asking: no new switch is tried, and onbekend tells the caller to
        // wait.
        if (openWissel.open()) {
            if (onbekend)
                *onbekend = true;
            return false;
        }
    }
    // The stored flag text is the opposite of the current one: "F" when the sale is now PIN.
    const QString nieuw = QLatin1String(huidigePin ? "F" : "T");
    // A switch made again by hand would switch it back: its outcome must be said truthfully.
    BoekingsMerk merk;
    const BoekUitkomst uitkomst = BoekMetMerk(
        [&] {
            // Walks every row of the query and updates each one whose trimmed date, time and
            // seller match. If no row matches, the switch still counts as done.
            const QuerySlot lijst(QryVerkoopWijzigPin);
            if (!lijst.ok())
                return false;
            ZelkDataset &ds = lijst.ds();
            const auto tekst = [&](const char *veld) {
                return ds.fieldByName(QLatin1String(veld)).asString().trimmed();
            };
            for (ds.first(); !ds.eof(); ds.next()) {
                if (tekst("DATUM") != datum.trimmed() || tekst("TIJD") != tijd.trimmed() ||
                    tekst("VERKOPER") != verkoper.trimmed())
                    continue;
                // On any failing step the edit is cancelled and the booking reports failure.
                if (!ds.edit() || !ds.fieldByName(QStringLiteral("PIN")).setValue(nieuw) ||
                    !ds.post()) {
                    ds.cancel();
                    return false;
                }
            }
            return true;
        },
        &merk);
    // Only an unknown outcome is remembered, together with the mark, so the next call can learn
    // what became of it.
    if (uitkomst == BoekUitkomst::Onbekend)
        openWissel.houd(
            OpenWissel{datum.trimmed(), tijd.trimmed(), verkoper.trimmed(), !huidigePin}, merk);
    if (onbekend)
        *onbekend = uitkomst == BoekUitkomst::Onbekend;
    // True only when the outcome is known to be made.
    return uitkomst == BoekUitkomst::Gemaakt;
}
