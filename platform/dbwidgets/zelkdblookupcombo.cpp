/*
 * Fills a combo box with text/key pairs read once from a second dataset and keeps its selection on
 * the item whose key matches the bound field. Choosing an item writes that item's key into the
 * field, and the box is enabled only while the link can write.
 */
#include "platform/dbwidgets/zelkdblookupcombo.h"

#include <QSignalBlocker>

ZelkDbLookupCombo::ZelkDbLookupCombo(QWidget *parent)
    : QComboBox(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    // activated comes only from a user's choice, not from setCurrentIndex, so filling or
    // refreshing the box never writes the field.
    connect(this, &QComboBox::activated, this, [this](int i) {
        if (ZelkField *f = m_link->field(); f && m_link->canWrite())
            f->setValue(itemData(i));
    });
}

void ZelkDbLookupCombo::setList(ZelkDataset *list, const QString &keyField,
                                const QString &textField)
{
    // Signals stay blocked while the items are rebuilt; refresh then reselects the bound value
    // among the new items.
    const QSignalBlocker blocker(this);
    clear();
    const ZelkField *key = list ? list->findField(keyField) : nullptr;
    const ZelkField *text = list ? list->findField(textField) : nullptr;
    if (key && text) {
        for (int r = 0; r < list->recordCount(); ++r)
            addItem(ZelkField::textOf(list->valueAt(r, text->index())),
                    list->valueAt(r, key->index()));
    }
    refresh();
}

void ZelkDbLookupCombo::refresh()
{
    const ZelkField *f = m_link->field();
    const QSignalBlocker blocker(this);
    int found = -1;
    // Keys are compared as text, and a null field or a key not among the items leaves index -1, so
    // the box shows no choice.
    if (f && !f->isNull()) {
        for (int i = 0; i < count() && found < 0; ++i) {
            if (ZelkField::textOf(itemData(i)) == f->asString())
                found = i;
        }
    }
    setCurrentIndex(found);
    setEnabled(m_link->canWrite());
}
