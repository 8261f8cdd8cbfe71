/*
 * Checks two ways of sending mail. TdlgMySmtpMailer sends through a loopback SMTP server that
 * stores each accepted message as a JSON file. StuurMail hands a message to a mail program found
 * on PATH. MailTest swaps in scripted messages for every test, so the texts shown to the user can
 * be read back from m_meldingen->getoond. Each SMTP test starts its own server, points the dialog
 * at it with ViaServer, fills the fields through the Zet methods and calls Verzend; berichten then
 * reads what arrived.
 */
#include "core/admin/mail/dlgmysmtpmailer.h"
#include "core/admin/mail/stuurmail.h"
#include "core/algemeen/meldingen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A loopback SMTP server (Python's aiosmtpd) that stores each message it accepts.
class SmtpTestServer
{
public:
    SmtpTestServer()
    {
        m_proces.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(ZELK_TESTS_DIR "/support/smtpserver.py"), m_map.path()});
        // The script prints its port as the first line; if nothing comes within 15 s the port
        // stays 0, which each test stops on through ASSERT_GT.
        if (m_proces.waitForReadyRead(15000))
            m_poort = m_proces.readLine().trimmed().toInt();
    }
    ~SmtpTestServer()
    {
        // The server is killed and waited for before the temporary directory holding the messages
        // is removed.
        m_proces.kill();
        m_proces.waitForFinished();
    }
    int poort() const { return m_poort; }
    QList<QJsonObject> berichten() const
    {
        QList<QJsonObject> lijst;
        const QDir map(m_map.path());
        // Reads every .json file sorted by name; a file that can't be opened is skipped, and one
        // that holds no JSON object gives an empty object.
        for (const QString &naam :
             map.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(map.filePath(naam));
            if (f.open(QIODevice::ReadOnly))
                lijst << QJsonDocument::fromJson(f.readAll()).object();
        }
        return lijst;
    }

private:
    // Declared before m_proces, so the directory exists when the constructor passes its path to
    // the script.
    QTemporaryDir m_map;
    QProcess m_proces;
    int m_poort = 0;
};

// The message as sent, apart from what differs between two sends: the date and the boundary.
QString ZonderDatumEnGrens(QString data)
{
    // Removes the whole Date header line through its CRLF, then each boundary marker with its hex
    // digits, e.g. =_zelk_3fa9.
    data.remove(QRegularExpression(QStringLiteral("Date: [^\r]*\r\n")));
    return data.remove(QRegularExpression(QStringLiteral("=_zelk_[0-9a-f]+")));
}

class MailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto gescript = std::make_unique<GescripteMeldingen>();
        // Ownership moves to zetMeldingen; m_meldingen is only a raw pointer, usable until
        // TearDown installs nullptr.
        m_meldingen = gescript.get();
        zetMeldingen(std::move(gescript));
    }
    void TearDown() override { zetMeldingen(nullptr); }

    // The dialog sending through the loopback server.
    static void ViaServer(TdlgMySmtpMailer &dlg, const SmtpTestServer &server)
    {
        dlg.ZetPoort(server.poort());
        dlg.ZetSmtpServer(QStringLiteral("127.0.0.1"));
    }

    GescripteMeldingen *m_meldingen = nullptr;
};

} // namespace

