#include "platform/db/sqlpaging.h"

#include <gtest/gtest.h>

namespace {

// Only a statement whose rows come in the same order on every run may be read a page at a time.
TEST(SqlPaging, PagesOnlyStatementsWhoseOrderIsKnown)
{
    struct Geval
    {
        const char *sql;
        bool pageable;
        QStringList columns;
    };
    const Geval gevallen[] = {
        {"select * from KASSA ", true, {}},
        {"Select * from ARTIKEL2 order by NR ", true, {"NR"}},
        {"select * from PROJART p where p.nummer = :NUMMER order by p.datum, p.nummer", true,
         {"datum", "nummer"}},
        {"select * from LOG order by datumtijd desc", true, {"datumtijd"}},
        {"SELECT kort, count(*) as posten FROM ARTIKEL2 GROUP BY kort ORDER BY 2 desc,L.Lang",
         true, {"2", "Lang"}},
        {"select * from KASSA where BEDRAG > 0", false, {}},
        {"select * from KLANTEN order by upper(naam)", false, {}},
        {"select * from LOG order by datumtijd\nLimit 0,100", false, {}},
        {"select waarde from NUMMERS where naam = :A1 order by naam for update", false, {}},
        {"select * from A where x in (select y from B order by y)", false, {}},
        {"select * from A order by x -- nieuwste eerst", false, {}},
        {"select * from A order by x;", false, {}},
        {"delete from KASSA", false, {}},
    };
    for (const Geval &g : gevallen) {
        const SqlPageOrder order = sqlPageOrderOf(QString::fromLatin1(g.sql));
        EXPECT_EQ(order.pageable, g.pageable) << g.sql;
        if (g.pageable)
            EXPECT_EQ(order.columns, g.columns) << g.sql;
    }
    EXPECT_EQ(sqlPage(QStringLiteral("select * from A order by x"), 512, 256),
              QStringLiteral("select * from A order by x\nlimit 512, 256"));
    EXPECT_EQ(sqlPage(QStringLiteral("select * from A order by x"), 0, -1),
              QStringLiteral("select * from A order by x\nlimit 0, 18446744073709551615"));
}

} // namespace
