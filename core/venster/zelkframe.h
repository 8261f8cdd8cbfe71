#pragma once

#include <QString>
#include <QWidget>

class QMenu;

// Base of every tab page. A page lives only while its tab is selected: the main window creates
// it, calls InitFrame once, Starten on every selection and Sluiten once before freeing it.
// Whatever must survive a tab change (the current key, slot numbers) a page keeps in variables
// of its own unit; nothing of the object itself survives.
class TZelkFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TZelkFrame(QWidget *ouder = nullptr) : QWidget(ouder) {}

    // Once, right after creation: help topic, font, grid layouts, toolbar, rights.
    virtual void InitFrame() {}
    // Every time the tab is selected: panel sizes, open the data when not open, focus.
    virtual void Starten() {}
    // Pages with a searchable list: (re)open the main statement with the current search text.
    virtual void Openen() {}
    // Once, when the tab is left or the program closes: remember the key, store layouts, post
    // pending edits and give back every slot.
    virtual void Sluiten() {}
    // The page's own menu, merged into the main window's menu bar while the page lives; pages
    // without one return nullptr. The page owns the menu.
    virtual QMenu *PaginaMenu() { return nullptr; }
};

// The topic the help window opens at for F1; every page and dialog sets it when set up.
extern QString HelpOnderwerp;
