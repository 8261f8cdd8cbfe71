/*
 * Decides for each grid cell whether it may be edited, either by column place or by field name.
 * That one test both refuses an editor and tints the cell's background.
 */
#include "trade/gedeeld/bewerkbarekolommen.h"

#include "platform/db/zelkdataset.h"
#include "platform/db/zelkfield.h"
#include "platform/dbwidgets/zelktablemodel.h"

BewerkbareKolommen::BewerkbareKolommen(QSet<int> kolommen, QObject *ouder)
    : ZelkCelDelegate(ouder)
    , m_kolommen(std::move(kolommen))
{}

BewerkbareKolommen::BewerkbareKolommen(const QStringList &velden, QObject *ouder)
    : ZelkCelDelegate(ouder)
{
    for (const QString &veld : velden)
        m_velden.insert(veld.toUpper());
}

bool BewerkbareKolommen::bewerkbaar(const QModelIndex &index) const
{
    // The place constructor leaves m_velden empty, so it lands here. A delegate given an empty
    // field list lands here too and, with no places, edits nothing.
    if (m_velden.isEmpty())
        return m_kolommen.contains(index.column());
    const auto *model = qobject_cast<const ZelkTableModel *>(index.model());
    // A model other than ZelkTableModel, or a column with no field behind it, makes the cell
    // read-only.
    const int veld = model ? model->fieldIndex(index.column()) : -1;
    const ZelkField *f = veld >= 0 ? model->dataset()->field(veld) : nullptr;
    return f && m_velden.contains(f->name().toUpper());
}

QWidget *BewerkbareKolommen::createEditor(QWidget *ouder, const QStyleOptionViewItem &optie,
                                          const QModelIndex &index) const
{
    if (!bewerkbaar(index))
        return nullptr;
    return ZelkCelDelegate::createEditor(ouder, optie, index);
}

void BewerkbareKolommen::initStyleOption(QStyleOptionViewItem *optie,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(optie, index);
    // Selected cells keep the selection colour instead of the aqua tint.
    if (bewerkbaar(index) && !(optie->state & QStyle::State_Selected))
        optie->backgroundBrush = QColor(Qt::cyan);
}
