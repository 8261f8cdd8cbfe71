/*
 * Passes when `verwacht` occurs in `teksten` in order, with other texts allowed in between. Each
 * search starts just past the previous match.
 */
#pragma once

#include <QStringList>

#include <gtest/gtest.h>

// True when every expected text comes after the one before it.
inline testing::AssertionResult InVolgorde(const QStringList &teksten, const QStringList &verwacht)
{
    qsizetype vanaf = 0;
    for (const QString &v : verwacht) {
        // For teksten {a,b,a} and verwacht {a,a}, the matches are at 0 and then 2.
        const qsizetype i = teksten.indexOf(v, vanaf);
        if (i < 0)
            return testing::AssertionFailure()
                   << '"' << v.toStdString() << "\" not after position " << vanaf << " in "
                   << teksten.join('|').toStdString();
        vanaf = i + 1;
    }
    return testing::AssertionSuccess();
}
