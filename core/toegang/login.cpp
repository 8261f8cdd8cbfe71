/*
 * Decides logins against the rows of USERS and an optional master login read from a system-wide
 * settings file that only root may write. LeesMeesterLogin must run before ControleerLogin or
 * KanBeheerderInloggen, because both read MeesterLogin as the last read left it. ControleerLogin
 * tries the master login first. It then opens USERS through the query runner, reads every row and
 * takes the last admitting row. On an old checksum or weak hash it writes a new hash and CRC into
 * the same open dataset before closing the slot. The row CRC ties name, password column and rights
 * together, so a change to any of them must renew the CRC.
 */
#include "core/toegang/login.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/userinst.h"
#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/toegang/wachtwoordhash.h"
#include "platform/db/zelkdataset.h"
#include "platform/ini/inidocument.h"

#include <QFileInfo>

#include <algorithm>

TMeesterLogin MeesterLogin;

namespace {
// Kept in a function-local static, made on first call; an empty value selects the default path.
QString &gekozenMeesterIniPad()
{
    static QString pad;
    return pad;
}

// Only a file that nobody but root can change may grant full rights.
bool AlleenDoorRootTeSchrijven(const QString &pad)
{
    // isFile rejects a missing path and a directory, and owner id 0 is root. The owner may write
    // but group and others may not: root-owned with mode 0644 passes, 0664 fails.
    const QFileInfo info(pad);
    return info.isFile() && info.ownerId() == 0 &&
           !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}
} // namespace

QString MeesterIniPad()
{
    return gekozenMeesterIniPad().isEmpty() ? QStringLiteral("/etc/xdg/zelk.ini")
                                            : gekozenMeesterIniPad();
}

void ZetMeesterIniPad(const QString &pad)
{
    gekozenMeesterIniPad() = pad;
}

void LeesMeesterLogin()
{
    IniDocument ini;
    // Cleared first, so a file that became unreadable or lost its hash leaves no master login from
    // an earlier read.
    MeesterLogin = {};
    const QString pad = MeesterIniPad();
    if (!AlleenDoorRootTeSchrijven(pad) || !ini.loadFile(pad))
        return;
    const QString sectie = QStringLiteral("Inloggen");
    const QString hash = ini.readString(sectie, QStringLiteral("MeesterWachtwoord")).trimmed();
    // Only a hash configures a master login: a password in clear is no setting.
    if (IsWachtwoordHash(hash))
        MeesterLogin = {ini.readString(sectie, QStringLiteral("Meesterlogin")).trimmed().toUpper(),
                        hash};
}

// The three stored values are joined in this fixed order; vervangOudControlegetal renews the CRC
// through this same function, so both always agree.
QString RijCRC(const QString &loginnaam, const QString &fpassword, const QString &rechten)
{
    return BerekenCRC(loginnaam + fpassword + rechten);
}

QString WachtwoordVoorOpslag(const QString &wachtwoord)
{
    // An empty column admits nobody: it is not five digits, and it fails to parse as a hash in
    // WachtwoordKlopt.
    return wachtwoord.isEmpty() ? QString() : HashWachtwoord(wachtwoord);
}

bool IsOudControlegetal(const QString &fpassword)
{
    // Exactly five characters, each '0' to '9': "01234" passes, while "1234" and "0123a" do not. A
    // hash never passes, since it is longer.
    if (fpassword.size() != 5)
        return false;
    for (const QChar c : fpassword)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool WachtwoordKlopt(const QString &fpassword, const QString &wachtwoord)
{
    // Old rows: the checksum of the password, cut to 255 characters, must equal the column text.
    if (IsOudControlegetal(fpassword))
        return fpassword == BerekenCRC(wachtwoord.left(255));
    return ControleerWachtwoord(wachtwoord, fpassword);
}

TLoginUitkomst ControleerInlog(const QList<TGebruikerRij> &rijen, const QString &naam,
                               const QString &wachtwoord)
{
    TLoginUitkomst uitkomst;
    // There is no break, so a later row with the same name that also admits overwrites rechten and
    // rij. The cheap CRC test runs before the password, so a row failing its CRC costs no hash
    // derivation.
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
        // Set by every admitting row, so only the winning row's column decides it.
        uitkomst.vervangWachtwoord = IsOudControlegetal(r.fpassword) || IsZwakkeHash(r.fpassword);
    }
    return uitkomst;
}

TLoginUitkomst ControleerSysteemgebruiker(const QList<TGebruikerRij> &rijen, const QString &naam)
{
    TLoginUitkomst uitkomst;
    for (int i = 0; i < rijen.size(); ++i) {
        // An empty system name admits nobody, even when a row has an empty login name.
        if (rijen[i].loginnaam != naam || naam.isEmpty())
            continue;
        uitkomst.ok = true;
        uitkomst.rechten = rijen[i].rechten;
        uitkomst.rij = i;
    }
    return uitkomst;
}

