#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The source folder of this build, as CMake noted it beside the test program.
QString bronmap()
{
    QFile cache(QCoreApplication::applicationDirPath() + QStringLiteral("/../CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression regel(QStringLiteral("^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$"),
                                   QRegularExpression::MultilineOption);
    return regel.match(QString::fromUtf8(cache.readAll())).captured(1).trimmed();
}

void schrijfScript(const QString &pad, const QByteArray &inhoud)
{
    QFile f(pad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/usr/bin/env bash\n" + inhoud);
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
}

QString lees(const QString &pad)
{
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the stand-ins started, ended when the test ends, passed or failed: a stand-in left behind
// would loop on after the test.
class Gestart
{
public:
    explicit Gestart(QString pids)
        : m_pids(std::move(pids))
    {}
    ~Gestart()
    {
        for (const qint64 pid : levend())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    Gestart(const Gestart &) = delete;
    Gestart &operator=(const Gestart &) = delete;

    // The processes the stand-ins noted that still run.
    QList<qint64> levend() const
    {
        QList<qint64> uit;
        for (const QString &regel : lees(m_pids).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const qint64 pid = regel.toLongLong();
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray tekst = stat.readAll();
            const qsizetype na = tekst.lastIndexOf(')');
            if (na > 0 && tekst.mid(na + 2, 1) != "Z" && !uit.contains(pid))
                uit << pid;
        }
        return uit;
    }

private:
    QString m_pids;
};

// The run command without a display, with the build, the database tools and the display server
// stood in for: what it builds, what it says, and Ctrl+C ending the program the orderly way,
// whenever it comes: while building, while the program is being started, or while it runs. Each
// stand-in waits at a gate of its own until the Ctrl+C has been sent.
TEST(RunScript, bouwtAlleenHetProgrammaZegtDatHetOnzichtbaarDraaitEnCtrlCBeeindigtHet)
{
    const QString bron = bronmap();
    ASSERT_TRUE(QFile::exists(bron + QStringLiteral("/scripts/run.sh"))) << bron.toStdString();
    struct Geval
    {
        const char *wanneer;
        const char *poort;   // the stand-in that waits until the Ctrl+C has been sent
        const char *teken;   // what the log shows once that stand-in waits there
        bool gestartVoorCtrlC; // the program ran when the Ctrl+C came
    };
    const Geval gevallen[] = {
        {"while building", "cmake", "cmake -S", false},
        {"while the program is being started", "xvfb-run", "xvfb-run", false},
        {"while the program runs", "", "zelk gestart", true},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.wanneer);
        QTemporaryDir map;
        const QString bin = map.filePath(QStringLiteral("bin"));
        const QString build = map.filePath(QStringLiteral("build"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QDir().mkpath(build));
        const QString log = map.filePath(QStringLiteral("log"));
        const QString open = map.filePath(QStringLiteral("open"));
        // Noted for the end of the test, and given up after half a minute at the latest.
        const QByteArray wacht = "echo $$ >>\"$ZELK_PIDS\"\n"
                                 "for i in $(seq 600); do [ -e \"$ZELK_OPEN\" ] && break; "
                                 "sleep 0.05; done\n";
        const auto poort = [&](const char *naam) {
            return qstrcmp(geval.poort, naam) == 0 ? wacht : QByteArray();
        };
        schrijfScript(bin + QStringLiteral("/cmake"),
                      "echo \"cmake $*\" >>\"$ZELK_LOG\"\n" + poort("cmake"));
        schrijfScript(bin + QStringLiteral("/isql-fb"), "cat >/dev/null\n");
        // Drops its own options and runs the command, as xvfb-run does.
        schrijfScript(bin + QStringLiteral("/xvfb-run"),
                      "echo $$ >>\"$ZELK_PIDS\"\n"
                      "while [ \"${1#-}\" != \"$1\" ]; do [ \"$1\" = -s ] && shift; shift; done\n"
                      "echo xvfb-run >>\"$ZELK_LOG\"\n" +
                          poort("xvfb-run") + "exec \"$@\"\n");
        schrijfScript(build + QStringLiteral("/zelk-inrichten"),
                      "echo \"inrichten $*\" >>\"$ZELK_LOG\"\n");
        // Ends by itself after a minute at the latest, should everything else fail.
        schrijfScript(build + QStringLiteral("/zelk"),
                      "echo $$ >>\"$ZELK_PIDS\"\n"
                      "trap 'echo \"zelk netjes beeindigd\" >>\"$ZELK_LOG\"; exit 0' TERM\n"
                      "echo \"zelk gestart\" >>\"$ZELK_LOG\"\n"
                      "for i in $(seq 600); do sleep 0.1; done\n");

        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert(QStringLiteral("PATH"),
                        bin + QLatin1Char(':') + omgeving.value(QStringLiteral("PATH")));
        omgeving.insert(QStringLiteral("ZELK_BUILD_DIR"), build);
        omgeving.insert(QStringLiteral("ZELK_LOG"), log);
        omgeving.insert(QStringLiteral("ZELK_OPEN"), open);
        omgeving.insert(QStringLiteral("ZELK_PIDS"), map.filePath(QStringLiteral("pids")));
        omgeving.insert(QStringLiteral("XDG_DATA_HOME"), map.filePath(QStringLiteral("data")));
        omgeving.remove(QStringLiteral("DISPLAY"));
        omgeving.remove(QStringLiteral("WAYLAND_DISPLAY"));
        const Gestart gestart(map.filePath(QStringLiteral("pids")));
        QProcess run;
        run.setProcessEnvironment(omgeving);
        // In a process group of its own, as a terminal starts it: Ctrl+C reaches the whole group.
        run.start(QStringLiteral("setsid"),
                  {QStringLiteral("bash"), bron + QStringLiteral("/scripts/run.sh")});
        ASSERT_TRUE(run.waitForStarted());
        const QString teken = QString::fromLatin1(geval.teken);
        const QDeadlineTimer grens(60000);
        while (!lees(log).contains(teken) && !grens.hasExpired() &&
               run.state() == QProcess::Running)
            QThread::msleep(50);
        ASSERT_TRUE(lees(log).contains(teken))
            << lees(log).toStdString() << run.readAllStandardError().toStdString();
        // The script reaches what follows the stand-in it started.
        QThread::msleep(200);

        ::kill(-static_cast<pid_t>(run.processId()), SIGINT); // Ctrl+C
        QThread::msleep(200);
        QFile(open).open(QIODevice::WriteOnly);
        ASSERT_TRUE(run.waitForFinished(20000)) << lees(log).toStdString();
        EXPECT_EQ(gestart.levend(), QList<qint64>()) << "left running";

        const QStringList regels = lees(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Once started, the program was told to close and closed the orderly way.
        EXPECT_EQ(regels.contains(QStringLiteral("zelk gestart")),
                  regels.contains(QStringLiteral("zelk netjes beeindigd")))
            << lees(log).toStdString();
        if (!geval.gestartVoorCtrlC)
            continue;
        const QStringList bouw = regels.filter(QStringLiteral("cmake --build"));
        ASSERT_EQ(bouw.size(), 1) << lees(log).toStdString();
        EXPECT_TRUE(bouw[0].contains(QStringLiteral("--target zelk --target zelk-inrichten")))
            << bouw[0].toStdString();
        EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.exitCode(), 0);
        const QString uitvoer = QString::fromUtf8(run.readAllStandardOutput());
        EXPECT_EQ(uitvoer.count(QStringLiteral("xvfb-run")), 1) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("invisibly"))) << uitvoer.toStdString();
        EXPECT_TRUE(uitvoer.contains(QStringLiteral("Ctrl+C ends it"))) << uitvoer.toStdString();
        EXPECT_TRUE(regels.contains(QStringLiteral("zelk netjes beeindigd")));
    }
}

} // namespace
