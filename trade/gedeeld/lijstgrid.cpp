#include "trade/gedeeld/lijstgrid.h"

#include <QTableView>

QTableView *MaakLijstGrid(QWidget *ouder)
{
    auto *grid = new QTableView(ouder);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}
