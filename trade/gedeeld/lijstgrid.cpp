/*
 * Builds the trade pages' list grid through makeListGrid, named DBGrid1.
 */
#include "trade/gedeeld/lijstgrid.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"

QTableView *MaakLijstGrid(QWidget *ouder)
{
    return makeListGrid(ouder, QStringLiteral("DBGrid1"));
}
