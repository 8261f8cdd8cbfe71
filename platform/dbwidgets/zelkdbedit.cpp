#include "platform/dbwidgets/zelkdbedit.h"

#include "platform/dbwidgets/editreports.h"

#include <QSignalBlocker>

ZelkDbEdit::ZelkDbEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    connect(this, &QLineEdit::editingFinished, this, &ZelkDbEdit::write);
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_editRow = m_link->dataset() ? m_link->dataset()->recNo() : -1;
        // Putting the row in edit refreshes the controls; the typed text stays.
        const QString getypt = m_hoofdletters ? text().toUpper() : text();
        const int cursor = cursorPosition();
        m_link->startEdit();
        if (text() != getypt) {
            const QSignalBlocker blocker(this);
            setText(getypt);
            setModified(true);
            setCursorPosition(cursor);
        }
    });
    m_link->setWrite([this] { write(); });
    m_link->setForget([this] {
        if (!typingInThisRow())
            return false;
        setModified(false);
        return true;
    });
}

bool ZelkDbEdit::typingInThisRow() const
{
    return isModified() && m_link->dataset() && m_link->dataset()->recNo() == m_editRow;
}

void ZelkDbEdit::refresh()
{
    const ZelkField *f = m_link->field();
    setReadOnly(!m_link->canWrite());
    // Setting the length sets the text again, which forgets that it was typed: only on a change.
    if (f && f->length() > 0 && f->type().id() == QMetaType::QString && maxLength() != f->length())
        setMaxLength(f->length());
    // What the user is typing wins over a change elsewhere in the row (also over the end of a
    // post that ran while the next field was being typed in), not over a move, nor over a
    // cancelled edit of a field the user has left.
    if (typingInThisRow() && (m_link->dataset()->isEditing() || hasFocus()))
        return;
    setModified(false);
    const QSignalBlocker blocker(this);
    // Being edited the plain value, else the value through its display format.
    setText(f ? (hasFocus() ? f->asString() : f->displayText()) : QString());
}

void ZelkDbEdit::write()
{
    ZelkField *f = m_link->field();
    if (!f || !m_link->canWrite() || !typingInThisRow())
        return;
    setModified(false);
    const QString waarom = f->refusal(text());
    if (!waarom.isEmpty())
        reportEdit(EditReport::RefusedValue, waarom);
    if (!waarom.isEmpty() || !f->setAsString(text()))
        refresh(); // not a value of this field: show the stored one again
}

void ZelkDbEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    refresh();
}

void ZelkDbEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    refresh();
}
