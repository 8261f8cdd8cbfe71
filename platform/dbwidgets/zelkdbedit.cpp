#include "platform/dbwidgets/zelkdbedit.h"

#include <QSignalBlocker>

ZelkDbEdit::ZelkDbEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    connect(this, &QLineEdit::editingFinished, this, &ZelkDbEdit::write);
}

void ZelkDbEdit::refresh()
{
    const ZelkField *f = m_link->field();
    const QSignalBlocker blocker(this);
    setText(f ? (hasFocus() ? f->asString() : f->displayText()) : QString());
    setReadOnly(!m_link->canWrite());
    if (f && f->length() > 0 && f->type().id() == QMetaType::QString)
        setMaxLength(f->length());
}

void ZelkDbEdit::write()
{
    ZelkField *f = m_link->field();
    if (!f || !m_link->canWrite() || text() == f->asString() || text() == f->displayText())
        return;
    if (!f->setAsString(text()))
        refresh(); // not a value of this field: show the stored one again
}
