#pragma once

// The totals of the full sales list and the sales-list work of the counter-sale page, callable
// without a page.

#include <QHash>
#include <QList>
#include <QString>

class ZelkDataset;

// The amounts of one VERKOOP2 row that the totals use.
struct VerkoopRij
{
    double aantal = 0;
    double inkoop = 0;
    double verkoop = 0;
    double verkoopInc = 0;
    bool contant = false;
    bool pin = false;
};

// Each row counts once: PIN when its PIN flag is set, cash when only its cash flag is set,
// debtor otherwise. So a sale on account switched to PIN moves from debtor to PIN.
struct VerkooplijstTotalen
{
    double verkoopwaarde = 0;
    double inkoopwaarde = 0;
    double winst = 0;
    double omzetIncl = 0;
    double debiteur = 0;
    double contant = 0;
    double pin = 0;
};

// Every amount is a row's quantity times its unit price rounded to whole cents, as the till
// took it, so the parts add up to the total as printed.
VerkooplijstTotalen BepaalVerkoopTotalen(const QList<VerkoopRij> &rijen);
// The rows of an open VERKOOP2 dataset.
QList<VerkoopRij> VerkoopRijen(const ZelkDataset &ds);

// Turnover and profit of one article group, summed from the rows' amounts in whole cents.
struct GroepOmzet
{
    int groep = 0;
    QString kort;
    double verkoopIncl = 0;
    double inkoop = 0;
    double verkoop = 0;
    double winst = 0;
};

// The groups of the sales rows of an open dataset (GROEP, KORT, AANTAL, VERKOOPINC, INKOOP,
// VERKOOP), in group order.
QList<GroepOmzet> BepaalGroepOmzet(const ZelkDataset &ds);

// The amount of each sale as the PIN/cash correction lists it (date, time, seller and PIN flag,
// trimmed, joined by "|"): its rows' quantity times price incl VAT in whole cents, as the till
// charged them.
QHash<QString, double> BedragPerVerkoop(const ZelkDataset &ds);
QString VerkoopSleutel(const QString &datum, const QString &tijd, const QString &verkoper,
                       const QString &pin);

// Empties the sales list.
bool StelVerkooplijstNul();

// Switches the PIN flag of every row of the sale (date, time, seller) to its opposite of
// huidigePin, as a booking: true when it was made. When the answer to its commit was lost and the
// server could not be asked since, `onbekend` (when given) is set: it may have been made. Such a
// switch is looked up again (KijkOpenPinWisselNa) before the next one, which waits while it is
// still not known (`onbekend` set again); `eerder` then receives what became of it once known.
// CONTANT and the cash register stay as they are.
bool WisselPinContant(const QString &datum, const QString &tijd, const QString &verkoper,
                      bool huidigePin, bool *onbekend = nullptr, QString *eerder = nullptr);
// A switch whose outcome is not known yet.
bool PinWisselOpen();
// Looks that switch up: what became of it once known (it is then no longer open), else empty.
QString KijkOpenPinWisselNa();
