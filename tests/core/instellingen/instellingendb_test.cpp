/*
 * Checks that personal and company settings, the logo and per-user text documents survive a trip
 * through the database, with rows kept apart per login name. Each test sets globals, calls a
 * Bewaar function to write and a Lees function to read back, and checks the tables by counting
 * rows over the scratch connection. The fixture resets the settings to defaults on both sides of
 * each test, so values written by one test never reach the next. Several tests also require
 * getoond to stay empty through the whole sequence.
 */
#include "core/database/zelkblob.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/naamverkorting.h"
#include "core/instellingen/userinst.h"
#include "core/toegang/aanwezigheid.h"

#include "support/moduletest.h"

#include <QBuffer>
#include <QSqlQuery>

#include <functional>

namespace {
class InstellingenDbTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        ZetStandaardInstellingen();
    }
    // The logo and the text document are globals too; clearing them keeps a later test from
    // reading this test's values.
    void TearDown() override
    {
        ZetStandaardInstellingen();
        LogoBitmap = QImage();
        Tekstdocument.clear();
        ModuleTest::TearDown();
    }
    // Counts rows by stepping through the result; a failing statement is reported by the EXPECT
    // and then yields 0, because next() on a query that did not execute returns false.
    int rijen(const QString &sql) const
    {
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(sql));
        int n = 0;
        while (q.next())
            ++n;
        return n;
    }
};
} // namespace

TEST_P(InstellingenDbTest, PersonalSettingsRoundTripPerUser)
{
    Loginnaam = QStringLiteral("JAN");
    basisfont = QStringLiteral("Tahoma");
    GridInstellingen[4].kolommen = 3;
    // This first save for JAN inserts; the second must update that same row, which the count of
    // one checks.
    BewaarGebruikersinstellingen(); // appends the row
    basisfont = QStringLiteral("Courier");
    BewaarGebruikersinstellingen(); // rewrites it
    EXPECT_EQ(rijen(QStringLiteral("select * from USERINST")), 1);

    Loginnaam = QStringLiteral("PIET");
    // Defaults are restored before reading PIET, so Arial below proves the read found no row
    // rather than leaving JAN's font in memory.
    ZetStandaardInstellingen();
    LeesGebruikersinstellingen(); // no row: defaults stay
    EXPECT_EQ(basisfont, QStringLiteral("Arial"));

    Loginnaam = QStringLiteral("JAN");
    LeesGebruikersinstellingen();
    EXPECT_EQ(basisfont, QStringLiteral("Courier"));
    EXPECT_EQ(GridInstellingen[4].kolommen, 3);
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
}

TEST_P(InstellingenDbTest, HourglassFollowsTheUsersSettingWhenReadAndWhenSaved)
{
    Loginnaam = QStringLiteral("JAN");
    // Saving with SQLZandloper false must switch off Zandloper on db right away, not only on the
    // next read.
    SQLZandloper = false;
    db->Zandloper = true;
    BewaarGebruikersinstellingen();
    EXPECT_FALSE(db->Zandloper);

    ZetStandaardInstellingen();
    db->Zandloper = true;
    // Reading JAN's row, saved with the hourglass off, turns both flags off again although
    // db->Zandloper was switched on just before.
    LeesGebruikersinstellingen();
    EXPECT_FALSE(SQLZandloper);
    EXPECT_FALSE(db->Zandloper);

    Loginnaam = QStringLiteral("PIET"); // no row: the default shows the hourglass
    ZetStandaardInstellingen();
    LeesGebruikersinstellingen();
    EXPECT_TRUE(db->Zandloper);
}

