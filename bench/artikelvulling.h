/*
 * Fills ARTIKEL2 with numbered articles through one prepared insert, bound again for each number
 * and run inside one Transaction. The Transaction is committed only after every row went in. A
 * failed prepare or insert returns false before the commit.
 */
#pragma once

// 100.000 articles for the benchmarks, inserted in one transaction on the bare driver.
#include "platform/db/transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <iterator>

constexpr int AantalArtikelen = 100000;

inline bool vulArtikelen(QSqlDatabase db, int aantal = AantalArtikelen)
{
    static const char *const woorden[] = {"SCHROEF", "MOER",  "BOUT",  "RING", "PLUG",
                                          "HAAK",    "SLANG", "KRAAN", "LAMP", "KABEL",
                                          "STEKKER", "ZAAG",  "BOOR"};
    static const char *const maten[] = {"M3", "M4", "M5", "M6", "M8", "M10", "M12", "10MM", "20MM"};
    Transaction transactie(db);
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("insert into ARTIKEL2 (NR, GROEP, OMSCHR, BTWCODE, VERKOOP, "
                           "VERKOOPINC, VOORRAAD, BARCODE) values (?, 0, ?, '2', ?, ?, 5, ?)")))
        return false;
    // Article i gets word i mod 13, size i mod 9, price 1 + i mod 100, that price times 1.19 as
    // the price incl., and barcode 87 followed by i padded to 11 digits. For example, i = 12345
    // gives "ZAAG M12 nr 12345", 46.0, 54.74 and 8700000012345.
    for (int i = 1; i <= aantal; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("%1 %2 nr %3")
                           .arg(QLatin1String(woorden[i % std::size(woorden)]),
                                QLatin1String(maten[i % std::size(maten)]))
                           .arg(i));
        q.addBindValue(1.0 + i % 100);
        q.addBindValue((1.0 + i % 100) * 1.19);
        q.addBindValue(QStringLiteral("87%1").arg(i, 11, 10, QLatin1Char('0')));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return transactie.commit();
}
