#pragma once

#include <QString>

#include <array>
#include <cstdint>

// One print job's printer settings; the field names are the local settings file's keys.
struct TPrinterInstelling
{
    QString toepassing;                            // job name; a record without one is not stored
    QString printernaam = QStringLiteral("Default printer");
    int printerindex = -1;                         // -1: the default printer
    QString papierformaat = QStringLiteral("A4");
    QString papierlade = QStringLiteral("Standaard instelling");
    int kopieen = 1;
    int kopieendoor = 0;                           // 0 the printer makes the copies, 1 the program
    int orientatie = 0;                            // 0 portrait, 1 landscape
    QString fontnaam = QStringLiteral("Arial");
    int fontgrootte = 10;
    int fontattributen = 0;                        // bold 1, italic 2, underline 4, strike-out 8
    int fontkleur = 0;
    int margeboven = 15;
    int margeOnder = 20;
    int margeLinks = 10;
    int margerechts = 10;
    int DialoogTonen = 1;
    int Afdrukvoorbeeld = 1;
    int etiket = 0;                                // label job; set at start, never stored
    int PaginaHoogte = 0;
    int PaginaBreedte = 0;
    int kolommen = 2;
    int Rijen = 1;
    std::uint16_t BinNr = 0;
};

constexpr int AantalPrintopdrachten = 50;

// Index 1..50 is job 1..50; index 0 is unused.
extern std::array<TPrinterInstelling, AantalPrintopdrachten + 1> PrinterInstellingen;
