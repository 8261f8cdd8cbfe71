#pragma once

// The pending sale of the counter: TEMPVERK rows of one user on one workstation. The page shows
// them; these routines add, total and delete them, and the sale processing reads them.

#include <QList>
#include <QString>

#include <optional>

class ZelkDataset;

// The user and workstation a pending sale belongs to, as stored and as looked up (the columns
// hold 8 and 20 characters, and the lookup compares upper-cased).
QString TempVerkVerkoper();
QString TempVerkPC();

// Opens the pending lines of this user and workstation (updatable); the slot, or 0.
int OpenVerkoopRegels();

// The article lookups of the counter: by number, and by (part of) the description or the exact
// barcode. Each answers the slot holding the hits, or 0; the caller gives it back.
int ZoekArtikelOpNummer(int nr);
int ZoekArtikelenOpOmschrijving(const QString &zoekOmschr);

// One pending line as stored.
struct VerkoopRegel
{
    QString artNr;   // empty for a line typed by hand
    int groep = 0;
    QString omschr;
    double aantal = 0;
    double inkoop = 0;
    double verkoop = 0;    // unit price ex VAT before discount
    double korting = 0;    // percent
    double btw = 0;        // percent
    double verkoopInc = 0; // net unit price incl VAT
    double verkTotEx = 0;  // net line amount ex VAT

    // A line typed by hand names no article: no article statement runs for it.
    bool handmatig() const { return artNr.trimmed().isEmpty(); }
};

// Every row of an open pending-lines dataset, in its order; the current row is left alone.
QList<VerkoopRegel> LeesVerkoopRegels(const ZelkDataset &regels);

// The totals of a pending sale: each line in whole cents (RegelInCenten) before the lines are
// added. inc is what the till charges, and every document of the sale says that amount.
struct VerkoopTotalen
{
    double ex = 0;
    double btw = 0;
    double inc = 0;
};
VerkoopTotalen BerekenVerkoopTotalen(const QList<VerkoopRegel> &regels);

// The prices of the article shown, as stored: the shelf price incl VAT is what the customer
// pays for it.
struct ArtikelPrijs
{
    double verkoop = 0;    // ex VAT
    double verkoopInc = 0; // incl VAT
    int btwCode = 2;
};

// The entry fields of the counter-sale page at the moment of "Accept".
struct VerkoopRegelInvoer
{
    QString artNr;   // trimmed text of the article-number edit, empty when typed by hand
    QString groep = QStringLiteral("0");
    QString omschr;
    QString prijs;   // ex VAT, as typed or shown
    QString aantal;
    QString korting;
    int btwCode = 2;
    double kostprijs = 0; // purchase price in the base currency, 0 for a line typed by hand
    // Set when the price field still shows the article's own price: the line then takes the
    // article's prices instead of the two-decimal text (see VoegVerkoopRegelToe).
    std::optional<ArtikelPrijs> artikelPrijs;
};

enum class AcceptFout { Geen, ArtNr, Prijs, Aantal, Korting, Omschrijving, Opslaan };

// An article number as typed: a whole number that the ARTNR columns can hold; nullopt else.
std::optional<int> LeesArtikelNr(const QString &tekst);
// The message when an article number can't be found or read.
QString NietGevondenMelding(const QString &artNr);

// The checks of "Accept" in their order; the last failing check decides which message shows.
// A quantity whose line, or the sale's total incl VAT so far with it, is beyond MaxBedrag
// counts as a wrong quantity.
AcceptFout ControleerVerkoopRegel(const VerkoopRegelInvoer &invoer, double totaalTotNu = 0);
// The message of a failed check; the article number is named for ArtNr.
QString AcceptMelding(AcceptFout fout, const QString &artNr = {});

// The unit prices of a line before discount. A price typed by hand is taken as typed and its
// price incl VAT follows from the rate. The article's own price at its own VAT code charges
// the shelf price: incl VAT is the article's VERKOOPINC and ex VAT follows from it, so the line
// costs to the cent what the label says; at another VAT code the article's price ex VAT stays.
struct RegelPrijs
{
    double ex = 0;
    double inc = 0;
};
RegelPrijs BepaalRegelPrijs(const VerkoopRegelInvoer &invoer, double getypt);

// Checks the entry and appends it as one pending line of this user and workstation, posted at
// once. Writes nothing unless the result is Geen.
AcceptFout VoegVerkoopRegelToe(ZelkDataset &regels, const VerkoopRegelInvoer &invoer);

// Deletes the line at a row; false when there is no such row or the delete failed.
bool VerwijderVerkoopRegel(ZelkDataset &regels, int rij);
// Deletes every pending line of the dataset; stops at the first failed delete and answers
// false then. A sale emptied completely may be processed again (see below).
bool VerwijderVerkoopRegels(ZelkDataset &regels);

// After a processing run that failed partway the sale must not be processed again until it is
// cleared: it would book its succeeded steps twice. The mark is kept per user and workstation
// in a file of the user's settings folder, written at once, so that leaving the page, a
// restart or a crash keeps it. BlokkeerVerwerken answers false when the file could not be
// written (the mark then holds for this run only).
bool VerwerkenGeblokkeerd();
bool BlokkeerVerwerken();
void DeblokkeerVerwerken();

// The file of those marks: "zelk-verwerken.ini" in the settings folder. Tests set another
// (empty restores it).
QString VerwerkBlokPad();
void ZetVerwerkBlokPad(const QString &pad);
