#include "platform/dbwidgets/zelkdbmemo.h"

ZelkDbMemo::ZelkDbMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{}

void ZelkDbMemo::refresh()
{
    const ZelkField *f = m_link->field();
    const QString text = f ? f->asString() : QString();
    if (toPlainText() != text)
        setPlainText(text);
    setReadOnly(!m_link->canWrite());
}

void ZelkDbMemo::write()
{
    ZelkField *f = m_link->field();
    if (f && m_link->canWrite() && toPlainText() != f->asString())
        f->setValue(toPlainText());
}

void ZelkDbMemo::focusOutEvent(QFocusEvent *event)
{
    write();
    QPlainTextEdit::focusOutEvent(event);
}
