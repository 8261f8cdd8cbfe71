/*
 * Runs the full login against the scratch database on both servers, through Inloggen,
 * ControleerLogin and the real login dialog. Verbinding.Mode selects the method: mode 0 admits the
 * system user, mode 1 admits the system user when it has a row, and mode 2 asks for a name and
 * password. A timer stands in for the user and acts on the modal dialog once it waits for input. A
 * successful login with an old checksum or a weak hash rewrites the password column and the row
 * checksum.
 */
#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkmappen.h"
#include "core/toegang/dlglogin.h"
#include "core/toegang/login.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "core/venster/zelkframe.h"

#include "support/moduletest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

#include <functional>

namespace {
class LoginDbTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        opgeslagenRechten = Rechten;
        // Loginnaam starts as the upper-cased account name, and Rechten is saved here and restored
        // in TearDown.
        Loginnaam = GeefWindowsGebruiker().toUpper();
    }
    void TearDown() override
    {
        Rechten = opgeslagenRechten;
        ModuleTest::TearDown();
    }
    void gebruiker(const QString &naam, const QString &fpassword, const QString &rechten,
                   QString crc = {})
    {
        // An empty crc stores a fitting checksum; passing one, such as 99999, stores a row whose
        // checksum does not fit.
        if (crc.isEmpty())
            crc = RijCRC(naam, fpassword, rechten);
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(
            q.prepare(QStringLiteral("insert into USERS (LOGINNAME, FPASSWORD, RECHTEN, CRC) "
                                     "values (?, ?, ?, ?)")));
        for (const QString &v : {naam, fpassword, rechten, crc})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    QString kolom(const QString &naam, const char *veld)
    {
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral("select %1 from USERS where LOGINNAME = '%2'")
                   .arg(QLatin1String(veld), naam));
        // Gives an empty text when no row has that name.
        return q.next() ? q.value(0).toString() : QString();
    }
    // Runs the login with the access mode; `typ` acts on the dialog once it waits for input,
    // after which a dialog still open is cancelled.
    bool login(int modus, std::function<void(TdlgLogin &)> typ = {})
    {
        Verbinding.Mode = modus;
        QTimer gebruiker;
        // Inloggen blocks while the dialog is open, so the simulated user runs from a timer that
        // fires inside the dialog's event loop and polls every 5 ms.
        gebruiker.setInterval(5);
        QObject::connect(&gebruiker, &QTimer::timeout, [&] {
            auto *dlg = qobject_cast<TdlgLogin *>(QApplication::activeModalWidget());
            if (!dlg || !dlg->WachtOpInvoer())
                return;
            // Stopped before acting, so typ runs only once even if its action runs the event loop
            // again.
            gebruiker.stop();
            if (typ)
                typ(*dlg);
            // A dialog left open would keep Inloggen waiting, so it is cancelled.
            if (dlg->isVisible())
                dlg->reject();
        });
        gebruiker.start();
        return Inloggen();
    }
    static void typ(TdlgLogin &dlg, const QString &naam, const QString &wachtwoord)
    {
        dlg.EdLoginnaam()->setText(naam);
        // setText does not emit textEdited, so the signal is emitted by hand to trigger the
        // dialog's reaction to typing.
        dlg.EdLoginnaam()->textEdited(naam);
        dlg.EdWachtwoord()->setText(wachtwoord);
        dlg.findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
    }

    QString opgeslagenRechten;
};
} // namespace

TEST_P(LoginDbTest, ModeZeroAndOne)
{
    const QString systeem = GeefWindowsGebruiker().toUpper();
    EXPECT_TRUE(login(0));
    EXPECT_EQ(Loginnaam, systeem);
    // Mode 0 needs no row: the system user gets VolledigeRechten(20).
    EXPECT_EQ(Rechten, VolledigeRechten(20));

    // Mode 1 without a row of the system user: ADMIN is offered and the dialog waits, with
    // F1 pointing at the login's help.
    QString getoond;
    HelpOnderwerp.clear();
    EXPECT_FALSE(login(1, [&](TdlgLogin &dlg) { getoond = dlg.EdLoginnaam()->text(); }));
    EXPECT_EQ(getoond, QStringLiteral("ADMIN"));
    EXPECT_EQ(HelpOnderwerp, QStringLiteral("Dialoog Login"));

    // With such a row no password is asked, even when its checksum does not match.
    gebruiker(systeem, QString(), QStringLiteral("1"), QStringLiteral("99999"));
    // Two rows of the system user exist, and the later one, with rights 12, is the one used.
    gebruiker(systeem, QString(), QStringLiteral("12"), QStringLiteral("99999"));
    EXPECT_TRUE(login(1));
    EXPECT_EQ(Loginnaam, systeem);
    EXPECT_EQ(Rechten, QStringLiteral("12"));
}

