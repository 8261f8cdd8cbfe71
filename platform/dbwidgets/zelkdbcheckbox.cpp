/*
 * Binds a check box to a text field through a DataLink: refresh checks it when the field's trimmed
 * text equals the checked value in any letter case, and a user's toggle writes the checked or
 * unchecked value back.
 */
#include "platform/dbwidgets/zelkdbcheckbox.h"

#include <QSignalBlocker>

ZelkDbCheckBox::ZelkDbCheckBox(QWidget *parent)
    : QCheckBox(parent)
    , m_link(new DataLink(this, [this] { refresh(); }))
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (ZelkField *f = m_link->field(); f && !m_readOnly && m_link->canWrite())
            f->setValue(on ? m_checked : m_unchecked);
    });
}

void ZelkDbCheckBox::setValues(const QString &checked, const QString &unchecked)
{
    m_checked = checked;
    m_unchecked = unchecked;
    refresh();
}

void ZelkDbCheckBox::refresh()
{
    const ZelkField *f = m_link->field();
    // Blocked so that showing the field's value never writes it back through toggled.
    const QSignalBlocker blocker(this);
    setChecked(f && f->asString().trimmed().compare(m_checked, Qt::CaseInsensitive) == 0);
    setEnabled(!m_readOnly && m_link->canWrite());
}

void ZelkDbCheckBox::setReadOnly(bool aan)
{
    m_readOnly = aan;
    refresh();
}
