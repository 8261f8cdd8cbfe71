/*
 * Checks that toPositionalSql turns each named parameter into a question mark and reports the
 * parameters it found. Colons inside quoted texts, doubled quotes and comments are left as they
 * were.
 */
#include "platform/db/sqlparameters.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlParametersTest, NamedParametersBecomePositional)
{
    struct Case
    {
        const char *name;
        const char *sql;
        const char *positional;
        QStringList names;
        // names holds each parameter once, spelled as it first appears. positions has one entry
        // per question mark, in order, each an index into names: ":klantnr" then ":KLANTNR" gives
        // names {"klantnr"} and positions {0, 0}.
        QList<int> positions;
    };
    const Case cases[] = {
        {"in order of appearance",
         "insert into LOG values (:F1,:A1,:A2)",
         "insert into LOG values (?,?,?)",
         {"F1", "A1", "A2"},
         {0, 1, 2}},
        {"equal names ignoring case are one parameter",
         "select * from T where A = :klantnr or B = :KLANTNR",
         "select * from T where A = ? or B = ?",
         {"klantnr"},
         {0, 0}},
        {"colons inside texts stay",
         "select 'a:b', \"x:y\" from T where A = :A1",
         "select 'a:b', \"x:y\" from T where A = ?",
         {"A1"},
         {0}},
        {"doubled quotes stay inside the text",
         "select 'it''s :no' from T where A=:A1",
         "select 'it''s :no' from T where A=?",
         {"A1"},
         {0}},
        {"comments are left alone",
         "select 1 -- :no\nfrom T /* :nor */ where A=:A1",
         "select 1 -- :no\nfrom T /* :nor */ where A=?",
         {"A1"},
         {0}},
        {"a time literal is no parameter",
         "select '12:30' from T",
         "select '12:30' from T",
         {},
         {}},
    };
    for (const Case &c : cases) {
        // Each case is rewritten on its own, so names and positions from one case never carry into
        // the next.
        const PositionalSql p = toPositionalSql(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.positional)) << c.name;
        EXPECT_EQ(p.names, c.names) << c.name;
        EXPECT_EQ(p.positions, c.positions) << c.name;
    }
}

} // namespace