TEST_P(LoginDbTest, ModeTwoByNameAndPassword)
{
    gebruiker(QStringLiteral("JAN"), HashWachtwoord(QStringLiteral("Geheim")),
              QStringLiteral("11111111111111111111"));
    gebruiker(QStringLiteral("KEES"), HashWachtwoord(QStringLiteral("Geheim")),
              QStringLiteral("00000000000000000000"));
    // The rights are changed directly in the table, so KEES's checksum no longer fits.
    ASSERT_EQ(scratch->exec(QStringLiteral(
                  "update USERS set RECHTEN = '55555555555555555555' where LOGINNAME = 'KEES'")),
              QString());

    struct Case
    {
        const char *wat;
        QString naam, wachtwoord;
        bool ok;
        QString rechten;
    } cases[] = {
        {"lower-case name shown and compared in upper case", QStringLiteral("jan"),
         QStringLiteral("Geheim"), true, QStringLiteral("11111111111111111111")},
        {"wrong password", QStringLiteral("JAN"), QStringLiteral("geheim"), false, {}},
        {"row edited outside the program",
         QStringLiteral("KEES"),
         QStringLiteral("Geheim"),
         false,
         {}},
        {"no built-in master login", QStringLiteral("KERL"), QStringLiteral("k"), false, {}},
    };
    for (const Case &c : cases) {
        m->getoond.clear();
        // Set to X so that a success has to set it; an admitted login reads JAN whatever case was
        // typed.
        Loginnaam = QStringLiteral("X");
        const bool ok = login(2, [&](TdlgLogin &dlg) { typ(dlg, c.naam, c.wachtwoord); });
        EXPECT_EQ(ok, c.ok) << c.wat;
        if (c.ok) {
            EXPECT_EQ(Loginnaam, QStringLiteral("JAN")) << c.wat;
            EXPECT_EQ(Rechten, c.rechten) << c.wat;
        } else {
            // A refusal shows exactly this one message.
            EXPECT_EQ(m->getoond, QStringList{QStringLiteral("Loginnaam / wachtwoord NIET ok")})
                << c.wat;
        }
    }
}

// An old five-digit checksum and a hash of fewer iterations than a new one are both replaced by
// a new hash at the next successful login, and the row's checksum follows.
TEST_P(LoginDbTest, OldChecksumOrWeakHashIsReplacedAtLogin)
{
    // A 16-byte salt and 100000 iterations, fewer than the 600000 of a new hash.
    const QByteArray zout("zoutzoutzoutzout");
    const QString zwak =
        QStringLiteral("pbkdf2-sha256$100000$%1$%2")
            .arg(QString::fromLatin1(zout.toBase64()),
                 QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
                                         QCryptographicHash::Sha256, "Welkom01", zout, 100000, 32)
                                         .toBase64()));
    const struct Case
    {
        const char *wat;
        QString naam, fpassword;
    } cases[] = {
        {"old checksum", QStringLiteral("PIET"), BerekenCRC(QStringLiteral("Welkom01"))},
        {"hash of 100,000 iterations", QStringLiteral("PAUL"), zwak},
    };
    for (const Case &c : cases) {
        gebruiker(c.naam, c.fpassword, QStringLiteral("22222222222222222222"));
        // A wrong password changes nothing.
        EXPECT_FALSE(ControleerLogin(c.naam, QStringLiteral("welkom01"))->ok) << c.wat;
        EXPECT_EQ(kolom(c.naam, "FPASSWORD"), c.fpassword) << c.wat;

        const auto u = ControleerLogin(c.naam, QStringLiteral("Welkom01"));
        ASSERT_TRUE(u && u->ok) << c.wat;
        const QString fpassword = kolom(c.naam, "FPASSWORD");
        EXPECT_TRUE(fpassword.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << c.wat;
        EXPECT_FALSE(IsZwakkeHash(fpassword)) << c.wat;
        EXPECT_EQ(kolom(c.naam, "CRC"),
                  RijCRC(c.naam, fpassword, QStringLiteral("22222222222222222222")))
            << c.wat;

        // From now on the new hash admits the password and nothing else.
        EXPECT_TRUE(ControleerLogin(c.naam, QStringLiteral("Welkom01"))->ok) << c.wat;
        // The old stored text typed as the password admits nothing, and the new hash stays in
        // place.
        EXPECT_FALSE(ControleerLogin(c.naam, c.fpassword)->ok) << c.wat;
        EXPECT_EQ(kolom(c.naam, "FPASSWORD"), fpassword) << c.wat;
    }
}

ZELK_ON_BOTH_SERVERS(LoginDbTest);
