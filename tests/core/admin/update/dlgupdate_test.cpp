/*
 * Tests the version check and the update chain. The chain is: an update address derived from the
 * program's file name; a description (.INF) with a signature (.INF.sig), checked against
 * UpdateSleutel; files downloaded and checked against their SHA-256; and a staging folder. Zelk is
 * then closed through SluitVoorUpdate, and a separate zelk-updater replaces the files once Zelk's
 * process has ended, keeping the old ones under updateBackupRoot. The dialog tests run against a
 * loopback HTTPS server with their own program folder and key pair. They replace the globals
 * VersieServer, UpdateHosts, UpdateSleutel and SluitVoorUpdate, and put them back afterwards.
 * Further tests cover cancelling a waiting fetch and refusing staged files whose hash differs or
 * that lead through symbolic links.
 */
#include "core/admin/update/dlgupdate.h"
#include "core/admin/versie/dlgversie.h"

#include "core/instellingen/zelkversie.h"
#include "platform/update/httpsget.h"
#include "platform/update/updatedescription.h"
#include "platform/update/updateengine.h"
#include "platform/update/updateinstall.h"

#include "support/bewaardetoestand.h"
#include "support/httpstestserver.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A file that is missing or cannot be opened reads as an empty array, so it never equals any of
// the expected contents.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are created first, so staging and backup paths can be written directly.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

TEST(VersieControle, ShowsTheLatestVersionLinesOrThatTheServerIsUnreachable)
{
    const QString eerder = VersieServer;
    {
        HttpsTestServer server;
        ASSERT_TRUE(server.listening());
        // Only the line that starts with "Zelk:" is reported, after the header line and
        // "\n\r\n\r". The lines "Versies" and "Ander: 9" leave no trace in the message.
        server.files[QStringLiteral("/versies.txt")] = "Versies\r\nZelk: 1.2.0\r\nAnder: 9\r\n";
        VersieServer = server.host();
        EXPECT_EQ(TDlgVersie::Versiebericht(),
                  QStringLiteral("Versiecontrole via ") + server.host() +
                      QStringLiteral("\n\r\n\rLaatste versie Zelk: 1.2.0"));
        // With no Zelk line, the message is just the header followed by "\n\r".
        server.files[QStringLiteral("/versies.txt")] = "niets\n";
        EXPECT_EQ(TDlgVersie::Versiebericht(),
                  QStringLiteral("Versiecontrole via ") + server.host() + QStringLiteral("\n\r"));
        // Once the server has stopped, the connection fails and the "not found" message is
        // returned.
        server.stop();
        EXPECT_EQ(TDlgVersie::Versiebericht(),
                  QStringLiteral("Niet gevonden, verbinding mislukt."));
    }
    {
        // a server whose certificate is not trusted is no version server
        HttpsTestServer server;
        server.files[QStringLiteral("/versies.txt")] = "Zelk: 6.6.6\n";
        // Clearing the extra trusted certificates makes the loopback server's certificate
        // untrusted, so its answer is treated like a failed connection.
        setExtraTrustedCertificates({});
        VersieServer = server.host();
        EXPECT_EQ(TDlgVersie::Versiebericht(),
                  QStringLiteral("Niet gevonden, verbinding mislukt."));
    }
    VersieServer = eerder;
    // The version label shows GeefVersie, and the window has a fixed title.
    TDlgVersie dlg;
    EXPECT_EQ(dlg.Label3->text(), GeefVersie());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Zelk versienummers"));
}

TEST(UpdateAdres, FollowsTheProgramFilesName)
{
    // The address uses the program's file name in lower case, without its extension, with ".INF"
    // added. When the second argument is true, an "x" comes before the name. A path without an
    // extension gives the same address.
    EXPECT_EQ(UpdateAdres(QStringLiteral("C:/Zelk/Zelk.EXE"), false),
              QStringLiteral("https://$/updates/zelk/zelk.INF"));
    EXPECT_EQ(UpdateAdres(QStringLiteral("C:/Zelk/Zelk.EXE"), true),
              QStringLiteral("https://$/updates/zelk/xzelk.INF"));
    EXPECT_EQ(UpdateAdres(QStringLiteral("/opt/zelk/zelk"), false),
              QStringLiteral("https://$/updates/zelk/zelk.INF"));
}

