/*
 * Tests the login decisions on in-memory user rows, without a database. Covered are
 * ControleerInlog for a name and password, ControleerSysteemgebruiker for a name alone, the master
 * login read by LeesMeesterLogin, and KanBeheerderInloggen. Each row carries a checksum made by
 * RijCRC over its name, password column and rights, and a row whose fields no longer fit that
 * checksum is refused. A password column holds either a PBKDF2 hash or an old five-digit
 * BerekenCRC checksum; the old form admits its password with a request to replace it.
 */
#include "core/toegang/login.h"

#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "platform/ini/inidocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Builds a row whose checksum fits its fields, as a row written by the program would have.
TGebruikerRij rij(const QString &naam, const QString &fpassword, const QString &rechten)
{
    return {naam, fpassword, rechten, RijCRC(naam, fpassword, rechten)};
}
} // namespace

TEST(Login, PasswordRules)
{
    const QString hash = HashWachtwoord(QStringLiteral("Geheim"));
    QList<TGebruikerRij> rijen{
        rij(QStringLiteral("JAN"), hash, QStringLiteral("11111111111111111111")),
        rij(QStringLiteral("PIET"), BerekenCRC(QStringLiteral("oud")),
            QStringLiteral("22222222222222222222")),
        rij(QStringLiteral("LEEG"), QString(), NieuweRechten()),
        rij(QStringLiteral("NEGEN"), BerekenCRC(QStringLiteral("fiets")),
            QStringLiteral("33333333333333333333")),
    };
    // Precondition for the NEGEN cases below, which need a checksum that contains a 9.
    ASSERT_TRUE(rijen.last().fpassword.contains(QLatin1Char('9'))) << "every digit counts";
    TGebruikerRij bewerkt =
        rij(QStringLiteral("KEES"), hash, QStringLiteral("00000000000000000000"));
    bewerkt.rechten = QStringLiteral("55555555555555555555"); // changed outside the program
    rijen.append(bewerkt);

    struct Case
    {
        const char *wat;
        QString naam, wachtwoord;
        bool ok;
        bool vervang;
    } cases[] = {
        {"hashed password admits", QStringLiteral("JAN"), QStringLiteral("Geheim"), true, false},
        {"letters compared with their case", QStringLiteral("JAN"), QStringLiteral("geheim"), false,
         false},
        {"name compared exactly", QStringLiteral("jan"), QStringLiteral("Geheim"), false, false},
        {"old checksum admits once, to be replaced", QStringLiteral("PIET"), QStringLiteral("oud"),
         true, true},
        {"old checksum refuses another password", QStringLiteral("PIET"), QStringLiteral("nieuw"),
         false, false},
        {"old checksum with a 9 admits once, to be replaced", QStringLiteral("NEGEN"),
         QStringLiteral("fiets"), true, true},
        {"old checksum with a 9 refuses another password", QStringLiteral("NEGEN"),
         QStringLiteral("fietS"), false, false},
        {"empty password column admits nobody", QStringLiteral("LEEG"), QString(), false, false},
        {"row edited outside the program refused", QStringLiteral("KEES"), QStringLiteral("Geheim"),
         false, false},
        {"unknown name", QStringLiteral("ONBEKEND"), QStringLiteral("Geheim"), false, false},
    };
    for (const Case &c : cases) {
        // vervangWachtwoord is true only when an old checksum admitted the password.
        const TLoginUitkomst u = ControleerInlog(rijen, c.naam, c.wachtwoord);
        EXPECT_EQ(u.ok, c.ok) << c.wat;
        EXPECT_EQ(u.vervangWachtwoord, c.vervang) << c.wat;
    }
}

TEST(Login, LastAdmittingRowWins)
{
    const QString hash = HashWachtwoord(QStringLiteral("pw"));
    const QList<TGebruikerRij> rijen{
        rij(QStringLiteral("JAN"), hash, QStringLiteral("11111111111111111111")),
        rij(QStringLiteral("JAN"), hash, QStringLiteral("33333333333333333333")),
        rij(QStringLiteral("JAN"), HashWachtwoord(QStringLiteral("ander")),
            QStringLiteral("44444444444444444444")),
    };
    // Two JAN rows admit pw. The later one, at index 1, wins, and the third row, hashed from
    // another password, is passed over.
    const TLoginUitkomst u = ControleerInlog(rijen, QStringLiteral("JAN"), QStringLiteral("pw"));
    EXPECT_TRUE(u.ok);
    EXPECT_EQ(u.rij, 1);
    EXPECT_EQ(u.rechten, QStringLiteral("33333333333333333333"));

    // Without a password (system user name) the last row of that name counts, checksum or not.
    QList<TGebruikerRij> zonder = rijen;
    zonder[2].crc = QStringLiteral("00000");
    const TLoginUitkomst s = ControleerSysteemgebruiker(zonder, QStringLiteral("JAN"));
    EXPECT_TRUE(s.ok);
    EXPECT_EQ(s.rechten, QStringLiteral("44444444444444444444"));
    // The name is compared exactly, so lower case matches no row.
    EXPECT_FALSE(ControleerSysteemgebruiker(zonder, QStringLiteral("jan")).ok);
}

