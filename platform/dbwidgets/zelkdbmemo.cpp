#include "platform/dbwidgets/zelkdbmemo.h"

ZelkDbMemo::ZelkDbMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    connect(document(), &QTextDocument::modificationChanged, this, [this](bool gewijzigd) {
        if (gewijzigd && !m_vullen)
            m_link->startEdit();
    });
    m_link->setWrite([this] { write(); });
    m_link->setForget([this] {
        if (!document()->isModified())
            return false;
        document()->setModified(false);
        return true;
    });
}

void ZelkDbMemo::refresh()
{
    const ZelkField *f = m_link->field();
    setReadOnly(!m_link->canWrite());
    // What the user is typing wins over a change elsewhere in the row.
    if (document()->isModified() && m_link->dataset() &&
        (m_link->dataset()->isEditing() || hasFocus()))
        return;
    const QString text = f ? f->asString() : QString();
    // The editor keeps line breaks as "\n"; a stored "\r\n" is the same text.
    if (toPlainText() != QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"))) {
        m_vullen = true;
        setPlainText(text);
        m_vullen = false;
    }
    document()->setModified(false);
}

void ZelkDbMemo::write()
{
    ZelkField *f = m_link->field();
    if (!f || !m_link->canWrite() || !document()->isModified())
        return;
    document()->setModified(false);
    f->setValue(toPlainText());
}

void ZelkDbMemo::focusOutEvent(QFocusEvent *event)
{
    write();
    QPlainTextEdit::focusOutEvent(event);
}
