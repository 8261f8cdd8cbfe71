#pragma once

#include <QList>
#include <Qt>

class QTableView;
class ZelkDataset;

// One column of a page's grid: its field, its title and how its title and cells align; without
// an alignment numbers align right and texts left, under a centred title.
struct KolomOpzet
{
    const char *veld;
    const char *titel;
    Qt::Alignment uitlijning = {};
};

// Binds the grid to the dataset with these columns in this order, titles in bold.
void ToonKolommen(QTableView *grid, ZelkDataset *dataset, const QList<KolomOpzet> &kolommen);
