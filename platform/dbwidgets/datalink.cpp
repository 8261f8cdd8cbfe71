/*
 * Ties a control to a dataset field by name: bind routes the dataset's signals to the control's
 * refresh and updateRecord to its write, field() looks the field up on each call, and Escape on
 * the owner first forgets typed text, then takes back the row's edit.
 */
#include "platform/dbwidgets/datalink.h"

#include "platform/dbwidgets/rowtakeback.h"

#include <QKeyEvent>

DataLink::DataLink(QObject *owner, std::function<void()> refresh)
    : QObject(owner)
    , m_refresh(std::move(refresh))
{
    owner->installEventFilter(this);
}

void DataLink::bind(ZelkDataset *dataset, const QString &fieldName)
{
    // Rebinding first drops the old dataset's connections, so an earlier dataset no longer
    // refreshes or writes this control.
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_dataset = dataset;
    m_fieldName = fieldName;
    if (dataset) {
        auto refresh = [this] { m_refresh(); };
        m_connections << connect(dataset, &ZelkDataset::reset, this, refresh)
                      << connect(dataset, &ZelkDataset::currentChanged, this, refresh)
                      << connect(dataset, &ZelkDataset::rowChanged, this, refresh)
                      << connect(dataset, &ZelkDataset::stateChanged, this, refresh)
                      << connect(dataset, &QObject::destroyed, this, refresh)
                      << connect(dataset, &ZelkDataset::updateRecord, this, [this] {
                             if (m_write)
                                 m_write();
                         });
    }
    // Refreshes at once, so the control shows the new binding, or nothing when unbound, without
    // waiting for a signal.
    m_refresh();
}

ZelkField *DataLink::field() const
{
    if (!m_dataset || !m_dataset->isOpen() || m_dataset->isEmpty())
        return nullptr;
    return m_dataset->findField(m_fieldName);
}

bool DataLink::canWrite() const
{
    return field() && !m_dataset->isReadOnly();
}

void DataLink::startEdit()
{
    if (canWrite() && !m_dataset->isEditing())
        m_dataset->edit();
}

bool DataLink::takeBack()
{
    if (m_forget)
        m_forget();
    const bool taken = takeBackRow(m_dataset);
    m_refresh();
    return taken;
}

bool DataLink::eventFilter(QObject *object, QEvent *event)
{
    if (object != parent() || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    if (m_forget && m_forget()) {
        m_refresh();
        return true;
    }
    // The key is consumed only when the row was in edit and takeBack reports it taken back;
    // otherwise Escape goes on to the control.
    return m_dataset && m_dataset->isEditing() && takeBack();
}
