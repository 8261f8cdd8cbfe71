/*
 * Decides where the built-in PDF printer writes its files, what each file is called, and who hears
 * about a finished one. The folder comes from the user's choice, else a test override, else the
 * documents folder (or home) plus "/Zelk". Both settings live in function-local statics that every
 * caller shares. newFile makes the folder and picks a free name, and notifyWritten emits through a
 * single static notifier.
 */
#include "platform/print/pdfbestand.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

QString &defaultFolderOverride()
{
    static QString folder;
    return folder;
}

// A job title may hold characters that a file name can't (an invoice "12/2026").
QString fileNamePart(const QString &job)
{
    // simplified() folds every run of whitespace, line breaks included, into one space; the loop
    // then replaces the rest, so "Factuur 12/2026" becomes "Factuur 12_2026".
    QString part = job.simplified();
    for (QChar &c : part) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    while (part.startsWith(QLatin1Char('.')))
        part.remove(0, 1); // no hidden files
    // A title that cleans down to nothing still gives a name; long titles are cut to 100
    // characters.
    return part.isEmpty() ? QStringLiteral("Zelk") : part.left(100);
}

} // namespace

QString PdfBestand::name()
{
    return QStringLiteral("PDF-bestand");
}

QString PdfBestand::folder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    if (!defaultFolderOverride().isEmpty())
        return defaultFolderOverride();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return documents + QStringLiteral("/Zelk");
}

void PdfBestand::setFolder(const QString &folder)
{
    chosenFolder() = folder.trimmed();
}

void PdfBestand::setDefaultFolder(const QString &folder)
{
    defaultFolderOverride() = folder;
}

QString PdfBestand::newFile(const QString &job, const QDateTime &when)
{
    const QDir dir(folder());
    // mkpath(".") makes the folder and any missing parents, and also succeeds when it already
    // exists.
    if (!dir.mkpath(QStringLiteral(".")))
        return {};
    const QString base =
        fileNamePart(job) + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // Two jobs in one second each keep their own file.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    // When "X.pdf" exists, the loop tries "X (2).pdf", then "X (3).pdf", until a name is free.
    return path;
}

PdfNotifier &PdfBestand::notifier()
{
    static PdfNotifier n;
    return n;
}

void PdfBestand::notifyWritten(const QString &path)
{
    emit notifier().written(path);
}
