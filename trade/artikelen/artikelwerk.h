#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class ZelkDataset;

// The database work of the articles page, callable without widgets.

// The article number typed in the new-article dialog, or nothing with the reason in `fout`:
// ARTIKEL2.NR holds a 32-bit signed whole number on both servers.
std::optional<int> LeesArtikelnummer(const QString &tekst, QString *fout = nullptr);

// True when an article with this number exists (entry 165); false also when it cannot be read.
bool ArtikelBestaat(int nr);

enum class NieuwArtikelUitkomst { Toegevoegd, BestaatAl, Mislukt };

// Adds article `nr` in group `groep` through the page's article list (and its ARTIKELX detail
// when open), with the defaults of a new article and the margin, price method and balance flag
// of its group. The number is checked and the rows are inserted in one transaction, so two
// workstations cannot both add the same number; the second gets BestaatAl. On success the list
// stands on the new article.
NieuwArtikelUitkomst VoegArtikelToe(ZelkDataset &lijst, ZelkDataset *artikelx, int nr, int groep);

// Deletes the current article of the list with its ARTIKELX row (a missing one is no error)
// and, when it is a set, its own component rows, in one transaction. Its membership in other
// sets stays. False when nothing was deleted.
bool VerwijderHuidigArtikel(ZelkDataset &lijst, ZelkDataset *artikelx);

// The number of articles of a group (-1: all groups), or nothing when it could not be counted.
std::optional<int> TelArtikelen(int groep);
// Sets the turnover counter of a group's articles (-1: all) to zero.
bool NulstellenOmzettellers(int groep);

// The totals the set editor shows: every component row counts, and each found article adds
// its purchase price in the base currency and its sales price once.
struct SetTotalen
{
    int aantal = 0;
    double inkoop = 0;
    double verkoop = 0;
};
SetTotalen BerekenSetTotalen(const ZelkDataset &setRegels);
QString SetTotalenTekst(const SetTotalen &t);

// The parameters of the article search for a search text: the text as a whole number (else
// "0"), then "%" + upper-cased text + "%" fitted to 10, 30 and 50 characters.
QStringList ArtikelZoekParameters(const QString &zoektekst);

// The price recalculation of the articles page: a change of INKOOP, MARGE, BTWCODE, INKVALUTA,
// VERKOOPINC or VERKOOP recalculates the row's prices, unless a recalculation or the filling
// of a new article is under way (the guard), so the fields the calculation writes start none.
void KoppelPrijsberekening(ZelkDataset &lijst);
void PasPrijzenAan(ZelkDataset &lijst);
// Holds the guard while it lives.
class PrijsberekeningUit
{
public:
    PrijsberekeningUit();
    ~PrijsberekeningUit();
    PrijsberekeningUit(const PrijsberekeningUit &) = delete;
    PrijsberekeningUit &operator=(const PrijsberekeningUit &) = delete;

private:
    bool m_was;
};
// How many recalculations ran since the program started (tests count them).
int AantalPrijsberekeningen();
