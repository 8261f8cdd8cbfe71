// The updater: waits until Zelk has exited, then puts the downloaded update in place, keeping the
// replaced files so the update can be undone.
//
//   zelk-updater --wacht <pid> --map <program folder> --nieuw <staged folder>
//   zelk-updater --map <program folder> --terug <backup folder>

#include "platform/update/updateinstall.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

QString argument(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

// True once the process is gone; false when it still runs after the wait.
bool waitForExit(qint64 pid, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void writeLog(const QString &programFolder, const QStringList &log)
{
    QFile f(QDir(programFolder).filePath(QStringLiteral(".zelk-update.log")));
    if (f.open(QIODevice::Append)) {
        const QString stamp = QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ');
        for (const QString &line : log)
            f.write((stamp + line + QLatin1Char('\n')).toUtf8());
    }
    for (const QString &line : log)
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString programFolder = argument(args, QStringLiteral("--map"));
    if (programFolder.isEmpty()) {
        std::fprintf(stderr, "gebruik: zelk-updater --wacht <pid> --map <map> --nieuw <map> | "
                             "--map <map> --terug <map>\n");
        return 2;
    }
    QStringList log;
    const QString backup = argument(args, QStringLiteral("--terug"));
    if (!backup.isEmpty()) {
        const bool ok = restoreUpdateBackup(programFolder, backup, log);
        writeLog(programFolder, log);
        return ok ? 0 : 1;
    }
    const qint64 pid = argument(args, QStringLiteral("--wacht")).toLongLong();
    if (pid > 0 && !waitForExit(pid, 120)) {
        writeLog(programFolder,
                 {QStringLiteral("Zelk is na twee minuten nog niet afgesloten; niets vervangen.")});
        return 1;
    }
    const QString staging = argument(args, QStringLiteral("--nieuw"));
    const QString backupFolder =
        QDir(updateBackupRoot(programFolder))
            .filePath(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const bool ok = installStagedUpdate(
        programFolder, staging.isEmpty() ? updateStagingFolder(programFolder) : staging,
        backupFolder, log);
    writeLog(programFolder, log);
    return ok ? 0 : 1;
}
