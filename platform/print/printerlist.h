#pragma once

#include <QHash>
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <optional>

// A paper tray as the print system offers it. The number is the bin number the program stores
// with a print job; trays of CUPS printers are numbered from 256 in the order CUPS lists them.
struct PrinterTray
{
    QString name;
    int number = 0;
    QString source; // the CUPS media-source value
};

// The printers installed on this workstation, and last "PDF-bestand" (see PdfBestand). Tests
// replace the installed ones, because a test machine has no printers.
class PrinterList
{
public:
    struct Replacement
    {
        QStringList names;
        QString defaultName;
        QHash<QString, QList<PrinterTray>> trays;
    };

    static QStringList names();
    // "PDF-bestand" when no printer is installed or none is the default.
    static QString defaultName();
    static bool isPdfBestand(const QString &printer);
    // The printer a print-job index stands for: -1 or an index beyond the list is the default.
    static QString nameForIndex(int index);
    static QPageSize defaultPageSize(const QString &printer);
    static QList<PrinterTray> trays(const QString &printer);

    // nullopt restores the installed printers.
    static void replace(std::optional<Replacement> replacement);
};
