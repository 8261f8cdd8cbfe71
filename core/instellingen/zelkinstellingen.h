#pragma once

// Program-wide settings of the workstation: the connection file, the local settings file and
// the names and folders of this run, and the order in which they are prepared at start and
// saved at the end. The settings kept in the database live elsewhere.

#include <QDateTime>
#include <QString>

// Connection settings, filled with built-in defaults and then from the connection file.
struct TVerbindingsInstellingen
{
    int Mode = 0; // access mode: 0 no login, 1 system user name, 2 name and password
    QString Database = QStringLiteral("ZelkDatabase");
    QString Host = QStringLiteral("SQL-Hostnaam of ip-nr");
    QString Login = QStringLiteral("Zelk");
    QString Password = QStringLiteral("Vemo");
    QString Port = QStringLiteral("3306");
    QString Protocol = QStringLiteral("MySQL-3.23");
};

extern TVerbindingsInstellingen Verbinding;
extern QString ServiceDatabasePad;
extern QString LaatsteVersie;
// Set by LeesCfg when the connection file exists but could not be read (for example another
// account's file): the system's reason; empty otherwise.
extern QString CfgLeesfout;
extern bool IsMySQL;
extern bool IsFirebird;

extern QString Loginnaam;  // the current user; the system user name in upper case until login
extern QString PCNaam;     // this computer's name in upper case
extern QString TempMap;    // the program's temporary folder, private to the user
extern QDateTime Starttijd;

// Mail settings of the workstation ([Mail] of the local settings file).
extern int Mailprog;       // 0 default mail program, 1 own SMTP dialog
extern QString smtpserver;
extern QString afzender;
extern QString CC;
// The screen scale in percent: a setting of the user, copied into the local settings file.
constexpr int StandaardSchaalFactor = 96;
extern int SchaalFactor;

// The connection file: the program file's path with the extension ".cfg". Tests set another.
QString CfgPad();
void ZetCfgPad(const QString &pad); // empty restores the program's own
// The local settings file: "zelk.ini" in GeefMap(0). Tests set another.
QString IniPad();
void ZetIniPad(const QString &pad); // empty restores the standard one

// 0 read and check value correct, 1 no connection file, 2 read but check value differs (a
// damaged or hand-edited file); the values read stay in force in both latter cases.
int LeesCfg();
// Why these connection settings can't be written, in a message for the user; empty when they
// can. The login name and password are scrambled as Windows-1252 bytes, which other
// workstations read: a character outside it would be stored as "?" and checked as such, so a
// wrong password would be used without a word. The password itself is never shown.
QString CfgBezwaar(const TVerbindingsInstellingen &instellingen);
// Writes the connection settings with a fresh check value, atomically and readable by the
// owner only; sections and keys it does not write stay. False when the file could not be
// read or written (the old file is then unchanged) or CfgBezwaar objects (nothing written).
bool SchrijfCfg();
// [Laatste] Versie of the connection file, the rest of the file kept.
bool SchrijfLaatsteVersie(const QString &versie);

// Mail settings, the 50 print jobs and the folder of "PDF-bestand" ([PDF-bestand] Map, empty or
// missing: the documents folder); a missing or unreadable file leaves the read defaults.
void LeesIni();
// Mail settings, each print job with a name and [Beeld] SchaalFactor; other sections stay.
// False when the file could not be read or written.
bool SchrijfIni();

void LeesNamen();
// Every setting of this unit to its built-in default: connection, mail, print jobs, scale.
void ZetStandaardInstellingen();
// Creates TempMap (the system's temporary folder + "/Zelk-" + user id, mode 0700).
bool MaakTempMap();
// Deletes TempMap's files and the folder; never reports.
void RuimTempMapOp();

// The start of the program, before the main window: Starttijd, names, defaults, the local
// settings file and the temporary folder. The connection file is read later by the main window.
void InitialiseerInstellingen();
// The end of the program, after the main window has saved its own: local settings file and
// the temporary folder. False when the local settings could not be saved.
bool FinaliseerInstellingen();
