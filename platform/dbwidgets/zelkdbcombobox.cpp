/*
 * Binds a combo box to a text field through a DataLink: refresh selects the item equal to the
 * field's trimmed text, or none, and a user's choice writes that item's text.
 */
#include "platform/dbwidgets/zelkdbcombobox.h"

#include <QSignalBlocker>

ZelkDbComboBox::ZelkDbComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    connect(this, &QComboBox::activated, this, [this](int i) {
        // Writes only a changed text, so choosing the shown item leaves the row unmodified.
        if (ZelkField *f = m_link->field(); f && m_link->canWrite() && f->asString() != itemText(i))
            f->setAsString(itemText(i));
    });
}

void ZelkDbComboBox::setItems(const QStringList &items)
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(items);
    refresh();
}

void ZelkDbComboBox::refresh()
{
    const ZelkField *f = m_link->field();
    const QSignalBlocker blocker(this);
    setCurrentIndex(f && !f->isNull() ? findText(f->asString().trimmed()) : -1);
    setEnabled(m_link->canWrite());
}
