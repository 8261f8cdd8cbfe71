/*
 * Books deliveries into the article file and removes handled or deleted order lines.
 * VerwerkLevering reads an order's lines and books each delivered one through BoekRegel, which
 * runs WerkArtikelBestandBij and the line's write-off inside BoekMetMerk. It collects every
 * message, removes the fully delivered lines that did not fail, then shows the messages and
 * returns the outcome. VerwijderOrderRegel and VerwijderOrder lower the articles' ordered
 * quantities and delete inside one Transaction, which is committed only when every step succeeded.
 * OrderZoekParameters and OrderLijstQuery choose and fill the page's order list query.
 */
#include "trade/leveringen/leveringwerk.h"

#include "core/algemeen/meldingen.h"
#include "core/algemeen/prijsberekening.h"
#include "core/database/boekingsmerk.h"
#include "core/database/nummers.h"
#include "core/database/queryslot.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/transaction.h"
#include "trade/gedeeld/kaartwerk.h"

namespace {
constexpr int QryOrders = 26;
constexpr int QryZoekOrders = 99;
constexpr int QryArtikel = 101;
constexpr int QryArtikelX = 102;
constexpr int QryWisOrder = 223;
constexpr int QryOrderRegels = 362;
constexpr int QryInVoorraad = 363;
constexpr int QryAfboeken = 364;
constexpr int QryWisRegel = 365;
constexpr int QryBesteldLager = 366;

// Prefix of the unknown-article message; BoekRegel recognises that message by it.
const char NietGevonden[] = "Kan artikelnummer niet vinden... ";

// Books one delivered line with its article in one transaction; the line's own messages (its
// price warning) are added only when it was booked. An article that does not exist is said as
// such, and flagged.
BoekUitkomst BoekRegel(const QString &code, const OrderRegel &r, QStringList &meldingenNaAf,
                       bool *onbekendArtikel)
{
    *onbekendArtikel = false;
    // 17 significant digits carry the double's full value as text: 2.5 stays 2.5, and a third
    // keeps all its digits.
    const QString hoeveelheid = QString::number(r.geleverd, 'g', 17);
    QStringList vanRegel;
    const BoekUitkomst uitkomst = BoekMetMerk([&] {
        // Emptied at the start of each run of the body, so only the messages of its last run
        // remain.
        vanRegel.clear();
        // The write-off runs only after the article update succeeded; a false from either step
        // makes the body return false.
        return WerkArtikelBestandBij(code, r.levnr, r.prijs, r.geleverd, r.brimonr, &vanRegel) &&
               VoerUit(QryAfboeken,
                       {hoeveelheid, QString::number(r.bestelnr), QString::number(r.item)});
    });
    // On failure the price warning is dropped, since nothing was booked. A not-found message is
    // kept and flagged, so VerwerkLevering does not name that line a second time.
    if (uitkomst == BoekUitkomst::Gemaakt)
        meldingenNaAf += vanRegel;
    else
        for (const QString &tekst : std::as_const(vanRegel))
            if (tekst.startsWith(QLatin1String(NietGevonden))) {
                meldingenNaAf.append(tekst);
                *onbekendArtikel = true;
            }
    return uitkomst;
}

// Item 3, article 4711 and description " Bout M6 " give "regel 3, artikel 4711 (Bout M6)".
QString RegelNaam(const OrderRegel &r)
{
    return QStringLiteral("regel %1, artikel %2 (%3)")
        .arg(r.item)
        .arg(r.brimonr)
        .arg(r.omschr.trimmed());
}

// The open quantity no longer counts as on order, in the caller's transaction.
bool BesteldVerlagen(const OrderRegel &r)
{
    // A line without an article, or without a positive quantity, has no ordered quantity to lower
    // and counts as success.
    if (r.brimonr <= 0 || r.aantal <= 0)
        return true;
    const QString open = QString::number(r.aantal, 'g', 17);
    // Statement 366 gets the open quantity twice, then the article number.
    return VoerUit(QryBesteldLager, {open, open, QString::number(r.brimonr)});
}
} // namespace

