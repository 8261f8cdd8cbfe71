/*
 * Books cash-register mutations through numbered database queries, reads the register's balance,
 * empties the register, and checks and books the manual entries typed on the cash page.
 * BoekKassaInvoer checks amount, code and reason in that order, then books through BoekMetMerk.
 * When the answer to a commit is lost, the entry is held in the file-wide openMutatie.
 * KijkOpenKassaMutatieNa or the next BoekKassaInvoer then learns whether it was made. While that
 * outcome is still unknown, BoekKassaInvoer books nothing new.
 */
#include "trade/kassa/kassa.h"

#include "core/algemeen/klok.h"
#include "core/database/openboeking.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/invoergetal.h"

namespace {
constexpr int QryKassaMutatie = 111;
constexpr int QryKassaTotaal = 133;
constexpr int QryKassaLeeg = 134;
} // namespace

QString KassaBedragTekst(double bedrag)
{
    // The point is the decimal mark, and the text is padded on the left to twelve characters: 12.5
    // becomes "       12.50".
    return QString::asprintf("%12.2f", bedrag);
}

bool CodeBoektUit(const QString &code)
{
    return code.startsWith(QLatin1Char('-'));
}

double BedragVolgensCode(double bedrag, const QString &code)
{
    // Under a code starting with "-", a typed 25 becomes -25. Under any other code it stays 25.
    return CodeBoektUit(code) ? -bedrag : bedrag;
}

bool BoekKassaMutatie(const QString &door, const QString &code, const QString &wegens,
                      double bedrag)
{
    if (!dmZelkDatabase)
        return false;
    const QString datumTijd = Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    // The timestamp is the first query parameter, kept to the minute. A positive result from
    // DoeDbQuery counts as success.
    return dmZelkDatabase->DoeDbQuery(QryKassaMutatie, {datumTijd, QStringLiteral("1"), door, code,
                                                        wegens, KassaBedragTekst(bedrag)}) > 0;
}

double KassaTotaal()
{
    if (!dmZelkDatabase)
        return 0;
    const int slot = dmZelkDatabase->DoeDbQuery(QryKassaTotaal, {});
    // A non-positive slot means the query got no slot or failed, so the balance reads as 0.
    if (slot <= 0)
        return 0;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    const double totaal = ds->isEmpty() ? 0 : ds->fieldByName(QStringLiteral("TOTAAL")).asFloat();
    // The slot is closed before returning, so each call releases the slot it took.
    dmZelkDatabase->Sluitquery(slot);
    return totaal;
}

bool MaakKassaLeeg()
{
    return dmZelkDatabase && dmZelkDatabase->DoeDbQuery(QryKassaLeeg, {}) > 0;
}

namespace {
// The manual mutation whose commit got no answer, until its outcome is known.
struct OpenMutatie
{
    KassaInvoer invoer;
    double bedrag = 0;
};
// Holds at most one unresolved entry, together with the mark BoekMetMerk gave it.
OpenBoeking<OpenMutatie> openMutatie;

bool zelfde(const KassaInvoer &a, const KassaInvoer &b)
{
    // The amounts are compared as typed text, so "1.000" and "1000" count as different entries.
    return a.bedrag == b.bedrag && a.code == b.code && a.wegens == b.wegens;
}
} // namespace

bool KassaMutatieOpen()
{
    return openMutatie.open();
}

QString KijkOpenKassaMutatieNa()
{
    const auto mutatie = [](const OpenMutatie &was) {
        // Shows the amount with two decimals and a comma: -25 becomes "-25,00".
        return QStringLiteral("De kassamutatie van ") +
               QString::number(was.bedrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) +
               QStringLiteral(" (") + was.invoer.wegens + QStringLiteral(")");
    };
    // The first callback gives the text for a mutation that turned out made, the second for one
    // that was not. The result stays empty while the server still cannot tell.
    return openMutatie.kijkNa(
        [&](const OpenMutatie &was) { return mutatie(was) + QStringLiteral(" is toch geboekt."); },
        [&](const OpenMutatie &was) {
            return mutatie(was) + QStringLiteral(" is niet geboekt; u kunt haar opnieuw boeken.");
        });
}

KassaInvoerFout BoekKassaInvoer(const KassaInvoer &invoer, double *geboekt)
{
    // Not a number counts as 0, and 0 is never booked.
    double bedrag = LeesInvoerGetal(invoer.bedrag).value_or(0);
    if (bedrag == 0)
        return KassaInvoerFout::Bedrag;
    // This is checked before the sign is turned. After turning, a typed "-25" and a typed "25"
    // under an out-code could no longer be told apart.
    if (bedrag < 0 && CodeBoektUit(invoer.code))
        return KassaInvoerFout::MinBijUitCode;
    // A typed "-25" under a plain code stays -25, so money still goes out.
    bedrag = BedragVolgensCode(bedrag, invoer.code);
    if (invoer.code.isEmpty())
        return KassaInvoerFout::Code;
    if (invoer.wegens.isEmpty())
        return KassaInvoerFout::Wegens;
    // This comes after the field checks, so an entry with a missing field gets its own message
    // even while a mutation is open.
    if (openMutatie.open()) {
        // The till must know what the last mutation did before it books the next one.
        const auto eerder = openMutatie.kijkNa();
        if (!eerder)
            return KassaInvoerFout::Onbekend;
        // The new entry is booked here if the earlier one was not made, or was made with a
        // different amount, code or reason.
        if (eerder->gemaakt() && zelfde(eerder->gegevens.invoer, invoer))
            return KassaInvoerFout::AlGeboekt;
    }
    BoekingsMerk merk;
    switch (BoekMetMerk(
        [&] { return BoekKassaMutatie(Loginnaam, invoer.code, invoer.wegens, bedrag); }, &merk)) {
    case BoekUitkomst::Gemaakt:
        break;
    case BoekUitkomst::NietGemaakt:
        return KassaInvoerFout::Boeking;
    case BoekUitkomst::Onbekend:
        // The signed amount is kept, so the later message shows a money-out mutation with its
        // minus.
        openMutatie.houd(OpenMutatie{invoer, bedrag}, merk);
        return KassaInvoerFout::Onbekend;
    }
    if (geboekt)
        *geboekt = bedrag;
    return KassaInvoerFout::Geen;
}

QString KassaInvoerMelding(KassaInvoerFout fout)
{
    switch (fout) {
    case KassaInvoerFout::Geen:
        return {};
    case KassaInvoerFout::Bedrag:
        return QStringLiteral("Bedrag 0 of niet herkend");
    case KassaInvoerFout::MinBijUitCode:
        return QStringLiteral("Bedrag: typ het bedrag zonder minteken; een code die met \"-\" "
                              "begint boekt het al als uitgave.");
    case KassaInvoerFout::Code:
        return QStringLiteral("Geen code ingevuld?");
    case KassaInvoerFout::Wegens:
        return QStringLiteral("Wegens niet ingevuld?");
    case KassaInvoerFout::Boeking:
        return QStringLiteral("Kon kassabestand niet bijwerken");
    case KassaInvoerFout::Onbekend:
        return QStringLiteral("De verbinding met de server werd verbroken voordat bekend was of de "
                              "kassamutatie is geboekt. Zodra de server weer antwoordt wordt het "
                              "nagekeken; boek haar tot dan niet opnieuw.");
    case KassaInvoerFout::AlGeboekt:
        return QStringLiteral("De vorige kassamutatie is toch geboekt; zij is niet nog eens "
                              "geboekt.");
    }
    // This is reached only for a value outside the listed enumerators.
    return {};
}
