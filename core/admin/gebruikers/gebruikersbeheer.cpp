/*
 * Checks and completes a USERS row before it is posted, and hooks the users' dataset so the server
 * refuses a login name another row already carries. UserVoorOpslaan works on a plain copy of the
 * row with the other rows' names passed in, and returns the message to show. HoudLoginnamenUniek
 * installs two dataset callbacks. beforeWrite holds the users' lock row, and bookPost counts the
 * name once the row is written.
 */
#include "core/admin/gebruikers/gebruikersbeheer.h"

#include "core/database/queryslot.h"
#include "core/database/vasthouden.h"
#include "core/toegang/login.h"
#include "platform/db/zelkdataset.h"

namespace {
constexpr int QryTelLoginnaam = 397;
} // namespace

TOpslagUitkomst UserVoorOpslaan(TGebruikerOpslag &rij, bool wachtwoordGewijzigd,
                                const QString &wachtwoord, const QStringList &andereNamen,
                                const QDate &vandaag)
{
    TOpslagUitkomst uitkomst;
    // The name is stored upper-cased but not trimmed; every comparison uses the trimmed form, so "
    // zelk " is refused too.
    const QString naam = rij.loginnaam.toUpper();
    // "Zelk" keys the company's settings row.
    if (naam.trimmed() == QStringLiteral("ZELK")) {
        uitkomst.melding = QStringLiteral("Loginnaam \"Zelk\" niet toegestaan");
        return uitkomst;
    }
    if (naam.trimmed().isEmpty()) {
        uitkomst.melding = QStringLiteral("Loginnaam mag niet leeg zijn");
        return uitkomst;
    }
    for (const QString &ander : andereNamen) {
        // Both sides are trimmed and upper-cased, so "jan" and "JAN " count as the same name.
        if (ander.trimmed().toUpper() == naam.trimmed()) {
            uitkomst.melding = QStringLiteral("Loginnaam \"%1\" bestaat al bij een andere gebruiker")
                                   .arg(naam.trimmed());
            return uitkomst;
        }
    }
    // Without a password nobody can log in under this name.
    if (wachtwoordGewijzigd ? wachtwoord.isEmpty() : rij.fpassword.isEmpty()) {
        uitkomst.melding = QStringLiteral("Wachtwoord mag niet leeg zijn");
        return uitkomst;
    }
    rij.loginnaam = naam;
    rij.datum = vandaag;
    if (wachtwoordGewijzigd) {
        rij.fpassword = WachtwoordVoorOpslag(wachtwoord);
        uitkomst.melding = QStringLiteral("Password gewijzigd");
    }
    // The checksum is computed last, over the final name and hash, so it covers exactly what is
    // stored.
    rij.crc = RijCRC(rij.loginnaam, rij.fpassword, rij.rechten);
    uitkomst.toegestaan = true;
    return uitkomst;
}

void HoudLoginnamenUniek(ZelkDataset &users)
{
    users.beforeWrite = [] { return HoudSlotrijVast(SlotGebruikers); };
    users.bookPost = [&users] {
        const QString naam =
            users.fieldByName(QStringLiteral("LOGINNAME")).asString().trimmed().toUpper();
        // The count includes the row just written, so 1 means unique; an invalid value (the query
        // gave nothing) refuses the post.
        const QVariant aantal = QuerySlot(QryTelLoginnaam, {naam}).eersteWaarde();
        if (!aantal.isValid())
            return false;
        if (aantal.toInt() <= 1)
            return true;
        return WeigerSchrijven(
            users,
            QStringLiteral("Loginnaam \"%1\" bestaat al bij een andere gebruiker").arg(naam));
    };
}
