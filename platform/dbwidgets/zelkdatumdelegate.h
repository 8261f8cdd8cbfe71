#pragma once

#include "platform/dbwidgets/zelkceldelegate.h"

// Edits the date and date-time cells of a grid bound with bindGrid as text, the Dutch way
// ("14-12-2026", "14-12-2026 09:00"), read back by the field: a date is stored as typed or
// refused with the field's message, never turned into another one by a spin editor. A date
// alone typed into a cell with a time keeps that time. An empty cell starts at now, the
// likeliest value of a new entry.
class ZelkDatumDelegate : public ZelkCelDelegate
{
    Q_OBJECT
public:
    using ZelkCelDelegate::ZelkCelDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};
