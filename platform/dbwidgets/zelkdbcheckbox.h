#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QCheckBox>

// A check box bound to a text field holding "T" or "F" (other values can be set).
class ZelkDbCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit ZelkDbCheckBox(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    void setValues(const QString &checked, const QString &unchecked);
    DataLink *link() const { return m_link; }
    // Shows the field but never changes it, even on a dataset that could be written.
    void setReadOnly(bool aan);

private:
    void refresh();

    DataLink *m_link;
    QString m_checked = QStringLiteral("T");
    QString m_unchecked = QStringLiteral("F");
    bool m_readOnly = false;
};
