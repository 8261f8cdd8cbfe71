/*
 * Reads and composes the purchase-order content for one supplier: its name and address from two
 * queries, its pending order lines with a position and a warehouse location, and the footer and
 * plain-text mail built from those. Each function opens its own QuerySlot and lets it go out of
 * scope before the next one opens, so no slot is held past a call. OrderRegelsVoorAfdruk produces
 * the rows that OrderMailTekst later lays out in columns. OrderMailTekst takes the supplier and
 * the rows as arguments and reads no database itself.
 */
#include "trade/bestellingen/orderdocument.h"

#include "core/algemeen/zelktekst.h"
#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/text/dutchnumbers.h"
#include "trade/gedeeld/slotrijen.h"

#include <QDate>

namespace {
constexpr int QryLokatie = 96;
constexpr int QryLever = 97;
constexpr int QryLeverX = 98;
constexpr int QryBestellijst = 193;

// Reads a field of the slot's current record as text with surrounding blanks removed; every
// supplier field below goes through it.
QString Tekst(const QuerySlot &slot, const char *veld)
{
    return slot.ds().fieldByName(QLatin1String(veld)).asString().trimmed();
}
} // namespace

OrderLeverancier GeefLeverancierNAWTTF(const QString &code)
{
    OrderLeverancier l;
    {
        // The inner scope releases this slot before the second query opens.
        const QuerySlot lever(QryLever, {code});
        // A failed or empty first query leaves these eight fields empty; the second query is still
        // tried.
        if (lever.ok() && !lever.ds().isEmpty()) {
            l.Naam = Tekst(lever, "LANG");
            l.Tav = Tekst(lever, "TAV");
            l.Adres = Tekst(lever, "ADRES1");
            l.Postcode = Tekst(lever, "POSTCODE");
            l.Plaats = Tekst(lever, "PLAATS");
            l.Land = Tekst(lever, "LAND");
            l.Tel = Tekst(lever, "TEL");
            l.Fax = Tekst(lever, "FAX");
        }
    }
    const QuerySlot leverx(QryLeverX, {code});
    if (leverx.ok() && !leverx.ds().isEmpty()) {
        l.Klantnr = Tekst(leverx, "BRIMONR");
        l.Email = Tekst(leverx, "EMAIL");
    }
    return l;
}

QList<QVariantMap> OrderRegelsVoorAfdruk(const QString &code)
{
    QList<QVariantMap> regels;
    {
        // Scoped so the slot is released as soon as LeesSlotRijen has copied its rows out.
        const QuerySlot lijst(QryBestellijst, {code});
        // A failed query yields an empty list, so print and mail show no lines.
        if (!lijst.ok())
            return regels;
        regels = LeesSlotRijen(lijst.nummer());
    }
    int pos = 0;
    for (QVariantMap &r : regels) {
        // Keys are upper-cased into a fresh map, so the lookups below and later readers can use
        // upper-case names whatever case the rows came with.
        QVariantMap rij;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            rij.insert(it.key().toUpper(), it.value());
        // Positions count from 1 in list order: the third row gets POS 3.
        rij.insert(QStringLiteral("POS"), ++pos);
        const qlonglong nr = rij.value(QStringLiteral("BRIMONR")).toLongLong();
        // Only a positive article number looks up a location. Zero, a negative or a non-numeric
        // value (toLongLong gives 0) blanks both BRIMONR and MAG.
        if (nr > 0) {
            // One location query per line with an article; an empty result gives an empty MAG,
            // otherwise the trimmed first value of the result.
            const QuerySlot lokatie(QryLokatie, {QString::number(nr)});
            // Without a slot the column keeps its caption, as the layout has it.
            rij.insert(QStringLiteral("MAG"), !lokatie.ok() ? QStringLiteral("Mag")
                                              : lokatie.ds().isEmpty()
                                                  ? QString()
                                                  : lokatie.ds().value(0).toString().trimmed());
        } else {
            // A line without an article shows blanks rather than 0 in the number column.
            rij.insert(QStringLiteral("BRIMONR"), QString());
            rij.insert(QStringLiteral("MAG"), QString());
        }
        // The rebuilt map replaces the original row in place.
        r = rij;
    }
    return regels;
}

QStringList OrderVoetRegels(int ordernr)
{
    QStringList uit;
    // Every "#" in each footer line is replaced: "Order #" with ordernr 1234 becomes "Order 1234".
    for (const QString &regel : OrderVoetRegel)
        uit << VervangAlles(regel, QStringLiteral("#"), QString::number(ordernr));
    return uit;
}

OrderMail OrderMailTekst(int ordernr, const OrderLeverancier &lev, const QList<QVariantMap> &regels,
                         const QString &firmanaam, const QDate &datum)
{
    // Fifty dashes frame the line table above and below.
    const QString streep(50, QLatin1Char('-'));
    OrderMail m;
    m.onderwerp = firmanaam + QStringLiteral(" - Order ") + QString::number(ordernr) +
                  QStringLiteral(" (") + lev.Naam + QLatin1Char(')');
    QStringList &r = m.regels;
    for (const QString &kop : KopRegel)
        r << kop;
    r << QString() << QStringLiteral("Datum  : ") + datum.toString(QStringLiteral("dd-MM-yyyy"))
      << QStringLiteral("OrderNr: ") + QString::number(ordernr)
      << QStringLiteral("Klantnr: ") + lev.Klantnr << QString()
      << QStringLiteral("Gelieve onderstaande posten te leveren:") << QString()
      << QStringLiteral("Pos  Ons Nr.  BestelNr        Aantal  Omschrijving") << streep;
    int pos = 0;
    for (const QVariantMap &regel : regels) {
        const QString brimonr = regel.value(QStringLiteral("BRIMONR")).toString();
        // Columns are position right-aligned in 3, article number in 9, two spaces, supplier
        // number left-aligned in 16, a space, quantity right-aligned in 5, two spaces,
        // description. Position 2 and article 4711 start "  2     4711". A value longer than its
        // width is not cut and pushes the later columns along.
        r << QString::number(++pos).rightJustified(3) + brimonr.rightJustified(9) +
                 QStringLiteral("  ") +
                 regel.value(QStringLiteral("LEVNR")).toString().leftJustified(16) +
                 QLatin1Char(' ') +
                 formatQuantity(regel.value(QStringLiteral("AANTAL")).toDouble())
                     .rightJustified(5) +
                 QStringLiteral("  ") + regel.value(QStringLiteral("OMSCHR")).toString();
    }
    // The footer follows a blank line after the closing rule.
    r << streep << QString() << OrderVoetRegels(ordernr);
    return m;
}
