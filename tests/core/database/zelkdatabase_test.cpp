/*
 * Tests TdmZelkDatabase, the program's runner for numbered queries. DoeDbQuery looks the number up
 * in QueryCatalogus, binds the parameters by the type letter in their names, and runs the SQL in
 * one of 20 slots, returning the slot number or 0 on refusal or failure. The catalogue kind
 * decides the slot's life: 1 opens a result, 2 is editable live, 3 runs a statement and gives the
 * slot back, and 4 prepares without opening. The fixture connects, creates BDATA and P, and
 * registers entries with zet. Tests check free slots, messages and beeps, and also cover
 * placeholders, display formats, search patterns, master-detail editing and post refusals.
 */
#include "core/database/zelkdatabase.h"

#include "core/admin/info/debugmonitor.h"
#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"

#include "support/bewaardetoestand.h"
#include "support/dbtest.h"
#include "support/verbindingnaarscratch.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>

namespace {

// Stands in for the main window: records the runner's notices and can act on the busy one.
class Ontvanger : public QObject
{
public:
    // Records QueryBezig at each busy or ready notice. On a busy notice it runs bijBezig, taking
    // it out first, so the nested statement's own busy notice does not start it again.
    bool event(QEvent *e) override
    {
        if (e->type() == WM_ZELK_BEZIG || e->type() == WM_ZELK_GEREED) {
            bezigBijMelding << QueryBezig;
            if (e->type() == WM_ZELK_BEZIG && bijBezig) {
                auto actie = std::move(bijBezig);
                actie();
            }
            // Busy and ready notices are consumed here and never reach QObject's own handling.
            return true;
        }
        return QObject::event(e);
    }
    // One entry per notice, in arrival order.
    QList<bool> bezigBijMelding;
    std::function<void()> bijBezig;
};

class ZelkDatabaseTest : public DatabaseTest
{
protected:
    // MaxQueryNr is set to 338, which makes 339 the first number refused.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        toestand = std::make_unique<BewaardeToestand>();
        m = toestand->meldingen;
        MaxQueryNr = 338;
        ZetVerbindingNaar(*scratch);
        // Every test runs on its own freshly connected module with one-millisecond pauses between
        // retries.
        db = std::make_unique<TdmZelkDatabase>();
        db->PauzeTussenPogingenMs = 1;
        ASSERT_EQ(db->Verbind(), 0);
        // MariaDB's TIMESTAMP starts in 1970; the program's date columns are DATETIME there.
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE BDATA (VELDNAAM VARCHAR(30) NOT NULL PRIMARY KEY, "
                             "WAARDE VARCHAR(80))"),
              QStringLiteral("CREATE TABLE P (A VARCHAR(40), N INTEGER, F DOUBLE PRECISION, D %1)")
                  .arg(scratch->isMySQL() ? "DATETIME" : "TIMESTAMP")})
            ASSERT_EQ(scratch->exec(sql), QString());
        // The entries the tests rely on: 280 and 303 read BDATA by name, 300 inserts one row
        // through a parameter of each type letter, and 301 selects all of P.
        zet(280, 1, 1, QStringLiteral("select waarde from BDATA where veldnaam = :A1"));
        zet(303, 1, 1, QStringLiteral("select waarde from BDATA where (upper(veldnaam) =:A1) "));
        zet(300, 3, 4, QStringLiteral("insert into P (A, N, F, D) values (:A1, :N1, :F1, :D1)"));
        zet(301, 1, 0, QStringLiteral("select * from P"));
    }
    void TearDown() override
    {
        db.reset();
        toestand.reset();
        DatabaseTest::TearDown();
    }
    // Writes straight into the global catalogue: number, kind, parameter count and SQL.
    static void zet(int nr, int soort, int params, const QString &sql)
    {
        QueryCatalogus[nr].Soort = soort;
        QueryCatalogus[nr].Params = params;
        QueryCatalogus[nr].SQL = sql;
    }
    // Name and value are pasted into the SQL unescaped, so neither may contain a quote.
    void bdata(const char *naam, const char *waarde)
    {
        ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO BDATA VALUES ('%1', '%2')")
                                    .arg(QLatin1String(naam), QLatin1String(waarde))),
                  QString());
    }
    // Slots are numbered from 1 to AantalSlots, because 0 is the failure result; with all slots
    // free this returns 20.
    int vrijeSlots() const
    {
        int n = 0;
        for (int s = 1; s <= TdmZelkDatabase::AantalSlots; ++s)
            n += db->InGebruik(s) ? 0 : 1;
        return n;
    }

    std::unique_ptr<BewaardeToestand> toestand;
    std::unique_ptr<TdmZelkDatabase> db;
    GescripteMeldingen *m = nullptr;
};

