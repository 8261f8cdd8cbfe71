/*
 * Builds a named, word-wrapped label owned by the given parent, with blue text set through the
 * palette's WindowText role and a font one point smaller than its default.
 */
#include "core/admin/instellingen/uitleglabel.h"

#include <QLabel>

#include <algorithm>

QLabel *UitlegLabel(const QString &naam, const QString &tekst, QWidget *ouder)
{
    auto *label = new QLabel(tekst, ouder);
    label->setObjectName(naam);
    label->setWordWrap(true);
    QPalette palet = label->palette();
    palet.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palet);
    QFont f = label->font();
    // The one-point floor keeps the size valid: a 1.5-point font would become 0.5, so it becomes 1
    // instead.
    f.setPointSizeF(std::max(1.0, f.pointSizeF() - 1));
    label->setFont(f);
    return label;
}
