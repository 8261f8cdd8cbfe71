/*
 * Shows the bound field's display text, trimmed, as plain text the user can select but not edit,
 * redrawn on every link refresh.
 */
#include "platform/dbwidgets/zelkdbtext.h"

ZelkDbText::ZelkDbText(QWidget *parent)
    : QLabel(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ZelkDbText::refresh()
{
    const ZelkField *f = m_link->field();
    setText(f ? f->displayText().trimmed() : QString());
}
