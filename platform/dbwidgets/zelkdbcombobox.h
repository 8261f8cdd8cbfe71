#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QComboBox>
#include <QStringList>

// A drop-down list bound to one field whose choices are fixed texts (a VAT code "0".."3", a
// price method, a currency code): it shows the field's text and writes the chosen item. A value
// that is not among the items shows as no choice.
class ZelkDbComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ZelkDbComboBox(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    void setItems(const QStringList &items);
    DataLink *link() const { return m_link; }

private:
    void refresh();

    DataLink *m_link;
};
