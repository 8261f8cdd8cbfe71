#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "platform/db/sqlparameters.h"
#include "support/dbtest.h"

#include <QSqlError>
#include <QSqlQuery>

#include <set>

namespace {

// Entries that are never prepared as they stand: notes, texts written just before they run,
// a table the schema no longer creates, and upgrade steps that only run on MariaDB/MySQL.
const std::set<int> nooitVoorbereid = {54, 261, 269, 286, 290, 260};
const std::set<int> alleenMySQL = {294, 295, 305, 306, 307, 308, 309, 310, 316,
                                   317, 318, 319, 320, 321, 322, 323, 324};

} // namespace

class CatalogusVoorbereidTest : public DatabaseTest {};

// Every statement of the program is accepted by the server against a freshly created schema.
TEST_P(CatalogusVoorbereidTest, EveryStatementPreparesOnTheCreatedSchema)
{
    QSqlDatabase db = scratch->db();
    // The check means something only when the server validates at prepare time.
    ASSERT_FALSE(QSqlQuery(db).prepare("select GEEN_KOLOM from GEEN_TABEL"));

    const TabellenMaakResultaat gemaakt = MaakTabellen(db, scratch->isMySQL(), QString());
    ASSERT_TRUE(gemaakt.overgeslagenTabellen.isEmpty());
    VulQueryCatalogus(scratch->isMySQL(), !scratch->isMySQL());

    int voorbereid = 0;
    for (int nr = 0; nr <= MaxQueryNr; ++nr) {
        const TZelkSQL &entry = QueryCatalogus[nr];
        if (entry.Soort < 1 || entry.Soort > 5 || entry.SQL.trimmed().isEmpty()
            || nooitVoorbereid.count(nr) || (!scratch->isMySQL() && alleenMySQL.count(nr)))
            continue;
        QSqlQuery q(db);
        EXPECT_TRUE(q.prepare(toPositionalSql(entry.SQL).sql))
            << "entry " << nr << ": " << entry.SQL.toStdString() << "\n  "
            << q.lastError().text().toStdString();
        ++voorbereid;
    }
    EXPECT_GT(voorbereid, 240);
}

ZELK_ON_BOTH_SERVERS(CatalogusVoorbereidTest);