TEST_P(ZelkDatabaseTest, RefusesUnknownNumbersAndMapsOldOnes)
{
    // 900 is above MaxQueryNr yet opens a slot, because it is mapped to 252, which is filled just
    // before.
    zet(252, 1, 0, QStringLiteral("select * from P"));
    const int slot = db->DoeDbQuery(900, {});
    ASSERT_GT(slot, 0);
    EXPECT_TRUE(db->Dataset(slot)->isOpen());
    db->Sluitquery(slot);
    // 339 is one past MaxQueryNr and -1 is negative; both are refused with a message, and takeLast
    // removes it so the next check starts clean.
    for (int nr : {339, -1}) {
        EXPECT_EQ(db->DoeDbQuery(nr, {}), 0);
        EXPECT_EQ(m->getoond.takeLast(), QStringLiteral("Onjuist querynr: %1").arg(nr));
    }
    // The mapped query's slot came back through Sluitquery.
    EXPECT_EQ(vrijeSlots(), 20);
}

TEST_P(ZelkDatabaseTest, PoolOfTwentySlots)
{
    QList<int> genomen;
    // Twenty select queries take every slot.
    for (int i = 0; i < 20; ++i)
        genomen << db->DoeDbQuery(301, {});
    EXPECT_FALSE(genomen.contains(0));
    EXPECT_EQ(db->TelActieveQueries(), 20);
    // The twenty-first gets 0 and one beep.
    EXPECT_EQ(db->DoeDbQuery(301, {}), 0);
    EXPECT_EQ(m->piepjes, 1);
    EXPECT_EQ(vrijeSlots(), 0);
    db->Sluitquery(genomen.first());
    // Closing an already closed slot must not free a second one: the count stays at 1.
    db->Sluitquery(genomen.first()); // twice stays harmless
    EXPECT_EQ(vrijeSlots(), 1);

    // A prepared slot whose dataset never opened is still given back.
    zet(302, 4, 0, QStringLiteral("select * from P"));
    // Kind 4 prepares without opening, taking the one free slot.
    const int voorbereid = db->DoeDbQuery(302, {});
    ASSERT_GT(voorbereid, 0);
    EXPECT_FALSE(db->Dataset(voorbereid)->isOpen());
    // Sluitquery frees the slot even though its dataset never opened, so the free count is back at
    // 1.
    db->Sluitquery(voorbereid);
    EXPECT_EQ(vrijeSlots(), 1);
}

TEST_P(ZelkDatabaseTest, StatementsWithoutResultGiveTheirSlotBack)
{
    // A kind 3 statement reports success with a slot number but keeps no slot.
    EXPECT_GT(db->DoeDbQuery(300, {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("2"),
                                   QStringLiteral("3")}),
              0);
    EXPECT_EQ(vrijeSlots(), 20);
    EXPECT_EQ(m->piepjes, 0);

    // A statement the server rejects is retried, and each try beeps: five tries and the final
    // failure make 6 beeps and one message.
    zet(304, 3, 0, QStringLiteral("insert into NIETBESTAAND values (1)"));
    EXPECT_EQ(db->DoeDbQuery(304, {}), 0);
    EXPECT_EQ(m->getoond,
              QStringList{QStringLiteral("Fout in verbinding met server bij query 304")});
    EXPECT_EQ(m->piepjes, 6) << "five failed tries and the failure";
    EXPECT_EQ(db->MaxPogingen, 6);
    EXPECT_EQ(vrijeSlots(), 20);
    // The busy flag is cleared on the failure path too.
    EXPECT_FALSE(QueryBezig);
}

