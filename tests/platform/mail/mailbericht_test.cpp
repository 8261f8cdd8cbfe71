/*
 * Tests the mail helpers that build a message. CodeerKopregel turns non-ASCII header text into
 * UTF-8 encoded words, and EnvelopAdres and KopAdres derive the bare envelope address and the
 * header form from what was typed. OngeldigAdres and OngeldigeKopregel return a non-empty refusal
 * for input that could inject headers or commands. BouwMimeBericht joins a MailBericht into a
 * dated MIME message with a quoted-printable body and base64 attachments; on failure it returns an
 * empty message and fills its error string.
 */
#include "platform/mail/mailbericht.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(MailBericht, HeaderValuesOutsideAsciiAreEncodedWords)
{
    struct Case
    {
        const char *naam;
        QString waarde;
        QByteArray verwacht;
    } cases[] = {
        {"plain ASCII stays as it is", QStringLiteral("Factuur 12"), "Factuur 12"},
        {"accents become one UTF-8 encoded word", QStringLiteral("Café"), "=?UTF-8?B?Q2Fmw6k=?="},
    };
    // Plain ASCII passes unchanged, while text with accents becomes a single base64 encoded word.
    for (const Case &c : cases)
        EXPECT_EQ(CodeerKopregel(c.waarde), c.verwacht) << c.naam;
    // A long subject is split into several encoded words of at most 75 characters each.
    const QByteArray lang = CodeerKopregel(QString(80, QChar(0xe9)));
    // The encoded words are joined by line breaks, so splitting on LF and trimming the CR and the
    // leading space leaves one word to measure.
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
    // The envelope form is the bare, trimmed address; the header form keeps a name, quoting it as
    // typed when it holds a comma and encoding it when it leaves ASCII.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        EXPECT_EQ(EnvelopAdres(c.typed), c.envelop);
        EXPECT_EQ(KopAdres(c.typed), c.kop);
    }
    // A local part starting with a hyphen is refused even behind a name, as it could be read as an
    // option.
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("Jan <-oQ/tmp@x.nl>")).isEmpty());
}

TEST(MailBericht, AddressesAndHeadersThatCouldInjectAreRefused)
{
    EXPECT_TRUE(OngeldigAdres(QStringLiteral("a@x.nl")).isEmpty());
    // A CR LF inside an address would begin another SMTP command, so it is refused.
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("a@x.nl\r\nRCPT TO:<z@y.nl>")).isEmpty());
    EXPECT_FALSE(OngeldigAdres(QStringLiteral("-oQ/tmp@x.nl")).isEmpty());
    // A line break in a header value would start a further header, here a Bcc.
    EXPECT_FALSE(OngeldigeKopregel(QStringLiteral("Test\nBcc: z@y.nl")).isEmpty());
}

TEST(MailBericht, MessageCarriesHeadersTextAndAttachment)
{
    QTemporaryDir map;
    // The space and accent in the file name push the filename parameter into an encoded word.
    const QString pad = map.filePath(QStringLiteral("offerte é.txt"));
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("inhoud");
    f.close();
    // In order: sender, To list, Cc list, subject, body and attachment paths, as the header checks
    // below confirm.
    const MailBericht b{QStringLiteral("a@x.nl"),
                        {QStringLiteral("b@x.nl"), QStringLiteral("c@x.nl")},
                        {QStringLiteral("d@x.nl")},
                        QStringLiteral("Test"),
                        QStringLiteral("regel één\n.\nlaatste"),
                        {pad}};
    QString fout;
    const QByteArray m =
        BouwMimeBericht(b, QDateTime(QDate(2026, 12, 12), QTime(10, 0), QTimeZone(3600)), &fout);
    EXPECT_TRUE(fout.isEmpty());
    EXPECT_TRUE(m.contains("Date: Sat, 12 Dec 2026 10:00:00 +0100\r\n"));
    EXPECT_TRUE(
        m.contains("From: a@x.nl\r\nTo: b@x.nl, c@x.nl\r\nCc: d@x.nl\r\nSubject: Test\r\n"));
    // The body's LF ends become CR LF and its accents quoted-printable escapes, while the line
    // holding just a dot is kept.
    EXPECT_TRUE(m.contains("regel =C3=A9=C3=A9n\r\n.\r\nlaatste\r\n"));
    EXPECT_TRUE(m.contains("filename=\"=?UTF-8?B?"));
    EXPECT_TRUE(m.contains(QByteArray("inhoud").toBase64()));
    EXPECT_FALSE(m.contains("\n\n")); // every line ends in CR LF

    // One missing attachment fails the whole build: the message is empty and the error string is
    // filled.
    MailBericht zonder = b;
    zonder.bijlagen = {map.filePath(QStringLiteral("bestaat-niet.pdf"))};
    EXPECT_TRUE(BouwMimeBericht(zonder, QDateTime::currentDateTime(), &fout).isEmpty());
    EXPECT_FALSE(fout.isEmpty());
}

