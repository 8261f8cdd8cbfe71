#pragma once

#include "platform/db/zelkdataset.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Connects a control to one field of a dataset: the control is refreshed whenever the dataset
// opens, moves, changes a value or changes state. The field is looked up by name each time, since
// re-opening a statement with other columns makes new field objects.
class DataLink : public QObject
{
    Q_OBJECT
public:
    DataLink(QObject *owner, std::function<void()> refresh);

    void bind(ZelkDataset *dataset, const QString &fieldName = {});
    void unbind() { bind(nullptr); }
    ZelkDataset *dataset() const { return m_dataset; }
    QString fieldName() const { return m_fieldName; }
    // Null while unbound, closed or when the statement lacks the field.
    ZelkField *field() const;
    bool canWrite() const;
    // What the control does when the row is about to be posted: write its pending text.
    void setWrite(std::function<void()> write) { m_write = std::move(write); }
    // Puts the row in edit as the user starts typing, as a data grid does.
    void startEdit();
    // How the control forgets what is typed in it and not yet written: true when there was some.
    void setForget(std::function<bool()> forget) { m_forget = std::move(forget); }
    // Forgets what is typed in the control and takes back the row's changes; false when the row
    // was not being edited.
    bool takeBack();

protected:
    // Escape in the control: what is typed in it and not yet written goes; with nothing typed,
    // the row's changes are taken back, as a grid's second Escape does.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    std::function<void()> m_refresh;
    std::function<void()> m_write;
    std::function<bool()> m_forget;
    QPointer<ZelkDataset> m_dataset;
    QString m_fieldName;
    QList<QMetaObject::Connection> m_connections;
};