bool KanBeheerderInloggen(const QList<TGebruikerRij> &rijen)
{
    if (MeesterLogin.ingesteld())
        return true;
    static const QString oudAdminControlegetal = QStringLiteral("61758");
    return std::any_of(rijen.cbegin(), rijen.cend(), [](const TGebruikerRij &r) {
        // A rights string shorter than eleven characters reads '0' at Rol through RechtOp, so such
        // a row never counts.
        return RechtOp(r.rechten, RechtPositie::Rol) > QLatin1Char('0') && !r.fpassword.isEmpty() &&
               r.crc == RijCRC(r.loginnaam, r.fpassword, r.rechten) &&
               !(r.loginnaam == QLatin1String("ADMIN") && r.fpassword == oudAdminControlegetal);
    });
}

TLoginUitkomst ControleerMeesterLogin(const QString &naam, const QString &wachtwoord)
{
    TLoginUitkomst uitkomst;
    // ingesteld needs both a name and a hash, so without a configured master login nothing is
    // compared.
    if (MeesterLogin.ingesteld() && naam == MeesterLogin.naam &&
        ControleerWachtwoord(wachtwoord, MeesterLogin.wachtwoordHash)) {
        uitkomst.ok = true;
        // Thirty '5's, longer than the 20 the USERS column holds, so every position up to 30 reads
        // '5'.
        uitkomst.rechten = VolledigeRechten(30);
    }
    return uitkomst;
}

TLoginUitkomst LoginZonderControle()
{
    TLoginUitkomst uitkomst;
    uitkomst.ok = true;
    // Twenty '5's, the length of a USERS rights string.
    uitkomst.rechten = VolledigeRechten(20);
    return uitkomst;
}

namespace {
constexpr int QueryUsersLive = 191;

TGebruikerRij leesRij(const ZelkDataset &ds)
{
    return {ds.fieldByName(QStringLiteral("LOGINNAME")).asString(),
            ds.fieldByName(QStringLiteral("FPASSWORD")).asString(),
            ds.fieldByName(QStringLiteral("RECHTEN")).asString(),
            ds.fieldByName(QStringLiteral("CRC")).asString()};
}

QList<TGebruikerRij> alleRijen(ZelkDataset &ds)
{
    QList<TGebruikerRij> rijen;
    // Records that setRecNo cannot reach are left out of the list.
    for (int rij = 0; rij < ds.recordCount(); ++rij)
        if (ds.setRecNo(rij))
            rijen.append(leesRij(ds));
    return rijen;
}

int openUsers()
{
    if (!dmZelkDatabase)
        return 0;
    // Cleared because this query takes no parameters and the shared list may still hold an earlier
    // caller's values.
    ParameterLijst.clear();
    return dmZelkDatabase->DoeDbQuery(QueryUsersLive, ParameterLijst);
}

// Replaces the old checksum or weak hash of an admitted row by a new hash and renews its CRC.
void vervangOudControlegetal(ZelkDataset &ds, int rij, const QString &wachtwoord)
{
    // rij is the list index from ControleerInlog, used here as the dataset record number.
    if (!ds.setRecNo(rij))
        return;
    // Name and rights are read before the edit, so the new CRC covers them together with the new
    // hash.
    const TGebruikerRij oud = leesRij(ds);
    const QString hash = HashWachtwoord(wachtwoord);
    // When this fails the login itself stands; the row is upgraded at a later login.
    PostOfHerstel(ds, ds.edit() && ds.fieldByName(QStringLiteral("FPASSWORD")).setValue(hash) &&
                          ds.fieldByName(QStringLiteral("CRC"))
                              .setValue(RijCRC(oud.loginnaam, hash, oud.rechten)));
}
} // namespace

std::optional<QList<TGebruikerRij>> LeesGebruikersRijen()
{
    const int slot = openUsers();
    // A slot of 0 or less means the query runner returned no result.
    if (slot <= 0)
        return std::nullopt;
    QList<TGebruikerRij> rijen;
    // A missing dataset gives an empty list, not nullopt, so the caller sees no rows rather than a
    // read failure.
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot))
        rijen = alleRijen(*ds);
    dmZelkDatabase->Sluitquery(slot);
    return rijen;
}

std::optional<TLoginUitkomst> ControleerLogin(const QString &naam, const QString &wachtwoord)
{
    // The master login is tried before USERS, so it admits even when USERS cannot be opened.
    const TLoginUitkomst meester = ControleerMeesterLogin(naam, wachtwoord);
    if (meester.ok)
        return meester;
    const int slot = openUsers();
    if (slot <= 0)
        return std::nullopt;
    TLoginUitkomst uitkomst;
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot)) {
        uitkomst = ControleerInlog(alleRijen(*ds), naam, wachtwoord);
        // The upgrade is written while the dataset is still open, before the slot is closed below.
        if (uitkomst.ok && uitkomst.vervangWachtwoord)
            vervangOudControlegetal(*ds, uitkomst.rij, wachtwoord);
    }
    dmZelkDatabase->Sluitquery(slot);
    return uitkomst;
}