TEST(MailBericht, AddressesWithControlCharactersOrTooLongForAHeaderAreRefused)
{
    // 980 name characters put the From line right at the 998-octet header limit with a short
    // address, so one more address character tips it over; a long name outside ASCII still passes
    // because its encoded words can be folded.
    const QString naam980(980, QLatin1Char('n'));
    struct Case
    {
        const char *naam;
        QString adres;
        const char *melding; // part of the refusal; nullptr when the address is usable
    } cases[] = {
        {"an escape", QStringLiteral("jan\x1b[2J@x.nl"), "stuurteken"},
        {"a NUL", QStringLiteral("jan@x.nl") + QChar(0) + QStringLiteral("z@y.nl"), "stuurteken"},
        {"a DEL", QStringLiteral("jan\x7f@x.nl"), "stuurteken"},
        {"a C1 control", QStringLiteral("jan\u0085@x.nl"), "stuurteken"},
        {"an escape in the name", QStringLiteral("Jan\x1b <jan@x.nl>"), "stuurteken"},
        {"a tab", QStringLiteral("Jan\t<jan@x.nl>"), "stuurteken"},
        {"accents are no control characters", QStringLiteral("José <jose@x.nl>"), nullptr},
        // "From: " + 980 + " <" + "ab@x.nl" + ">" is 6 + 980 + 2 + 7 + 1 = 996 octets.
        {"a From line of 996 octets", naam980 + QStringLiteral(" <ab@x.nl>"), nullptr},
        {"a From line of 998 octets", naam980 + QStringLiteral(" <abcd@x.nl>"), nullptr},
        {"a From line of 999 octets", naam980 + QStringLiteral(" <abcde@x.nl>"), "te lang"},
        {"a bare address of 1000 octets", QString(993, QLatin1Char('a')) + QStringLiteral("@x.nl"),
         "te lang"},
        {"a long name outside ASCII folds", QString(600, QChar(0xe9)) + QStringLiteral(" <j@x.nl>"),
         nullptr},
    };
    // A refusal must contain its reason, stuurteken or te lang, and must not itself show any
    // control character raw.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const QString fout = OngeldigAdres(c.adres);
        if (!c.melding) {
            EXPECT_TRUE(fout.isEmpty()) << fout.toStdString();
            continue;
        }
        EXPECT_TRUE(fout.contains(QLatin1String(c.melding))) << fout.toStdString();
        for (const QChar t : fout)
            EXPECT_FALSE(t.unicode() < 0x20 || t.unicode() == 0x7f) << "the message shows it raw";
    }
}

TEST(MailBericht, NoHeaderLineIsLongerThan998Octets)
{
    // 200 plain addresses and one with an accented name make the To and Cc headers far longer than
    // one header line.
    QStringList veel;
    for (int i = 0; i < 200; ++i)
        veel << QStringLiteral("klant%1@voorbeeld.nl").arg(i);
    veel << QStringLiteral("Jansen \u00e9\u00e9n <jansen@x.nl>");
    // The sender's long name and the 2000-character subject must be folded as well.
    const MailBericht b{QString(900, QLatin1Char('n')) + QStringLiteral(" <a@x.nl>"),
                        veel,
                        veel,
                        QString(2000, QLatin1Char('s')),
                        QStringLiteral("tekst"),
                        {}};
    QString fout;
    const QByteArray m = BouwMimeBericht(b, QDateTime(QDate(2026, 12, 12), QTime(10, 0)), &fout);
    ASSERT_TRUE(fout.isEmpty());
    for (const QByteArray &regel : m.split('\n'))
        EXPECT_LE(regel.size(), 998 + 1) << regel.left(40).toStdString(); // the CR counted
    // Folding only adds CR LF before white space: unfolded, the To line holds every address.
    const qsizetype to = m.indexOf("\r\nTo: ") + 6;
    // Cutting from after the To label to the Cc header and removing each CR LF undoes the folding;
    // 201 at signs show that no address was lost or split.
    QByteArray aan = m.mid(to, m.indexOf("\r\nCc: ") - to);
    aan.replace("\r\n", "");
    EXPECT_EQ(aan.count('@'), 201);
    EXPECT_TRUE(aan.startsWith("klant0@voorbeeld.nl, klant1@voorbeeld.nl,"));
    // The accented name is encoded, but the bracketed address at the end stays plain.
    EXPECT_TRUE(aan.endsWith(" <jansen@x.nl>"));
}