// Returns nullopt only when the query fails; an order without lines gives an empty list. The
// server is read on every call, so grid edits must be posted first.
std::optional<QList<OrderRegel>> OrderRegels(int bestelnr)
{
    QList<OrderRegel> regels;
    const QuerySlot slot(QryOrderRegels, {QString::number(bestelnr)});
    if (!slot.ok())
        return std::nullopt;
    ZelkDataset &ds = slot.ds();
    for (ds.first(); !ds.eof(); ds.next()) {
        auto veld = [&ds](const char *naam) -> ZelkField & {
            return ds.fieldByName(QLatin1String(naam));
        };
        regels.append({veld("BESTELNR").asInteger(), veld("ITEM").asInteger(),
                       veld("LEVNR").asString(), veld("BRIMONR").value().toLongLong(),
                       veld("OMSCHR").asString(), veld("AANTAL").asFloat(), veld("PRIJS").asFloat(),
                       veld("GELEVERD").asFloat()});
    }
    return regels;
}

// The patterns from ZoekPatronen come first and the number last: "bouten" adds "0", and "1234"
// adds "1234". Text that is not a whole int, such as "12a", also adds "0".
QStringList OrderZoekParameters(const QString &zoektekst)
{
    bool getal = false;
    const int nummer = zoektekst.trimmed().toInt(&getal);
    QStringList par = ZoekPatronen(zoektekst.trimmed(), {3, 30});
    par << (getal ? QString::number(nummer) : QStringLiteral("0"));
    return par;
}

// Any non-blank text, even a bare number, uses the search statement.
int OrderLijstQuery(const QString &zoektekst)
{
    return zoektekst.trimmed().isEmpty() ? QryOrders : QryZoekOrders;
}