TEST_P(ZelkDatabaseTest, TraceShowsStatementsAndTheServersError)
{
    // DebugAan must be on before ToonDebugMonitor for the monitor to collect lines.
    db->DebugAan = true;
    db->ToonDebugMonitor();
    zet(304, 3, 0, QStringLiteral("insert into NIETBESTAAND values (1)"));
    EXPECT_EQ(db->DoeDbQuery(304, {}), 0);
    // Memo1 holds the SQL and one "Error: " line per failed try; Memo3 holds the runner's own
    // start and end lines.
    const QString sqlSpoor = db->DebugMonitor()->Memo1->toPlainText();
    EXPECT_TRUE(sqlSpoor.contains(QStringLiteral("insert into NIETBESTAAND values (1)")));
    const QStringList fouten =
        sqlSpoor.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^Error: ")));
    EXPECT_EQ(fouten.size(), 5) << "each try's server message";
    EXPECT_TRUE(fouten.value(0).contains(QStringLiteral("NIETBESTAAND"), Qt::CaseInsensitive))
        << fouten.value(0).toStdString();
    const QStringList eigen = db->DebugMonitor()->Memo3->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(eigen.mid(0, 2), QStringList({"DoeDbQuery start nr:304", ">DbQuery nr= 304 qnr=1"}));
    EXPECT_EQ(eigen.last(), QStringLiteral("DbQuery einde: 304"));

    // The memo with the focus takes the user's focus colour.
    SelectBG = 0x00FFFF;
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(db->DebugMonitor()->Memo3, &in);
    EXPECT_EQ(db->DebugMonitor()->Memo3->palette().color(QPalette::Base), QColor(255, 255, 0));
    SelectBG = 0xDEF7F8;

    // With debugging off the monitor hides and DebugRegel stops writing to it.
    db->DebugAan = false;
    db->ToonDebugMonitor();
    EXPECT_FALSE(db->DebugMonitor()->isVisible());
    db->DebugRegel(QStringLiteral("niet meer"));
    EXPECT_FALSE(db->DebugMonitor()->Memo3->toPlainText().contains(QStringLiteral("niet meer")));
}

TEST_P(ZelkDatabaseTest, ParametersTypedByTheirFirstLetter)
{
    struct Case
    {
        const char *name;
        const char *n;
        const char *f;
        const char *d;
        int nExpected;
        double fExpected;
    };
    // The F text may use a comma or a point, or exponent form. The D text is a day number: 45000
    // is 2023-03-15 00:00 and the fraction is part of a day, so 45000.25 is 06:00 and 45000.5 is
    // 12:00.
    const Case cases[] = {
        {"decimal comma", "12", "12,5", "45000", 12, 12.5},
        {"decimal point", "-3", "12.5", "45000.5", -3, 12.5},
        {"exponent form with a comma", "0", "1,25E1", "45000.25", 0, 12.5},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM P")), QString());
        // Kind 3 returns a non-zero number when the insert succeeded.
        ASSERT_GT(db->DoeDbQuery(300, {QString::fromLatin1(c.name), QString::fromLatin1(c.n),
                                       QString::fromLatin1(c.f), QString::fromLatin1(c.d)}),
                  0)
            << c.name;
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QStringLiteral("select A, N, F, D from P")));
        ASSERT_TRUE(q.next()) << c.name;
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(q.value(1).toInt(), c.nExpected) << c.name;
        EXPECT_DOUBLE_EQ(q.value(2).toDouble(), c.fExpected) << c.name;
        const QDateTime expected =
            QDateTime(QDate(2023, 3, 15), QTime(0, 0))
                .addMSecs(qRound64((QString::fromLatin1(c.d).toDouble() - 45000) * 86400000));
        EXPECT_EQ(q.value(3).toDateTime(), expected) << c.name;
    }
    // A text that is no number is a binding error: no tries, no message, the slot comes back.
    EXPECT_EQ(db->DoeDbQuery(300, {QStringLiteral("x"), QStringLiteral("12a"), QStringLiteral("1"),
                                   QStringLiteral("1")}),
              0);
    EXPECT_EQ(db->DoeDbQuery(300, {QStringLiteral("too few")}), 0);
    // A day number outside the calendar is no date: a binding error too, and nothing is written.
    ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM P")), QString());
    // Each of these day numbers must be refused without writing a row.
    for (const char *dag : {"4000000", "2958466", "-693594"})
        EXPECT_EQ(db->DoeDbQuery(300, {QStringLiteral("buiten"), QStringLiteral("1"),
                                       QStringLiteral("1"), QString::fromLatin1(dag)}),
                  0)
            << dag;
    QSqlQuery leeg(scratch->db());
    ASSERT_TRUE(leeg.exec(QStringLiteral("select count(*) from P")));
    ASSERT_TRUE(leeg.next());
    EXPECT_EQ(leeg.value(0).toInt(), 0);
    // One beep per refused call: two above plus three day numbers make 5, with no message and no
    // retries.
    EXPECT_EQ(m->piepjes, 5);
    EXPECT_TRUE(m->getoond.isEmpty());
    EXPECT_EQ(vrijeSlots(), 20);
}

