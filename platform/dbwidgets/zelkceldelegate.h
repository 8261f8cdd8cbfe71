#pragma once

#include <QStyledItemDelegate>

// The cell editor of a grid bound with bindGrid: a text cell takes at most as many characters
// as its field holds, so what is typed can always be stored. A date or date-time cell is typed
// as text, the Dutch way ("14-12-2026", "14-12-2026 09:00"), and read back by the field: a date
// is stored as typed or refused with the field's message, never turned into another one by a
// spin editor; a date alone typed into a cell with a time keeps that time, and an empty cell
// stays empty unless a date is typed into it. Delegates of their own derive from it (or call
// limitToField on their editors) to keep that.
class ZelkCelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    // Caps a line edit (or an editable combo box's) at the length of the cell's field, counted
    // in characters.
    static void limitToField(QWidget *editor, const QModelIndex &index);
};
