#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// Tells whoever listens that a job went into a PDF file, so the user learns where it is.
class PdfNotifier : public QObject
{
    Q_OBJECT

signals:
    void written(const QString &path);
};

// "PDF-bestand": the program's own printer, the counterpart of the PDF printer every Windows
// workstation has. Each job becomes a PDF file of its own in one folder, and counts as printed.
class PdfBestand
{
public:
    // The name as the printer list shows it.
    static QString name();

    // The folder the files go to: the chosen one, else the user's documents folder + "/Zelk".
    static QString folder();
    // Empty goes back to the default folder.
    static void setFolder(const QString &folder);
    // Tests: another default folder, so no test writes into the user's documents (empty
    // restores the documents folder).
    static void setDefaultFolder(const QString &folder);

    // A file name not yet taken in the folder, made of the job's title and the time:
    // "Kassabon 2026-03-14 09.30.05.pdf". Makes the folder when it is missing; empty when the
    // folder cannot be made.
    static QString newFile(const QString &job,
                           const QDateTime &when = QDateTime::currentDateTime());

    // Called once a job's file is complete; the notifier passes the path on.
    static void notifyWritten(const QString &path);
    static PdfNotifier &notifier();
};
