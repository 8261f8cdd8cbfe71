/*
 * Installs a staged update on the updater's side and can undo it. installStagedUpdate reads the
 * hash list from the staging folder and checks every entry before touching anything. No symbolic
 * link may lie on the path in the program folder, in the backup folder when that lies inside the
 * program folder, or in the staging folder. Every staged file must also hash to its listed value.
 * Only then does it move each current file into the backup folder and the staged file into its
 * place, undoing all moves when one fails. restoreUpdateBackup moves every file in a backup folder
 * back into the program folder.
 */
#include "platform/update/updateinstall.h"
#include "platform/update/updatedescription.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString updateStagingFolder(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral(".zelk-update"));
}

QString updateBackupRoot(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral(".zelk-oud"));
}

QString updateListName()
{
    return QStringLiteral("update.lst");
}

namespace {

struct Entry
{
    QByteArray sha256;
    QString name;
};

// Each non-blank line is split at fixed positions: the first 64 bytes are the hash, lower-cased,
// and everything from byte 65 on is the name, with byte 64 being the space. One bad line rejects
// the whole list, and a list with no entries also returns false.
bool readList(const QString &stagingFolder, QList<Entry> &entries, QStringList &log)
{
    QFile list(QDir(stagingFolder).filePath(updateListName()));
    if (!list.open(QIODevice::ReadOnly)) {
        log << QStringLiteral("Geen update gevonden in ") + stagingFolder;
        return false;
    }
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const Entry e{line.left(64).toLower(), QString::fromUtf8(line.mid(65)).trimmed()};
        if (e.sha256.size() != 64 || !isSafeUpdateFileName(e.name)) {
            log << QStringLiteral("Ongeldige regel in de updatelijst: ") + QString::fromUtf8(line);
            return false;
        }
        entries << e;
    }
    return !entries.isEmpty();
}

// A missing or unreadable file yields an empty hash, which never equals a 64-character entry, so
// it fails the check.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? sha256Hex(f.readAll()) : QByteArray();
}

// The first symbolic link on the way from root down to root/relative, the end included, as a
// path relative to root; empty when there is none. Parts that do not exist yet are no links.
QString symlinkOnTheWay(const QString &root, const QString &relative)
{
    QString path = root;
    QString walked;
    for (const QString &part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        walked += (walked.isEmpty() ? QString() : QStringLiteral("/")) + part;
        const QFileInfo info(path);
        if (info.isSymLink())
            return walked;
        // Once a part is missing nothing below it can exist, so the walk stops; for root /p and
        // a/b/c where /p/a is a link, the result is "a".
        if (!info.exists())
            break;
    }
    return {};
}

// Moves from -> to, making the folder of `to`.
bool move(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // The target is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(to);
    return QFile::rename(from, to);
}

} // namespace

bool installStagedUpdate(const QString &programFolder, const QString &stagingFolder,
                         const QString &backupFolder, QStringList &log)
{
    QList<Entry> entries;
    if (!readList(stagingFolder, entries, log))
        return false;
    // Every path is resolved first, and no file is written or moved through a symbolic link: a
    // link inside the program's folder could lead a file anywhere, and an update holds files,
    // never links.
    const QString root = QFileInfo(programFolder).canonicalFilePath();
    const QString stagingRoot = QFileInfo(stagingFolder).canonicalFilePath();
    if (root.isEmpty() || stagingRoot.isEmpty()) {
        log << QStringLiteral("Programmamap of update niet gevonden; niets vervangen.");
        return false;
    }
    // The relative path starts with .. when the backup folder lies outside the program folder;
    // only a backup folder inside it gets its own link check, walked under root.
    const QString backupInProgram = QDir(programFolder).relativeFilePath(backupFolder);
    const bool backupInside =
        !backupInProgram.startsWith(QLatin1String("..")) && !QDir::isAbsolutePath(backupInProgram);
    const QDir program(root), staging(stagingRoot), backup(backupFolder);
    for (const Entry &e : std::as_const(entries)) {
        QString link = symlinkOnTheWay(root, e.name);
        if (link.isEmpty() && backupInside)
            link = symlinkOnTheWay(root, backupInProgram + QLatin1Char('/') + e.name);
        if (!link.isEmpty()) {
            log << QStringLiteral("Symbolische koppeling in de programmamap: ") + link +
                       QStringLiteral("; niets vervangen.");
            return false;
        }
        if (const QString inUpdate = symlinkOnTheWay(stagingRoot, e.name); !inUpdate.isEmpty()) {
            log << QStringLiteral("Symbolische koppeling in de update: ") + inUpdate +
                       QStringLiteral("; niets vervangen.");
            return false;
        }
        // Each staged file is hashed again here at install time, separately from the check made
        // during the download.
        if (fileHash(staging.filePath(e.name)) != e.sha256) {
            log << QStringLiteral("SHA-256 klopt niet: ") + e.name +
                       QStringLiteral("; niets vervangen.");
            return false;
        }
    }

    QList<Entry> replaced;
    QStringList added; // files that did not exist before
    bool ok = true;
    for (const Entry &e : std::as_const(entries)) {
        const QString current = program.filePath(e.name);
        const bool existed = QFileInfo::exists(current);
        // A new file gets owner read/write and read for group and others; a replaced file keeps
        // the permissions of the file it replaces, so an executable stays executable.
        QFile::Permissions permissions =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        if (existed) {
            permissions = QFile(current).permissions();
            // When the backup move fails the current file is still in place, so breaking here
            // leaves it untouched; entries handled earlier are undone below.
            if (!move(current, backup.filePath(e.name))) {
                log << QStringLiteral("Kan niet bewaren: ") + e.name;
                ok = false;
                break;
            }
        }
        if (!move(staging.filePath(e.name), current)) {
            log << QStringLiteral("Kan niet vervangen: ") + e.name;
            if (existed)
                move(backup.filePath(e.name), current);
            ok = false;
            break;
        }
        QFile(current).setPermissions(permissions);
        if (existed)
            replaced << e;
        else
            added << e.name;
        log << QStringLiteral("Vervangen: ") + e.name;
    }
    if (!ok) {
        // Files that were replaced come back from the backup, and files that were new are deleted.
        for (const Entry &e : std::as_const(replaced))
            move(backup.filePath(e.name), program.filePath(e.name));
        for (const QString &name : std::as_const(added))
            QFile::remove(program.filePath(name));
        log << QStringLiteral("Update teruggedraaid.");
        return false;
    }
    // The staging folder is removed only on success; after a rollback it stays.
    QDir(stagingFolder).removeRecursively();
    log << QStringLiteral("Update geplaatst; de oude bestanden staan in ") + backupFolder;
    return true;
}

bool restoreUpdateBackup(const QString &programFolder, const QString &backupFolder,
                         QStringList &log)
{
    bool ok = true;
    // Every file under the backup folder, hidden files and subfolders included, is moved back to
    // the same relative path. A failed move is logged and the loop goes on, so one failure does
    // not stop the rest.
    QDirIterator it(backupFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir backup(backupFolder), program(programFolder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = backup.relativeFilePath(path);
        if (move(path, program.filePath(name)))
            log << QStringLiteral("Teruggezet: ") + name;
        else
            ok = false, log << QStringLiteral("Kan niet terugzetten: ") + name;
    }
    return ok;
}
