#pragma once

#include <QStyledItemDelegate>

// The cell editor of a grid bound with bindGrid: a text cell takes at most as many characters
// as its field holds, so what is typed can always be stored. Delegates of their own derive from
// it (or call limitToField on their editors) to keep that.
class ZelkCelDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

    // Caps a line edit (or an editable combo box's) at the length of the cell's field, counted
    // in characters.
    static void limitToField(QWidget *editor, const QModelIndex &index);
};