// System user names of 25 characters that differ only at the end: each keeps its own settings,
// log lines and presence row, on both servers (the columns are 20 wide).
TEST_P(InstellingenDbTest, LongLoginNamesKeepTheirOwnRows)
{
    const QString namen[] = {QStringLiteral("MEDEWERKER-WINKEL-ZUID-01"),
                             QStringLiteral("MEDEWERKER-WINKEL-ZUID-02")};
    QStringList kort;
    for (const QString &naam : namen) {
        ASSERT_EQ(naam.size(), 25);
        // Both 25-character names map to a short form within LoginnaamBreedte; the checks below
        // require the two short forms to differ and the mapping to give the same result on every
        // call.
        Loginnaam = KorteLoginnaam(naam);
        kort << Loginnaam;
        EXPECT_LE(Loginnaam.size(), LoginnaamBreedte);
        ZetStandaardInstellingen();
        // The last two characters, 01 or 02, tell the two users' saved fonts apart when they are
        // read back.
        basisfont = naam.right(2);
        BewaarGebruikersinstellingen();
        db->ZetInLog(QStringLiteral("Inloggen OK"), QString());
        TAanwezigheid(Loginnaam, QStringLiteral("KASSA1")).Registreer();
    }
    EXPECT_NE(kort[0], kort[1]);
    EXPECT_EQ(kort[0], KorteLoginnaam(namen[0])) << "always the same short form";
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
    for (int i = 0; i < 2; ++i) {
        Loginnaam = kort[i];
        ZetStandaardInstellingen();
        LeesGebruikersinstellingen();
        EXPECT_EQ(basisfont, namen[i].right(2));
        EXPECT_EQ(rijen(QStringLiteral("select * from LOG where DOOR = '%1'").arg(kort[i])), 1);
        EXPECT_EQ(rijen(QStringLiteral("select * from ONLINE where NAAM = '%1'").arg(kort[i])), 1);
    }
    EXPECT_EQ(KorteLoginnaam(QStringLiteral("JAN")), QStringLiteral("JAN"));
}

TEST_P(InstellingenDbTest, CompanyRowIsNeverPersonal)
{
    KopRegel[0] = QStringLiteral("Firma Zelk");
    BTWTarieven[2] = 0.21;
    BewaarBedrijfsinstellingen();

    // A user named like the company row neither reads nor overwrites it.
    Loginnaam = QStringLiteral("zelk");
    basisfont = QStringLiteral("Tahoma");
    BewaarGebruikersinstellingen();
    ASSERT_EQ(rijen(QStringLiteral("select * from USERINST")), 1);

    // A row whose name differs only in case or blanks is not this user's.
    ASSERT_EQ(scratch->exec(QStringLiteral("insert into USERINST (FUSER, FDATA) values "
                                           "('jan', '[Instellingen]\r\nbasisfont=Fout\r\n')")),
              QString());
    Loginnaam = QStringLiteral("JAN");
    // No row is named exactly JAN, so the read changes nothing and basisfont keeps Tahoma from the
    // earlier assignment; the 'jan' row holding Fout is ignored.
    LeesGebruikersinstellingen();
    EXPECT_EQ(basisfont, QStringLiteral("Tahoma"));

    ZetStandaardBedrijfsinstellingen();
    LeesBedrijfsinstellingen();
    EXPECT_EQ(KopRegel[0], QStringLiteral("Firma Zelk"));
    EXPECT_DOUBLE_EQ(BTWTarieven[2], 0.21);
}

TEST_P(InstellingenDbTest, CompanyTextWithoutASectionKeepsMemory)
{
    ASSERT_EQ(scratch->exec(QStringLiteral("insert into USERINST (FUSER, FDATA) values "
                                           "('Zelk', '[Log]\r\nbewaartijd=9\r\n')")),
              QString());
    BTWTarieven[1] = 0.09;
    // The stored text has only a Log section, so only the retention period changes; the VAT rate
    // set in memory and the currency keep their values.
    LeesBedrijfsinstellingen();
    EXPECT_EQ(LogBewaartijd, 9);
    EXPECT_DOUBLE_EQ(BTWTarieven[1], 0.09);
    EXPECT_EQ(Valuta[0], QStringLiteral("€"));
}

