#pragma once

// Program-wide settings of the workstation: the connection file, the local settings file and
// the names and folders of this run. The settings kept in the database live elsewhere.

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
extern bool IsMySQL;
extern bool IsFirebird;

extern QString Loginnaam;  // the current user; the system user name in upper case until login
extern QString PCNaam;     // this computer's name in upper case
extern QString TempMap;    // the program's temporary folder
extern QDateTime Starttijd;