TEST_P(ZelkDatabaseTest, StatementStartedMeanwhileCannotChangeTheValues)
{
    // With a main window set, the runner sends it busy and ready notices while a statement runs.
    Ontvanger hoofdvenster;
    db->Hoofdvenster = &hoofdvenster;
    ParameterLijst = {QStringLiteral("buiten"), QStringLiteral("1"), QStringLiteral("1"),
                      QStringLiteral("1")};
    // The nested statement overwrites the global ParameterLijst while the outer one is still
    // running.
    hoofdvenster.bijBezig = [&] {
        // A timer of the main window runs its own statement while the first one waits.
        ParameterLijst = {QStringLiteral("binnen"), QStringLiteral("2"), QStringLiteral("2"),
                          QStringLiteral("2")};
        EXPECT_GT(db->DoeDbQuery(300, ParameterLijst), 0);
    };
    // The outer statement must still write "buiten", 1, so its values were taken before the busy
    // notice let the nested one run.
    EXPECT_GT(db->DoeDbQuery(300, ParameterLijst), 0);
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec(QStringLiteral("select A, N from P order by N")));
    QStringList rijen;
    while (q.next())
        rijen << q.value(0).toString() + q.value(1).toString();
    // Ordered by N: the outer row has 1, the nested one 2.
    EXPECT_EQ(rijen, QStringList({"buiten1", "binnen2"}));
    // Busy from the first notice until the outer statement's ready notice.
    EXPECT_EQ(hoofdvenster.bezigBijMelding, QList<bool>({true, true, true, false}));
    EXPECT_FALSE(QueryBezig);
}

TEST_P(ZelkDatabaseTest, CompanyDataFillsPlaceholders)
{
    bdata("Telefoon", "010-1234567");
    bdata("Firmanaam", "  Zelk BV ");
    // The stored value is trimmed, and an unknown name gives an empty string.
    EXPECT_EQ(db->GeefBedrijfsdata(QStringLiteral("Firmanaam")), QStringLiteral("Zelk BV"));
    EXPECT_EQ(db->GeefBedrijfsdata(QStringLiteral("Fax")), QString());

    struct Case
    {
        const char *name;
        QString tekst;
        QString uit;
        bool melding;
    };
    // Eleven placeholders: the first ten are filled and the eleventh becomes "?Telefoon?" with no
    // message. A twelfth is left as written and raises the message.
    QString elf, elfUit;
    for (int i = 0; i < 11; ++i) {
        elf += QStringLiteral("[Telefoon]");
        elfUit += i < 10 ? QStringLiteral("010-1234567") : QStringLiteral("?Telefoon?");
    }
    // An unknown or one-character name and a lone bracket turn the brackets into question marks.
    // Empty brackets also raise the message and leave what follows unfilled.
    const Case cases[] = {
        {"known name", QStringLiteral("Tel. [Telefoon]."), QStringLiteral("Tel. 010-1234567."),
         false},
        {"unknown name", QStringLiteral("[Telefax]"), QStringLiteral("?Telefax?"), false},
        {"one-character name", QStringLiteral("a [x] b"), QStringLiteral("a ?x? b"), false},
        {"lone opening bracket", QStringLiteral("a [Telefoon"), QStringLiteral("a ?Telefoon"),
         false},
        {"empty brackets first", QStringLiteral("[] [Telefoon]"), QStringLiteral("?? [Telefoon]"),
         true},
        {"eleven placeholders", elf, elfUit, false},
        {"twelve placeholders", elf + QStringLiteral("[Telefoon]"),
         elfUit + QStringLiteral("[Telefoon]"), true},
    };
    for (const Case &c : cases) {
        m->getoond.clear();
        EXPECT_EQ(db->VulVeldenIn(c.tekst), c.uit) << c.name;
        // The message is the fixed text followed by the whole input text.
        EXPECT_EQ(m->getoond, c.melding
                                  ? QStringList{QStringLiteral("Fout in tekenreeks:\n\r") + c.tekst}
                                  : QStringList())
            << c.name;
    }
    // The lookups behind the placeholders gave every slot back.
    EXPECT_EQ(vrijeSlots(), 20);
}

