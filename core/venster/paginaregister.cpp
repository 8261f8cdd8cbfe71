#include "core/venster/paginaregister.h"

#include <QHash>

namespace {

// Function-local so registrations from other units' static initialisers find it made.
QHash<int, TPaginaFabriek> &fabrieken()
{
    static QHash<int, TPaginaFabriek> lijst;
    return lijst;
}

} // namespace

bool RegistreerPagina(int tab, TPaginaFabriek fabriek)
{
    fabrieken().insert(tab, std::move(fabriek));
    return true;
}

TZelkFrame *MaakPagina(int tab, QWidget *ouder)
{
    const auto fabriek = fabrieken().value(tab);
    return fabriek ? fabriek(ouder) : nullptr;
}

TVensterKoppelingen &GeregistreerdeKoppelingen()
{
    static TVensterKoppelingen koppelingen;
    return koppelingen;
}
