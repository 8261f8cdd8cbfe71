#include "core/toegang/wachtwoordhash.h"

#include <QStringList>

#include <gtest/gtest.h>

// A hash admits its own password only; two hashes of one password differ by their salt.
TEST(WachtwoordHash, AdmitsOnlyItsOwnPassword)
{
    const QString hash = HashWachtwoord("Zomer2024!");
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$600000$"));
    EXPECT_FALSE(IsZwakkeHash(hash));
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
        QString(goed).replace("$600000$", "$0$"),      // no iterations
        QString(goed).replace("$600000$", "$999999999$"),
        goed.section('$', 0, 2) + "$@@@@", // no base64
    };
    for (const QString &tekst : slecht) {
        EXPECT_FALSE(IsWachtwoordHash(tekst)) << tekst.toStdString();
        EXPECT_FALSE(ControleerWachtwoord("x", tekst)) << tekst.toStdString();
    }
}

namespace {
QString opgeslagen(int iteraties, const QByteArray &zout, const QByteArray &hashHex)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(iteraties)
        .arg(QString::fromLatin1(zout.toBase64()),
             QString::fromLatin1(QByteArray::fromHex(hashHex).toBase64()));
}
} // namespace

// Published PBKDF2-HMAC-SHA256 vectors (the first 32 bytes of each derived key): the RFC 7914
// section 11 pair and the widely used "password"/"salt" set. A stored text made of a vector's
// salt and key admits exactly the vector's password.
TEST(WachtwoordHash, KnownAnswers)
{
    struct Case
    {
        const char *wachtwoord;
        QByteArray zout;
        int iteraties;
        QByteArray sleutel;
    } cases[] = {
        {"password", "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"password", "salt", 2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {"password", "salt", 4096,
         "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"},
        {"passwd", "salt", 1, "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"},
        {"Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"},
    };
    for (const Case &c : cases) {
        const QString tekst = opgeslagen(c.iteraties, c.zout, c.sleutel);
        EXPECT_TRUE(ControleerWachtwoord(QString::fromLatin1(c.wachtwoord), tekst))
            << c.sleutel.data();
        EXPECT_FALSE(
            ControleerWachtwoord(QString::fromLatin1(c.wachtwoord) + QLatin1Char('x'), tekst))
            << c.sleutel.data();
        // Every one of these counts far fewer iterations than a new hash.
        EXPECT_TRUE(IsZwakkeHash(tekst)) << c.sleutel.data();
    }
    EXPECT_FALSE(IsZwakkeHash(QStringLiteral("61758")));
}
