#pragma once

// Putting a downloaded update in place, done by the updater program after Zelk has exited. The
// staged folder holds the new files and "update.lst" (per line: SHA-256 in hex, a space, the
// name). Each replaced file is kept in a backup folder, so a failed update can be undone.

#include <QString>
#include <QStringList>

// The names inside the program's folder.
QString updateStagingFolder(const QString &programFolder); // ".zelk-update"
QString updateBackupRoot(const QString &programFolder);    // ".zelk-oud"
QString updateListName();                                  // "update.lst"

// Checks every staged file against its SHA-256 first; on a mismatch nothing is replaced. Then
// moves each current file into backupFolder and the new one into its place; when a step fails,
// everything replaced so far is put back. Each step is added to log.
bool installStagedUpdate(const QString &programFolder, const QString &stagingFolder,
                         const QString &backupFolder, QStringList &log);

// Puts the files kept in backupFolder back into the program's folder.
bool restoreUpdateBackup(const QString &programFolder, const QString &backupFolder,
                         QStringList &log);
