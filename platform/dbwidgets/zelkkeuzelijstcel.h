#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QTableView;

// A grid cell whose value is chosen from a fixed list ("Ja"/"Nee", "0"/"1", ...): the editor is a
// drop-down list of the choices. A stored value outside the list is shown as it is and stays
// until another choice is made.
class ZelkKeuzelijstCel : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ZelkKeuzelijstCel(const QStringList &keuzes, QObject *parent = nullptr);

    const QStringList &keuzes() const { return m_keuzes; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList m_keuzes;
};

// Gives a column of a grid a pick list; the grid owns the cell.
ZelkKeuzelijstCel *ZetKeuzelijst(QTableView *grid, int kolom, const QStringList &keuzes);
