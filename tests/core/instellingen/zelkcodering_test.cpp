#include "core/instellingen/zelkcodering.h"

#include <gtest/gtest.h>

namespace {

TEST(BerekenCRC, FiveDigitsOfCrc16Arc)
{
    struct Case
    {
        const char *name;
        QString tekst;
        const char *crc;
    };
    const Case cases[] = {
        {"empty text gives five zeros", "", "00000"},
        {"standard check string", "123456789", "47933"},
        {"small value is padded", "bci", "00073"},
        {"over the Windows-1252 bytes", QStringLiteral("ë€"), "20559"},
        {"only the first 255 characters count", QString(300, 'x'), "38221"},
    };
    // "123456789" is the standard CRC-16/ARC check string, so 47933 anchors the algorithm, while
    // the 300-character case shows that characters past 255 leave the result unchanged.
    for (const Case &c : cases)
        EXPECT_EQ(BerekenCRC(c.tekst), c.crc) << c.name;
}

TEST(CodeerTekst, ScramblesAndRestores)
{
    // A fixed pair pins the exact output, so any change to the scheme shows here and not only as a
    // broken round trip.
    EXPECT_EQ(CodeerTekst("abc"), "32901686164");
    EXPECT_EQ(DecodeerTekst("32901686164"), "abc");
    EXPECT_EQ(CodeerTekst(""), "");
    EXPECT_EQ(DecodeerTekst(""), "");

    const QString texts[] = {QString(128, 'L'), QStringLiteral("Wachtwoord met ë en €"), "z"};
    for (const QString &tekst : texts) {
        const QString gecodeerd = CodeerTekst(tekst);
        // The length is 5 + 2n, so the 128-character text becomes 261 characters, the figure the
        // settings test searches for.
        EXPECT_EQ(gecodeerd.size(), 5 + 2 * tekst.size()) << tekst.toStdString();
        EXPECT_EQ(DecodeerTekst(gecodeerd), tekst) << tekst.toStdString();
    }
}

TEST(DecodeerTekst, FailedCheckGivesQuestionMarks)
{
    struct Case
    {
        const char *name;
        QString tekst;
    };
    QString veranderd = CodeerTekst("Zelk");
    // Flips a single character so that the text no longer fits its check.
    veranderd[7] = veranderd[7] == '0' ? '1' : '0';
    const Case cases[] = {
        {"shorter than the check digits", "abc"},
        {"plain text", "Zelk"},
        {"one digit changed", veranderd},
        {"no hexadecimal behind a matching check", "Z6869Z3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodeerTekst(c.tekst), "??") << c.name;
}

} // namespace
