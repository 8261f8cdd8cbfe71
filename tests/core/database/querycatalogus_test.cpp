/*
 * Checks the query catalogue that VulQueryCatalogus fills into the global QueryCatalogus array:
 * its row layout, the text picked for each server kind, parameter counts, Firebird texts free of
 * MySQL syntax, balanced parentheses and the reversed-order texts. Each test refills the whole
 * array for one server kind before it reads it, so the tests do not depend on the order in which
 * they run. One test also sets the global IsMySQL and IsFirebird flags for the overload without
 * arguments, and restores them afterwards.
 */
#include "core/database/querycatalogus.h"
#include "core/database/querycatalogusdata.h"
#include "core/instellingen/zelkinstellingen.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Entries whose text is a note or is written by the runner just before it runs them.
const std::set<int> geenSql = {54, 261, 269, 286, 290};
// Upgrade steps that only run on a MySQL server and are written in its dialect.
const std::set<int> alleenMySQL = {294, 295, 305, 306, 307, 308, 309, 310, 316,
                                   317, 318, 319, 320, 321, 322, 323, 324};
// Dialect entries of which no text is known.
const std::set<int> dialectZonderTekst = {50, 53, 268};
// Entries whose text differs per server kind; with neither flag set, all of them are expected to
// stay empty.
const std::set<int> dialectEntries = {27,  35,  36,  37,  38,  50,  53,  59,  80,  107,
                                      108, 164, 167, 192, 245, 246, 268, 329, 331, 338};

// Collects each distinct ":name" in the text once, keeping its first spelling; for example "a =
// :A1 or b = :a1 or c = :N2" gives A1 and N2. A colon followed by a digit, as in a time "13:14",
// is not taken as a name.
QStringList parameterNamen(const QString &sql)
{
    // Static, so the pattern is compiled once for every call.
    static const QRegularExpression naam(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    QStringList namen;
    for (auto it = naam.globalMatch(sql); it.hasNext();) {
        const QString n = it.next().captured(1);
        // Compared without case, because the count must equal Params, and a second spelling of a
        // name binds the same value.
        if (!namen.contains(n, Qt::CaseInsensitive))
            namen << n;
    }
    return namen;
}

// One server kind, given to VulQueryCatalogus as its two flags.
struct Server
{
    const char *naam;
    bool isMySQL;
    bool isFirebird;
};
// Each server kind sets exactly one of the two flags, so neither the both-flags case nor the
// neither-flags case is looped over here.
const Server beideServers[] = {{"MySQL", true, false}, {"Firebird", false, true}};

} // namespace

// The generated rows must sit at their own index and fill the array exactly up to MaxQueryNr.
TEST(QueryCatalogus, HasTheKindsOfTheIndexAndNothingAfterTheLastEntry)
{
    // A row out of place would overwrite another entry.
    for (int i = 0; i < AantalQueryCatalogusRegels; ++i)
        ASSERT_EQ(QueryCatalogusRegels[i].nr, i);
    // Only the layout is checked here, and that does not depend on the server kind, so the MySQL
    // fill is enough.
    VulQueryCatalogus(true, false);
    EXPECT_EQ(MaxQueryNr, AantalQueryCatalogusRegels - 1);
    // The index's entries keep their kinds; 339 on are the program's own additions, each a
    // statement that runs.
    std::map<int, int> perSoort;
    for (int nr = 0; nr <= 338; ++nr)
        ++perSoort[QueryCatalogus[nr].Soort];
    // The six counts add up to 339 (2+149+67+103+11+7), one for each entry from 0 to 338.
    EXPECT_EQ(perSoort, (std::map<int, int>{{0, 2}, {1, 149}, {2, 67}, {3, 103}, {4, 11}, {5, 7}}));
    for (int nr = 339; nr <= MaxQueryNr; ++nr) {
        EXPECT_GE(QueryCatalogus[nr].Soort, 1) << nr;
        EXPECT_FALSE(QueryCatalogus[nr].SQL.isEmpty()) << nr;
    }
    // Slots beyond MaxQueryNr up to QueryCatalogusGrootte must stay blank, with kind 0 and no
    // text.
    for (int nr = MaxQueryNr + 1; nr < QueryCatalogusGrootte; ++nr) {
        EXPECT_EQ(QueryCatalogus[nr].Soort, 0) << nr;
        EXPECT_TRUE(QueryCatalogus[nr].SQL.isEmpty()) << nr;
    }
}

