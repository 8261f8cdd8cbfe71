#include "core/venster/paneelmaten.h"

#include <QEvent>
#include <QSplitter>

#include <algorithm>
#include <cmath>

namespace {
// Smaller than this, a page is not laid out yet (a child widget starts at 100 x 30).
constexpr int KleinsteMaat = 100;
constexpr int KleinsteProcent = 10;
constexpr int GrootsteProcent = 90;
} // namespace

PaneelMaten::PaneelMaten(QWidget *pagina, QSplitter *splitter, std::function<int()> eerstePaneel)
    : QObject(pagina)
    , m_pagina(pagina)
    , m_splitter(splitter)
    , m_eerstePaneel(std::move(eerstePaneel))
{
    // The splitter is resized by the page's layout after the page itself: its own resize is the
    // moment both have their sizes.
    splitter->installEventFilter(this);
}

void PaneelMaten::vraag()
{
    m_gevraagd = true;
    probeer();
}

bool PaneelMaten::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_splitter && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        probeer();
    return QObject::eventFilter(object, event);
}

void PaneelMaten::probeer()
{
    if (!m_gevraagd || !m_pagina->isVisible() || m_pagina->width() < KleinsteMaat
        || m_pagina->height() < KleinsteMaat)
        return;
    m_gevraagd = false;
    const int geheel = m_splitter->orientation() == Qt::Horizontal ? m_splitter->width()
                                                                    : m_splitter->height();
    const int eerste = m_eerstePaneel();
    m_splitter->setSizes({eerste, std::max(1, geheel - m_splitter->handleWidth() - eerste)});
    m_toegepast = true;
}

int PaneelPixels(int procent, int geheel, int standaard)
{
    if (procent < KleinsteProcent || procent > GrootsteProcent)
        procent = standaard;
    return int(std::nearbyint(geheel * procent / 100.0));
}

int PaneelProcent(int deel, int geheel)
{
    return geheel > 0 ? int(std::nearbyint(100.0 * deel / geheel)) : 0;
}
