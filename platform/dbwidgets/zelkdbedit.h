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
    // Turns what is typed into capitals as it is typed.
    void setHoofdletters(bool aan) { m_hoofdletters = aan; }

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();
    void write();
    bool typingInThisRow() const;

    DataLink *m_link;
    int m_editRow = -1;
    bool m_hoofdletters = false;
};