TEST_P(ZelkDatabaseTest, DisplayFormatsOfSlotFields)
{
    // With all slots free, the insert reports slot 1. F is 1234.5 and day 45000.75 is 2023-03-15
    // 18:00.
    ASSERT_EQ(db->DoeDbQuery(300, {QStringLiteral("a"), QStringLiteral("1"),
                                   QStringLiteral("1234,5"), QStringLiteral("45000.75")}),
              1);
    const int slot = db->DoeDbQuery(301, {});
    ASSERT_GT(slot, 0);
    ZelkDataset &ds = *db->Dataset(slot);
    struct Case
    {
        const char *name;
        std::function<void()> zet;
        const char *veld;
        QString getoond;
    };
    // The cases run in order on the same field, and each setter replaces the previous format. The
    // last case checks that slot 0 leaves the price format of the case before. In the date format,
    // mm is the month and nn the minutes; 1234.5 with no decimals shows as 1235.
    const Case cases[] = {
        {"currency", [&] { db->ZetValutaFormaat(slot, QStringLiteral("f")); }, "F",
         QStringLiteral("1.234,50")},
        {"three decimals", [&] { db->ZetDecimalen(slot, QStringLiteral("F"), 3); }, "F",
         QStringLiteral("1234,500")},
        {"no decimals", [&] { db->ZetDecimalen(slot, QStringLiteral("F"), 0); }, "F",
         QStringLiteral("1235")},
        {"price incl. VAT", [&] { db->ZetPrijsInclFormaat(slot, QStringLiteral("F")); }, "F",
         QStringLiteral("Prijs incl BTW: € 1.234,50")},
        {"date",
         [&] {
             db->ZetDatumFormaat(slot, QStringLiteral("D"), QStringLiteral("dd-mm-yyyy hh:nn"));
         },
         "D", QStringLiteral("15-03-2023 18:00")},
        {"slot 0 changes nothing", [&] { db->ZetValutaFormaat(0, QStringLiteral("F")); }, "F",
         QStringLiteral("Prijs incl BTW: € 1.234,50")},
    };
    for (const Case &c : cases) {
        c.zet();
        EXPECT_EQ(ds.fieldByName(QString::fromLatin1(c.veld)).displayText(), c.getoond) << c.name;
    }
    db->Sluitquery(slot);
}