// Raises the stock, moves the delivering supplier's price and number into slot 1, sets the
// per-piece purchase price, recalculates the prices and stamps the X row with Loginnaam. Messages
// go to meldingenNaAf when given, or are shown at once. It returns false at the first failing step
// and does not itself undo earlier steps.
bool WerkArtikelBestandBij(const QString &code, const QString &levnr, double prijs,
                           double hoeveelheid, qlonglong nr, QStringList *meldingenNaAf)
{
    const QString artikel = QString::number(nr);
    const QString aantal = QString::number(hoeveelheid, 'g', 17);
    // The increment holds the article row until the transaction ends, so what is read next is
    // what is written back.
    if (!VoerUit(QryInVoorraad, {aantal, aantal, aantal, artikel}))
        return false;
    {
        const QuerySlot slot(QryArtikel, {artikel});
        if (!slot.ok())
            return false;
        ZelkDataset &a = slot.ds();
        if (a.isEmpty()) {
            const QString tekst = QLatin1String(NietGevonden) + QStringLiteral("\n\r") + artikel;
            if (meldingenNaAf)
                meldingenNaAf->append(tekst);
            else
                meldingen().toon(tekst);
            return false;
        }
        if (!a.edit())
            return false;
        auto veld = [&a](const QString &naam) -> ZelkField & { return a.fieldByName(naam); };
        // Only the first of supplier slots 1 to 3 whose code matches takes the new price and
        // number and is swapped into slot 1; for slot 1 the swap changes nothing. With no match
        // the supplier fields stay as they are, while INKOOP is still set below.
        for (int slotNr = 1; slotNr <= 3; ++slotNr) {
            if (veld(QStringLiteral("LEVER%1").arg(slotNr)).asString().trimmed() != code.trimmed())
                continue;
            veld(QStringLiteral("PRIJS%1").arg(slotNr)).setValue(prijs);
            veld(QStringLiteral("ARTNR%1").arg(slotNr)).setValue(levnr);
            // The delivering supplier becomes the first.
            for (const QString &kolom :
                 {QStringLiteral("LEVER"), QStringLiteral("ARTNR"), QStringLiteral("PRIJS")}) {
                ZelkField &eerste = veld(kolom + QLatin1Char('1'));
                ZelkField &deze = veld(kolom + QString::number(slotNr));
                const QVariant was = eerste.value();
                eerste.setValue(deze.value());
                deze.setValue(was);
            }
            break;
        }
        const int vpe = veld(QStringLiteral("VPE")).asInteger();
        // A price of 12.00 for a VPE of 6 is 2.00 per piece. Against an old INKOOP of 1.60 that is
        // 2.00/1.60 - 1 = 0.25, above 0.2, so the warning is raised. An INKOOP of 0 or less skips
        // the check.
        const double perStuk = vpe > 1 ? prijs / vpe : prijs;
        const double inkoop = veld(QStringLiteral("INKOOP")).asFloat();
        if (inkoop > 0 && perStuk / inkoop - 1 > 0.2) {
            const QString tekst = QStringLiteral("De inkoopprijs van artikel ") + artikel +
                                  QStringLiteral(", ") + veld(QStringLiteral("OMSCHR")).asString() +
                                  QStringLiteral("\n\r") +
                                  QStringLiteral("is met meer dan 20% gestegen.");
            if (meldingenNaAf)
                meldingenNaAf->append(tekst);
            else
                meldingen().toon(tekst);
        }
        // INKOOP is set before BerekenPrijzen, which works on the row as edited.
        veld(QStringLiteral("INKOOP")).setValue(perStuk);
        BerekenPrijzen(a);
        if (!a.post()) {
            a.cancel();
            return false;
        }
    }
    // Who booked the delivery; a missing stamp does not undo the booking.
    const QuerySlot x(QryArtikelX, {artikel});
    // If the X query cannot run, the booking still counts.
    if (x.ok()) {
        ZelkDataset &ds = x.ds();
        const bool nieuw = ds.isEmpty();
        if (nieuw ? ds.append() : ds.edit()) {
            if (nieuw) {
                // A new X row is keyed by the article number.
                ds.fieldByName(QStringLiteral("NR")).setValue(nr);
                ds.fieldByName(QStringLiteral("INGEVOERD")).setValue(QString(QLatin1String("")));
            }
            ds.fieldByName(QStringLiteral("LEVERING")).setValue(Loginnaam);
        }
        // A stamp the server would not store fails the line: its transaction may be gone with it.
        if (!ds.post()) {
            ds.cancel();
            return false;
        }
    }
    return true;
}

