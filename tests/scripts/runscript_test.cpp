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

// The run command without a display, with the build, the database tools and the display server
// stood in for: what it builds, what it says, and Ctrl+C ending the program the orderly way.
TEST(RunScript, bouwtAlleenHetProgrammaZegtDatHetOnzichtbaarDraaitEnCtrlCBeeindigtHet)
{
    const QString bron = bronmap();
    ASSERT_TRUE(QFile::exists(bron + QStringLiteral("/scripts/run.sh"))) << bron.toStdString();
    QTemporaryDir map;
    const QString bin = map.filePath(QStringLiteral("bin"));
    const QString build = map.filePath(QStringLiteral("build"));
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(build));
    const QString log = map.filePath(QStringLiteral("log"));
    schrijfScript(bin + QStringLiteral("/cmake"), "echo \"cmake $*\" >>\"$ZELK_LOG\"\n");
    schrijfScript(bin + QStringLiteral("/isql-fb"), "cat >/dev/null\n");
    // Drops its own options and runs the command, as xvfb-run does.
    schrijfScript(bin + QStringLiteral("/xvfb-run"),
                  "while [ \"${1#-}\" != \"$1\" ]; do [ \"$1\" = -s ] && shift; shift; done\n"
                  "echo xvfb-run >>\"$ZELK_LOG\"\nexec \"$@\"\n");
    schrijfScript(build + QStringLiteral("/zelk-inrichten"),
                  "echo \"inrichten $*\" >>\"$ZELK_LOG\"\n");
    schrijfScript(build + QStringLiteral("/zelk"),
                  "trap 'echo \"zelk netjes beeindigd\" >>\"$ZELK_LOG\"; exit 0' TERM\n"
                  "echo \"zelk gestart\" >>\"$ZELK_LOG\"\nwhile :; do sleep 0.1; done\n");

    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("PATH"),
                    bin + QLatin1Char(':') + omgeving.value(QStringLiteral("PATH")));
    omgeving.insert(QStringLiteral("ZELK_BUILD_DIR"), build);
    omgeving.insert(QStringLiteral("ZELK_LOG"), log);
    omgeving.insert(QStringLiteral("XDG_DATA_HOME"), map.filePath(QStringLiteral("data")));
    omgeving.remove(QStringLiteral("DISPLAY"));
    omgeving.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess run;
    run.setProcessEnvironment(omgeving);
    run.start(QStringLiteral("bash"), {bron + QStringLiteral("/scripts/run.sh")});
    ASSERT_TRUE(run.waitForStarted());
    const QDeadlineTimer grens(60000);
    while (!lees(log).contains(QStringLiteral("zelk gestart")) && !grens.hasExpired() &&
           run.state() == QProcess::Running)
        QThread::msleep(50);
    ASSERT_TRUE(lees(log).contains(QStringLiteral("zelk gestart")))
        << lees(log).toStdString() << run.readAllStandardError().toStdString();

    ::kill(static_cast<pid_t>(run.processId()), SIGINT); // Ctrl+C
    ASSERT_TRUE(run.waitForFinished(20000));
    EXPECT_EQ(run.exitCode(), 0);
    const QString uitvoer = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_EQ(uitvoer.count(QStringLiteral("xvfb-run")), 1) << uitvoer.toStdString();
    EXPECT_TRUE(uitvoer.contains(QStringLiteral("invisibly"))) << uitvoer.toStdString();
    EXPECT_TRUE(uitvoer.contains(QStringLiteral("Ctrl+C ends it"))) << uitvoer.toStdString();

    const QStringList regels = lees(log).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList bouw = regels.filter(QStringLiteral("cmake --build"));
    ASSERT_EQ(bouw.size(), 1) << lees(log).toStdString();
    EXPECT_TRUE(bouw[0].contains(QStringLiteral("--target zelk --target zelk-inrichten")))
        << bouw[0].toStdString();
    EXPECT_TRUE(regels.contains(QStringLiteral("zelk netjes beeindigd")))
        << lees(log).toStdString();
}

} // namespace
