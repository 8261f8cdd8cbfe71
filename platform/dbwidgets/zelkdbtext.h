#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QLabel>

// A label showing one field's display text; it never writes.
class ZelkDbText : public QLabel
{
    Q_OBJECT
public:
    explicit ZelkDbText(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    DataLink *link() const { return m_link; }

private:
    void refresh();

    DataLink *m_link;
};
