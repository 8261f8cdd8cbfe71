/*
 * Formats how long the program ran, and computes the day before which LOG rows are removed.
 */
#include "core/toegang/sessie.h"

#include "platform/text/daynumber.h"

QString ActiefTekst(qint64 seconden)
{
    // A negative duration prints as zero.
    if (seconden < 0)
        seconden = 0;
    const qint64 dagen = seconden / 86400;
    const qint64 rest = seconden % 86400;
    // 93784 seconds gives 1 day with rest 7384, printed as 02:03:04.
    const auto tweeCijfers = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("actief ") + QString::number(dagen) + QStringLiteral(" dagen, ")
           + tweeCijfers(rest / 3600) + QLatin1Char(':') + tweeCijfers(rest % 3600 / 60)
           + QLatin1Char(':') + tweeCijfers(rest % 60);
}

int LogGrensDag(const QDate &vandaag, int bewaartijd)
{
    return static_cast<int>(toDayNumber(vandaag)) - qMax(0, bewaartijd);
}