// The master login comes only from the system-wide file that nobody but root can write: one in
// the user's own settings file, or in a system file that others may change, admits nobody.
TEST(Login, MasterLoginOnlyFromTheSystemFile)
{
    QTemporaryDir map;
    const QString gebruikersIni = map.filePath(QStringLiteral("gebruiker.ini"));
    const QString systeemIni = map.filePath(QStringLiteral("systeem.ini"));
    ZetIniPad(gebruikersIni);
    ZetMeesterIniPad(systeemIni);
    // Writes the master name and password, then sets mode 0644 so that only the file's owner may
    // write it.
    const auto schrijf = [](const QString &pad, const QString &wachtwoord) {
        IniDocument ini;
        ini.writeString(QStringLiteral("Inloggen"), QStringLiteral("Meesterlogin"),
                        QStringLiteral("beheer"));
        ini.writeString(QStringLiteral("Inloggen"), QStringLiteral("MeesterWachtwoord"),
                        wachtwoord);
        ASSERT_TRUE(ini.saveFile(pad));
        QFile::setPermissions(pad, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
    };
    const auto admits = [](const QString &naam, const QString &wachtwoord) {
        LeesMeesterLogin();
        const bool ok = ControleerMeesterLogin(naam, wachtwoord).ok;
        // Cleared after each try so that a value read in one step cannot admit anyone in the next.
        MeesterLogin = {};
        return ok;
    };
    const QString hash = HashWachtwoord(QStringLiteral("sterk"));

    // The same hash in the user's own ini admits nobody.
    schrijf(gebruikersIni, hash);
    EXPECT_FALSE(admits(QStringLiteral("BEHEER"), QStringLiteral("sterk"))) << "user's own file";

    // A plain password instead of a hash admits nobody, even from the system file.
    schrijf(systeemIni, QStringLiteral("sterk"));
    EXPECT_FALSE(admits(QStringLiteral("BEHEER"), QStringLiteral("sterk"))) << "password in clear";

    schrijf(systeemIni, hash);
    // Adds write permission for others to an otherwise valid file.
    QFile::setPermissions(systeemIni, QFile::permissions(systeemIni) | QFileDevice::WriteOther);
    EXPECT_FALSE(admits(QStringLiteral("BEHEER"), QStringLiteral("sterk"))) << "others may write";

    schrijf(systeemIni, hash);
    // Only a test run as root owns a file owned by root, so the admitting cases can be checked
    // only then.
    if (QFileInfo(systeemIni).ownerId() == 0) {
        EXPECT_FALSE(admits(QStringLiteral("KERL"), QStringLiteral("x")));
        EXPECT_FALSE(admits(QStringLiteral("BEHEER"), QStringLiteral("zwak")));
        EXPECT_TRUE(admits(QStringLiteral("BEHEER"), QStringLiteral("sterk")));
        LeesMeesterLogin();
        // An admitted master login gets VolledigeRechten(30).
        EXPECT_EQ(ControleerMeesterLogin(QStringLiteral("BEHEER"), QStringLiteral("sterk")).rechten,
                  VolledigeRechten(30));
        MeesterLogin = {};
    } else {
        // Not run as root: the file is not root's, so it grants nothing either.
        EXPECT_FALSE(admits(QStringLiteral("BEHEER"), QStringLiteral("sterk")))
            << "not root's file";
    }
    ZetIniPad({});
    ZetMeesterIniPad({});
}

// Asking a password locks everybody out unless an administrator has a password of his own.
TEST(Login, AnAdministratorCanStillLogIn)
{
    const QString hash = HashWachtwoord(QStringLiteral("Geheim"));
    // beheerder holds the administrator role at RechtPositie::Rol, and zonderRol sets that
    // position to 0; the position counts from 1, hence the -1.
    const QString beheerder = QStringLiteral("33422341111111212192");
    QString zonderRol = beheerder;
    zonderRol[RechtPositie::Rol - 1] = QLatin1Char('0');
    TGebruikerRij vervalst = rij(QStringLiteral("KEES"), hash, zonderRol);
    vervalst.rechten = beheerder; // the role written in by other means: the checksum no longer fits
    struct Case
    {
        const char *wat;
        QList<TGebruikerRij> rijen;
        bool kan;
    } cases[] = {
        {"no users", {}, false},
        {"administrator without password", {rij(QStringLiteral("ADMIN"), QString(), beheerder)}, false},
        {"the old database's seed row",
         {rij(QStringLiteral("ADMIN"), QStringLiteral("61758"), QStringLiteral("44530099553917946092"))},
         false},
        {"a password, but not the role", {rij(QStringLiteral("PIET"), hash, zonderRol)}, false},
        {"a row changed by other means", {vervalst}, false},
        {"administrator with a password", {rij(QStringLiteral("ADMIN"), hash, beheerder)}, true},
        {"another administrator with an old checksum",
         {rij(QStringLiteral("ADMIN"), QString(), beheerder),
          rij(QStringLiteral("JAN"), BerekenCRC(QStringLiteral("jan")), beheerder)},
         true},
    };
    // A row allows administrator login only when it holds the role, has a hash or old checksum as
    // its password column, and has a checksum that fits. One such row among others is enough, and
    // a role without a password is not.
    for (const Case &c : cases)
        EXPECT_EQ(KanBeheerderInloggen(c.rijen), c.kan) << c.wat;
    // A configured master login alone is enough, even without any user rows.
    MeesterLogin = {QStringLiteral("BEHEER"), hash};
    EXPECT_TRUE(KanBeheerderInloggen({})) << "a configured master login";
    MeesterLogin = {};
}
