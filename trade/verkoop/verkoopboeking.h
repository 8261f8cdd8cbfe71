#pragma once

// The records every sale writes, whether it comes from the counter or from a project: the sales
// rows, the invoice number, the debtor record and its invoice lines. Each writer runs inside the
// caller's transaction (TdmZelkDatabase::VoerUitInTransactie) and answers whether it succeeded.

#include <QList>
#include <QString>

#include <optional>

// One VERKOOP2 row.
struct VerkoopBoekRij
{
    qint64 artNr = 0; // 0 for a line without an article
    int groep = 0;
    double aantal = 0;
    double inkoop = 0;
    double verkoop = 0;    // net unit price ex VAT
    double verkoopInc = 0; // net unit price incl VAT
};

// Appends the rows, stamped now and with the logged-in seller; PIN is only set for cash.
bool SchrijfVerkoopRijen(const QList<VerkoopBoekRij> &rijen, bool contant, bool pin);

// Raises the 'Faktuur' counter and answers the number drawn; 0 when that failed. The row stays
// locked until the transaction ends, and a rollback gives the number back.
int TrekFaktuurnummer();

// One DEBIT row with its invoice text image.
struct DebiteurRij
{
    int faktNr = 0;
    int klantNr = 0;
    QString naam;
    double bedragEx = 0;
    double bedragInc = 0;
    bool betaald = false;
    QString ordernr;
    QString faktuur;   // the invoice text image
    int projectNr = 0; // 0: not from a project
};

// One FAKTUUR row.
struct FaktuurRegelRij
{
    QString datum = QStringLiteral("     ");
    QString artNr;
    QString omschr;
    QString omschr2;
    double aantal = 0;
    double stukpr = 0;
    double korting = 0;
    double totaal = 0;
    double btwPerc = 0;
    double btw = 0;
    double totaalInc = 0;
};

// Writes the DEBIT row and the FAKTUUR rows under the row's number. Texts longer than their
// columns are cut to the column, so a long name or description can't make an invoice fail.
bool SchrijfFaktuurRecord(const DebiteurRij &debiteur, const QList<FaktuurRegelRij> &regels);

// A field of an invoice text image: padded to its width, a longer text keeps its last characters.
QString VeldRechts(const QString &tekst, int breedte);
QString VeldLinks(const QString &tekst, int breedte);

// The article number of an invoice line, as its FAKTUUR row and its text image both keep it: a
// number longer than the column keeps its last 8 characters.
QString FaktuurArtNr(const QString &artNr);

// The width of the quantity in an invoice text image.
constexpr int BeeldAantalBreedte = 5;
// The quantity as the text image shows it: the shortest form that reads back as exactly this
// number, sign included; nullopt when no such form fits the image's five columns.
std::optional<QString> BeeldAantal(double aantal);
// The message that refuses an invoice whose text image cannot show a line's quantity.
QString BeeldAantalMelding(const QString &omschr, double aantal);

// The amounts of a line as the text image writes them: the unit price in 10 columns, the VAT
// percentage in 4 and the line total in 13. A value wider than its columns is never cut (a cut
// number reads back as another one): the writer refuses the invoice first, and where an image
// is never read back (a temporary record) the columns get marks that read as unreadable.
constexpr int BeeldPrijsBreedte = 10;
constexpr int BeeldBtwBreedte = 4;
constexpr int BeeldTotaalBreedte = 13;
QString BeeldPrijs(double stukpr);
QString BeeldBtw(double btwPerc);
QString BeeldTotaal(double totaal);
// A number's text in its columns, right-aligned; marks when it is wider.
QString BeeldGetal(const QString &tekst, int breedte);

// What the text image shows of one line.
struct BeeldGetallen
{
    QString omschr;
    double aantal = 0;
    double stukpr = 0;
    double btwPerc = 0;
    double totaal = 0;
};
// Why the image cannot show this line, as the message that refuses the invoice; empty when it
// can.
QString BeeldBezwaar(const BeeldGetallen &regel);

// Why an invoice over these lines cannot be written, as the message that says so; empty when
// its text image shows every line whole. A line type says what its image shows through an
// overload of BeeldGetallenVan.
template <class Regel> QString FaktuurbeeldBezwaar(const QList<Regel> &regels)
{
    for (const Regel &r : regels)
        if (QString bezwaar = BeeldBezwaar(BeeldGetallenVan(r)); !bezwaar.isEmpty())
            return bezwaar;
    return {};
}
