/*
 * Holds registries that units fill from static initialisers and the main window reads later: page
 * factories keyed by tab, the window hooks, and tasks run after login. Each registry is a
 * function-local static, made on first use.
 */
#include "core/venster/paginaregister.h"

#include <QHash>

#include <vector>

namespace {

// Function-local so registrations from other units' static initialisers find it made.
QHash<int, TPaginaFabriek> &fabrieken()
{
    static QHash<int, TPaginaFabriek> lijst;
    return lijst;
}

std::vector<std::function<void()>> &naInloggen()
{
    static std::vector<std::function<void()>> taken;
    return taken;
}

} // namespace

bool RegistreerPagina(int tab, TPaginaFabriek fabriek)
{
    // A second registration for the same tab replaces the first. Returning true lets a static bool
    // hold the call.
    fabrieken().insert(tab, std::move(fabriek));
    return true;
}

TZelkFrame *MaakPagina(int tab, QWidget *ouder)
{
    const auto fabriek = fabrieken().value(tab);
    // A tab without a factory gives an empty function, so no page is built.
    return fabriek ? fabriek(ouder) : nullptr;
}

TVensterKoppelingen &GeregistreerdeKoppelingen()
{
    static TVensterKoppelingen koppelingen;
    return koppelingen;
}

bool RegistreerNaInloggen(std::function<void()> taak)
{
    naInloggen().push_back(std::move(taak));
    return true;
}

void VoerNaInloggenUit()
{
    // Tasks run in registration order. The list is not cleared, so a second call runs them all
    // again.
    for (const auto &taak : naInloggen())
        taak();
}
