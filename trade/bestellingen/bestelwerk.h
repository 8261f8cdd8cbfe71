#pragma once

#include <QString>

#include <functional>

// The database steps of the purchase-orders page: the pending order list of a supplier (BESTEL
// rows with BESTELNR -1), its order number and its processing into an order.

// Order methods: what of an article's rush order and shortage is ordered.
enum Bestelwijze { AlleenSpoed = 0, AlleenNormaal = 1, SpoedEnNormaal = 2 };

// The shortage of an article in order units: the pieces below the minimum, in whole order units
// rounded up when an order unit holds more than one piece, at least the minimum order quantity.
// 0 without a shortage, and 0 when the article is already on order.
double TekortInEenheden(double minvoorr, double voorraad, int vpe, int bestelhv, double besteld);

// The quantities the order-method question offers for one article.
struct BestelwijzeVraag
{
    QString omschr; // the line's description with its order unit
    double spoed = 0;
    double tekort = 0;
};
using KiesBestelwijze = std::function<int(const BestelwijzeVraag &)>;

// Progress over the candidate articles: once with 0 done before the first, then once per
// candidate.
using BestelVoortgang = std::function<void(int gedaan, int totaal)>;

// Rebuilds the supplier's pending list from its articles below the minimum and its rush orders.
// `bestelwijze` starts at "both" and follows every answer of `kies`, asked for articles with both
// a rush order and a shortage. The number of lines made, -1 when a statement failed.
int MaakBestellijst(const QString &code, int &bestelwijze, const KiesBestelwijze &kies,
                    const BestelVoortgang &voortgang = {});
// Rebuilds the supplier's pending list empty (before its extra orders are added).
bool LeegBestellijst(const QString &code);
// Adds the supplier's normal orders at the minimum order quantity, as its first slot has them.
int VoegGewoneBestellingenToe(const QString &code, const BestelVoortgang &voortgang = {});
// The number of extra orders of the supplier; -1 when it could not be counted.
int AantalExtraBestellingen(const QString &code);
// Adds every extra order of the supplier to its pending list; they are remembered so that
// processing removes exactly those. The number added, -1 on failure.
int VoegExtraBestellingenToe(const QString &code);

// Sum of quantity x price over the pending list.
double GeschatTotaal(const QString &code);
// The article is no longer proposed (minimum order quantity and rush order 0).
bool NooitMeerBestellen(int artikelnr);

// Draws the next order number for good, so no other workstation gets it; 0 when that failed
// ("Kon geen ordernummer krijgen" shown).
int TrekOrderNummer();

// Turns the pending list into order `ordernr` in one transaction: the articles' quantities on
// order by the order method, the extra orders taken into it removed, the lines numbered, the
// counter kept at least at the number. False and nothing booked when anything failed.
bool VerwerkBestelling(const QString &code, int ordernr, int bestelwijze);
