#include "platform/mail/mailbericht.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(MailBericht, HeaderValuesOutsideAsciiAreEncodedWords)
{
    struct Case {
        const char *naam;
        QString waarde;
        QByteArray verwacht;
    } cases[] = {
        {"plain ASCII stays as it is", QStringLiteral("Factuur 12"), "Factuur 12"},
        {"accents become one UTF-8 encoded word", QStringLiteral("Café"), "=?UTF-8?B?Q2Fmw6k=?="},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodeerKopregel(c.waarde), c.verwacht) << c.naam;
    // A long subject is split into several encoded words of at most 75 characters each.
    const QByteArray lang = CodeerKopregel(QString(80, QChar(0xe9)));
    for (const QByteArray &woord : lang.split('\n'))
        EXPECT_LE(woord.trimmed().size(), 75);
}

TEST(MailBericht, AnAddressWithANameGoesBareIntoTheEnvelopeAndWithItsNameIntoTheHeader)
{
    struct Case
    {
        const char *naam;
        QString typed;
        QString envelop;
        QByteArray kop;
    } cases[] = {
        {"an address alone", QStringLiteral(" jan@x.nl "), QStringLiteral("jan@x.nl"), "jan@x.nl"},
        {"a name and an address", QStringLiteral("Jan <jan@x.nl>"), QStringLiteral("jan@x.nl"),
         "Jan <jan@x.nl>"},
        {"an address in brackets alone", QStringLiteral("<jan@x.nl>"), QStringLiteral("jan@x.nl"),
         "jan@x.nl"},
        {"a quoted name with a comma", QStringLiteral("\"Jansen, Jan\" <jan@x.nl>"),
         QStringLiteral("jan@x.nl"), "\"Jansen, Jan\" <jan@x.nl>"},
        {"a name outside ASCII becomes an encoded word", QStringLiteral("\"José\" <jose@x.nl>"),
         QStringLiteral("jose@x.nl"), "=?UTF-8?B?Sm9zw6k=?= <jose@x.nl>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        EXPECT_EQ(EnvelopAdres(c.typed), c.envelop);
        EXPECT_EQ(KopAdres(c.typed), c.kop);
    }
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("Jan <-oQ/tmp@x.nl>")).isEmpty());
}

TEST(MailBericht, AddressesAndHeadersThatCouldInjectAreRefused)
{
    EXPECT_TRUE(OngeldigAdres(QStringLiteral("a@x.nl")).isEmpty());
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("a@x.nl\r\nRCPT TO:<z@y.nl>")).isEmpty());
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("-oQ/tmp@x.nl")).isEmpty());
    EXPECT_FALSE(OngeldigeKopregel(QStringLiteral("Test\nBcc: z@y.nl")).isEmpty());
}

TEST(MailBericht, MessageCarriesHeadersTextAndAttachment)
{
    QTemporaryDir map;
    const QString pad = map.filePath(QStringLiteral("offerte é.txt"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("inhoud");
    f.close();
    const MailBericht b{QStringLiteral("a@x.nl"), {QStringLiteral("b@x.nl"), QStringLiteral("c@x.nl")},
                        {QStringLiteral("d@x.nl")}, QStringLiteral("Test"),
                        QStringLiteral("regel één\n.\nlaatste"), {pad}};
    QString fout;
    const QByteArray m = BouwMimeBericht(b, QDateTime(QDate(2026, 12, 12), QTime(10, 0), QTimeZone(3600)), &fout);
    EXPECT_TRUE(fout.isEmpty());
    EXPECT_TRUE(m.contains("Date: Sat, 12 Dec 2026 10:00:00 +0100\r\n"));
    EXPECT_TRUE(m.contains("From: a@x.nl\r\nTo: b@x.nl, c@x.nl\r\nCc: d@x.nl\r\nSubject: Test\r\n"));
    EXPECT_TRUE(m.contains("regel =C3=A9=C3=A9n\r\n.\r\nlaatste\r\n"));
    EXPECT_TRUE(m.contains("filename=\"=?UTF-8?B?"));
    EXPECT_TRUE(m.contains(QByteArray("inhoud").toBase64()));
    EXPECT_FALSE(m.contains("\n\n")); // every line ends in CR LF

    MailBericht zonder = b;
    zonder.bijlagen = {map.filePath(QStringLiteral("bestaat-niet.pdf"))};
    EXPECT_TRUE(BouwMimeBericht(zonder, QDateTime::currentDateTime(), &fout).isEmpty());
    EXPECT_FALSE(fout.isEmpty());
}