// Entries 164, 331 and 338 stand for the dialect texts; entry 174 stands for a text that is the
// same for every server kind.
TEST(QueryCatalogus, ChoosesTheTextOfTheServerKind)
{
    struct Case
    {
        const char *protocol;
        bool isMySQL;
        bool isFirebird;
        const char *sql164;
        const char *sql331;
        const char *sql338;
    };
    const Case cases[] = {
        {"mysql-4.0", true, false,
         "Select * from ARTIKEL2 where (nr=:N1) or (nr like :A2 escape '!') or (upper(omschr) "
         "like :A3 escape '!') or (barcode like :A4 escape '!') ORDER by NR",
         "ALTER TABLE BESTEL CHANGE OMSCHR OMSCHR VARCHAR(40)",
         "ALTER TABLE DEBIT ADD PROJECTNUMMER BIGINT UNSIGNED AFTER VERWERKT "},
        {"firebird-1.5", false, true,
         "Select * from ARTIKEL2 where (nr=:N1) or (cast(nr as varchar(10)) like cast(:A2 as "
         "varchar(254)) escape '!') or (upper(omschr) like cast(:A3 as varchar(254)) escape "
         "'!') or (barcode like cast(:A4 as varchar(254)) escape '!')",
         "ALTER TABLE BESTEL ALTER OMSCHR TYPE VARCHAR(40)",
         "ALTER TABLE DEBIT ADD PROJECTNUMMER BIGINT "},
        {"both flags set: Firebird wins", true, true,
         "Select * from ARTIKEL2 where (nr=:N1) or (cast(nr as varchar(10)) like cast(:A2 as "
         "varchar(254)) escape '!') or (upper(omschr) like cast(:A3 as varchar(254)) escape "
         "'!') or (barcode like cast(:A4 as varchar(254)) escape '!')",
         "ALTER TABLE BESTEL ALTER OMSCHR TYPE VARCHAR(40)",
         "ALTER TABLE DEBIT ADD PROJECTNUMMER BIGINT "},
        {"postgresql names neither", false, false, "", "", ""},
    };
    // The globals are saved here and restored after the loop. Only EXPECTs run in between, so the
    // restore is always reached.
    const bool oudMySQL = IsMySQL;
    const bool oudFirebird = IsFirebird;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol);
        IsMySQL = c.isMySQL;
        IsFirebird = c.isFirebird;
        // The overload without arguments is expected to follow the flags set just above; when both
        // flags are set, the Firebird texts are expected.
        VulQueryCatalogus();
        EXPECT_EQ(QueryCatalogus[164].SQL, QString::fromUtf8(c.sql164));
        EXPECT_EQ(QueryCatalogus[331].SQL, QString::fromUtf8(c.sql331));
        EXPECT_EQ(QueryCatalogus[338].SQL, QString::fromUtf8(c.sql338));
        EXPECT_EQ(QueryCatalogus[338].Soort, 3);
        EXPECT_EQ(QueryCatalogus[338].Omschr, "DEBIT");
        EXPECT_EQ(QueryCatalogus[338].Tabellen, "DEBIT");

        // Entry 174 is a detail statement, so it has no counted parameters and is tied to its
        // master through the NUMMER field.
        const TZelkSQL &detail = QueryCatalogus[174];
        EXPECT_EQ(detail.Soort, 5);
        EXPECT_EQ(detail.Params, 0);
        EXPECT_EQ(detail.IndexVelden, "NUMMER");
        EXPECT_EQ(detail.MasterVelden, "NUMMER");
        EXPECT_EQ(detail.SQL,
                  "select * from PROJART p where p.nummer = :NUMMER order by p.datum, p.nummer");

        // A known server kind fills every dialect entry, except the ones for which no text exists.
        const bool bekend = c.isMySQL || c.isFirebird;
        for (int nr : dialectEntries)
            EXPECT_EQ(QueryCatalogus[nr].SQL.isEmpty(), !bekend || dialectZonderTekst.count(nr))
                << nr;
    }
    IsMySQL = oudMySQL;
    IsFirebird = oudFirebird;
}

// Params must match the text, or the runner binds the wrong values; detail statements are filled
// by the detail link and count none.
TEST(QueryCatalogus, CountsEachDistinctParameterOnce)
{
    for (const Server &server : beideServers) {
        SCOPED_TRACE(server.naam);
        VulQueryCatalogus(server.isMySQL, server.isFirebird);
        for (int nr = 0; nr <= MaxQueryNr; ++nr) {
            const TZelkSQL &q = QueryCatalogus[nr];
            const QStringList namen = parameterNamen(q.SQL);
            // Detail kinds, 4 and 5, get their values from the master link, so their Params must
            // be 0 whatever the text holds.
            if (q.Soort == 4 || q.Soort == 5) {
                EXPECT_EQ(q.Params, 0) << nr;
                continue;
            }
            EXPECT_EQ(q.Params, namen.size()) << nr << ": " << q.SQL.toStdString();
            // The first letter of each name must be A, N, D or F, in either case.
            for (const QString &naam : namen)
                EXPECT_TRUE(QStringLiteral("ANDF").contains(naam.at(0).toUpper()))
                    << nr << ": " << naam.toStdString();
        }
    }
}

