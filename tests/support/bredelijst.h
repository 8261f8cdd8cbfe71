#pragma once

#include "support/scratchdatabase.h"

// Makes a table L (A INTEGER, B VARCHAR(200)) of `rijen` rows, A numbering them from 0: rows wide
// enough that Firebird's client has not fetched them all ahead when a list of them is opened, so
// reading it on is an exchange with the server. Empty on success, else the server's error.
inline QString MaakBredeLijst(const ScratchDatabase &scratch, int rijen)
{
    const QString fout = scratch.exec(QStringLiteral("CREATE TABLE L (A INTEGER, B VARCHAR(200))"));
    if (!fout.isEmpty())
        return fout;
    return scratch.fill(QStringLiteral("insert into L values (?, ?)"), rijen,
                        [](int i) { return QVariantList{i, QString(200, QLatin1Char('x'))}; });
}
