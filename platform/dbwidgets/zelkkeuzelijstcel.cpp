#include "platform/dbwidgets/zelkkeuzelijstcel.h"

#include <QComboBox>
#include <QTableView>

ZelkKeuzelijstCel::ZelkKeuzelijstCel(const QStringList &keuzes, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_keuzes(keuzes)
{}

QWidget *ZelkKeuzelijstCel::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &) const
{
    auto *lijst = new QComboBox(parent);
    lijst->addItems(m_keuzes);
    // The choice is stored as soon as it is made, not only when the cell is left.
    connect(lijst, &QComboBox::activated, this,
            [this, lijst] { emit const_cast<ZelkKeuzelijstCel *>(this)->commitData(lijst); });
    return lijst;
}

void ZelkKeuzelijstCel::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *lijst = static_cast<QComboBox *>(editor);
    const QString waarde = index.data(Qt::EditRole).toString().trimmed();
    int i = lijst->findText(waarde);
    if (i < 0 && !waarde.isEmpty()) {
        lijst->addItem(waarde);
        i = lijst->count() - 1;
    }
    lijst->setCurrentIndex(i);
}

void ZelkKeuzelijstCel::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *lijst = static_cast<QComboBox *>(editor);
    if (lijst->currentIndex() < 0)
        return;
    const QString gekozen = lijst->currentText();
    if (gekozen != index.data(Qt::EditRole).toString().trimmed())
        model->setData(index, gekozen, Qt::EditRole);
}

ZelkKeuzelijstCel *ZetKeuzelijst(QTableView *grid, int kolom, const QStringList &keuzes)
{
    auto *cel = new ZelkKeuzelijstCel(keuzes, grid);
    grid->setItemDelegateForColumn(kolom, cel);
    return cel;
}
