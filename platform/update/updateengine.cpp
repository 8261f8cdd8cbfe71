/*
 * Runs one update from start to hand-over. It fetches the description and its .sig file over HTTPS
 * and verifies the signature with the configured public key before parsing anything. It stops
 * unless the server's version is newer than currentVersion. Each listed file is then downloaded
 * from the description's folder, checked for size and SHA-256, and written into the staging folder
 * inside the program folder, along with a list of hashes and names that the installer reads later.
 * Progress and errors go out through the status and fileProgress signals, cancelQuery is polled
 * between steps and inside every fetch, and on success the updater is started and closeRequested
 * is emitted.
 */
#include "platform/update/updateengine.h"
#include "platform/update/httpsget.h"
#include "platform/update/updatedescription.h"
#include "platform/update/updateinstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>

// startUpdater defaults to launching the real updater; a caller can replace it, and run treats an
// empty function as an updater that failed to start.
UpdateEngine::UpdateEngine(QObject *parent)
    : QObject(parent)
    , startUpdater(startZelkUpdater)
{}

// Reports an error as a status with error code 1 and status code 0, and returns false so callers
// can write return fail(...).
bool UpdateEngine::fail(const QString &text)
{
    emit status(text, 1, 0);
    return false;
}

bool UpdateEngine::run()
{
    const QUrl descriptionUrl(address);
    emit status(QStringLiteral("Verbinden met ") + descriptionUrl.host(), 0, Connecting);
    // A cancel stops a fetch at once, also one that waits for a server that does not answer.
    const HttpsStop stop = [this] { return cancelled(); };
    const HttpsResult description = httpsGet(descriptionUrl, {}, HttpsTimeoutMs, stop);
    // A failed fetch caused by a cancel ends quietly with false; only other failures are reported.
    if (!description.ok)
        return cancelled() ? false
                           : fail(QStringLiteral("Update-beschrijving niet opgehaald: ") +
                                  description.error);
    const HttpsResult signature =
        httpsGet(QUrl(address + QStringLiteral(".sig")), {}, HttpsTimeoutMs, stop);
    if (!signature.ok)
        return cancelled()
                   ? false
                   : fail(QStringLiteral("Handtekening niet opgehaald: ") + signature.error);
    // The signature covers the raw description bytes and is checked before any of them are parsed,
    // so an altered or unsigned description never reaches the parser.
    if (!verifyUpdateSignature(description.data, signature.data, publicKey))
        return fail(QStringLiteral(
            "De handtekening van de update-beschrijving klopt niet; niets vervangen."));
    QString error;
    const std::optional<UpdateDescription> update = parseUpdateDescription(description.data, error);
    if (!update)
        return fail(error);
    emit status(QStringLiteral("Versie op de server: ") + update->version, 0, DescriptionReceived);
    if (compareVersions(update->version, currentVersion) <= 0) {
        emit status(QStringLiteral("No new updates available"), 0, NoNewUpdate);
        return false;
    }
    emit status(QStringLiteral("Update naar versie ") + update->version, 0, UpdateFound);
    if (cancelled())
        return false;

    // Every file is fetched and checked before anything is staged for replacing. A staging
    // folder left as a symbolic link is removed as a link, never followed.
    const QString folder = QFileInfo(programFolder).canonicalFilePath();
    // canonicalFilePath is empty when the folder does not exist.
    if (folder.isEmpty())
        return fail(QStringLiteral("Programmamap niet gevonden: ") + programFolder);
    const QString staging = updateStagingFolder(folder);
    if (QFileInfo(staging).isSymLink())
        QFile::remove(staging);
    // Whatever an earlier run left in the staging folder is cleared, so old files cannot mix with
    // this download.
    QDir(staging).removeRecursively();
    // base keeps everything up to and including the last slash, so for an address ending in
    // /dir/desc each file is fetched as /dir/<name>.
    const QString base = address.left(address.lastIndexOf(QLatin1Char('/')) + 1);
    QByteArray list;
    for (const UpdateFile &file : update->files) {
        emit status(QStringLiteral("Downloaden: ") + file.name, 0, Downloading);
        const HttpsResult data = httpsGet(
            QUrl(base + file.name),
            [&](qint64 received, qint64) {
                emit fileProgress(file.name, file.size, received);
                // Returning false on cancel lets the fetch abort in the middle of a transfer.
                return !cancelled();
            },
            HttpsTimeoutMs, stop);
        if (!data.ok) {
            QDir(staging).removeRecursively();
            if (cancelled())
                return false;
            return fail(QStringLiteral("Niet opgehaald: ") + file.name + QStringLiteral(" (") +
                        data.error + ')');
        }
        // Both size and hash must match the signed description; on any mismatch the whole staging
        // folder is discarded, so no partial update is left behind.
        if (sha256Hex(data.data) != file.sha256 || data.data.size() != file.size) {
            QDir(staging).removeRecursively();
            return fail(QStringLiteral("SHA-256 van ") + file.name +
                        QStringLiteral(" klopt niet; niets vervangen."));
        }
        const QString target = QDir(staging).filePath(file.name);
        // File names may contain subfolders, so the target's parent folder is created first.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QSaveFile writes to a temporary file and renames it only on commit, so a failed write
        // leaves no half-written file at target.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data.data) != data.data.size() ||
            !out.commit()) {
            QDir(staging).removeRecursively();
            return fail(QStringLiteral("Kan niet schrijven: ") + target);
        }
        // Each list line is the 64-character hex hash, a space and the UTF-8 name, the format the
        // installer's readList parses.
        list += file.sha256 + ' ' + file.name.toUtf8() + '\n';
        emit fileProgress(file.name, file.size, file.size);
    }
    QSaveFile listFile(QDir(staging).filePath(updateListName()));
    if (!listFile.open(QIODevice::WriteOnly) || listFile.write(list) != list.size() ||
        !listFile.commit())
        return fail(QStringLiteral("Kan de updatelijst niet schrijven."));
    // The last word before anything is handed over: a run cancelled now installs nothing.
    if (cancelled()) {
        QDir(staging).removeRecursively();
        return false;
    }
    if (!startUpdater || !startUpdater(programFolder, staging)) {
        QDir(staging).removeRecursively();
        return fail(QStringLiteral("Het updateprogramma start niet; niets vervangen."));
    }
    emit status(QStringLiteral("Zelk sluit af; de bestanden worden daarna vervangen."), 0,
                ReadyToInstall);
    emit closeRequested();
    return true;
}

bool startZelkUpdater(const QString &programFolder, const QString &stagingFolder)
{
    const QString updater =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("zelk-updater"));
    // The process id after --wacht lets the updater wait for this process to exit; startDetached
    // lets the updater keep running after the application closes.
    return QProcess::startDetached(updater, {QStringLiteral("--wacht"),
                                             QString::number(QCoreApplication::applicationPid()),
                                             QStringLiteral("--map"), programFolder,
                                             QStringLiteral("--nieuw"), stagingFolder});
}
