/*
 * Turns a list of column set-ups into the parallel field, title and alignment lists that bindGrid
 * takes, reading field names as Latin-1 and titles as UTF-8. It then makes the grid's header font
 * bold.
 */
#include "projects/gedeeld/gridkolommen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QHeaderView>
#include <QTableView>

void ToonKolommen(QTableView *grid, ZelkDataset *dataset, const QList<KolomOpzet> &kolommen)
{
    QStringList velden;
    QStringList titels;
    QList<Qt::Alignment> uitlijningen;
    for (const KolomOpzet &k : kolommen) {
        velden << QString::fromLatin1(k.veld);
        titels << QString::fromUtf8(k.titel);
        uitlijningen << k.uitlijning;
    }
    bindGrid(grid, dataset, velden, titels, uitlijningen);
    QFont vet = grid->horizontalHeader()->font();
    vet.setBold(true);
    grid->horizontalHeader()->setFont(vet);
}
