#include "core/toegang/dlglogin.h"
#include "core/toegang/login.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "core/instellingen/zelkcodering.h"
#include "core/venster/zelkframe.h"
#include "core/instellingen/zelkmappen.h"

#include "support/moduletest.h"

#include <QApplication>
#include <QLineEdit>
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
        if (crc.isEmpty())
            crc = RijCRC(naam, fpassword, rechten);
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.prepare(QStringLiteral("insert into USERS (LOGINNAME, FPASSWORD, RECHTEN, CRC) "
                                             "values (?, ?, ?, ?)")));
        for (const QString &v : {naam, fpassword, rechten, crc})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }
    QString kolom(const QString &naam, const char *veld)
    {
        QSqlQuery q(scratch->db());
        q.exec(QStringLiteral("select %1 from USERS where LOGINNAME = '%2'").arg(QLatin1String(veld), naam));
        return q.next() ? q.value(0).toString() : QString();
    }
    // Runs the login with the access mode; `typ` acts on the dialog once it waits for input,
    // after which a dialog still open is cancelled.
    bool login(int modus, std::function<void(TdlgLogin &)> typ = {})
    {
        Verbinding.Mode = modus;
        QTimer gebruiker;
        gebruiker.setInterval(5);
        QObject::connect(&gebruiker, &QTimer::timeout, [&] {
            auto *dlg = qobject_cast<TdlgLogin *>(QApplication::activeModalWidget());
            if (!dlg || !dlg->WachtOpInvoer())
                return;
            gebruiker.stop();
            if (typ)
                typ(*dlg);
            if (dlg->isVisible())
                dlg->reject();
        });
        gebruiker.start();
        return Inloggen();
    }
    static void typ(TdlgLogin &dlg, const QString &naam, const QString &wachtwoord)
    {
        dlg.EdLoginnaam()->setText(naam);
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
    gebruiker(systeem, QString(), QStringLiteral("12"), QStringLiteral("99999"));
    EXPECT_TRUE(login(1));
    EXPECT_EQ(Loginnaam, systeem);
    EXPECT_EQ(Rechten, QStringLiteral("12"));
}

TEST_P(LoginDbTest, ModeTwoByNameAndPassword)
{
    gebruiker(QStringLiteral("JAN"), HashWachtwoord(QStringLiteral("Geheim")), QStringLiteral("11111111111111111111"));
    gebruiker(QStringLiteral("KEES"), HashWachtwoord(QStringLiteral("Geheim")), QStringLiteral("00000000000000000000"));
    ASSERT_EQ(scratch->exec(QStringLiteral("update USERS set RECHTEN = '55555555555555555555' where LOGINNAME = 'KEES'")),
              QString());

    struct Case
    {
        const char *wat;
        QString naam, wachtwoord;
        bool ok;
        QString rechten;
    } cases[] = {
        {"lower-case name shown and compared in upper case", QStringLiteral("jan"), QStringLiteral("Geheim"),
         true, QStringLiteral("11111111111111111111")},
        {"wrong password", QStringLiteral("JAN"), QStringLiteral("geheim"), false, {}},
        {"row edited outside the program", QStringLiteral("KEES"), QStringLiteral("Geheim"), false, {}},
        {"no built-in master login", QStringLiteral("KERL"), QStringLiteral("k"), false, {}},
    };
    for (const Case &c : cases) {
        m->getoond.clear();
        Loginnaam = QStringLiteral("X");
        const bool ok = login(2, [&](TdlgLogin &dlg) { typ(dlg, c.naam, c.wachtwoord); });
        EXPECT_EQ(ok, c.ok) << c.wat;
        if (c.ok) {
            EXPECT_EQ(Loginnaam, QStringLiteral("JAN")) << c.wat;
            EXPECT_EQ(Rechten, c.rechten) << c.wat;
        } else {
            EXPECT_EQ(m->getoond, QStringList{QStringLiteral("Loginnaam / wachtwoord NIET ok")}) << c.wat;
        }
    }
}

TEST_P(LoginDbTest, OldChecksumIsReplacedByAHashAtLogin)
{
    const QString oud = BerekenCRC(QStringLiteral("Welkom01"));
    gebruiker(QStringLiteral("PIET"), oud, QStringLiteral("22222222222222222222"));

    const auto u = ControleerLogin(QStringLiteral("PIET"), QStringLiteral("Welkom01"));
    ASSERT_TRUE(u && u->ok);
    const QString fpassword = kolom(QStringLiteral("PIET"), "FPASSWORD");
    EXPECT_TRUE(IsWachtwoordHash(fpassword));
    EXPECT_EQ(kolom(QStringLiteral("PIET"), "CRC"),
              RijCRC(QStringLiteral("PIET"), fpassword, QStringLiteral("22222222222222222222")));

    // From now on the hash admits the password and nothing else.
    EXPECT_TRUE(ControleerLogin(QStringLiteral("PIET"), QStringLiteral("Welkom01"))->ok);
    EXPECT_FALSE(ControleerLogin(QStringLiteral("PIET"), oud)->ok);
}

ZELK_ON_BOTH_SERVERS(LoginDbTest);
