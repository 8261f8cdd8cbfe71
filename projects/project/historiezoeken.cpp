/*
 * Turns a history search key and the typed text into a query number and its one parameter, using a
 * fixed table per key.
 */
#include "projects/project/historiezoeken.h"

#include "core/database/zelkdatabase.h"

const QStringList &HistorySleutels()
{
    static const QStringList sleutels{
        QStringLiteral("Nummer"),        QStringLiteral("KlantNr"),      QStringLiteral("Omschr"),
        QStringLiteral("KlantNaam"),     QStringLiteral("OrderNr"),      QStringLiteral("Soort"),
        QStringLiteral("Faktuurnummer"), QStringLiteral("Artikelnummer")};
    return sleutels;
}

HistoryZoekopdracht HistoryZoek(int sleutel, const QString &tekst)
{
    struct Zoek
    {
        int nr, breedte;
    };
    static constexpr Zoek zoek[] = {{196, 10}, {198, 10}, {199, 30}, {200, 30},
                                    {201, 60}, {202, 10}, {336, 0},  {337, 0}};
    // An out-of-range key is clamped, so -3 uses the first entry and 9 uses the last. A width of 0
    // marks a numeric key; any other width is what the pattern is fitted to.
    const Zoek &z = zoek[std::clamp(sleutel, 0, 7)];
    if (z.breedte == 0)
        return {z.nr, {TdmZelkDatabase::ZoekNummer(tekst)}};
    return {z.nr, {TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(tekst),
                                                    z.breedte)}};
}
