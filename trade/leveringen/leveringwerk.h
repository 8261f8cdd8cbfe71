#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The database steps of the deliveries page: booking delivered order lines into stock and
// deleting orders or lines.

// One line of a processed order (BESTEL), identified by order number and item.
struct OrderRegel
{
    int bestelnr = 0;
    int item = 0;
    QString levnr;
    qlonglong brimonr = 0;
    QString omschr;
    double aantal = 0;
    double prijs = 0;
    double geleverd = 0;
};

// The lines of an order by item; nullopt when they could not be read.
std::optional<QList<OrderRegel>> OrderRegels(int bestelnr);

// Parameters of the order search: the upper-cased pattern fitted to the code and the supplier
// name, and the text as an order number ("0" when it is none).
QStringList OrderZoekParameters(const QString &zoektekst);
// The catalogue entry of the order list: all orders, or those matching a search text.
int OrderLijstQuery(const QString &zoektekst);

// Books `hoeveelheid` order units of article `nr` delivered by supplier `code` at `prijs` per
// order unit, inside the caller's transaction: stock and quantity on order by increments, the
// supplier's slot first with its number and price, the purchase price per piece (warning above a
// 20% rise), the sales prices recalculated and who booked it. False when not booked. Messages go
// to `meldingenNaAf` when given, to be shown once the transaction ended.
bool WerkArtikelBestandBij(const QString &code, const QString &levnr, double prijs,
                           double hoeveelheid, qlonglong nr, QStringList *meldingenNaAf = nullptr);

enum class LeverUitkomst {
    NietsTeVerwerken,
    Verwerkt,
    NietAllesGeboekt,
    NietOpgeruimd,
    NietGelezen
};
// Books the delivered quantities of an order's lines, each line with its article in one
// transaction, and removes the lines with nothing left to deliver. A line whose booking failed
// keeps its quantities. A booked line has nothing left to book, so when the removal failed it is
// done by the next run, also when that run has nothing to book.
LeverUitkomst VerwerkLevering(int bestelnr, const QString &code);

// Deletes one line or a whole order; the open quantities no longer count as on order.
bool VerwijderOrderRegel(int bestelnr, int item);
bool VerwijderOrder(int bestelnr);
