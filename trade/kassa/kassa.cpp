#include "trade/kassa/kassa.h"

#include "core/algemeen/klok.h"
#include "core/database/boekingsmerk.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/invoergetal.h"

#include <optional>

namespace {
constexpr int QryKassaMutatie = 111;
constexpr int QryKassaTotaal = 133;
constexpr int QryKassaLeeg = 134;
} // namespace

QString KassaBedragTekst(double bedrag)
{
    return QString::asprintf("%12.2f", bedrag);
}

double BedragVolgensCode(double bedrag, const QString &code)
{
    return code.startsWith(QLatin1Char('-')) ? -bedrag : bedrag;
}

bool BoekKassaMutatie(const QString &door, const QString &code, const QString &wegens,
                      double bedrag)
{
    if (!dmZelkDatabase)
        return false;
    const QString datumTijd = Nu().toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    return dmZelkDatabase->DoeDbQuery(QryKassaMutatie, {datumTijd, QStringLiteral("1"), door, code,
                                                        wegens, KassaBedragTekst(bedrag)}) > 0;
}

double KassaTotaal()
{
    if (!dmZelkDatabase)
        return 0;
    const int slot = dmZelkDatabase->DoeDbQuery(QryKassaTotaal, {});
    if (slot <= 0)
        return 0;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    const double totaal = ds->isEmpty() ? 0 : ds->fieldByName(QStringLiteral("TOTAAL")).asFloat();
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
    BoekingsMerk merk;
    KassaInvoer invoer;
    double bedrag = 0;
};
std::optional<OpenMutatie> &openMutatie()
{
    static std::optional<OpenMutatie> open;
    return open;
}

bool zelfde(const KassaInvoer &a, const KassaInvoer &b)
{
    return a.bedrag == b.bedrag && a.code == b.code && a.wegens == b.wegens;
}
} // namespace

bool KassaMutatieOpen()
{
    return openMutatie().has_value();
}

QString KijkOpenKassaMutatieNa()
{
    auto &open = openMutatie();
    if (!open)
        return {};
    const BoekUitkomst uitkomst = ZoekUitkomstOp(open->merk);
    if (uitkomst == BoekUitkomst::Onbekend)
        return {};
    const QString mutatie =
        QStringLiteral("De kassamutatie van ") +
        QString::number(open->bedrag, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) +
        QStringLiteral(" (") + open->invoer.wegens + QStringLiteral(")");
    open.reset();
    return uitkomst == BoekUitkomst::Gemaakt
               ? mutatie + QStringLiteral(" is toch geboekt.")
               : mutatie + QStringLiteral(" is niet geboekt; u kunt haar opnieuw boeken.");
}

KassaInvoerFout BoekKassaInvoer(const KassaInvoer &invoer, double *geboekt)
{
    // Not a number counts as 0, and 0 is never booked.
    double bedrag = LeesInvoerGetal(invoer.bedrag).value_or(0);
    if (bedrag == 0)
        return KassaInvoerFout::Bedrag;
    bedrag = BedragVolgensCode(bedrag, invoer.code);
    if (invoer.code.isEmpty())
        return KassaInvoerFout::Code;
    if (invoer.wegens.isEmpty())
        return KassaInvoerFout::Wegens;
    auto &open = openMutatie();
    if (open) {
        // The till must know what the last mutation did before it books the next one.
        const BoekUitkomst eerder = ZoekUitkomstOp(open->merk);
        if (eerder == BoekUitkomst::Onbekend)
            return KassaInvoerFout::Onbekend;
        const bool alGeboekt = eerder == BoekUitkomst::Gemaakt && zelfde(open->invoer, invoer);
        open.reset();
        if (alGeboekt)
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
        open = OpenMutatie{merk, invoer, bedrag};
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
    return {};
}
