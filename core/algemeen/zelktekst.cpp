#include "core/algemeen/zelktekst.h"

QString GeefPlaatshouder(QString &tekst, const QString &start, const QString &eind,
                         const TTekstWijziging &wijzig)
{
    if (tekst.isEmpty() || start.isEmpty() || eind.isEmpty())
        return {};
    const auto vraagteken = [&](qsizetype p) {
        tekst[p] = QLatin1Char('?');
        if (wijzig)
            wijzig(p, 1, QStringLiteral("?"));
    };
    const qsizetype p1 = tekst.indexOf(start);
    if (p1 < 0)
        return {};
    vraagteken(p1);
    const qsizetype p2 = tekst.indexOf(eind);
    if (p2 < 0)
        return {};
    vraagteken(p2);
    if (p1 < p2 && p2 - p1 > 2)
        return tekst.mid(p1, p2 - p1 + 1).trimmed();
    return {};
}

QString VervangAlles(const QString &tekst, const QString &oud, const QString &nieuw)
{
    QString resultaat = tekst;
    VervangAllesIn(resultaat, oud, nieuw);
    return resultaat;
}

void VervangAllesIn(QString &tekst, const QString &oud, const QString &nieuw,
                    const TTekstWijziging &wijzig)
{
    if (oud.isEmpty() || nieuw.contains(oud))
        return;
    // Replacing every occurrence once can make the text at most (nieuw + 1) times as long; a
    // rewrite that keeps feeding itself far beyond that stops instead of exhausting memory.
    const qsizetype grens = (tekst.size() + 1) * (nieuw.size() + 1) * 16;
    qsizetype vanaf = 0;
    for (qsizetype p = tekst.indexOf(oud, vanaf); p >= 0; p = tekst.indexOf(oud, vanaf)) {
        tekst.replace(p, oud.size(), nieuw);
        if (wijzig)
            wijzig(p, oud.size(), nieuw);
        if (tekst.size() > grens)
            break;
        // Text before p held no occurrence; a new one can start only where it overlaps nieuw.
        vanaf = qMax<qsizetype>(0, p - oud.size() + 1);
    }
}

bool VulPlaatshoudersIn(QString &tekst, const TVeldWaarde &waarde, const TTekstWijziging &wijzig)
{
    const QString open = QStringLiteral("["), dicht = QStringLiteral("]");
    int behandeld = 0;
    for (QString plaatshouder = GeefPlaatshouder(tekst, open, dicht, wijzig);
         !plaatshouder.isEmpty() && behandeld < 10;
         plaatshouder = GeefPlaatshouder(tekst, open, dicht, wijzig), ++behandeld) {
        if (const std::optional<QString> w = waarde(plaatshouder.mid(1, plaatshouder.size() - 2)))
            VervangAllesIn(tekst, plaatshouder, *w, wijzig);
    }
    return tekst.contains(open) || tekst.contains(dicht);
}
