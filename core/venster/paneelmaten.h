#pragma once

#include <QObject>

#include <functional>

class QSplitter;
class QWidget;

// A page keeps the size of its first panel as a share of the page, and a page has its size only
// once the main window shows and lays it out, which may be after Starten. PaneelMaten sizes the
// panel at that moment, once per request, so that no panel is sized against a page that is not
// laid out yet.
class PaneelMaten : public QObject
{
public:
    // `eerstePaneel` gives the first panel's size in pixels, reckoned from the page's size.
    PaneelMaten(QWidget *pagina, QSplitter *splitter, std::function<int()> eerstePaneel);

    // Sizes the panel now when the page is shown at its size, else as soon as it is.
    void vraag();
    // The panel was sized: it shows what the user may have changed since, worth keeping.
    bool toegepast() const { return m_toegepast; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void probeer();

    QWidget *m_pagina;
    QSplitter *m_splitter;
    std::function<int()> m_eerstePaneel;
    bool m_gevraagd = false;
    bool m_toegepast = false;
};

// Pixels of `geheel` for a stored share in percent. A share that leaves either panel too small
// to use (below 10 or above 90 percent, as a squeezed panel of a few pixels was kept) counts as
// none and gives `standaard` percent.
int PaneelPixels(int procent, int geheel, int standaard);
// The share the settings keep: a whole percent, halves to even.
int PaneelProcent(int deel, int geheel);