// Firebird reads double quotes as identifiers and knows none of MySQL's own functions, so a
// MySQL-ism left in a text that Firebird runs only shows on a Firebird server.
TEST(QueryCatalogus, KeepsEveryFirebirdTextFreeOfMySQLDialect)
{
    // Matches a double quote, a backtick or one of the listed MySQL words as a whole word, in any
    // case.
    static const QRegularExpression mysqlIsme(
        QStringLiteral("[\"`]|\\b(concat|concat_ws|ifnull|limit|show)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    VulQueryCatalogus(false, true);
    for (int nr = 0; nr <= MaxQueryNr; ++nr) {
        // MySQL-only steps and entries that are not SQL are skipped, because Firebird never runs
        // them as they stand.
        if (alleenMySQL.count(nr) || geenSql.count(nr))
            continue;
        const QString &sql = QueryCatalogus[nr].SQL;
        EXPECT_FALSE(mysqlIsme.match(sql).hasMatch()) << nr << ": " << sql.toStdString();
    }
}

TEST(QueryCatalogus, BalancesEveryParenthesis)
{
    for (const Server &server : beideServers) {
        SCOPED_TRACE(server.naam);
        VulQueryCatalogus(server.isMySQL, server.isFirebird);
        for (int nr = 0; nr <= MaxQueryNr; ++nr) {
            const QString &sql = QueryCatalogus[nr].SQL;
            // The depth goes up at '(' and down at ')'. The loop stops as soon as it goes
            // negative, so ")(" ends at -1 and fails instead of adding up to zero.
            int diepte = 0;
            for (QChar c : sql) {
                diepte += c == '(' ? 1 : c == ')' ? -1 : 0;
                if (diepte < 0)
                    break;
            }
            EXPECT_EQ(diepte, 0) << nr << ": " << sql.toStdString();
        }
    }
}

// The lists that open on their last row are also read from their end: the same rows, the last
// first.
TEST(QueryCatalogus, ListsOpeningOnTheirLastRowAreReadFromTheEnd)
{
    struct Case
    {
        const char *sql;
        const char *vanAchteren;
    };
    const Case cases[] = {
        {"select * from LOG order by datumtijd", "select * from LOG order by datumtijd desc"},
        {"select * from X where a = :A1 ORDER BY a, b DESC , c asc ",
         "select * from X where a = :A1 ORDER BY a desc, b, c desc"},
        {"select * from X", ""},
    };
    // Each ORDER BY term is flipped: a bare term gets desc, desc is dropped and asc becomes desc.
    // A text without ORDER BY gives an empty string, and the trailing blanks of the second case
    // disappear.
    for (const Case &c : cases)
        EXPECT_EQ(MetOmgekeerdeVolgorde(c.sql), c.vanAchteren) << c.sql;

    // Both fills must give the same reversed texts, so the dialect choice must not affect them.
    for (const bool mysql : {true, false}) {
        VulQueryCatalogus(mysql, !mysql);
        EXPECT_EQ(QueryCatalogus[79].SQLVanAchteren,
                  "select nummer, soort, door, omschr, klantnr, klantnaam, status, ordernr from "
                  "PROJECT order by nummer desc");
        EXPECT_TRUE(QueryCatalogus[80].SQLVanAchteren.endsWith("order by nummer desc"));
        EXPECT_EQ(QueryCatalogus[39].SQLVanAchteren, "select * from LOG order by datumtijd desc");
        EXPECT_TRUE(QueryCatalogus[40].SQLVanAchteren.endsWith("order by datumtijd desc"));
        EXPECT_EQ(QueryCatalogus[92].SQLVanAchteren, "select * from UITGAVEN order by nr desc");
        EXPECT_EQ(QueryCatalogus[93].SQLVanAchteren,
                  "select * from AGENDA order by startdatum desc");
        // Entry 28 does not open on its last row, so it gets no reversed text.
        EXPECT_TRUE(QueryCatalogus[28].SQLVanAchteren.isEmpty());
    }
}
