#include "support/dbtest.h"

#include <QSqlQuery>

class ScratchDatabaseTest : public DatabaseTest {};

// The fixture itself: a fresh database that takes a table and UTF-8 text on each server kind.
TEST_P(ScratchDatabaseTest, HoldsUtf8TextInAFreshDatabase)
{
    ASSERT_EQ(scratch->exec("create table T (ID integer not null primary key, NAAM varchar(20))"), "");
    ASSERT_EQ(scratch->exec("insert into T values (1, 'Één café')"), "");
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec("select NAAM from T"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("Één café"));
}

ZELK_ON_BOTH_SERVERS(ScratchDatabaseTest);
