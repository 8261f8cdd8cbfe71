#pragma once

#include <QAbstractItemModel>
#include <QStringList>

// The texts a grid shows in the column with this caption, trimmed and sorted; empty when no
// column has it.
inline QStringList KolomTeksten(const QAbstractItemModel &grid, const QString &kop)
{
    QStringList uit;
    for (int k = 0; k < grid.columnCount(); ++k)
        if (grid.headerData(k, Qt::Horizontal).toString() == kop)
            for (int r = 0; r < grid.rowCount(); ++r)
                uit << grid.index(r, k).data().toString().trimmed();
    uit.sort();
    return uit;
}