TEST(UpdateBeschrijving, RefusesNamesOutsideTheProgramFolder)
{
    // Refused names: a parent step, an absolute path, a backslash, a drive prefix, an empty name
    // and an empty part between slashes. A relative path into a subfolder is accepted.
    const char *slecht[] = {"../zelk", "/usr/bin/zelk", "a/../../b", "map\\zelk", "C:zelk",
                            "",        "a//b"};
    for (const char *naam : slecht)
        EXPECT_FALSE(isSafeUpdateFileName(QString::fromUtf8(naam))) << naam;
    EXPECT_TRUE(isSafeUpdateFileName(QStringLiteral("plugins/libzelk.so")));
    QString fout;
    // A file line holds a 64-character hash, a size and a name. A name that climbs out of the
    // folder makes the whole description fail, and the error names the path.
    const QByteArray tekst = "versie=2.0\nbestand=" + QByteArray(64, 'a') + " 3 ../../etc/passwd\n";
    EXPECT_FALSE(parseUpdateDescription(tekst, fout));
    EXPECT_TRUE(fout.contains(QStringLiteral("../../etc/passwd")));
    // Versions compare part by part as numbers, so 9 comes before 10, and missing parts count as
    // zero.
    EXPECT_LT(compareVersions(QStringLiteral("1.9.0.0"), QStringLiteral("1.10.0.0")), 0);
    EXPECT_EQ(compareVersions(QStringLiteral("1.2"), QStringLiteral("1.2.0.0")), 0);
    EXPECT_EQ(UpdateSleutel.size(), 32) << "the built-in public key";
}

// Every description kept in the corpus (the fuzz target's seeds and any input that once broke
// the reader) is read or refused with a reason; what is read names only safe files.
TEST(UpdateBeschrijving, EveryKeptDescriptionReadsOrIsRefusedWithAReason)
{
    // Every file in the corpus folder is parsed. The test needs at least one file, so an empty or
    // missing folder fails.
    QDirIterator it(QStringLiteral(ZELK_TESTS_DIR "/platform/update/data/corpus"), QDir::Files);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        QString fout;
        const std::optional<UpdateDescription> d = parseUpdateDescription(readFile(path), fout);
        if (!d) {
            EXPECT_FALSE(fout.isEmpty());
        } else {
            for (const UpdateFile &f : d->files)
                EXPECT_TRUE(isSafeUpdateFileName(f.name)) << f.name.toStdString();
        }
        ++files;
    }
    EXPECT_GE(files, 1);
}

// The update dialog against a loopback server, with a program folder of its own.
class UpdateTest : public ::testing::Test
{
protected:
    // Each test gets a program folder holding an old zelk and an old zelk.rtf, plus a fresh key
    // pair. The update hosts point at the loopback server. SluitVoorUpdate is replaced by a
    // counter so that Zelk is not really closed. The replaced globals are saved for TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(programma.isValid());
        writeFile(programma.filePath(QStringLiteral("zelk")), "oude zelk");
        writeFile(programma.filePath(QStringLiteral("zelk.rtf")), "oude help");
        std::tie(publiek, geheim) = newUpdateKeyPair();
        eerdereHosts = UpdateHosts;
        eerdereSleutel = UpdateSleutel;
        UpdateHosts = {server.host()};
        UpdateSleutel = publiek;
        eerderSluiten = SluitVoorUpdate;
        SluitVoorUpdate = [this] { ++gesloten; };
    }
    void TearDown() override
    {
        UpdateHosts = eerdereHosts;
        UpdateSleutel = eerdereSleutel;
        SluitVoorUpdate = eerderSluiten;
    }

    // Publishes version `versie` with the files; sha256 of "zelk" spoiled on request.
    void publiceer(const QString &versie, const QByteArray &sleutel, bool verkeerdeHash = false)
    {
        const QHash<QString, QByteArray> nieuw{{QStringLiteral("zelk"), "nieuwe zelk"},
                                               {QStringLiteral("zelk.rtf"), "nieuwe help"}};
        // Each file's hash and size are taken from its real contents, and the file is served under
        // /updates/zelk/.
        UpdateDescription d{versie, {}};
        for (auto it = nieuw.cbegin(); it != nieuw.cend(); ++it) {
            d.files << UpdateFile{it.key(), sha256Hex(it.value()), it.value().size()};
            server.files[QStringLiteral("/updates/zelk/") + it.key()] = it.value();
        }
        // The spoiled zelk is served after its hash was taken, so the downloaded file no longer
        // matches the description.
        if (verkeerdeHash)
            server.files[QStringLiteral("/updates/zelk/zelk")] = "nieuwe zelk, onderweg veranderd";
        // The signature covers the exact bytes served as zelk.INF. Signing with a key other than
        // the one whose public half is in UpdateSleutel makes the check fail.
        const QByteArray tekst = writeUpdateDescription(d);
        server.files[QStringLiteral("/updates/zelk/zelk.INF")] = tekst;
        server.files[QStringLiteral("/updates/zelk/zelk.INF.sig")] =
            signUpdateDescription(tekst, sleutel);
    }

    // Runs the dialog's Start with the answer to "Found update" and returns what the updater got.
    QString start(TdlgUpdate &dlg, bool ja = true)
    {
        dlg.UpdateURL = QStringLiteral("https://$/updates/zelk/zelk.INF");
        dlg.WebUpdate1->programFolder = programma.path();
        dlg.WebUpdate1->currentVersion = QStringLiteral("1.0.0.0");
        QString gestart;
        dlg.WebUpdate1->startUpdater = [&gestart](const QString &, const QString &staging) {
            gestart = staging;
            return true;
        };
        dlg.show();
        // The answer is queued before the click, and gestart is read right after it, so
        // Button1Click is expected to return only when the run has ended.
        toestand.meldingen->antwoorden = {ja};
        dlg.Button1Click();
        return gestart;
    }

    // True only when both files still hold their old contents and no staging folder was left
    // behind.
    bool nietsVervangen()
    {
        return readFile(programma.filePath(QStringLiteral("zelk"))) == "oude zelk" &&
               readFile(programma.filePath(QStringLiteral("zelk.rtf"))) == "oude help" &&
               !QFileInfo::exists(updateStagingFolder(programma.path()));
    }

    BewaardeToestand toestand;
    HttpsTestServer server;
    QTemporaryDir programma;
    QByteArray publiek, geheim;
    QStringList eerdereHosts;
    QByteArray eerdereSleutel;
    std::function<void()> eerderSluiten;
    int gesloten = 0;
};

