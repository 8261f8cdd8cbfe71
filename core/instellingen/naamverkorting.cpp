/*
 * Fits names into fixed-width columns: a name that is too long keeps its head and gets "~" plus a
 * case-blind digest of the whole name.
 */
#include "core/instellingen/naamverkorting.h"

#include <QCryptographicHash>

#include <algorithm>

QString VerkorteNaam(const QString &naam, int breedte)
{
    if (naam.size() <= breedte)
        return naam;
    const QByteArray digest =
        QCryptographicHash::hash(naam.toUpper().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(8);
    // Width 20 gives 20 - 1 - 8 = 11 head characters, so the result is exactly 20 characters.
    const int kop = std::max(0, breedte - 1 - int(digest.size()));
    return naam.left(kop) + QLatin1Char('~') + QString::fromLatin1(digest);
}

QString KorteLoginnaam(const QString &naam)
{
    return VerkorteNaam(naam, LoginnaamBreedte);
}
