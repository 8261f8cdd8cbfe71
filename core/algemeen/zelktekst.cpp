#include "core/algemeen/zelktekst.h"

QString GeefPlaatshouder(QString &tekst, const QString &start, const QString &eind)
{
    if (tekst.isEmpty() || start.isEmpty() || eind.isEmpty())
        return {};
    const qsizetype p1 = tekst.indexOf(start);
    if (p1 < 0)
        return {};
    tekst[p1] = QLatin1Char('?');
    const qsizetype p2 = tekst.indexOf(eind);
    if (p2 < 0)
        return {};
    tekst[p2] = QLatin1Char('?');
    if (p1 < p2 && p2 - p1 > 2)
        return tekst.mid(p1, p2 - p1 + 1).trimmed();
    return {};
}

QString VervangAlles(const QString &tekst, const QString &oud, const QString &nieuw)
{
    if (oud.isEmpty() || nieuw.contains(oud))
        return tekst;
    // Replacing every occurrence once can make the text at most (nieuw + 1) times as long; a
    // rewrite that keeps feeding itself far beyond that stops instead of exhausting memory.
    const qsizetype grens = (tekst.size() + 1) * (nieuw.size() + 1) * 16;
    QString resultaat = tekst;
    qsizetype vanaf = 0;
    for (qsizetype p = resultaat.indexOf(oud, vanaf); p >= 0; p = resultaat.indexOf(oud, vanaf)) {
        resultaat.replace(p, oud.size(), nieuw);
        if (resultaat.size() > grens)
            break;
        // Text before p held no occurrence; a new one can start only where it overlaps nieuw.
        vanaf = qMax<qsizetype>(0, p - oud.size() + 1);
    }
    return resultaat;
}
