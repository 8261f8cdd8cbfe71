#include "core/toegang/wachtwoordhash.h"

#include <QStringList>

#include <gtest/gtest.h>

// A hash admits its own password only; two hashes of one password differ by their salt.
TEST(WachtwoordHash, AdmitsOnlyItsOwnPassword)
{
    const QString hash = HashWachtwoord("Zomer2024!");
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$"));
    EXPECT_GE(120, hash.size());
    EXPECT_TRUE(IsWachtwoordHash(hash));
    EXPECT_TRUE(ControleerWachtwoord("Zomer2024!", hash));
    EXPECT_FALSE(ControleerWachtwoord("zomer2024!", hash));
    EXPECT_FALSE(ControleerWachtwoord("", hash));
    EXPECT_NE(HashWachtwoord("Zomer2024!"), hash);
}

// Stored texts of any other form never match, whatever the password.
TEST(WachtwoordHash, RejectsMalformedStoredTexts)
{
    const QString goed = HashWachtwoord("x");
    const QStringList slecht = {
        "",
        "61758",                                       // an old five-digit checksum
        QString(goed).replace("pbkdf2-sha256", "md5"), // another scheme
        goed.section('$', 0, 2),                       // hash missing
        QString(goed).replace("$100000$", "$0$"),      // no iterations
        QString(goed).replace("$100000$", "$999999999$"),
        goed.section('$', 0, 2) + "$@@@@", // no base64
    };
    for (const QString &tekst : slecht) {
        EXPECT_FALSE(IsWachtwoordHash(tekst)) << tekst.toStdString();
        EXPECT_FALSE(ControleerWachtwoord("x", tekst)) << tekst.toStdString();
    }
}
