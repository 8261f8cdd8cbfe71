/*
 * Draws a round lamp of a fixed 22 by 22 pixels in the colour set by zetKleur, starting green.
 */
#include "core/venster/statuslamp.h"

#include <QPainter>
#include <QRadialGradient>

TStatusLamp::TStatusLamp(QWidget *ouder) : QWidget(ouder), m_kleur(Qt::green)
{
    setFixedSize(sizeHint());
}

void TStatusLamp::zetKleur(const QColor &kleur)
{
    if (kleur == m_kleur)
        return;
    m_kleur = kleur;
    // The lamp must change while the statement runs, before control returns to the loop.
    repaint();
}

void TStatusLamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    // The highlight sits a fifth of the size up-left of centre. For the 16-pixel circle left after
    // the 3-pixel inset, that is 3.2 pixels, with a radius of about 10.7.
    QRadialGradient glans(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.5);
    glans.setColorAt(0, m_kleur.lighter(170));
    glans.setColorAt(1, m_kleur.darker(120));
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(glans);
    p.drawEllipse(r);
}