TEST_F(UpdateTest, ASignedUpdateReplacesTheFilesAfterExitAndKeepsTheOldOnes)
{
    publiceer(QStringLiteral("1.2.0.0"), geheim);
    TdlgUpdate dlg;
    const QString staging = start(dlg);
    EXPECT_EQ(toestand.meldingen->gevraagd,
              QStringList{QStringLiteral("Found update. Download and install?")});
    ASSERT_EQ(staging, updateStagingFolder(programma.path()));
    EXPECT_EQ(gesloten, 1) << "Zelk closes so the updater can replace its files";
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk"))), "oude zelk")
        << "nothing replaced while Zelk runs";

    // The updater waits for Zelk's process to end, then replaces the files.
    const QString updater =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zelk-updater"));
    ASSERT_TRUE(QFileInfo::exists(updater)) << updater.toStdString();
    // A one-second sleep process stands for Zelk's process, and the updater is told to wait for
    // its ID.
    QProcess zelk;
    zelk.start(QStringLiteral("sleep"), {QStringLiteral("1")});
    ASSERT_TRUE(zelk.waitForStarted());
    QProcess proces;
    proces.start(updater,
                 {QStringLiteral("--wacht"), QString::number(zelk.processId()),
                  QStringLiteral("--map"), programma.path(), QStringLiteral("--nieuw"), staging});
    ASSERT_TRUE(proces.waitForStarted());
    // After 300 ms the sleep is still running, so the files must still be the old ones.
    QThread::msleep(300);
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk"))), "oude zelk")
        << "still waiting for Zelk";
    zelk.waitForFinished();
    // Once the sleep has ended, the updater has up to 10 s to replace both files and exit with 0.
    ASSERT_TRUE(proces.waitForFinished(10000));
    EXPECT_EQ(proces.exitCode(), 0) << proces.readAllStandardError().toStdString();
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk"))), "nieuwe zelk");
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk.rtf"))), "nieuwe help");

    // The old files are kept and can be put back.
    const QStringList bewaard =
        QDir(updateBackupRoot(programma.path())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(bewaard.size(), 1);
    const QString oud = QDir(updateBackupRoot(programma.path())).filePath(bewaard.front());
    EXPECT_EQ(readFile(QDir(oud).filePath(QStringLiteral("zelk"))), "oude zelk");
    QProcess terug;
    terug.start(updater,
                {QStringLiteral("--map"), programma.path(), QStringLiteral("--terug"), oud});
    ASSERT_TRUE(terug.waitForFinished(10000));
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk"))), "oude zelk");
}

TEST_F(UpdateTest, AWrongHashOrAnotherKeyReplacesNothingAndSaysError)
{
    struct Case
    {
        const char *naam;
        bool andereSleutel;
        bool verkeerdeHash;
        const char *reden;
    };
    const Case cases[] = {
        {"a file changed on the way", false, true, "SHA-256 van zelk klopt niet"},
        {"a description signed with another key", true, false, "handtekening"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        toestand.meldingen->getoond.clear();
        // newUpdateKeyPair().second is a fresh secret key, so its signature cannot match publiek.
        publiceer(QStringLiteral("1.2.0.0"), c.andereSleutel ? newUpdateKeyPair().second : geheim,
                  c.verkeerdeHash);
        TdlgUpdate dlg;
        EXPECT_TRUE(start(dlg).isEmpty()) << "the updater was not started";
        EXPECT_EQ(gesloten, 0);
        EXPECT_TRUE(nietsVervangen());
        ASSERT_EQ(toestand.meldingen->getoond.size(), 1);
        EXPECT_TRUE(toestand.meldingen->getoond.front().startsWith(QStringLiteral("Error: ")));
        EXPECT_TRUE(toestand.meldingen->getoond.front().contains(QLatin1String(c.reden)))
            << toestand.meldingen->getoond.front().toStdString();
        // A refused update ends with "Cancelled" as the last list line, the Start caption back on
        // Button1 and OK enabled.
        EXPECT_EQ(dlg.ListBox1->item(dlg.ListBox1->count() - 1)->text(),
                  QStringLiteral("Cancelled"));
        EXPECT_EQ(dlg.Button1->text(), QStringLiteral("Start"));
        EXPECT_TRUE(dlg.OkBtn->isEnabled());
    }
}

TEST_F(UpdateTest, AnUpToDateDescriptionSaysNoNewUpdates)
{
    // The published version equals the current one, so the result is a single message and no
    // question is asked.
    publiceer(QStringLiteral("1.0.0.0"), geheim);
    TdlgUpdate dlg;
    EXPECT_TRUE(start(dlg).isEmpty());
    EXPECT_EQ(toestand.meldingen->getoond, QStringList{QStringLiteral("No new updates available")});
    EXPECT_TRUE(toestand.meldingen->gevraagd.isEmpty());
    EXPECT_TRUE(nietsVervangen());
    EXPECT_EQ(dlg.Button1->text(), QStringLiteral("Start"));
}

TEST_F(UpdateTest, NoToTheFoundUpdateDownloadsNothing)
{
    publiceer(QStringLiteral("1.2.0.0"), geheim);
    TdlgUpdate dlg;
    EXPECT_TRUE(start(dlg, false).isEmpty());
    EXPECT_TRUE(nietsVervangen());
    // After a no, only the description was fetched; the zelk file was never requested.
    EXPECT_FALSE(server.requested.contains(QStringLiteral("/updates/zelk/zelk")));
    EXPECT_EQ(dlg.ListBox1->item(dlg.ListBox1->count() - 1)->text(), QStringLiteral("Cancelled"));
}

// Escape or the window's close button while a run goes on cancel it, at any moment: nothing is
// asked after it, nothing downloaded after it, nothing installed, and the window stays.
TEST_F(UpdateTest, EscapeOrCloseDuringARunCancelsItAndInstallsNothing)
{
    enum class Knop { Escape, Sluiten };
    enum class Moment { VersionRead, UpdateFound, Downloading, LastFileDone };
    struct Case
    {
        const char *naam;
        Knop knop;
        Moment moment;
        bool gevraagd;
    };
    const Case cases[] = {
        {"Escape before the question", Knop::Escape, Moment::VersionRead, false},
        {"Escape after yes to the question", Knop::Escape, Moment::UpdateFound, true},
        {"the close button during the download", Knop::Sluiten, Moment::Downloading, true},
        {"Escape when the last file is in", Knop::Escape, Moment::LastFileDone, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        toestand.meldingen->gevraagd.clear();
        toestand.meldingen->getoond.clear();
        publiceer(QStringLiteral("1.2.0.0"), geheim);
        TdlgUpdate dlg;
        bool gedrukt = false;
        // std::exchange makes sure the press happens only once, although the status and progress
        // signals may fire again after it.
        const auto druk = [&] {
            if (std::exchange(gedrukt, true))
                return;
            if (c.knop == Knop::Escape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&dlg, &escape);
            } else {
                dlg.close();
            }
        };
        QObject::connect(
            dlg.WebUpdate1, &UpdateEngine::status, &dlg, [&](const QString &, int, int status) {
                // Each moment is tied to an engine status. A press on DescriptionReceived comes
                // before the question, so nothing is asked in that case.
                if ((c.moment == Moment::VersionRead &&
                     status == UpdateEngine::DescriptionReceived) ||
                    (c.moment == Moment::UpdateFound && status == UpdateEngine::UpdateFound) ||
                    (c.moment == Moment::Downloading && status == UpdateEngine::Downloading))
                    druk();
            });
        QSet<QString> binnen;
        // A file counts as received when its position reaches its size; the press for LastFileDone
        // comes once both published files are in.
        QObject::connect(dlg.WebUpdate1, &UpdateEngine::fileProgress, &dlg,
                         [&](const QString &naam, qint64 grootte, qint64 positie) {
                             if (positie == grootte)
                                 binnen << naam;
                             if (c.moment == Moment::LastFileDone && binnen.size() == 2)
                                 druk();
                         });
        EXPECT_TRUE(start(dlg).isEmpty()) << "the updater was not started";
        EXPECT_TRUE(gedrukt);
        EXPECT_EQ(gesloten, 0) << "Zelk was not closed";
        EXPECT_TRUE(nietsVervangen());
        // A question was asked only in the cases where the press came after it.
        EXPECT_EQ(toestand.meldingen->gevraagd.isEmpty(), !c.gevraagd);
        if (c.moment == Moment::VersionRead) {
            EXPECT_FALSE(server.requested.contains(QStringLiteral("/updates/zelk/zelk")));
        }
        EXPECT_TRUE(dlg.isVisible()) << "the window stays to show the cancel";
        EXPECT_EQ(dlg.ListBox1->item(dlg.ListBox1->count() - 1)->text(),
                  QStringLiteral("Cancelled"));
        EXPECT_EQ(dlg.Button1->text(), QStringLiteral("Start"));
        EXPECT_TRUE(dlg.OkBtn->isEnabled());
        EXPECT_TRUE(toestand.meldingen->getoond.isEmpty())
            << toestand.meldingen->getoond.join(' ').toStdString();

        // Once the run has ended, Escape closes the window as before.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dlg, &escape);
        EXPECT_FALSE(dlg.isVisible());
    }
}

// A fetch from a server that takes the connection and never answers stops as soon as it is
// cancelled, not when it times out; so Escape in the update window ends the run at once.
TEST(HttpsGet, ACancelStopsAFetchThatWaitsForAnAnswer)
{
    // The listening socket accepts connections but never answers, so the fetch waits; the 600000
    // ms timeout would be far too long for the test.
    QTcpServer stil;
    ASSERT_TRUE(stil.listen(QHostAddress::LocalHost));
    int gevraagd = 0;
    const HttpsResult r = httpsGet(
        QUrl(QStringLiteral("https://127.0.0.1:%1/updates/zelk/zelk.INF").arg(stil.serverPort())),
        {}, 600000, [&gevraagd] { return ++gevraagd >= 3; });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Cancelled"));
    EXPECT_GE(gevraagd, 3);
}

TEST(UpdateInstall, AStagedFileThatDoesNotMatchItsHashReplacesNothing)
{
    QTemporaryDir programma;
    // The list gives the hash of "nieuw", but the staged file holds other text, so the install
    // must refuse it and keep the old zelk.
    writeFile(programma.filePath(QStringLiteral("zelk")), "oud");
    const QString staging = updateStagingFolder(programma.path());
    writeFile(QDir(staging).filePath(QStringLiteral("zelk")), "nieuw, maar veranderd");
    writeFile(QDir(staging).filePath(updateListName()), sha256Hex("nieuw") + " zelk\n");
    QStringList log;
    EXPECT_FALSE(installStagedUpdate(programma.path(), staging,
                                     programma.filePath(QStringLiteral("oud")), log));
    EXPECT_EQ(readFile(programma.filePath(QStringLiteral("zelk"))), "oud");
    EXPECT_TRUE(log.join(' ').contains(QStringLiteral("SHA-256 klopt niet")));
}

// A symbolic link in the program's folder or in the update leads no file outside: the update
// is refused before anything is replaced. A program folder reached through a link is resolved
// first and updated as usual.
TEST(UpdateInstall, NoFileIsWrittenOrMovedThroughASymbolicLink)
{
    enum class Link {
        None,
        FolderInProgram,
        FileInProgram,
        FileInUpdate,
        BackupFolder,
        ProgramFolder
    };
    struct Case
    {
        const char *name;
        Link link;
        bool installed;
        const char *reason;
    };
    const Case cases[] = {
        {"no link", Link::None, true, ""},
        {"a folder of the program that links elsewhere", Link::FolderInProgram, false,
         "Symbolische koppeling in de programmamap: plugins"},
        {"a program file that links elsewhere", Link::FileInProgram, false,
         "Symbolische koppeling in de programmamap: plugins/libzelk.so"},
        {"a link in the update", Link::FileInUpdate, false,
         "Symbolische koppeling in de update: plugins/libzelk.so"},
        {"a backup folder that links elsewhere", Link::BackupFolder, false,
         "Symbolische koppeling in de programmamap: .zelk-oud"},
        {"a program folder reached through a link", Link::ProgramFolder, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own layout: base/zelk-1.0 is the real program folder, and
        // base/elders holds a libzelk.so that belongs to someone else.
        QTemporaryDir base;
        const QString real = base.filePath(QStringLiteral("zelk-1.0"));
        const QString elsewhere = base.filePath(QStringLiteral("elders"));
        QDir().mkpath(elsewhere);
        writeFile(QDir(elsewhere).filePath(QStringLiteral("libzelk.so")), "van een ander");
        writeFile(QDir(real).filePath(QStringLiteral("zelk")), "oud");
        QString program = real;
        // The branches place the link in the program's plugins folder, on the plugin file itself
        // or on the backup root. In the last branch the program path is itself a link to the real
        // folder.
        if (c.link == Link::FolderInProgram) {
            QFile::link(elsewhere, QDir(real).filePath(QStringLiteral("plugins")));
        } else if (c.link == Link::FileInProgram) {
            QDir(real).mkpath(QStringLiteral("plugins"));
            QFile::link(QDir(elsewhere).filePath(QStringLiteral("libzelk.so")),
                        QDir(real).filePath(QStringLiteral("plugins/libzelk.so")));
        } else if (c.link == Link::BackupFolder) {
            writeFile(QDir(real).filePath(QStringLiteral("plugins/libzelk.so")), "oud");
            QFile::link(elsewhere, updateBackupRoot(real));
        } else if (c.link == Link::ProgramFolder) {
            program = base.filePath(QStringLiteral("zelk"));
            QFile::link(real, program);
        }
        // The staging folder is derived from the program path as given, the link included in the
        // ProgramFolder case.
        const QString staging = updateStagingFolder(program);
        writeFile(QDir(staging).filePath(QStringLiteral("zelk")), "nieuw");
        QByteArray lijst = sha256Hex("nieuw") + " zelk\n";
        // The staged link is listed with the foreign file's real hash, so the hash check passes
        // and only the link check can refuse it.
        if (c.link == Link::FileInUpdate) {
            QDir(staging).mkpath(QStringLiteral("plugins"));
            QFile::link(QDir(elsewhere).filePath(QStringLiteral("libzelk.so")),
                        QDir(staging).filePath(QStringLiteral("plugins/libzelk.so")));
            lijst += sha256Hex("van een ander") + " plugins/libzelk.so\n";
        } else {
            writeFile(QDir(staging).filePath(QStringLiteral("plugins/libzelk.so")), "nieuw");
            lijst += sha256Hex("nieuw") + " plugins/libzelk.so\n";
        }
        writeFile(QDir(staging).filePath(updateListName()), lijst);

        QStringList log;
        // The backup goes to a folder named 1 under the backup root, which in the BackupFolder
        // case leads elsewhere.
        EXPECT_EQ(installStagedUpdate(program, staging,
                                      QDir(updateBackupRoot(program)).filePath(QStringLiteral("1")),
                                      log),
                  c.installed)
            << log.join(' ').toStdString();
        // The real folder's zelk is new only when the install was accepted, including when it was
        // reached through a linked program path.
        EXPECT_EQ(readFile(QDir(real).filePath(QStringLiteral("zelk"))),
                  c.installed ? "nieuw" : "oud");
        EXPECT_EQ(readFile(QDir(elsewhere).filePath(QStringLiteral("libzelk.so"))),
                  "van een ander");
        // Listing elders with hidden entries included shows that no file or backup folder was
        // moved into it.
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("libzelk.so")})
            << "nothing was moved into the other folder";
        // A refusal must name the link it found and where it was found.
        if (!c.installed) {
            EXPECT_TRUE(log.join(' ').contains(QLatin1String(c.reason)))
                << log.join(' ').toStdString();
        }
    }
}

} // namespace
