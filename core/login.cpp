/*
 * Checks logins against the user rows, the master login or no check at all. Each row carries a CRC
 * over its name, stored password and rights, and a row whose CRC does not match is skipped. A
 * stored password is either an old five-digit BerekenCRC of the password or a hash; a login
 * through an old one asks for replacement.
 */
#include "core/login.h"

#include "core/rechten.h"
#include "core/wachtwoordhash.h"
#include "core/zelkinstellingen.h"

TMeesterLogin MeesterLogin;

// The three fields are joined without a separator before the CRC is taken.
QString RijCRC(const QString &loginnaam, const QString &fpassword, const QString &rechten)
{
    return BerekenCRC(loginnaam + fpassword + rechten);
}

QString WachtwoordVoorOpslag(const QString &wachtwoord)
{
    // An empty password is stored as an empty text rather than hashed.
    return wachtwoord.isEmpty() ? QString() : HashWachtwoord(wachtwoord);
}

bool IsOudControlegetal(const QString &fpassword)
{
    // Five decimal digits is exactly the shape BerekenCRC produces, so such a value is taken as an
    // old check number.
    if (fpassword.size() != 5)
        return false;
    for (const QChar c : fpassword)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool WachtwoordKlopt(const QString &fpassword, const QString &wachtwoord)
{
    if (IsOudControlegetal(fpassword))
        return fpassword == BerekenCRC(wachtwoord.left(255));
    return ControleerWachtwoord(wachtwoord, fpassword);
}

TLoginUitkomst ControleerInlog(const QList<TGebruikerRij> &rijen, const QString &naam,
                               const QString &wachtwoord)
{
    TLoginUitkomst uitkomst;
    // The loop does not stop at a match, so when several rows pass, the last one sets the result.
    for (int i = 0; i < rijen.size(); ++i) {
        const TGebruikerRij &r = rijen[i];
        if (r.loginnaam != naam)
            continue;
        // A row changed by other means than the users page no longer admits its user.
        if (r.crc != RijCRC(r.loginnaam, r.fpassword, r.rechten))
            continue;
        if (!WachtwoordKlopt(r.fpassword, wachtwoord))
            continue;
        uitkomst.ok = true;
        uitkomst.rechten = r.rechten;
        uitkomst.rij = i;
        uitkomst.vervangWachtwoord = IsOudControlegetal(r.fpassword);
    }
    return uitkomst;
}

TLoginUitkomst ControleerSysteemgebruiker(const QList<TGebruikerRij> &rijen, const QString &naam)
{
    TLoginUitkomst uitkomst;
    for (int i = 0; i < rijen.size(); ++i) {
        // An empty name never matches, even against a row with an empty login name. Unlike
        // ControleerInlog, the row's CRC is not checked here.
        if (rijen[i].loginnaam != naam || naam.isEmpty())
            continue;
        uitkomst.ok = true;
        uitkomst.rechten = rijen[i].rechten;
        uitkomst.rij = i;
    }
    return uitkomst;
}

TLoginUitkomst ControleerMeesterLogin(const QString &naam, const QString &wachtwoord)
{
    TLoginUitkomst uitkomst;
    if (MeesterLogin.ingesteld() && naam == MeesterLogin.naam
        && ControleerWachtwoord(wachtwoord, MeesterLogin.wachtwoordHash)) {
        uitkomst.ok = true;
        uitkomst.rechten = VolledigeRechten(30);
    }
    return uitkomst;
}

TLoginUitkomst LoginZonderControle()
{
    TLoginUitkomst uitkomst;
    uitkomst.ok = true;
    uitkomst.rechten = VolledigeRechten(20);
    return uitkomst;
}
