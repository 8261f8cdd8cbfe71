/*
 * Keeps one open sale in an OpenBoeking and turns its looked-up steps into an outcome.
 */
#include "trade/verkoop/openverkoop.h"

namespace {
struct VerkoopStappen
{
    int fouten = 0;
    int geprobeerd = 0;
};

OpenBoeking<VerkoopStappen> openVerkoop;
} // namespace

void HoudOpenVerkoop(int fouten, int geprobeerd, const QList<OnbekendeStap> &onbekend)
{
    openVerkoop.houd(VerkoopStappen{fouten, geprobeerd}, onbekend);
}

bool VerkoopOpen()
{
    return openVerkoop.open();
}

void VergeetOpenVerkoop()
{
    openVerkoop.vergeet();
}

std::optional<OpenVerkoopUitkomst> KijkOpenVerkoopNa()
{
    const auto uitkomst = openVerkoop.kijkNa();
    if (!uitkomst)
        return std::nullopt;
    // Steps now known made lose their flag; nothing was booked only if every tried step kept one:
    // tried 3, flags 3, made 1 gives flags 2, false.
    const int fouten = uitkomst->gegevens.fouten & ~uitkomst->gemaakteStappen;
    return OpenVerkoopUitkomst{fouten, (uitkomst->gegevens.geprobeerd & ~fouten) == 0};
}
