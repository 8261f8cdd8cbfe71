/*
 * Runs the built program as a separate process against a scratch database, waits until it has
 * logged in, sends it SIGTERM and checks the shutdown that follows. The process must exit normally
 * with code 0 and remove its ONLINE row. The LOG table must then hold exactly a login and a
 * logout, and the user's settings must have been written to USERINST. SetUp creates the tables and
 * copies the program into the temporary folder. TearDown kills a process that is still running
 * before the base class clears the database. kolom returns one column of a query as a list of
 * strings.
 */
#include "support/werkplekdbtest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <functional>

#include <csignal>

namespace {

// The program itself, started as a workstation would start it, on a scratch database.
class SignaalDb : public WerkplekDbTest
{
protected:
    void SetUp() override
    {
        WerkplekDbTest::SetUp();
        // If the base class failed to set up the database, the test stops before making tables or
        // copying.
        if (HasFatalFailure())
            return;
        maakTabellen();
        // The connection file is read beside the program file, so the program runs from a copy.
        const QString bron = QCoreApplication::applicationDirPath() + QStringLiteral("/../zelk");
        programma = map.filePath(QStringLiteral("zelk"));
        ASSERT_TRUE(QFile::copy(bron, programma)) << bron.toStdString();
    }
    void TearDown() override
    {
        // The process is still running only when an assertion ended the test early. Waiting after
        // kill makes sure the process is gone before the database is torn down.
        if (zelk.state() != QProcess::NotRunning) {
            zelk.kill();
            zelk.waitForFinished();
        }
        WerkplekDbTest::TearDown();
    }

    // Checks klaar every 100 ms until ms milliseconds have passed, and checks once more after
    // expiry so a condition met during the last sleep still counts. With 60000 ms that is roughly
    // 600 checks.
    bool wachtOp(const std::function<bool()> &klaar, int ms)
    {
        const QDeadlineTimer grens(ms);
        while (!grens.hasExpired()) {
            if (klaar())
                return true;
            QThread::msleep(100);
        }
        return klaar();
    }

    QString programma;
    QProcess zelk;
};

TEST_P(SignaalDb, sigtermSluitOrdelijkAfZonderVraag)
{
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME inside the temporary folder keep the program's per-user files out
    // of the real home. The offscreen platform lets it run without a display.
    omgeving.insert(QStringLiteral("HOME"), map.path());
    omgeving.insert(QStringLiteral("XDG_CONFIG_HOME"), map.filePath(QStringLiteral("config")));
    omgeving.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    zelk.setProcessEnvironment(omgeving);
    // With ForwardedChannels the program's own output appears in the test output.
    zelk.setProcessChannelMode(QProcess::ForwardedChannels);
    zelk.start(programma, {});
    ASSERT_TRUE(zelk.waitForStarted());
    // Logged in: the workstation is registered. The exit question is on by default.
    ASSERT_TRUE(wachtOp(
        [this] { return !kolom(QStringLiteral("select Naam from ONLINE")).isEmpty(); }, 60000));
    // The logged-in user is remembered so the saved settings can be matched against it after exit.
    const QString gebruiker = kolom(QStringLiteral("select Naam from ONLINE")).value(0);

    ::kill(static_cast<pid_t>(zelk.processId()), SIGTERM);
    ASSERT_TRUE(zelk.waitForFinished(60000));
    EXPECT_EQ(zelk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zelk.exitCode(), 0);
    EXPECT_TRUE(kolom(QStringLiteral("select Naam from ONLINE")).isEmpty());
    // The rows are sorted because a select without ORDER BY returns them in no fixed order.
    QStringList log = kolom(QStringLiteral("select BETREFT from LOG"));
    log.sort();
    EXPECT_EQ(log, (QStringList{QStringLiteral("Inloggen OK"), QStringLiteral("Uitgelogd")}));
    // Exactly one USERINST row besides 'Zelk' must exist, and it must belong to the logged-in
    // user.
    EXPECT_EQ(kolom(QStringLiteral("select FUSER from USERINST where FUSER <> 'Zelk'")),
              QStringList{gebruiker})
        << "the settings were saved";
}

ZELK_ON_BOTH_SERVERS(SignaalDb);

} // namespace