// A static helper with no database. A pattern whose text is at most one character longer than the
// width is kept, with outer blanks trimmed; width 0 or below returns it untouched. Otherwise the
// text is cut to width plus one characters and the trailing % dropped: "%ABCDEFG%" at 5 gives
// "%ABCDEF". An escape pair counts as one character, so "%!%!%!%!%!%%" (five characters) at 3
// keeps four.
TEST(PasZoektekstAanTest, FitsThePatternToTheColumn)
{
    struct Case
    {
        const char *patroon;
        int breedte;
        const char *uit;
    };
    const Case cases[] = {
        // A text that fits the column is looked for whole: "contains" stays "contains".
        {"%AB%", 5, "%AB%"},
        {" %ABCD% ", 5, "%ABCD%"},
        {"%ABCDE%", 6, "%ABCDE%"},
        {"%ABCDE%", 5, "%ABCDE%"},
        {" %AB% ", 0, " %AB% "},
        {"ABC", -1, "ABC"},
        {"%%", 20, "%%"},
        // An escaped character is one character of the value and keeps its escape: "_" would
        // find values that do not hold the text.
        {"%ABCD!%%", 6, "%ABCD!%%"},
        {"%ABCD!%%", 5, "%ABCD!%%"},
        {"%ABC!!%", 5, "%ABC!!%"},
        {"ABCDEFGHIJ!%", 11, "ABCDEFGHIJ!%"},
        {"%A!_B!%%", 6, "%A!_B!%%"},
        {"%!%!%!%%", 3, "%!%!%!%%"},
        // A text longer than the column is in none of its values: cut one character past the
        // column, the pattern still finds none, however long the text.
        {"%ABCDEFG%", 5, "%ABCDEF"},
        {"%AB!!C%", 3, "%AB!!C%"},
        {"%!%!%!%!%!%%", 3, "%!%!%!%!%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan(QString::fromLatin1(c.patroon), c.breedte),
                  QString::fromLatin1(c.uit))
            << c.patroon << " " << c.breedte;
}

// A search text as long as its column, ending in characters that must be escaped, is found by
// its full text; one a character shorter is looked for anywhere in the value.
TEST(PasZoektekstAanTest, ANameAsLongAsItsColumnKeepsItsLastCharacters)
{
    // 28 letters plus "B!" is 30 characters, exactly the width, so every character is kept and the
    // "!" is kept escaped as "!!".
    const QString naam = QString(28, QLatin1Char('A'));
    EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(naam + "B!"), 30),
              "%" + naam + "B!!%");
    EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(naam + "%_"), 30),
              "%" + naam + "!%!_%");
    EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(naam + "B"), 30),
              "%" + naam + "B%")
        << "a text one shorter than its column is looked for anywhere in the value";
    // Characters are counted as the server counts them: an emoji is one.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan("%" + emoji + emoji + "!%%", 2),
              "%" + emoji + emoji + "!%%");
    EXPECT_EQ(TdmZelkDatabase::PasZoektekstAan("%" + emoji + emoji + emoji + emoji + "%", 2),
              "%" + emoji + emoji + emoji);
    // The widest pattern has the room the catalogue gives it on Firebird.
    EXPECT_LE(TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(QString(300, '%')), 125)
                  .size(),
              ZoekPatroonRuimte);
}

