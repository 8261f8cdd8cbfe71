#pragma once

#include "platform/dbwidgets/zelkceldelegate.h"

#include <QStringList>

class QTableView;

// A grid cell whose value is chosen from a list ("Ja"/"Nee", "0"/"1", ...): the editor is a
// drop-down list of the choices. A stored value outside the list is shown as it is and stays
// until another choice is made. A list that only offers its choices (ookAndere) takes any other
// text typed as well, up to the field's length.
class ZelkKeuzelijstCel : public ZelkCelDelegate
{
    Q_OBJECT
public:
    ZelkKeuzelijstCel(const QStringList &keuzes, QObject *parent = nullptr, bool ookAndere = false);

    const QStringList &keuzes() const { return m_keuzes; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList m_keuzes;
    bool m_ookAndere;
};

// Gives a column of a grid a pick list; the grid owns the cell.
ZelkKeuzelijstCel *ZetKeuzelijst(QTableView *grid, int kolom, const QStringList &keuzes,
                                 bool ookAndere = false);
