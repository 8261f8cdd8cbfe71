#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QLineEdit>

// A line edit bound to one field: shows the field's display text, writes what was typed when
// editing finishes.
class ZelkDbEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ZelkDbEdit(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    DataLink *link() const { return m_link; }

private:
    void refresh();
    void write();

    DataLink *m_link;
    bool m_refreshing = false;
};
