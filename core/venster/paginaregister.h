#pragma once

#include <QString>

#include <functional>

class QWidget;
class TZelkFrame;

// The main window knows no page: each page registers its class for its tab from its own unit,
// at program start, and the main window builds it through MaakPagina when the tab is chosen.
using TPaginaFabriek = std::function<TZelkFrame *(QWidget *ouder)>;

bool RegistreerPagina(int tab, TPaginaFabriek fabriek);
// Builds the page of a tab; nullptr when no page class registered for it.
TZelkFrame *MaakPagina(int tab, QWidget *ouder);

template<class Pagina>
bool RegistreerPagina(int tab)
{
    return RegistreerPagina(tab, [](QWidget *ouder) -> TZelkFrame * { return new Pagina(ouder); });
}

// Windows of other units that the main window's menus open. A hook left empty disables its
// entry. Units fill them at program start, like the pages; each main window starts from them.
struct TVensterKoppelingen
{
    std::function<QWidget *()> kladblok;               // the notepad window, made on first use
    std::function<void(const QString &)> help;         // help window at a topic
    std::function<void()> opties;                      // options dialog, modal
    std::function<void()> versie;                      // version window, modal
    std::function<void()> update;                      // update window, modal
};

TVensterKoppelingen &GeregistreerdeKoppelingen();

// Work that units of other layers run once after login, before the first page opens, such as
// tidying up what an earlier run of this workstation left behind. Registered at program start.
bool RegistreerNaInloggen(std::function<void()> taak);
void VoerNaInloggenUit();
