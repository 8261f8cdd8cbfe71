/*
 * Exercises the user-rights page TFrameRechten through its own widgets against a scratch database,
 * once for each server. SetUp fixes the clock, then builds and starts the page, which opens its
 * dataset on USERS. The helpers read a USERS row straight from the database and add a user by
 * typing a name and password and pressing the post button. The tests compare what was stored
 * (password hash, rights, CRC, date) and which messages the fake `m` recorded. They also check
 * that a refused save leaves the dataset in edit state.
 */
#include "core/admin/gebruikers/framerechten.h"

#include "core/admin/gebruikers/dlgrechten.h"
#include "core/algemeen/klok.h"
#include "core/toegang/login.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "core/venster/zelkframe.h"
#include "platform/db/zelkdataset.h"

#include "support/moduletest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {
class FrameRechtenTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // Pins the clock so the DATUM written on save can be compared with a fixed date; TearDown
        // clears it again by passing an empty value.
        ZetTestTijd(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0, 999)));
        // The new database holds the seed user ADMIN.
        frame = std::make_unique<TFrameRechten>();
        frame->InitFrame();
        frame->Starten();
        // Every test goes through Dataset(), so a page that failed to open its dataset ends the
        // test here.
        ASSERT_NE(frame->Dataset(), nullptr);
    }
    void TearDown() override
    {
        // The page is destroyed before the clock is reset and before the base fixture's TearDown,
        // so it closes while the test database still exists.
        frame.reset();
        ZetTestTijd({});
        ModuleTest::TearDown();
    }
    // A USERS row as read from the database; a default-constructed Rij has bestaat false and
    // stands for "no such row".
    struct Rij
    {
        QString fpassword, rechten, crc;
        QDate datum;
        bool bestaat = false;
    };
    // Reads through the scratch connection, not through the page's dataset, so it sees only what
    // was really stored. LOGINNAME must match exactly, including case and spaces.
    Rij rij(const QString &naam) const
    {
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral(
                   "select FPASSWORD, RECHTEN, CRC, DATUM from USERS where LOGINNAME = '%1'")
                   .arg(naam));
        if (!q.next())
            return {};
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                q.value(3).toDate(), true};
    }
    // setText alone does not emit textEdited, so each edit's signal is emitted by hand to make the
    // page treat the text as typed. An empty password leaves EdPass untouched. A failing ASSERT
    // here returns only from this helper.
    void nieuweGebruiker(const QString &naam, const QString &wachtwoord = {})
    {
        ASSERT_TRUE(frame->Dataset()->insert());
        frame->DBEdit31->setText(naam);
        frame->DBEdit31->textEdited(naam);
        if (!wachtwoord.isEmpty()) {
            frame->EdPass->setText(wachtwoord);
            frame->EdPass->textEdited(wachtwoord);
        }
        frame->DBNavigator1Post->click();
    }

    std::unique_ptr<TFrameRechten> frame;
};
} // namespace

TEST_P(FrameRechtenTest, SaveRuleOfANewUser)
{
    // The page sets the global help topic when it starts.
    EXPECT_EQ(HelpOnderwerp, QStringLiteral("Menu Extra"));
    nieuweGebruiker(QStringLiteral("PIET"), QStringLiteral("Geheim"));
    const Rij piet = rij(QStringLiteral("PIET"));
    ASSERT_TRUE(piet.bestaat);
    // The CRC below is computed over the login name, the stored hash and the rights, so it changes
    // when any of these changes.
    EXPECT_EQ(piet.rechten, NieuweRechten());
    EXPECT_EQ(piet.datum, QDate(2026, 3, 14));
    EXPECT_TRUE(ControleerWachtwoord(QStringLiteral("Geheim"), piet.fpassword));
    EXPECT_EQ(piet.crc, RijCRC(QStringLiteral("PIET"), piet.fpassword, NieuweRechten()));
    // The message never repeats the password.
    EXPECT_EQ(m->getoond, QStringList{QStringLiteral("Password gewijzigd")});
    // The stored hash is also checked through the real login path, which must accept the name and
    // password.
    EXPECT_TRUE(ControleerLogin(QStringLiteral("PIET"), QStringLiteral("Geheim"))->ok);
}

