#pragma once

#include "platform/dbwidgets/zelkceldelegate.h"

// Edits the date and date-time cells of a grid bound with bindGrid in a date-time editor with
// a calendar, also in an empty cell; other cells get the usual editor.
class ZelkDatumDelegate : public ZelkCelDelegate
{
    Q_OBJECT
public:
    using ZelkCelDelegate::ZelkCelDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
