#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The save rule of a USERS row, apart from the users page so that it can be checked without a
// window.

struct TGebruikerOpslag
{
    QString loginnaam;
    QString fpassword;
    QString rechten;
    QString crc;
    QDate datum;
};

struct TOpslagUitkomst
{
    bool toegestaan = false;
    QString melding; // shown to the user, also when the row is saved
};

// Checks and completes a row before it is posted: the reserved name "Zelk", an empty name, a
// name that another row already carries and a row left without a password are refused; otherwise
// the date of today, a new password hash when the password was changed, and a fresh row checksum.
// `andereNamen`: the login names of the other rows.
TOpslagUitkomst UserVoorOpslaan(TGebruikerOpslag &rij, bool wachtwoordGewijzigd,
                                const QString &wachtwoord, const QStringList &andereNamen,
                                const QDate &vandaag);

class ZelkDataset;
// Keeps login names unique on the server as well: the list a page holds misses a user another
// workstation added since. Each post of the users' dataset holds the users' lock row before the
// row is written, and is refused (the row stays as typed) when, once written, another row
// carries the same name.
void HoudLoginnamenUniek(ZelkDataset &users);