LeverUitkomst VerwerkLevering(int bestelnr, const QString &code)
{
    const auto regels = OrderRegels(bestelnr);
    if (!regels) {
        meldingen().toon(QStringLiteral("De orderregels konden niet worden gelezen; er is niets "
                                        "verwerkt."),
                         MeldingSoort::Fout);
        return LeverUitkomst::NietGelezen;
    }
    // There is work when any line has a delivered quantity or any line is complete, 0 of 0
    // included. A finished order with nothing to book still reaches the clean-up below.
    bool iets = false;
    bool klaar = false;
    for (const OrderRegel &r : *regels) {
        iets = iets || r.geleverd != 0;
        klaar = klaar || r.geleverd == r.aantal;
    }
    if (!iets && !klaar) {
        meldingen().toon(QStringLiteral("Niets te verwerken"));
        return LeverUitkomst::NietsTeVerwerken;
    }
    QStringList meldingenNaAf;
    QList<int> mislukt;
    QStringList nietGeboekt, onbekend;
    for (const OrderRegel &r : *regels) {
        // Lines with nothing delivered or no article number are not booked; they are still checked
        // by the clean-up.
        if (r.geleverd == 0 || r.brimonr <= 0)
            continue;
        bool onbekendArtikel = false;
        // The supplier code is cut to its first three characters, the form compared with the LEVER
        // fields.
        const BoekUitkomst uitkomst = BoekRegel(code.left(3), r, meldingenNaAf, &onbekendArtikel);
        if (uitkomst == BoekUitkomst::Gemaakt)
            continue;
        // A failed line is kept out of the clean-up. Lines whose outcome is unknown and lines that
        // plainly failed get separate messages.
        mislukt.append(r.item);
        // A missing article has been named by its own message already.
        if (!onbekendArtikel)
            (uitkomst == BoekUitkomst::Onbekend ? onbekend : nietGeboekt).append(RegelNaam(r));
    }
    if (!nietGeboekt.isEmpty())
        meldingenNaAf.append(QStringLiteral("Niet geboekt: ") +
                             nietGeboekt.join(QStringLiteral("; ")) +
                             QStringLiteral(".\n\rDeze regels houden hun aantallen; kies opnieuw "
                                            "Verwerken om ze te boeken."));
    if (!onbekend.isEmpty())
        meldingenNaAf.append(
            QStringLiteral("De verbinding met de server werd verbroken voordat bekend was of deze "
                           "regels zijn geboekt: ") +
            onbekend.join(QStringLiteral("; ")) +
            QStringLiteral(".\n\rKies opnieuw Verwerken zodra de server weer antwoordt: een "
                           "geboekte regel wordt niet nog eens geboekt."));
    // Lines with nothing left to deliver go, and the extra-order lines delivered in full; a line
    // whose booking failed stays as it was.
    bool opgeruimd = false;
    // The lines are read again after booking, so the clean-up sees what the server holds now. If
    // that read fails, nothing is deleted and the clean-up message is added.
    if (const auto na = OrderRegels(bestelnr)) {
        opgeruimd = true;
        for (const OrderRegel &r : *na)
            if (r.geleverd == r.aantal && !mislukt.contains(r.item) &&
                !VoerUit(QryWisRegel, {QString::number(r.bestelnr), QString::number(r.item)}))
                opgeruimd = false;
    }
    if (!opgeruimd)
        meldingenNaAf.append(QStringLiteral("De geleverde regels konden niet worden verwijderd; "
                                            "kies opnieuw Verwerken om ze te verwijderen."));
    // Messages are shown only after every line is handled, so no dialog waits in the middle of
    // booking.
    for (const QString &tekst : std::as_const(meldingenNaAf))
        meldingen().toon(tekst);
    // A failed line outranks a failed clean-up in the result.
    if (!mislukt.isEmpty())
        return LeverUitkomst::NietAllesGeboekt;
    return opgeruimd ? LeverUitkomst::Verwerkt : LeverUitkomst::NietOpgeruimd;
}

bool VerwijderOrderRegel(int bestelnr, int item)
{
    // Lowering the ordered quantity and deleting the line share one transaction; any false returns
    // before the commit.
    Transaction transactie(ModuleVerbinding());
    if (!transactie.ok())
        return false;
    const auto regels = OrderRegels(bestelnr);
    if (!regels)
        return false;
    // Only the line with this item number lowers the ordered quantity; if none matches, the delete
    // still runs.
    for (const OrderRegel &r : *regels)
        if (r.item == item && !BesteldVerlagen(r))
            return false;
    return VoerUit(QryWisRegel, {QString::number(bestelnr), QString::number(item)}) &&
           transactie.commit();
}

bool VerwijderOrder(int bestelnr)
{
    Transaction transactie(ModuleVerbinding());
    if (!transactie.ok())
        return false;
    const auto regels = OrderRegels(bestelnr);
    if (!regels)
        return false;
    // Each line lowers its article's ordered quantity before the order itself is deleted; the
    // first failure returns before the commit.
    for (const OrderRegel &r : *regels)
        if (!BesteldVerlagen(r))
            return false;
    return VoerUit(QryWisOrder, {QString::number(bestelnr)}) && transactie.commit();
}
