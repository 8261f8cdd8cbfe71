/*
 * Holds the company settings in globals and moves them to and from an INI text. koppel and
 * koppelValuta walk every key once: an IniKoppeling built with true reads each value into its
 * global, and one built with false writes it out, so reading and writing use the same sections and
 * keys. LeesBedrijfsinstellingen and BewaarBedrijfsinstellingen carry that text to and from the
 * USERINST row of BedrijfsGebruiker.
 */
#include "core/instellingen/bedrijfsinstellingen.h"

#include "core/instellingen/userinst.h"
#include "platform/text/dutchnumbers.h"

std::array<QString, 4> KopRegel;
std::array<QString, 3> FaktuurVoetRegel;
std::array<QString, 3> OrderVoetRegel;
std::array<QString, 2> KassabonVoetRegel;
int LogBewaartijd = 0;
std::array<double, AantalBTWTarieven> BTWTarieven{0, 0.06, 0.19, 0};
int PrijsberekeningMethode = 1;
std::array<QString, AantalValuta> Valuta{QStringLiteral("€")};
std::array<double, AantalValuta> Koers{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {
template<std::size_t N>
void koppelRegels(IniKoppeling &k, const QString &sectie, const QString &voorvoegsel,
                  std::array<QString, N> &regels)
{
    // Keys count from 1: KopRegel1..KopRegel4 in section Faktuur for the four letterhead lines.
    for (std::size_t i = 0; i < N; ++i)
        k.tekst(sectie, voorvoegsel + QString::number(i + 1), regels[i]);
}

void koppel(IniKoppeling &k)
{
    koppelRegels(k, QStringLiteral("Faktuur"), QStringLiteral("KopRegel"), KopRegel);
    koppelRegels(k, QStringLiteral("Faktuur"), QStringLiteral("VoetRegel"), FaktuurVoetRegel);
    koppelRegels(k, QStringLiteral("Order"), QStringLiteral("VoetRegel"), OrderVoetRegel);
    koppelRegels(k, QStringLiteral("kassabon"), QStringLiteral("VoetRegel"), KassabonVoetRegel);
    k.geheel(QStringLiteral("Log"), QStringLiteral("bewaartijd"), LogBewaartijd);
    for (int code = 0; code < AantalBTWTarieven; ++code)
        k.kommagetal(QStringLiteral("BTW"), QString::number(code), BTWTarieven[code], 1000);
    k.geheel(QStringLiteral("Prijsberekening"), QStringLiteral("Methode"), PrijsberekeningMethode);
}

void koppelValuta(IniKoppeling &k, IniDocument &ini)
{
    const QString sectie = QStringLiteral("Valuta");
    for (int i = 0; i < AantalValuta; ++i) {
        // Unlike the footer lines, these keys count from 0 (Valuta0 to Valuta9), matching the
        // array index; the 3 is the codes' length limit.
        k.tekst(sectie, QStringLiteral("Valuta%1").arg(i), Valuta[i], 3);
        const QString sleutel = QStringLiteral("Koers%1").arg(i);
        // The rates go through the document directly: read with the value in memory as the
        // default, so a missing or unreadable key keeps it, and written with five decimals.
        if (k.lezen())
            Koers[i] = ini.readFloat(sectie, sleutel, Koers[i]);
        else
            ini.writeString(sectie, sleutel, formatSpec(QStringLiteral("%10.5f"), Koers[i]));
    }
}
} // namespace

void ZetStandaardBedrijfsinstellingen()
{
    KopRegel = {};
    FaktuurVoetRegel = {};
    OrderVoetRegel = {};
    KassabonVoetRegel = {};
    LogBewaartijd = 0;
    BTWTarieven = {0, 0.06, 0.19, 0};
    PrijsberekeningMethode = 1;
    // Only slot 0 gets the base currency; slots 1..9 become empty, that is unused.
    Valuta = {QStringLiteral("€")};
    Koers.fill(1);
}

void LeesBedrijfsIni(const QString &iniTekst)
{
    IniDocument ini = IniDocument::fromText(iniTekst);
    IniKoppeling k(ini, true);
    koppel(k);
    koppelValuta(k, ini);
}

QString MaakBedrijfsIni()
{
    IniDocument ini;
    IniKoppeling k(ini, false);
    koppel(k);
    koppelValuta(k, ini);
    return ini.toText();
}

void LeesBedrijfsinstellingen()
{
    // With no text from LeesUserinst, the values in memory stay as they are.
    if (const auto tekst = LeesUserinst(BedrijfsGebruiker))
        LeesBedrijfsIni(*tekst);
}

void BewaarBedrijfsinstellingen()
{
    BewaarUserinst(BedrijfsGebruiker, MaakBedrijfsIni());
}