TEST_P(InstellingenDbTest, LogoAndTextDocumentPerUser)
{
    QImage beeld(4, 3, QImage::Format_RGB32);
    beeld.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is stored with an update, so the test relies on a Logo row already being present in
    // ZELKBLOB.
    beeld.save(&buffer, "PNG");
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.prepare(QStringLiteral("update ZELKBLOB set FBLOB = ? where NAAM = 'Logo'")));
    q.addBindValue(png);
    ASSERT_TRUE(q.exec());
    LeesLogo();
    EXPECT_EQ(LogoBitmap.size(), QSize(4, 3));

    // Long names keep a document of their own, also system user names beyond the column.
    const QByteArray rtf = QByteArrayLiteral("{\\rtf1 Hallo \xe9}");
    // 36 characters, so the two names built from it are 37 long and differ only in the last one;
    // VANDERBERG is likewise a prefix of VANDERBERGHE, so any match on the start of a name would
    // mix documents.
    const QString lang = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    for (const QString &naam :
         {QStringLiteral("VANDERBERGHE"), QStringLiteral("VANDERBERG"), QStringLiteral("JAN"),
          lang + QLatin1Char('1'), lang + QLatin1Char('2')}) {
        Loginnaam = naam;
        Tekstdocument = rtf + naam.toLatin1();
        BewaarTekstdocument();
    }
    Loginnaam = QStringLiteral("VANDERBERGHE");
    Tekstdocument = QByteArrayLiteral("ander");
    BewaarTekstdocument(); // rewrites the row
    // Six rows: the Logo row plus one per name, with the rewrite of VANDERBERGHE adding none.
    EXPECT_EQ(rijen(QStringLiteral("select * from ZELKBLOB")), 6);

    for (const QString &naam : {QStringLiteral("VANDERBERG"), QStringLiteral("JAN"),
                                lang + QLatin1Char('1'), lang + QLatin1Char('2')}) {
        Loginnaam = naam;
        Tekstdocument.clear();
        LeesTekstdocument();
        EXPECT_EQ(Tekstdocument, rtf + naam.toLatin1());
    }
    Loginnaam = QStringLiteral("VANDERBERGHE");
    LeesTekstdocument();
    EXPECT_EQ(Tekstdocument, QByteArrayLiteral("ander"));
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
}

namespace {
// Stands in for the main window: runs `tussendoor` once, as soon as the statement `nr` has ended
// (while the work that ran it holds its rows), as another workstation's change lands meanwhile.
class NaStatement : public QObject
{
public:
    // The object is the module's Hoofdvenster only while it lives: the constructor sets it and the
    // destructor resets it to nullptr, so the scope in the test bounds when tussendoor can run.
    NaStatement(TdmZelkDatabase &module, std::function<void()> tussendoor)
        : m_module(module)
        , m_tussendoor(std::move(tussendoor))
    {
        m_module.Hoofdvenster = this;
    }
    ~NaStatement() override { m_module.Hoofdvenster = nullptr; }
    bool event(QEvent *e) override
    {
        // std::exchange empties m_tussendoor before the call, so later WM_ZELK_GEREED events find
        // nothing to run and the other workstation's change lands exactly once.
        if (e->type() == WM_ZELK_GEREED && m_tussendoor)
            std::exchange(m_tussendoor, nullptr)();
        return QObject::event(e);
    }

private:
    TdmZelkDatabase &m_module;
    std::function<void()> m_tussendoor;
};
} // namespace

// The same login on two workstations: the other one (a connection of its own) stores or removes
// the user's settings row while this one saves. This one's save still stores its settings, the last
// save winning, and says nothing.
TEST_P(InstellingenDbTest, SettingsOfTheSameUserSavedElsewhereMeanwhileNeverFailTheSave)
{
    // Each case is a statement run on the scratch connection during the save: a new value, a
    // deleted row, or an update that writes the same text back.
    const struct
    {
        const char *naam;
        const char *tussendoor;
    } gevallen[] = {
        {"changed meanwhile",
         "update USERINST set FDATA = '[Instellingen]\r\nbasisfont=Verdana\r\n' "
         "where FUSER = 'ROOT'"},
        {"removed meanwhile", "delete from USERINST where FUSER = 'ROOT'"},
        {"stored again as it was", "update USERINST set FDATA = FDATA where FUSER = 'ROOT'"},
    };
    Loginnaam = QStringLiteral("ROOT");
    for (const auto &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        // Each case starts from a single ROOT row holding Tahoma, so one case's outcome cannot
        // prepare the next.
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from USERINST")), QString());
        ASSERT_EQ(
            scratch->exec(QStringLiteral("insert into USERINST (FUSER, FDATA) values ('ROOT', "
                                         "'[Instellingen]\r\nbasisfont=Tahoma\r\n')")),
            QString());
        m->getoond.clear();
        basisfont = QStringLiteral("Gill Sans é");
        {
            const NaStatement tussendoor(*db, [&] {
                EXPECT_EQ(scratch->exec(QString::fromLatin1(geval.tussendoor)), QString());
            });
            BewaarGebruikersinstellingen();
        }
        EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
        // Arial is set before reading, so Gill Sans é can only come from the row this save stored,
        // whatever the other connection did meanwhile; the é also checks that a non-ASCII value
        // survives the round trip.
        basisfont = QStringLiteral("Arial");
        LeesGebruikersinstellingen();
        EXPECT_EQ(basisfont, QStringLiteral("Gill Sans é"));
    }
}

ZELK_ON_BOTH_SERVERS(InstellingenDbTest);
