#pragma once

// One update run: fetch the signed description from the chosen host, compare versions, download
// every file, check it against its SHA-256 and stage it beside the program for the updater,
// which replaces the files once Zelk has exited. Reports as a web-update component does:
// status events (text, error code, status code), per-file progress, a cancel query and a
// request to close the application.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class UpdateEngine : public QObject
{
    Q_OBJECT

public:
    enum Status {
        Connecting = 1,
        DescriptionReceived = 2,
        Downloading = 3,
        NoNewUpdate = 4,
        UpdateFound = 5,
        ReadyToInstall = 6,
    };

    explicit UpdateEngine(QObject *parent = nullptr);

    QString address;        // the description's https address
    QByteArray publicKey;   // Ed25519, 32 bytes
    QString currentVersion; // "1.0.0.0"
    QString programFolder;
    // Answers whether the run is to stop; asked after "update found" and during downloads.
    std::function<bool()> cancelQuery;
    // Starts the updater that waits for this process to end; false when it could not start.
    std::function<bool(const QString &programFolder, const QString &stagingFolder)> startUpdater;

    // True when the update is staged and the application was asked to close.
    bool run();

signals:
    void status(const QString &text, int errorCode, int statusCode);
    void fileProgress(const QString &name, qint64 size, qint64 position);
    void closeRequested();

private:
    bool fail(const QString &text);
    bool cancelled() const { return cancelQuery && cancelQuery(); }
};

// The updater program beside Zelk, started detached with this process's id.
bool startZelkUpdater(const QString &programFolder, const QString &stagingFolder);
