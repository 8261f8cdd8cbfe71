#pragma once

#include <QList>
#include <QString>

#include <optional>

// The login decision, apart from the dialog so that it can be checked without a window.

// One USERS row as the login reads it.
struct TGebruikerRij
{
    QString loginnaam;
    QString fpassword; // salted hash, or the five-digit checksum of an older row
    QString rechten;
    QString crc; // checksum over the three columns above
};

struct TLoginUitkomst
{
    bool ok = false;
    QString rechten;
    int rij = -1;                   // the row that decided
    bool vervangWachtwoord = false; // an old checksum or a weak hash: store a new hash now
};

// A master login exists only when the system-wide settings file configures one, with a hashed
// password. The user's own settings file can be written by anyone working on the workstation, so
// a master login there admits nobody.
struct TMeesterLogin
{
    QString naam;
    QString wachtwoordHash;
    bool ingesteld() const { return !naam.isEmpty() && !wachtwoordHash.isEmpty(); }
};
extern TMeesterLogin MeesterLogin;
// The system-wide settings file, /etc/xdg/zelk.ini unless a test chose another (empty restores).
QString MeesterIniPad();
void ZetMeesterIniPad(const QString &pad);
// Reads the master login from the system-wide settings file: [Inloggen] Meesterlogin (the name)
// and MeesterWachtwoord (a hash as HashWachtwoord makes it). A file that is not owned by root or
// that group or others may write configures nothing; missing keys: no master login.
void LeesMeesterLogin();

// The row checksum over the stored values: login name, password column and rights joined.
QString RijCRC(const QString &loginnaam, const QString &fpassword, const QString &rechten);
// The value to store in FPASSWORD for a typed password; an empty password stores nothing.
QString WachtwoordVoorOpslag(const QString &wachtwoord);
// Whether a stored password column admits the typed password.
bool WachtwoordKlopt(const QString &fpassword, const QString &wachtwoord);
// A five-digit checksum left by an older version of the program.
bool IsOudControlegetal(const QString &fpassword);

// Login by name and password: a row admits when its name equals the name exactly, its password
// column admits the password and its checksum matches its columns. The last admitting row wins.
TLoginUitkomst ControleerInlog(const QList<TGebruikerRij> &rijen, const QString &naam,
                               const QString &wachtwoord);
// Login by the system's user name without a password: the last row with that exact name wins.
TLoginUitkomst ControleerSysteemgebruiker(const QList<TGebruikerRij> &rijen, const QString &naam);
// The configured master login, if any, for this name and password: 30 times "5".
TLoginUitkomst ControleerMeesterLogin(const QString &naam, const QString &wachtwoord);

// Mode 0: everybody works with full rights under the system user name.
TLoginUitkomst LoginZonderControle();

// Whether an administrator can still get in when the login asks a password: the configured master
// login, or a row with the administrator role, a matching checksum and a password of its own. The
// checksum an old database seeded ADMIN with belongs to a password the shop was never told.
bool KanBeheerderInloggen(const QList<TGebruikerRij> &rijen);
// The rows of USERS (through the query runner); nothing when no slot came back.
std::optional<QList<TGebruikerRij>> LeesGebruikersRijen();
// The check of the login dialog's OK: the configured master login, then USERS. A row that still
// holds an old checksum or a weak hash gets a new hash of the password at this login. Nothing when
// USERS could not be read.
std::optional<TLoginUitkomst> ControleerLogin(const QString &naam, const QString &wachtwoord);