// A refused save shows why, keeps the row in edit state and writes nothing. An empty name or
// password would lock the user out.
TEST_P(FrameRechtenTest, RefusedSaves)
{
    // One refused save: the name and password to type and the single message expected.
    struct Case
    {
        const char *wat;
        QString naam;
        QString wachtwoord; // "-" types a password and wipes it again
        QString melding;
    } cases[] = {
        {"no password given", QStringLiteral("JAN"), QString(),
         QStringLiteral("Wachtwoord mag niet leeg zijn")},
        {"a password wiped", QStringLiteral("JAN"), QStringLiteral("-"),
         QStringLiteral("Wachtwoord mag niet leeg zijn")},
        {"the company row's name", QStringLiteral("zelk"), QStringLiteral("pw"),
         QStringLiteral("Loginnaam \"Zelk\" niet toegestaan")},
        {"a name another row carries", QStringLiteral("admin"), QStringLiteral("pw"),
         QStringLiteral("Loginnaam \"ADMIN\" bestaat al bij een andere gebruiker")},
        {"an empty name", QStringLiteral("  "), QStringLiteral("pw"),
         QStringLiteral("Loginnaam mag niet leeg zijn")},
    };
    // Messages are cleared per case, and cancel at the end returns the dataset to browse state so
    // the next case can insert again.
    for (const Case &c : cases) {
        m->getoond.clear();
        // Unlike the empty-password case, the page here does receive a textEdited for the password
        // edit, but with empty text.
        if (c.wachtwoord == QStringLiteral("-")) {
            ASSERT_TRUE(frame->Dataset()->insert());
            frame->DBEdit31->setText(c.naam);
            frame->DBEdit31->textEdited(c.naam);
            frame->EdPass->setText(QString());
            frame->EdPass->textEdited(QString());
            frame->DBNavigator1Post->click();
        } else {
            nieuweGebruiker(c.naam, c.wachtwoord);
        }
        EXPECT_EQ(m->getoond, QStringList{c.melding}) << c.wat;
        EXPECT_TRUE(frame->Dataset()->isEditing()) << c.wat;
        frame->Dataset()->cancel();
    }
    // Only the seed ADMIN remains, so none of the five refusals wrote a row.
    QSqlQuery q(scratch->db());
    q.exec(QStringLiteral("select count(*) from USERS"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

// Another workstation added a user of the same name after this page read its list: the list can't
// know it, the server does. Refused with the reason, nothing said about a password stored, the row
// stays as typed and the name is stored once.
TEST_P(FrameRechtenTest, ANameAnotherWorkstationAddedMeanwhileIsRefused)
{
    QSqlQuery q(scratch->db());
    // Inserted behind the page's back after SetUp read its list, with a trailing space and mixed
    // case; the count below compares upper(trim(LOGINNAME)), so "piet" and "Piet " count as one
    // name.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "insert into USERS (LOGINNAME, RECHTEN) values ('Piet ', '11111111111111111111')")));
    nieuweGebruiker(QStringLiteral("piet"), QStringLiteral("Geheim"));
    // Lets queued handling run before the messages and the dataset state are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(m->getoond, QStringList{QStringLiteral(
                              "Loginnaam \"PIET\" bestaat al bij een andere gebruiker")});
    EXPECT_TRUE(frame->Dataset()->isEditing());
    ASSERT_TRUE(q.exec(QStringLiteral(
                    "select count(*) from USERS where upper(trim(LOGINNAME)) = 'PIET'")) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    frame->Dataset()->cancel();
}

TEST_P(FrameRechtenTest, ChangingRightsKeepsThePassword)
{
    nieuweGebruiker(QStringLiteral("KEES"), QStringLiteral("pw"));
    const QString fpassword = rij(QStringLiteral("KEES")).fpassword;
    ASSERT_TRUE(frame->Dataset()->locate(QStringLiteral("LOGINNAME"), {QStringLiteral("KEES")}));

    // Button3Click opens the rights dialog modally and returns only when it closes; this
    // zero-delay timer fires inside that dialog's event loop, sets the Kassa list to its third
    // entry and presses OK.
    QTimer::singleShot(0, [] {
        auto *dlg = qobject_cast<TdlgRechten *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Rechten voor gebruiker KEES"));
        dlg->lijst(RechtPositie::Kassa)->setCurrentIndex(2);
        dlg->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    });
    frame->Button3Click();

    const Rij kees = rij(QStringLiteral("KEES"));
    // Only the Kassa position holds 2 in the expected string; the password hash must stay as it
    // was and the CRC must be recomputed for the new rights.
    EXPECT_EQ(kees.rechten, QStringLiteral("00002000000000000000"));
    EXPECT_EQ(kees.fpassword, fpassword);
    EXPECT_EQ(kees.crc, RijCRC(QStringLiteral("KEES"), fpassword, kees.rechten));
    const auto login = ControleerLogin(QStringLiteral("KEES"), QStringLiteral("pw"));
    ASSERT_TRUE(login && login->ok);
    EXPECT_EQ(login->rechten, kees.rechten);

    // Closing the page releases its dataset, so Dataset() is null afterwards.
    frame->Sluiten();
    EXPECT_EQ(frame->Dataset(), nullptr);
}

// A password typed and saved with one press of either save button, also when the edit never
// reported the typing (text pasted by the window system or set by an input method).
TEST_P(FrameRechtenTest, ATypedPasswordIsSavedByTheFirstPress)
{
    // Shown so focus, key clicks and mouse clicks reach the real widgets.
    frame->show();
    struct Case
    {
        const char *wat;
        bool toetsen; // typed key by key; otherwise only the edit's text and its modified flag
        // true presses the toolbar's save button instead of DBNavigator1Post.
        bool werkbalk;
    } cases[] = {{"typed, the save below", true, false},
                 {"typed, the navigator's save", true, true},
                 {"put in without key presses", false, false}};
    int n = 0;
    for (const Case &c : cases) {
        // A new password each round ("Zomer1", "Zomer2", "Zomer3"), so each check proves this
        // round's save and not an earlier one.
        const QString wachtwoord = QStringLiteral("Zomer%1").arg(++n);
        ASSERT_TRUE(
            frame->Dataset()->locate(QStringLiteral("LOGINNAME"), {QStringLiteral("ADMIN")}));
        frame->EdPass->setFocus();
        // Selecting all first makes the key clicks replace the previous password instead of
        // appending to it.
        frame->EdPass->selectAll();
        if (c.toetsen) {
            QTest::keyClicks(frame->EdPass, wachtwoord);
        } else {
            // No key presses means no textEdited signal; the modified flag is the only sign of a
            // change the page can see.
            frame->EdPass->setText(wachtwoord);
            frame->EdPass->setModified(true);
        }
        QToolButton *opslaan = frame->DBNavigator1Post;
        // The toolbar's save is found by its tooltip; if none matches, the navigator's post button
        // is used.
        if (c.werkbalk)
            for (QToolButton *knop : frame->ToolBar7->findChildren<QToolButton *>())
                if (knop->toolTip() == QStringLiteral("Opslaan wijzigingen"))
                    opslaan = knop;
        QTest::mouseClick(opslaan, Qt::LeftButton);
        // A single click must have posted the row.
        EXPECT_FALSE(frame->Dataset()->isEditing()) << c.wat;
        EXPECT_TRUE(ControleerWachtwoord(wachtwoord, rij(QStringLiteral("ADMIN")).fpassword))
            << c.wat;
    }
}

// A user changed by another workstation meanwhile: moving on with the navigator's arrows says
// once why the typed name could not be saved, and stays on that user.
TEST_P(FrameRechtenTest, AMoveFromAUserAnotherWorkstationChangedIsSaidOnce)
{
    QSqlQuery q(scratch->db());
    // Two extra users, so the navigator has rows to move through besides ADMIN.
    for (const char *naam : {"KEES", "PIET"})
        ASSERT_TRUE(q.exec(QStringLiteral("insert into USERS (LOGINNAME, FPASSWORD, RECHTEN) "
                                          "values ('%1', 'x', '11111111111111111111')")
                               .arg(QLatin1String(naam))));
    // Reopened so the dataset reads the rows inserted directly.
    frame->Openen();
    ZelkDataset *ds = frame->Dataset();
    ASSERT_TRUE(ds->locate(QStringLiteral("LOGINNAME"), {QStringLiteral("KEES")}));
    frame->DBEdit31->setText(QStringLiteral("jansen"));
    frame->DBEdit31->textEdited(QStringLiteral("jansen"));
    // Changes KEES on the server after the page read it, so posting the edited row on a move is
    // refused.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "update USERS set RECHTEN = '22222222222222222222' where LOGINNAME = 'KEES'")));
    QToolButton *volgende = nullptr;
    for (auto *knop : frame->ToolBar7->findChildren<QToolButton *>())
        if (knop->toolTip() == QStringLiteral("Ga naar volgende"))
            volgende = knop;
    ASSERT_NE(volgende, nullptr);
    const int rij = ds->recNo();
    // Two presses: the first fails and shows the message, the second must not show it again.
    for (int keer = 0; keer < 2; ++keer) {
        volgende->click();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m->getoond.size(), 1) << m->getoond.join('\n').toStdString();
    EXPECT_TRUE(m->getoond.first().startsWith(
        QStringLiteral("De wijziging kon niet worden opgeslagen.\nHet record is intussen gewijzigd "
                       "of verwijderd")))
        << m->getoond.first().toStdString();
    EXPECT_EQ(ds->recNo(), rij);
    // The row keeps the typed name, which reads back in capitals although it was typed in lower
    // case.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("LOGINNAME")).asString(), QStringLiteral("JANSEN"));
    // The grid's current row must follow the dataset's record number.
    EXPECT_EQ(frame->DBCtrlGrid5->currentRow(), rij);
}

// Instantiates every TEST_P above once for each database server.
ZELK_ON_BOTH_SERVERS(FrameRechtenTest);
