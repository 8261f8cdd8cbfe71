#include "projects/gedeeld/gridkolommen.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QHeaderView>
#include <QTableView>

void ToonKolommen(QTableView *grid, ZelkDataset *dataset, const QList<KolomOpzet> &kolommen)
{
    QStringList velden;
    QStringList titels;
    for (const KolomOpzet &k : kolommen) {
        velden << QString::fromLatin1(k.veld);
        titels << QString::fromUtf8(k.titel);
    }
    bindGrid(grid, dataset, velden, titels);
    QFont vet = grid->horizontalHeader()->font();
    vet.setBold(true);
    grid->horizontalHeader()->setFont(vet);
}
