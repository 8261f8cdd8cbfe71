/*
 * Turns customer records, typed input and numbers into the fixed texts of a sales document: the
 * address block, window captions and titles per document kind, discount, page and VAT captions,
 * and the memo text. Record fields are read through RecordWaarde and RecordTekst, which match the
 * field name without regard to case, so callers may spell keys in any case.
 */
#include "trade/documenten/documentteksten.h"

#include "platform/text/dutchnumbers.h"

namespace {

// Postcode and place are joined by two spaces; with both empty the result is two spaces, not an
// empty string.
QString postcodePlaats(const QString &postcode, const QString &plaats)
{
    return postcode + QStringLiteral("  ") + plaats;
}

} // namespace

DocumentAdres GetyptAdres(const QString &naam, const QString &tav, const QString &adres,
                          const QString &postcode, const QString &plaats, const QString &btwNr)
{
    return {naam, tav, adres, postcodePlaats(postcode, plaats), btwNr};
}

DocumentAdres KlantAdres(const QVariantMap &klant, bool metFaktuurAdres)
{
    DocumentAdres a;
    // A missing field gives an empty string, because RecordWaarde then returns an invalid
    // QVariant.
    a.naam = RecordTekst(klant, QStringLiteral("Naam"));
    const QString voorl = RecordTekst(klant, QStringLiteral("Voorl"));
    if (!voorl.isEmpty())
        a.naam += QStringLiteral(", ") + voorl;
    a.tav = RecordTekst(klant, QStringLiteral("tav"));
    a.adres = RecordTekst(klant, QStringLiteral("straat"));
    a.pcPlaats = postcodePlaats(RecordTekst(klant, QStringLiteral("postcode")),
                                RecordTekst(klant, QStringLiteral("woonplaats")));
    a.btwNr = RecordTekst(klant, QStringLiteral("BTWNR"));
    // The check reads "Faktstraat" and the copy reads "faktstraat"; both find the same key, since
    // the lookup ignores case. Without an invoice street the visiting address is kept, even with
    // metFaktuurAdres.
    if (metFaktuurAdres && !RecordTekst(klant, QStringLiteral("Faktstraat")).isEmpty()) {
        a.tav = RecordTekst(klant, QStringLiteral("fakttav"));
        a.adres = RecordTekst(klant, QStringLiteral("faktstraat"));
        a.pcPlaats = postcodePlaats(RecordTekst(klant, QStringLiteral("faktpostco")),
                                    RecordTekst(klant, QStringLiteral("faktplaats")));
    }
    return a;
}

QString FaktuurVensterTitel(int soort, const QString &ontwerp)
{
    switch (soort) {
    case SoortFaktuur:
        return QStringLiteral("Faktuur afdrukken");
    case SoortProforma:
        return QStringLiteral("Proforma faktuur afdrukken");
    case SoortOfferte:
        return QStringLiteral("Offerte afdrukken");
    case SoortOrderbevestiging:
        return QStringLiteral("Orderbevestiging afdrukken");
    default:
        // Any value outside the four kinds, for example 0, returns the caption passed in
        // unchanged.
        return ontwerp;
    }
}

QString FaktuurTitel(int soort, bool verzamel)
{
    switch (soort) {
    case SoortFaktuur:
        return verzamel ? QStringLiteral("Verzamelfaktuur") : QStringLiteral("F a k t u u r");
    case SoortProforma:
        return verzamel ? QStringLiteral("Verzamelfaktuur pro forma")
                        : QStringLiteral("P r o f o r m a");
    case SoortOfferte:
        return verzamel ? QStringLiteral("Verzamelfaktuur offerte")
                        : QStringLiteral("O f f e r t e");
    case SoortOrderbevestiging:
        return verzamel ? QStringLiteral("Verzamel-orderbevestiging")
                        : QStringLiteral("Orderbevestiging");
    default:
        // An unknown kind prints "Faktuur" whether or not verzamel is set.
        return QStringLiteral("Faktuur");
    }
}

QString KortingTekst(const QVariant &korting)
{
    bool ok = false;
    // A comma is turned into a point first, so "12,5" parses as 12.5; a text that does not parse
    // leaves ok false.
    const double waarde = korting.toString().replace(u',', u'.').toDouble(&ok);
    // Written as !(waarde > 0) rather than waarde <= 0, so a NaN value is also rejected along with
    // zero and negative discounts.
    if (!ok || !(waarde > 0))
        return {};
    return QStringLiteral("-") + formatFloat(QStringLiteral("0"), waarde) + QStringLiteral("%");
}

QString PaginaTekst(int pagina, int paginas)
{
    return QStringLiteral("pag. ") + QString::number(pagina) + QStringLiteral(" van ") +
           QString::number(paginas);
}

QString BTWRegelTitel(double percentage)
{
    return QStringLiteral("BTW ") + formatSpec(QStringLiteral("%4.1f"), percentage) +
           QStringLiteral("% (€):");
}

QString ExtraTekst(const QStringList &memoRegels)
{
    QString tekst;
    // Every line gets a trailing line break, the last one included; an empty list gives an empty
    // string.
    for (const QString &regel : memoRegels)
        tekst += regel + QLatin1Char('\n');
    return tekst;
}

QVariant RecordWaarde(const QVariantMap &record, const QString &veld)
{
    // Linear scan in the map's key order; when two keys differ only in case, the first in that
    // order wins.
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        if (it.key().compare(veld, Qt::CaseInsensitive) == 0)
            return it.value();
    // An invalid QVariant, whose text is empty, so RecordTekst returns "" for a missing field.
    return {};
}

QString RecordTekst(const QVariantMap &record, const QString &veld)
{
    return RecordWaarde(record, veld).toString().trimmed();
}
