#pragma once

#include "platform/dbwidgets/datalink.h"

#include <QPlainTextEdit>

// A multi-line text bound to one field (long texts); writes when it loses the focus.
class ZelkDbMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit ZelkDbMemo(QWidget *parent = nullptr);
    void bind(ZelkDataset *dataset, const QString &fieldName) { m_link->bind(dataset, fieldName); }
    DataLink *link() const { return m_link; }
    // Writes pending text now, e.g. before the page posts.
    void write();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refresh();

    DataLink *m_link;
    bool m_vullen = false; // the text is being filled from the field, not typed
};
