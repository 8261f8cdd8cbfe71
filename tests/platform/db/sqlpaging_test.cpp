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
        {"select * from PROJART p where p.nummer = :NUMMER order by p.datum, p.nummer",
         true,
         {"datum", "nummer"}},
        {"select * from LOG order by datumtijd desc", true, {"datumtijd"}},
        {"SELECT kort, count(*) as posten FROM ARTIKEL2 GROUP BY kort ORDER BY 2 desc,L.Lang",
         true,
         {"2", "Lang"}},
        {"select * from KASSA where BEDRAG > 0", false, {}},
        {"select * from KLANTEN order by upper(naam)", false, {}},
        {"select * from LOG order by datumtijd\nLimit 0,100", false, {}},
        {"select waarde from NUMMERS where naam = :A1 order by naam for update", false, {}},
        {"select * from A where x in (select y from B order by y)", false, {}},
        {"select * from A order by x -- nieuwste eerst", false, {}},
        {"select * from A order by x;", false, {}},
        {"delete from KASSA", false, {}},
        // What a comment or a text says is no order.
        {"select * from T -- order by a", false, {}},
        {"select * from T /* order by a */", false, {}},
        {"select 'order by a' as x from T", false, {}},
        {"select * from T where a = 'x -- y'' order by z' order by b", true, {"b"}},
        {"select * from T order by a /* nieuwste eerst */", false, {}},
        // A column of the table where the result shows another value under its name.
        {"select OMSCHR as NR from ARTIKEL2 a order by a.NR", false, {}},
    };
    for (const Geval &g : gevallen) {
        const SqlPageOrder order = sqlPageOrderOf(QString::fromLatin1(g.sql));
        EXPECT_EQ(order.pageable, g.pageable) << g.sql;
        if (g.pageable) {
            EXPECT_EQ(order.columns, g.columns) << g.sql;
        }
    }
    EXPECT_EQ(sqlPageOrderOf(QStringLiteral("select * from A order by x desc, y")).descending,
              (QList<bool>{true, false}));
    EXPECT_EQ(sqlPageOrderOf(
                  QStringLiteral("select f.NR from RKL k join RFK f order by k.NR, f.KLANT, 1"))
                  .tables,
              (QStringList{"k", "f", ""}));

    // The rows from a place on: level with it or after it, a null sorting first going up and
    // last going down.
    const SqlPageFrom vanaf =
        sqlPageFrom(QStringLiteral("select * from A order by x desc, y, z"), {"x", "y", "z"},
                    {true, false, false}, SqlPageEnd{{false, true, false}}, std::nullopt, 300);
    EXPECT_EQ(
        vanaf.sql,
        QStringLiteral("select * from (\nselect * from A order by x desc, y, z\n) zelk_blad "
                       "where ((zelk_blad.`x` < ? or zelk_blad.`x` is null) or "
                       "zelk_blad.`x` = ? and (zelk_blad.`y` is not null or "
                       "zelk_blad.`y` is null and zelk_blad.`z` >= ?)) "
                       "order by zelk_blad.`x` desc, zelk_blad.`y`, zelk_blad.`z`\nlimit 300"));
    EXPECT_EQ(vanaf.bound, (QList<int>{0, 0, 2}));
    EXPECT_EQ(sqlPageFrom(QStringLiteral("select * from A order by x desc"), {"x"}, {true},
                          SqlPageEnd{{true}}, std::nullopt, -1)
                  .sql,
              QStringLiteral("select * from (\nselect * from A order by x desc\n) zelk_blad "
                             "where zelk_blad.`x` is null order by zelk_blad.`x` desc\n"
                             "limit 18446744073709551615"));
    // Rows after one place, not level with it, up to another and level with it: going back is
    // going the other way, nulls and all.
    const SqlPageFrom tussen =
        sqlPageFrom(QStringLiteral("select * from A order by x, y desc"), {"x", "y"}, {false, true},
                    SqlPageEnd{{true, false}, false}, SqlPageEnd{{false, true}}, -1);
    EXPECT_EQ(tussen.sql,
              QStringLiteral("select * from (\nselect * from A order by x, y desc\n) zelk_blad "
                             "where (zelk_blad.`x` is not null or zelk_blad.`x` is null and "
                             "(zelk_blad.`y` < ? or zelk_blad.`y` is null)) and "
                             "((zelk_blad.`x` < ? or zelk_blad.`x` is null) or "
                             "zelk_blad.`x` = ?) "
                             "order by zelk_blad.`x`, zelk_blad.`y` desc\n"
                             "limit 18446744073709551615"));
    EXPECT_EQ(tussen.bound, (QList<int>{1, 2, 2}));
    EXPECT_EQ(sqlPage(QStringLiteral("select * from A order by x"), 512, 256),
              QStringLiteral("select * from A order by x\nlimit 512, 256"));
    EXPECT_EQ(sqlPage(QStringLiteral("select * from A order by x"), 0, -1),
              QStringLiteral("select * from A order by x\nlimit 0, 18446744073709551615"));
}

} // namespace
