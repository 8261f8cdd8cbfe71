#include "trade/debiteuren/faktuurtekstbeeld.h"

#include "platform/text/dutchnumbers.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Columns count from 1, as the image is laid out.
QString kolommen(const QString &regel, int van, int tot)
{
    return regel.mid(van - 1, tot - van + 1);
}

// An amount of the image: thousands points go, the decimal comma stays.
std::optional<double> bedrag(const QString &tekst)
{
    QString schoon = tekst.trimmed();
    if (schoon.contains(QLatin1Char(',')))
        schoon.remove(QLatin1Char('.'));
    if (schoon.isEmpty())
        return std::nullopt;
    return parseNumber(schoon);
}

// "(-10%)" in the discount columns; blanks mean no discount.
std::optional<double> korting(const QString &tekst)
{
    const QString schoon = tekst.trimmed();
    if (schoon.isEmpty())
        return 0.0;
    static const QRegularExpression vorm(QStringLiteral("^\\(-(.+)%\\)$"));
    const QRegularExpressionMatch m = vorm.match(schoon);
    if (!m.hasMatch())
        return std::nullopt;
    return bedrag(m.captured(1));
}

std::optional<FaktuurBeeldRegel> leesNormaal(const QString &regel, QString &waarom)
{
    FaktuurBeeldRegel r;
    r.datum = kolommen(regel, 1, 5);
    r.artNr = kolommen(regel, 7, 14).trimmed();
    r.omschr = kolommen(regel, 16, 35).trimmed();
    r.omschr2 = regel.mid(79, 50).trimmed();
    const struct
    {
        const char *waarom; // what the message names, with the adjective the noun takes
        std::optional<double> waarde;
        double *doel;
    } getallen[] = {
        {"onleesbaar aantal", bedrag(kolommen(regel, 36, 40)), &r.aantal},
        {"onleesbare stukprijs", bedrag(kolommen(regel, 42, 51)), &r.stukpr},
        {"onleesbare korting", korting(kolommen(regel, 52, 60)), &r.korting},
        {"onleesbaar BTW-percentage", bedrag(kolommen(regel, 61, 64)), &r.btwPerc},
        {"onleesbaar regeltotaal", bedrag(kolommen(regel, 66, 78)), &r.totaal},
    };
    for (const auto &g : getallen) {
        if (!g.waarde) {
            waarom = QLatin1String(g.waarom);
            return std::nullopt;
        }
        *g.doel = *g.waarde;
    }
    // The image's total is rounded to cents for display; the exact product it shows is kept, so
    // that the reprint's totals round as the booking did.
    r.beeldTotaal = r.totaal;
    const double exact = r.aantal * r.stukpr * (1 - r.korting / 100);
    if (std::abs(exact - r.totaal) <= 0.0051)
        r.totaal = exact;
    // An image written before values were refused may hold a unit price or a line total cut to
    // its columns, which reads as another number. The line's figures then no longer agree
    // beyond what the image's rounding of the price (two decimals) and of the discount (whole
    // percents) explains.
    const double speling = std::abs(r.aantal * (1 - r.korting / 100)) * 0.005 +
                           (r.korting != 0 ? std::abs(r.aantal * r.stukpr) * 0.005 : 0) + 0.0051;
    if (std::abs(exact - r.beeldTotaal) > speling) {
        waarom = QStringLiteral("afgekapte stukprijs of afgekapt regeltotaal");
        return std::nullopt;
    }
    WerkBtwBij(r);
    return r;
}

// Order number in 1-33, project number in 34-45, then the high VAT, the low VAT and the amount
// ex VAT; an amount too wide for its columns pushes the next ones along, so they are read as
// the three numbers after column 45.
std::optional<FaktuurBeeldRegel> leesVerzamel(const QString &regel, QString &waarom)
{
    FaktuurBeeldRegel r;
    r.datum = QStringLiteral("     ");
    r.artNr = QStringLiteral("0");
    r.omschr = kolommen(regel, 1, 33).trimmed();
    r.omschr2 = kolommen(regel, 34, 45).trimmed();
    const QStringList bedragen = regel.mid(45).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (bedragen.size() != 3) {
        waarom = QStringLiteral("geen drie bedragen");
        return std::nullopt;
    }
    const auto hoog = bedrag(bedragen[0]);
    const auto laag = bedrag(bedragen[1]);
    const auto ex = bedrag(bedragen[2]);
    if (!hoog || !laag || !ex) {
        waarom = QStringLiteral("onleesbaar bedrag");
        return std::nullopt;
    }
    r.stukpr = *hoog;
    r.totaal = *laag;
    r.btw = *hoog + *laag;
    r.totaalInc = *ex + *hoog + *laag;
    return r;
}

} // namespace

bool IsVerzamelBeeld(const QString &beeld)
{
    return beeld.startsWith(QLatin1String("Verzamel"));
}

std::optional<QList<FaktuurBeeldRegel>> LeesFaktuurTekstbeeld(const QString &beeld, QString *fout)
{
    static const QRegularExpression regeleinde(QStringLiteral("\r\n|\n|\r"));
    QStringList regels = beeld.split(regeleinde);
    const bool verzamel = IsVerzamelBeeld(beeld);
    if (verzamel && !regels.isEmpty())
        regels.removeFirst();
    QList<FaktuurBeeldRegel> uit;
    int nummer = verzamel ? 1 : 0;
    for (const QString &regel : std::as_const(regels)) {
        ++nummer;
        if (regel.trimmed().isEmpty())
            continue;
        QString waarom;
        const auto r = verzamel ? leesVerzamel(regel, waarom) : leesNormaal(regel, waarom);
        if (!r) {
            if (fout)
                *fout = QStringLiteral("Regel ") + QString::number(nummer) +
                        QStringLiteral(" van het faktuurbeeld is niet te lezen (") + waarom +
                        QStringLiteral("):\n") + regel;
            return std::nullopt;
        }
        uit << *r;
    }
    return uit;
}
