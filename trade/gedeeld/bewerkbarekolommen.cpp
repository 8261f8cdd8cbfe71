#include "trade/gedeeld/bewerkbarekolommen.h"

BewerkbareKolommen::BewerkbareKolommen(QSet<int> kolommen, QObject *ouder)
    : ZelkCelDelegate(ouder)
    , m_kolommen(std::move(kolommen))
{}

QWidget *BewerkbareKolommen::createEditor(QWidget *ouder, const QStyleOptionViewItem &optie,
                                          const QModelIndex &index) const
{
    if (!m_kolommen.contains(index.column()))
        return nullptr;
    return ZelkCelDelegate::createEditor(ouder, optie, index);
}

void BewerkbareKolommen::initStyleOption(QStyleOptionViewItem *optie,
                                         const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(optie, index);
    if (m_kolommen.contains(index.column()) && !(optie->state & QStyle::State_Selected))
        optie->backgroundBrush = QColor(Qt::cyan);
}