// Capitals as the servers make them: letter for letter.
TEST(PasZoektekstAanTest, SearchTextsInCapitalsLetterForLetter)
{
    struct Case
    {
        const char *tekst;
        const char *patroon;
    };
    // Capitals one character for one character: ß and the ﬁ ligature stay as they are, so the
    // pattern never grows.
    const Case cases[] = {
        {"Großmann", "%GROßMANN%"},
        {"Straße 12", "%STRAßE 12%"},
        {"ﬁets", "%ﬁETS%"},
        {"één", "%ÉÉN%"},
        {"ÿ", "%Ÿ%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TdmZelkDatabase::ZoekPatroon(QString::fromUtf8(c.tekst)),
                  QString::fromUtf8(c.patroon))
            << c.tekst;
}

TEST(PasZoektekstAanTest, SearchTextsStandForThemselves)
{
    // %, _ and ! are escaped with !; a backslash is left as it is.
    EXPECT_EQ(TdmZelkDatabase::ZoekPatroon(QStringLiteral("a_b%c!d\\e")),
              QStringLiteral("%A!_B!%C!!D\\E%"));
    struct Case
    {
        const char *tekst;
        const char *nummer;
    };
    // ZoekNummer trims and keeps a 32-bit integer. Anything else gives "0": -2147483648 is kept,
    // but one below it or an 11-digit number is not.
    const Case cases[] = {{"1234", "1234"},
                          {" 12 ", "12"},
                          {"99999999999", "0"},
                          {"-2147483649", "0"},
                          {"-2147483648", "-2147483648"},
                          {"bak", "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(TdmZelkDatabase::ZoekNummer(QString::fromLatin1(c.tekst)),
                  QString::fromLatin1(c.nummer))
            << c.tekst;
}

TEST_P(ZelkDatabaseTest, TablesAndColumnsIgnoringCase)
{
    // Quoting keeps the lowercase table names as written.
    const QString q = scratch->isMySQL() ? QStringLiteral("`") : QStringLiteral("\"");
    ASSERT_EQ(scratch->exec(
                  QStringLiteral("CREATE TABLE %1users%1 (NAAM VARCHAR(10), CODE INTEGER)").arg(q)),
              QString());
    // The count drops to 0 once userinst exists too, so lowercase names are accepted as the
    // program's tables.
    EXPECT_EQ(db->ControleerTabellen(), 8);
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE %1userinst%1 (NAAM VARCHAR(10))").arg(q)),
              QString());
    EXPECT_EQ(db->ControleerTabellen(), 0);

    QStringList tabellen;
    EXPECT_TRUE(db->GeefTabelnamen(tabellen));
    // System tables with RDB$ names are not listed.
    EXPECT_FALSE(tabellen.filter(QStringLiteral("RDB$")).size());
    // GeefVeldnamen runs through entry 269, which only has to exist; its SQL is filled in at the
    // call.
    zet(269, 1, 0, QStringLiteral("wordt ingevuld bij aanroep query"));
    QStringList velden;
    EXPECT_EQ(db->GeefVeldnamen(QStringLiteral("P"), velden), 1);
    // The field names come back in the order the table was created.
    EXPECT_EQ(velden, QStringList({"A", "N", "F", "D"}));
}

TEST_P(ZelkDatabaseTest, LiveEditsDetailsAndPendingPosts)
{
    ASSERT_EQ(
        scratch->exec(QStringLiteral("CREATE TABLE REGEL (VELDNAAM VARCHAR(30), OMS VARCHAR(20))")),
        QString());
    bdata("Aa", "1");
    bdata("Bb", "2");
    ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO REGEL VALUES ('Bb', 'regel')")), QString());
    zet(305, 2, 0, QStringLiteral("select * from BDATA order by VELDNAAM"));
    zet(306, 4, 0, QStringLiteral("select OMS from REGEL where VELDNAAM = :veldnaam"));

    // Kind 2 opens master as live; the kind 4 detail waits for its :veldnaam parameter from the
    // master.
    const int master = db->DoeDbQuery(305, {});
    const int detail = db->DoeDbQuery(306, {});
    ASSERT_GT(master, 0);
    ASSERT_GT(detail, 0);
    // Only the master counts as live.
    EXPECT_EQ(db->TelLiveQueries(), 1);
    ASSERT_TRUE(db->ConnectDetail(master, detail, 0));
    ZelkDataset *m1 = db->Dataset(master);
    ZelkDataset *d1 = db->Dataset(detail);
    // The master is on "Aa", and REGEL holds only a row for "Bb".
    EXPECT_EQ(d1->recordCount(), 0);

    m1->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("een"));
    m1->next(); // the master's move posts through SaveChanges and moves the detail along
    EXPECT_EQ(d1->recordCount(), 1);
    EXPECT_EQ(db->GeefBedrijfsdata(QStringLiteral("Aa")), QStringLiteral("een"));

    m1->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("twee"));
    // The pending "twee" is cancelled, so the field shows the stored "2" again.
    EXPECT_TRUE(db->CancelIndienChanged(master));
    EXPECT_EQ(m1->fieldByName(QStringLiteral("WAARDE")).asString(), QStringLiteral("2"));
    m1->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("drie"));
    // SaveChanges posts the pending edit without the master moving.
    db->SaveChanges();
    EXPECT_EQ(db->GeefBedrijfsdata(QStringLiteral("Bb")), QStringLiteral("drie"));
    // Nothing is pending any more, so there is nothing to post.
    EXPECT_EQ(db->PostIndienChanged(master), 0);

    // Unlinking frees the detail slot and removes the hook it set on the master.
    db->DisconnectDetail(detail, 0);
    EXPECT_FALSE(db->InGebruik(detail));
    EXPECT_FALSE(m1->beforeScroll);
    db->Sluitquery(master);
    EXPECT_EQ(vrijeSlots(), 20);
}

