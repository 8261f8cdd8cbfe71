#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Texts of the sales documents (invoice and packing slip) that follow from the record and the
// caller's inputs, kept apart from the layouts so they can be checked on their own.

// The address block of a document.
struct DocumentAdres
{
    QString naam;
    QString tav;
    QString adres;
    QString pcPlaats;
    QString btwNr;
};

// The address typed in the process-sale dialog, for a customer not in the customer table.
DocumentAdres GetyptAdres(const QString &naam, const QString &tav, const QString &adres,
                          const QString &postcode, const QString &plaats, const QString &btwNr);
// The address of a customer row (KLANTEN). With metFaktuurAdres an invoice address, when the
// row has one, replaces the attention line and the address; name and VAT number stay.
DocumentAdres KlantAdres(const QVariantMap &klant, bool metFaktuurAdres);

// Document kinds of the invoice dialog.
enum FaktuurSoort {
    SoortFaktuur = 1,
    SoortProforma = 2,
    SoortOfferte = 3,
    SoortOrderbevestiging = 4
};

// The window caption for a document kind; another kind keeps ontwerp.
QString FaktuurVensterTitel(int soort, const QString &ontwerp);
// The title printed on the document.
QString FaktuurTitel(int soort, bool verzamel);

// The discount column: "-10%" for a discount above 0, nothing for none.
QString KortingTekst(const QVariant &korting);
// "pag. 2 van 3"
QString PaginaTekst(int pagina, int paginas);
// The caption of a VAT line, e.g. "BTW 19,0% (€):".
QString BTWRegelTitel(double percentage);
// The free text below the lines: each line of the memo followed by a line break.
QString ExtraTekst(const QStringList &memoRegels);

// A value of a record as trimmed text, for fields matched without regard to case.
QVariant RecordWaarde(const QVariantMap &record, const QString &veld);
QString RecordTekst(const QVariantMap &record, const QString &veld);
