/*
 * Edits a grid column through a drop-down of fixed choices, or, with ookAndere, through an
 * editable box that also takes free text up to the field's length. ZetKeuzelijst installs the
 * delegate on one column, with the grid as its parent.
 */
#include "platform/dbwidgets/zelkkeuzelijstcel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

ZelkKeuzelijstCel::ZelkKeuzelijstCel(const QStringList &keuzes, QObject *parent, bool ookAndere)
    : ZelkCelDelegate(parent)
    , m_keuzes(keuzes)
    , m_ookAndere(ookAndere)
{}

QWidget *ZelkKeuzelijstCel::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *lijst = new QComboBox(parent);
    lijst->addItems(m_keuzes);
    if (m_ookAndere) {
        // Typed text stays as typed: no choice is put in its place on the first letter.
        lijst->setEditable(true);
        lijst->setInsertPolicy(QComboBox::NoInsert);
        lijst->setCompleter(nullptr);
        limitToField(lijst, index);
    }
    // The choice is stored as soon as it is made, not only when the cell is left.
    connect(lijst, &QComboBox::activated, this,
            [this, lijst] { emit const_cast<ZelkKeuzelijstCel *>(this)->commitData(lijst); });
    return lijst;
}

void ZelkKeuzelijstCel::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *lijst = static_cast<QComboBox *>(editor);
    const QString waarde = index.data(Qt::EditRole).toString().trimmed();
    if (m_ookAndere) {
        // In the editable form the text is the value: findText gives -1 for a value outside the
        // list, and setEditText still shows it.
        lijst->setCurrentIndex(lijst->findText(waarde));
        lijst->setEditText(waarde);
        lijst->lineEdit()->selectAll(); // typing replaces the value, as in a text cell
        return;
    }
    int i = lijst->findText(waarde);
    // A fixed list cannot show a value outside it, so the stored value is added as an extra item.
    // An empty value leaves index -1, which shows no choice.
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
    // With no choice in a fixed list nothing is written; the editable form writes its edit text,
    // even when it is empty.
    if (!m_ookAndere && lijst->currentIndex() < 0)
        return;
    const QString gekozen = lijst->currentText();
    // Compared with the trimmed stored value, so opening and leaving the cell without a new choice
    // makes no setData call.
    if (gekozen != index.data(Qt::EditRole).toString().trimmed())
        model->setData(index, gekozen, Qt::EditRole);
}

ZelkKeuzelijstCel *ZetKeuzelijst(QTableView *grid, int kolom, const QStringList &keuzes,
                                 bool ookAndere)
{
    auto *cel = new ZelkKeuzelijstCel(keuzes, grid, ookAndere);
    grid->setItemDelegateForColumn(kolom, cel);
    return cel;
}