// A post the server refuses: a Dutch message for the user (a key stored first elsewhere named as
// such), the server's own text in the trace.
// A post the page's own check refused has been explained by that check already.
TEST_P(ZelkDatabaseTest, RefusedPostsAreReportedInDutch)
{
    bdata("Aa", "1");
    zet(305, 2, 0, QStringLiteral("select * from BDATA order by VELDNAAM"));
    const int slot = db->DoeDbQuery(305, {});
    ASSERT_GT(slot, 0);
    db->DebugAan = true;
    ZelkDataset *ds = db->Dataset(slot);
    ASSERT_TRUE(ds->append());
    // "Aa" already exists in BDATA, so the post breaks the key.
    ds->fieldByName(QStringLiteral("VELDNAAM")).setValue(QStringLiteral("Aa")); // the key exists
    EXPECT_EQ(db->PostIndienChanged(slot), 0);
    EXPECT_EQ(m->getoond, QStringList{QStringLiteral("De wijziging kon niet worden opgeslagen.\n"
                                                     "Dit nummer of deze code bestaat al.")})
        << m->getoond.join('|').toStdString();
    const QString spoor = db->DebugMonitor()->Memo3->toPlainText();
    // The trace names the slot and holds the server's own error text.
    EXPECT_TRUE(spoor.contains(QStringLiteral("Posting mislukt: %1: ").arg(slot)))
        << spoor.toStdString();
    EXPECT_TRUE(spoor.contains(ds->lastError())) << "the server's text";
    EXPECT_FALSE(ds->lastError().isEmpty());

    // Posting the same unchanged row again (a grid that gets the focus back after the message
    // posts again) is refused without a second message: the message never comes back in a loop.
    // The row stays in edit; a changed row that fails is said again.
    EXPECT_EQ(db->PostIndienChanged(slot), 0);
    EXPECT_EQ(db->PostIndienChanged(slot), 0);
    EXPECT_EQ(m->getoond.size(), 1);
    EXPECT_EQ(ds->state(), ZelkDataset::State::Insert);
    ds->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("anders"));
    // The changed row fails again and its message is shown again.
    EXPECT_EQ(db->PostIndienChanged(slot), 0);
    EXPECT_EQ(m->getoond.size(), 2);
    db->CancelIndienChanged(slot);

    m->getoond.clear();
    // A page check that refuses is trusted to have told the user already: no message.
    ds->beforePost = [] { return false; };
    ds->fieldByName(QStringLiteral("WAARDE")).setValue(QStringLiteral("2"));
    EXPECT_EQ(db->PostIndienChanged(slot), 0);
    EXPECT_TRUE(m->getoond.isEmpty());
    ds->beforePost = nullptr;
    db->CancelIndienChanged(slot);
    db->DebugAan = false;
    db->Sluitquery(slot);
}

TEST_P(ZelkDatabaseTest, LogLineWithUserAndComputer)
{
    ASSERT_EQ(scratch->exec(
                  QStringLiteral("CREATE TABLE LOG (DATUMTIJD DOUBLE PRECISION, DOOR VARCHAR(20), "
                                 "COMPUTER VARCHAR(20), BETREFT VARCHAR(40), ACTIE VARCHAR(80))")),
              QString());
    // ZetInLog writes through entry 41: the time as a day number and then four text columns.
    zet(41, 3, 5, QStringLiteral("insert into LOG values (:F1,:A1,:A2,:A3,:A4) "));
    Loginnaam = QStringLiteral("PIET");
    PCNaam = QStringLiteral("KASSA1");
    // 18:00 on 2023-03-15 is 45000 plus 18/24 = 45000.75. The fixed time is cleared before any
    // ASSERT can end the test early.
    ZetTestTijd(QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
    db->ZetInLog(QStringLiteral("Inloggen"), QStringLiteral("gelukt"));
    ZetTestTijd(QDateTime());
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(
        q.exec(QStringLiteral("select DATUMTIJD, DOOR, COMPUTER, BETREFT, ACTIE from LOG")));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 45000.75);
    EXPECT_EQ(q.value(1).toString() + q.value(2).toString() + q.value(3).toString() +
                  q.value(4).toString(),
              QStringLiteral("PIETKASSA1Inloggengelukt"));
}

ZELK_ON_BOTH_SERVERS(ZelkDatabaseTest);

} // namespace
