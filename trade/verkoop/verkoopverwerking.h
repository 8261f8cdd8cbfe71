#pragma once

// The bookings of one counter sale after "Verwerk": receipt, cash register, sales rows, stock and
// turnover, the invoice record and its prints, run step by step in a fixed order. Every step is
// run even after an earlier one failed; the failures are collected as flags and reported in one
// message, and the pending lines are deleted only after a run without any failure.

#include "trade/verkoop/openverkoop.h"
#include "trade/verkoop/verkoopboeking.h"
#include "trade/verkoop/verkoopregels.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

enum class Betaalwijze { ContantKassabon = 0, ContantFaktuur = 1, Debiteur = 2 };

// What the process-sale dialog hands over after OK.
struct VerwerkInvoer
{
    Betaalwijze betaalwijze = Betaalwijze::ContantKassabon;
    bool pin = false;
    bool pakbon = false;
    int klantNr = 0; // 0 for a customer typed by hand
    QString naam, tav, tel, adres, land, postcode, plaats, btwNr, ordernr;
};

// Step-failure flags of one run, in the order of the result message.
enum VerwerkFout : int {
    FoutKassabon = 1,
    FoutKassa = 2,
    FoutVerkoop = 4,
    FoutArtikel = 8,
    FoutDebiteur = 16,
    FoutFaktuur = 32,
    FoutPakbon = 64,
};

// The documents of a sale. The page prints through the receipt report and the invoice and
// packing-slip dialogs; tests and the benchmark put their own answers in.
class VerkoopAfdrukken
{
public:
    virtual ~VerkoopAfdrukken() = default;
    // True only when the document really went to a printer.
    virtual bool PrintKassaBon(const QList<VerkoopRegel> &regels) = 0;
    virtual bool PrintFactuur(int faktNr, const VerwerkInvoer &invoer) = 0;
    virtual bool PrintPakbon(int faktNr, const VerwerkInvoer &invoer) = 0;
};

// The steps over one pending sale, each answering whether it succeeded.
class VerkoopVerwerking
{
public:
    VerkoopVerwerking(QList<VerkoopRegel> regels, VerkoopAfdrukken &afdrukken);

    // One VERKOOP2 row per pending line; all of them or none.
    bool WerkVerkoopBestandBij(bool contant, bool pin);
    // Stock down and turnover up for every article and every member of a set article, all in
    // one transaction: when a lookup or an update fails, no article changes.
    bool WerkArtikelBestandBij();
    // Draws the invoice number and writes the DEBIT row with its text image and the FAKTUUR
    // lines, all in one transaction: on failure nothing is written, no number is used and
    // faktNr is 0.
    bool WerkDebiteurenBestandBij(int &faktNr, int klantNr, const QString &ordernr,
                                  const QString &naam, bool betaald);
    // Books the sale's total incl VAT as cash in.
    bool WerkKassabij(const QString &wegens);

    // Runs the steps of the chosen method and answers the failure flags. A sale on account
    // needs a customer number above 0, and an invoice a text image that shows every line whole;
    // without them nothing runs (-1; check VerwerkbaarOpRekening and FaktuurbeeldBezwaar
    // first).
    int Verwerk(const VerwerkInvoer &invoer);
    // The invoice number of the last run, 0 when none was drawn.
    int Faktnr() const { return m_faktNr; }
    // The steps of the last run whose commit got no answer and whose outcome could not be looked
    // up since (their failure flags are set as well).
    int Onbekend() const { return m_onbekend; }
    // Their marks, to look them up again once the server answers.
    const QList<OnbekendeStap> &OnbekendeStappen() const { return m_onbekendeStappen; }
    // The steps of the last run that booked (or tried to book) anything.
    int Geprobeerd() const { return m_geprobeerd; }

private:
    // One stock update: the article and the quantity sold, as the statement takes them.
    struct VoorraadBoeking
    {
        QString artNr;
        QString aantal;
    };
    // The updates of the sale's articles and set members; nullopt when a lookup failed.
    std::optional<QList<VoorraadBoeking>> voorraadBoekingen() const;
    void factuurBlok(const VerwerkInvoer &invoer, bool betaald, int &fouten);
    // Runs one step's booking in one transaction; a commit without an answer is looked up first.
    bool boek(VerwerkFout stap, const std::function<bool()> &werk);
    // Writes the DEBIT row and its FAKTUUR lines under the number just drawn.
    bool schrijfFactuur(int nummer, int klantNr, const QString &ordernr, const QString &naam,
                        bool betaald) const;

    QList<VerkoopRegel> m_regels;
    VerkoopAfdrukken &m_afdrukken;
    int m_faktNr = 0;
    int m_onbekend = 0;
    QList<OnbekendeStap> m_onbekendeStappen;
    int m_geprobeerd = 0;
};

// A sale on account needs a customer from the customer table.
bool VerwerkbaarOpRekening(const VerwerkInvoer &invoer);

// The one message of a run with failures: every step's line (a step in `onbekend` says that its
// outcome is not known), then the request to clear the sale by hand.
QString VerwerkMelding(int fouten, int onbekend = 0);

// What the invoice text image shows of a pending line (see FaktuurbeeldBezwaar).
BeeldGetallen BeeldGetallenVan(const VerkoopRegel &regel);

// One line of the invoice text image (78 characters and CR LF) and the image of a sale.
QString FaktuurTekstRegel(const VerkoopRegel &regel);
QString FaktuurTekstbeeld(const QList<VerkoopRegel> &regels);

// The road of "Verwerk" after the dialog: refuses a sale on account without a customer, runs the
// steps and shows the result message when a step failed. Answers -1 when nothing ran, else the
// failure flags (0: every step succeeded, the pending lines may go).
int VerwerkVerkoop(const QList<VerkoopRegel> &regels, const VerwerkInvoer &invoer,
                   VerkoopAfdrukken &afdrukken);
