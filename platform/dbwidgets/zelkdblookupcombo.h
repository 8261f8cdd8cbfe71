#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QComboBox>
#include <QPointer>

// A combo box bound to a key field whose choices come from another dataset (key and shown text),
// e.g. the supplier of an article chosen by name.
class ZelkDbLookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit ZelkDbLookupCombo(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    // Reads the choices now; call again when the list dataset was re-opened.
    void setList(ZelkDataset *list, const QString &keyField, const QString &textField);
    DataLink *link() const { return m_link; }

private:
    void refresh();

    DataLink *m_link;
};