TEST_F(MailTest, SmtpDialogSendsOneMessagePerPressToEveryAddress)
{
    SmtpTestServer server;
    ASSERT_GT(server.poort(), 0);
    // An attachment with known bytes, so its base64 form can be looked for in the sent data.
    QTemporaryDir map;
    const QString bijlage = map.filePath(QStringLiteral("factuur.pdf"));
    QFile f(bijlage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4 proef");
    f.close();

    TdlgMySmtpMailer dlg;
    ViaServer(dlg, server);
    dlg.ZetVan(QStringLiteral("a@x.nl"));
    // Two addresses on separate lines; with the CC they make three envelope recipients.
    dlg.ZetAan(QStringLiteral("b@x.nl\nc@x.nl"));
    dlg.ZetCC(QStringLiteral("d@x.nl"));
    dlg.ZetOnderwerp(QStringLiteral("Test"));
    // A line holding a single dot must arrive as written, with each line break sent as CRLF.
    dlg.ZetTekst(QStringLiteral("Eerste regel\n.\nTweede regel"));
    dlg.VoegBijlageToe(bijlage);

    dlg.Verzend();
    EXPECT_EQ(dlg.Status(), QStringLiteral("Verzenden... OK!"));
    // A second press sends the same message again, so the dialog keeps its fields after sending.
    dlg.Verzend();
    const auto berichten = server.berichten();
    ASSERT_EQ(berichten.size(), 2);
    for (const QJsonObject &b : berichten) {
        EXPECT_EQ(b[QStringLiteral("van")].toString(), QStringLiteral("a@x.nl"));
        EXPECT_EQ(b[QStringLiteral("aan")].toVariant().toStringList(),
                  (QStringList{QStringLiteral("b@x.nl"), QStringLiteral("c@x.nl"),
                               QStringLiteral("d@x.nl")}));
        const QString data = b[QStringLiteral("data")].toString();
        EXPECT_TRUE(data.contains(QStringLiteral("Subject: Test\r\n")));
        EXPECT_TRUE(data.contains(QStringLiteral("Cc: d@x.nl\r\n")));
        EXPECT_TRUE(data.contains(QStringLiteral("Eerste regel\r\n.\r\nTweede regel")))
            << qPrintable(data);
        EXPECT_TRUE(data.contains(QString::fromLatin1(QByteArray("%PDF-1.4 proef").toBase64())));
    }
    // Apart from date and boundary, the two sends are the same text.
    EXPECT_EQ(ZonderDatumEnGrens(berichten[0][QStringLiteral("data")].toString()),
              ZonderDatumEnGrens(berichten[1][QStringLiteral("data")].toString()));
    EXPECT_TRUE(m_meldingen->getoond.isEmpty());
}

TEST_F(MailTest, RefusedRecipientShowsFailureAndTheServersText)
{
    SmtpTestServer server;
    ASSERT_GT(server.poort(), 0);
    TdlgMySmtpMailer dlg;
    ViaServer(dlg, server);
    dlg.ZetVan(QStringLiteral("a@x.nl"));
    // The server refuses this address with a 550 reply; the dialog shows exactly one message
    // carrying that text, and nothing is stored.
    dlg.ZetAan(QStringLiteral("weiger@x.nl"));
    dlg.Verzend();
    EXPECT_EQ(dlg.Status(), QStringLiteral("Mislukt"));
    ASSERT_EQ(m_meldingen->getoond.size(), 1);
    EXPECT_TRUE(m_meldingen->getoond[0].contains(QStringLiteral("550")))
        << qPrintable(m_meldingen->getoond[0]);
    EXPECT_TRUE(server.berichten().isEmpty());
}

TEST_F(MailTest, ARecipientWithANameIsSentToItsAddressAndKeepsTheNameInTheHeader)
{
    SmtpTestServer server;
    ASSERT_GT(server.poort(), 0);
    TdlgMySmtpMailer dlg;
    ViaServer(dlg, server);
    dlg.ZetVan(QStringLiteral("Winkel <a@x.nl>"));
    dlg.ZetAan(QStringLiteral("Jan <jan@x.nl>\nb@x.nl"));
    // Envelope addresses are the bare addresses inside the angle brackets, while the From, To and
    // Cc headers keep the names; the comma inside the quoted name does not split the CC in two.
    dlg.ZetCC(QStringLiteral("\"Jansen, Piet\" <piet@x.nl>"));
    dlg.Verzend();
    EXPECT_EQ(dlg.Status(), QStringLiteral("Verzenden... OK!"));
    EXPECT_TRUE(m_meldingen->getoond.isEmpty()) << qPrintable(m_meldingen->getoond.join(' '));
    const auto berichten = server.berichten();
    ASSERT_EQ(berichten.size(), 1);
    EXPECT_EQ(berichten[0][QStringLiteral("van")].toString(), QStringLiteral("a@x.nl"));
    EXPECT_EQ(berichten[0][QStringLiteral("aan")].toVariant().toStringList(),
              (QStringList{QStringLiteral("jan@x.nl"), QStringLiteral("b@x.nl"),
                           QStringLiteral("piet@x.nl")}));
    const QString data = berichten[0][QStringLiteral("data")].toString();
    EXPECT_TRUE(data.contains(QStringLiteral("From: Winkel <a@x.nl>\r\n"))) << qPrintable(data);
    EXPECT_TRUE(data.contains(QStringLiteral("To: Jan <jan@x.nl>, b@x.nl\r\n")));
    EXPECT_TRUE(data.contains(QStringLiteral("Cc: \"Jansen, Piet\" <piet@x.nl>\r\n")));
}

TEST_F(MailTest, SendButtonAndUnsafeAddresses)
{
    TdlgMySmtpMailer dlg;
    auto *knop = dlg.findChild<QPushButton *>(QStringLiteral("Button1"));
    ASSERT_NE(knop, nullptr);
    dlg.ZetAan(QStringLiteral("b@x.nl"));
    dlg.ZetVan(QStringLiteral("   "));
    EXPECT_FALSE(knop->isEnabled()); // a sender of blanks keeps it disabled
    dlg.ZetVan(QStringLiteral("a@x.nl"));
    EXPECT_TRUE(knop->isEnabled());
    // An address that starts like an option, or a subject with a line break, sends nothing.
    dlg.ZetAan(QStringLiteral("-oQ/tmp/x@x.nl"));
    // No test server is started here; each of the two sends below is expected to stop with a shown
    // message, two in all.
    dlg.ZetSmtpServer(QStringLiteral("127.0.0.1"));
    dlg.ZetPoort(1);
    dlg.Verzend();
    EXPECT_EQ(dlg.Status(), QStringLiteral("Mislukt"));
    dlg.ZetAan(QStringLiteral("b@x.nl"));
    // A CRLF in the subject followed by a header line.
    dlg.ZetOnderwerp(QStringLiteral("Test\r\nBcc: z@y.nl"));
    dlg.Verzend();
    EXPECT_EQ(m_meldingen->getoond.size(), 2);
}

TEST_F(MailTest, AttachmentDeletedFromTheMiddleLeavesTheOthers)
{
    TdlgMySmtpMailer dlg;
    for (const char *naam : {"/tmp/a.pdf", "/tmp/b.pdf", "/tmp/c.pdf"})
        dlg.VoegBijlageToe(QString::fromLatin1(naam));
    auto *lijst = dlg.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    ASSERT_NE(lijst, nullptr);
    // Row 1 is b.pdf; the Delete key sent to the list removes only that row, and the dialog's
    // list, the widget and the message from Bericht agree.
    lijst->setCurrentRow(1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(lijst, &del);
    EXPECT_EQ(dlg.Bijlagen(),
              (QStringList{QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/c.pdf")}));
    EXPECT_EQ(lijst->count(), 2);
    EXPECT_EQ(dlg.Bericht().bijlagen, dlg.Bijlagen());
}

// The default mail program is replaced by a script on PATH that records its arguments.
TEST_F(MailTest, StuurMailHandsTheAddressAsOneArgumentAndReportsFailures)
{
    QTemporaryDir map;
    const QString log = map.filePath(QStringLiteral("argumenten"));
    const QString script = map.filePath(QStringLiteral("xdg-email"));
    QFile s(script);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    // The script writes each argument on its own line to the log file and exits with
    // ZELK_MAIL_EXIT, or with 0 when that is unset; arg fills %1 with the log path and leaves
    // printf's %s alone.
    s.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; "
                           "done\nexit ${ZELK_MAIL_EXIT:-0}\n")
                .arg(log)
                .toUtf8());
    s.close();
    s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    const QByteArray pad = qgetenv("PATH");
    // The temporary directory comes first, so its script is found before any other xdg-email.
    qputenv("PATH", map.path().toUtf8() + ":" + pad);

    // Only the address is given; the log shows --utf8 and then the whole address text, semicolon
    // and spaces included, as one argument.
    EXPECT_EQ(StuurMail({}, {}, {}, {}, {}, {}, QStringLiteral("klant@x.nl; rm -rf ~")), 0);
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(l.readAll()), QStringLiteral("--utf8\nklant@x.nl; rm -rf ~\n"));
    EXPECT_TRUE(m_meldingen->getoond.isEmpty());

    qputenv("ZELK_MAIL_EXIT", "3");
    // The program's non-zero exit code is returned as is and shown once in the error text.
    EXPECT_EQ(StuurMail({}, {}, {}, {}, {}, {}, QStringLiteral("klant@x.nl")), 3);
    EXPECT_EQ(m_meldingen->getoond, QStringList{QStringLiteral("Error sending mail (3).")});
    qunsetenv("ZELK_MAIL_EXIT");

    // PATH now names a directory that was never created, so no mail program is found and StuurMail
    // returns -1.
    qputenv("PATH", map.path().toUtf8() + "/leeg");
    EXPECT_EQ(StuurMail({}, {}, {}, {}, {}, {}, QStringLiteral("klant@x.nl")), -1);
    // The old PATH is restored for later tests.
    qputenv("PATH", pad);
}
