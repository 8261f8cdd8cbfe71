#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// What the purchase order prints and mails: the supplier's address, the pending lines and the
// mail text, read and composed apart from the report and the page.

struct OrderLeverancier
{
    QString Naam, Tav, Adres, Postcode, Plaats, Land, Tel, Fax, Klantnr, Email;
};

// The supplier's name and address (LEVER) and our customer number and mail address there
// (LEVERX); a missing row leaves its fields empty.
OrderLeverancier GeefLeverancierNAWTTF(const QString &code);

// The pending lines of the supplier in list order, each with POS (1..n) and MAG (the article's
// warehouse location, empty for a line without article).
QList<QVariantMap> OrderRegelsVoorAfdruk(const QString &code);

// The footer lines with "#" replaced by the order number.
QStringList OrderVoetRegels(int ordernr);

struct OrderMail
{
    QString onderwerp;
    QStringList regels;
};
// The order as mail text: letterhead, date, number, customer number, the lines in columns and
// the footer.
OrderMail OrderMailTekst(int ordernr, const OrderLeverancier &lev, const QList<QVariantMap> &regels,
                         const QString &firmanaam, const QDate &datum);
