/*
 * Runs the bookings of one counter sale and builds its result message and invoice text image.
 * VerwerkVerkoop checks the input first: the sale must have lines, a sale on account needs a
 * customer, and any method other than cash with a receipt needs a valid invoice image. It then
 * builds a VerkoopVerwerking, whose Verwerk runs the steps of the payment method in a fixed order
 * and ORs each failed step's flag into one result. Every database step goes through boek, which
 * records the step as tried and keeps the mark of a commit whose outcome stayed unknown, so the
 * caller can hold the sale open.
 */
#include "trade/verkoop/verkoopverwerking.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/boekingsmerk.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/kassa/kassa.h"
#include "trade/verkoop/verkoopboeking.h"

namespace {
// Statement numbers handed to DoeDbQuery and QuerySlot.
constexpr int QryBoekArtikel = 113;
constexpr int QryArtikel = 211;
constexpr int QrySetLeden = 217;

QString getalTekst(double waarde)
{
    // Seventeen significant digits let the quantity text parse back to the same double, so the
    // statement books exactly the quantity sold; 0.1 becomes "0.10000000000000001".
    return QString::number(waarde, 'g', 17);
}

qint64 artikelNr(const VerkoopRegel &regel)
{
    // A hand-typed line books under article 0. A number that does not parse also gives 0, because
    // toLongLong answers 0 on failure.
    return regel.handmatig() ? 0 : regel.artNr.toLongLong();
}

// Row i belongs to flag 1 << i, from FoutKassabon at row 0 to FoutPakbon at row 6. Column 0 holds
// the failure text and column 1 the success text.
const char *const meldingRegels[][2] = {
    {"Kassabon niet afgedrukt", "Kassabon afgedrukt"},
    {"Kassabestand niet bijgewerkt", "Kassabestand reeds bijgewerkt"},
    {"Verkoopbestand niet bijgewerkt", "Verkoopbestand reeds bijgewerkt"},
    {"Artikelbestand niet bijgewerkt", "Artikelbestand reeds bijgewerkt"},
    {"Debiteurenbestand niet bijgewerkt", "Debiteurenbestand reeds bijgewerkt"},
    {"Faktuur niet afgedrukt", "Faktuur afgedrukt"},
    {"Pakbon niet afgedrukt", "Pakbon afgedrukt"},
};
// A booking whose commit got no answer and that could not be looked up since.
const char *const onbekendRegels[] = {
    "",
    "Kassabestand: onbekend of bijgewerkt",
    "Verkoopbestand: onbekend of bijgewerkt",
    "Artikelbestand: onbekend of bijgewerkt",
    "Debiteurenbestand: onbekend of bijgewerkt",
    "",
    "",
};
} // namespace

VerkoopVerwerking::VerkoopVerwerking(QList<VerkoopRegel> regels, VerkoopAfdrukken &afdrukken)
    : m_regels(std::move(regels))
    , m_afdrukken(afdrukken)
{}

bool VerkoopVerwerking::WerkVerkoopBestandBij(bool contant, bool pin)
{
    if (!dmZelkDatabase)
        return false;
    // Each row holds the net unit price after the percentage discount. A price of 10.00 with
    // korting 15 is stored as 10 × 0.85 = 8.50.
    QList<VerkoopBoekRij> rijen;
    for (const VerkoopRegel &r : std::as_const(m_regels))
        rijen.append({.artNr = artikelNr(r),
                      .groep = r.groep,
                      .aantal = r.aantal,
                      .inkoop = r.inkoop,
                      .verkoop = r.verkoop * (1 - r.korting / 100),
                      .verkoopInc = r.verkoopInc});
    // All rows go through one boek call, so they are committed together or not at all.
    return boek(FoutVerkoop, [&] { return SchrijfVerkoopRijen(rijen, contant, pin); });
}

std::optional<QList<VerkoopVerwerking::VoorraadBoeking>>
VerkoopVerwerking::voorraadBoekingen() const
{
    QList<VoorraadBoeking> boekingen;
    // Each line that is not hand-typed first adds its set members, if any, and then itself. A set
    // 500 with members 501 and 502, sold 3 times, gives the bookings (501, 3), (502, 3) and (500,
    // 3).
    for (const VerkoopRegel &r : m_regels) {
        if (r.handmatig())
            continue;
        QStringList nummers;
        {
            // A lookup that failed would leave the members of a set unbooked without a word.
            const QuerySlot artikel(QryArtikel, {r.artNr});
            // A failed lookup cancels the whole list, so the stock step fails before anything is
            // updated.
            if (!artikel.ok())
                return std::nullopt;
            // Members are added only when the row found carries this line's own number and
            // MULTIART is "T". Any other row is treated as an ordinary article.
            if (!artikel.ds().isEmpty() &&
                artikel.ds().fieldByName(QStringLiteral("NR")).asString().toLongLong() ==
                    r.artNr.toLongLong() &&
                artikel.ds().fieldByName(QStringLiteral("MULTIART")).asString() ==
                    QLatin1String("T")) {
                const QuerySlot leden(QrySetLeden, {r.artNr});
                if (!leden.ok())
                    return std::nullopt;
                ZelkDataset &ds = leden.ds();
                const int kolom = ds.fieldByName(QStringLiteral("ARTIKEL")).index();
                for (int rij = 0; rij < ds.recordCount(); ++rij)
                    nummers << ds.valueAt(rij, kolom).toString().trimmed();
            }
        }
        nummers << r.artNr;
        for (const QString &nummer : std::as_const(nummers)) {
            bool geheel = false;
            nummer.toLongLong(&geheel);
            // A number that is not a whole number, such as an empty member field, is skipped and
            // not booked.
            if (geheel)
                boekingen.append({nummer, getalTekst(r.aantal)});
        }
    }
    return boekingen;
}

bool VerkoopVerwerking::WerkArtikelBestandBij()
{
    if (!dmZelkDatabase)
        return false;
    // The whole sale's stock in one transaction: a failure anywhere leaves every article as it
    // was, so the clerk knows exactly what to correct.
    const auto boekingen = voorraadBoekingen();
    if (!boekingen)
        return false;
    // The first update that changes no row makes the step return false, so boek does not commit
    // the updates before it either. The quantity fills the first two parameters and the article
    // number the third.
    return boek(FoutArtikel, [&] {
        for (const VoorraadBoeking &b : *boekingen)
            if (dmZelkDatabase->DoeDbQuery(QryBoekArtikel, {b.aantal, b.aantal, b.artNr}) <= 0)
                return false;
        return true;
    });
}

bool VerkoopVerwerking::WerkDebiteurenBestandBij(int &faktNr, int klantNr, const QString &ordernr,
                                                 const QString &naam, bool betaald)
{
    // Cleared first, so every failure path leaves 0 behind.
    faktNr = 0;
    if (!dmZelkDatabase)
        return false;
    // The raise locks the number until the invoice is written, so that no other workstation
    // draws it, and a failed invoice gives its number back.
    int nummer = 0;
    const bool gelukt = boek(FoutDebiteur, [&] {
        // The number is drawn inside the same booking as the invoice write. A number of 0 or below
        // fails the step without writing anything.
        nummer = TrekFaktuurnummer();
        return nummer > 0 && schrijfFactuur(nummer, klantNr, ordernr, naam, betaald);
    });
    if (!gelukt)
        return false;
    faktNr = nummer;
    return true;
}

bool VerkoopVerwerking::schrijfFactuur(int nummer, int klantNr, const QString &ordernr,
                                       const QString &naam, bool betaald) const
{
    // The image check is repeated inside the transaction. A refusal fails the booking, so the
    // drawn number is not used.
    if (!FaktuurbeeldBezwaar(m_regels).isEmpty())
        return false;
    DebiteurRij debiteur;
    debiteur.faktNr = nummer;
    debiteur.klantNr = klantNr;
    debiteur.naam = naam;
    debiteur.betaald = betaald;
    debiteur.ordernr = ordernr;
    debiteur.faktuur = FaktuurTekstbeeld(m_regels);
    QList<FaktuurRegelRij> regels;
    QList<FaktuurRegelBedragen> bedragen;
    for (const VerkoopRegel &r : std::as_const(m_regels)) {
        // The rate as configured: a low rate of 5,5 % stays 5,5, so it counts under that rate.
        const double btw = r.verkTotEx * r.btw / 100;
        FaktuurRegelRij regel;
        regel.artNr = QString::number(artikelNr(r));
        regel.omschr = r.omschr;
        regel.aantal = r.aantal;
        regel.stukpr = r.verkoop;
        regel.korting = r.korting;
        regel.totaal = r.verkTotEx;
        regel.btwPerc = r.btw;
        regel.btw = btw;
        regel.totaalInc = r.verkTotEx + btw;
        regels.append(regel);
        bedragen.append({regel.btwPerc, regel.totaal, regel.stukpr, regel.totaalInc});
    }
    // The totals the invoice prints (every line in whole cents), so the debtor record holds what
    // the customer is asked to pay.
    const FaktuurTotalen totalen = BerekenFaktuurTotalen(bedragen, BTWTarieven);
    debiteur.bedragEx = totalen.totaalEx;
    debiteur.bedragInc = totalen.totaalInc;
    return SchrijfFaktuurRecord(debiteur, regels);
}

bool VerkoopVerwerking::WerkKassabij(const QString &wegens)
{
    // The total including VAT is taken over all lines before the booking starts.
    const double bedrag = BerekenVerkoopTotalen(m_regels).inc;
    return boek(FoutKassa, [&] {
        return BoekKassaMutatie(Loginnaam, QStringLiteral("Contant"), wegens, bedrag);
    });
}

bool VerkoopVerwerking::boek(VerwerkFout stap, const std::function<bool()> &werk)
{
    if (!dmZelkDatabase)
        return false;
    // The step counts as tried before its outcome is known, so Geprobeerd also includes steps that
    // failed or stayed unknown.
    m_geprobeerd |= stap;
    BoekingsMerk merk;
    switch (BoekMetMerk(werk, &merk)) {
    case BoekUitkomst::Gemaakt:
        return true;
    case BoekUitkomst::NietGemaakt:
        return false;
    // An unknown outcome returns false as well. The caller therefore sets the failure flag too,
    // while the mark is kept so the step can be looked up later.
    case BoekUitkomst::Onbekend:
        m_onbekend |= stap;
        m_onbekendeStappen.append({stap, merk});
        return false;
    }
    // Reached only for a value outside the three outcomes.
    return false;
}

void VerkoopVerwerking::factuurBlok(const VerwerkInvoer &invoer, bool betaald, int &fouten)
{
    // Stock is booked first, then the invoice record, then the prints. The prints need m_faktNr,
    // which only WerkDebiteurenBestandBij sets.
    if (!WerkArtikelBestandBij())
        fouten |= FoutArtikel;
    if (!WerkDebiteurenBestandBij(m_faktNr, invoer.klantNr, invoer.ordernr, invoer.naam, betaald))
        fouten |= FoutDebiteur;
    // Without a number there is no record to print: nothing goes out under number 0.
    if (m_faktNr <= 0 || !m_afdrukken.PrintFactuur(m_faktNr, invoer))
        fouten |= FoutFaktuur;
    // When no packing slip is asked for, FoutPakbon stays clear.
    if (invoer.pakbon && (m_faktNr <= 0 || !m_afdrukken.PrintPakbon(m_faktNr, invoer)))
        fouten |= FoutPakbon;
}

int VerkoopVerwerking::Verwerk(const VerwerkInvoer &invoer)
{
    // State is reset, so the accessors describe only this run even when the object runs again.
    m_faktNr = 0;
    m_onbekend = 0;
    m_onbekendeStappen.clear();
    m_geprobeerd = 0;
    // Returns -1 before any step, so nothing is tried and nothing is booked.
    if (!VerwerkbaarOpRekening(invoer))
        return -1;
    // Refused before anything is booked, so that no half sale waits to be cleared by hand.
    if (invoer.betaalwijze != Betaalwijze::ContantKassabon &&
        !FaktuurbeeldBezwaar(m_regels).isEmpty())
        return -1;
    int fouten = 0;
    // Only a failed step ORs in its flag; a successful one leaves fouten as it was.
    const auto stap = [&fouten](bool gelukt, VerwerkFout vlag) {
        if (!gelukt)
            fouten |= vlag;
    };
    switch (invoer.betaalwijze) {
    // Receipt, then the cash register (only without pin), then the sales rows marked as cash, then
    // stock. No invoice is made.
    case Betaalwijze::ContantKassabon:
        stap(m_afdrukken.PrintKassaBon(m_regels), FoutKassabon);
        if (!invoer.pin)
            stap(WerkKassabij(QStringLiteral("Contant")), FoutKassa);
        stap(WerkVerkoopBestandBij(true, invoer.pin), FoutVerkoop);
        stap(WerkArtikelBestandBij(), FoutArtikel);
        break;
    // The cash booking comes last so that its reason can carry the invoice number, for example
    // "Faktuur 1234". When no number was drawn, it reads "Faktuur 0".
    case Betaalwijze::ContantFaktuur:
        stap(m_afdrukken.PrintKassaBon(m_regels), FoutKassabon);
        stap(WerkVerkoopBestandBij(true, invoer.pin), FoutVerkoop);
        factuurBlok(invoer, true, fouten);
        if (!invoer.pin)
            stap(WerkKassabij(QStringLiteral("Faktuur ") + QString::number(m_faktNr)), FoutKassa);
        break;
    // On account there is no receipt and no cash booking. The sales rows are marked as neither
    // cash nor pin, and the invoice is written as unpaid.
    case Betaalwijze::Debiteur:
        stap(WerkVerkoopBestandBij(false, false), FoutVerkoop);
        factuurBlok(invoer, false, fouten);
        break;
    }
    return fouten;
}

bool VerwerkbaarOpRekening(const VerwerkInvoer &invoer)
{
    // Only Debiteur needs a customer number above 0; the cash methods also pass with 0.
    return invoer.betaalwijze != Betaalwijze::Debiteur || invoer.klantNr > 0;
}

QString VerwerkMelding(int fouten, int onbekend)
{
    QString tekst;
    // Each of the seven flags gives one line: the unknown text when its bit is set in onbekend,
    // otherwise the failure or success text. With fouten 8 and onbekend 0, line four reads
    // "Artikelbestand niet bijgewerkt".
    for (int i = 0; i < 7; ++i) {
        const int vlag = 1 << i;
        tekst += (onbekend & vlag) ? QLatin1String(onbekendRegels[i])
                                   : QLatin1String(meldingRegels[i][(fouten & vlag) ? 0 : 1]);
        tekst += QLatin1String("\n\r");
    }
    if (onbekend)
        tekst += QLatin1String("\n\rDe verbinding met de server werd verbroken voordat bekend was "
                               "of alles is geboekt: zodra de server weer antwoordt, wordt "
                               "nagekeken wat onbekend is.");
    return tekst + QLatin1String("\n\rVerkooptransactie moet handmatig worden gewist.");
}

QString FaktuurTekstRegel(const VerkoopRegel &regel)
{
    // The discount is formatted with "%2.0f" as a whole percentage: korting 15 gives "(-15%)". A
    // discount of 0 or below leaves the 9-wide field blank.
    const QString korting = regel.korting > 0
                                ? QLatin1String("(-") +
                                      formatSpec(QStringLiteral("%2.0f"), regel.korting) +
                                      QLatin1String("%)")
                                : QString();
    // A value the image cannot show is never written (FaktuurbeeldBezwaar refuses the invoice
    // first); the marks read back as unreadable, never as another number.
    const QString aantal =
        BeeldAantal(regel.aantal).value_or(QString(BeeldAantalBreedte, QLatin1Char('#')));
    // Fixed-width fields in this order: six spaces, the article number right-aligned in 8, the
    // description left-aligned in 20, then quantity, price, discount, VAT and net total, ending in
    // CR LF.
    return QString(6, QLatin1Char(' ')) + VeldRechts(FaktuurArtNr(regel.artNr), 8) +
           QLatin1Char(' ') + VeldLinks(regel.omschr, 20) + VeldRechts(aantal, BeeldAantalBreedte) +
           QLatin1Char(' ') + BeeldGetal(BeeldPrijs(regel.verkoop), BeeldPrijsBreedte) +
           VeldRechts(korting, 9) + BeeldGetal(BeeldBtw(regel.btw), BeeldBtwBreedte) +
           QLatin1Char(' ') + BeeldGetal(BeeldTotaal(regel.verkTotEx), BeeldTotaalBreedte) +
           QLatin1String("\r\n");
}

QString FaktuurTekstbeeld(const QList<VerkoopRegel> &regels)
{
    QString beeld;
    // Line images are joined in line order; an empty list gives an empty image.
    for (const VerkoopRegel &r : regels)
        beeld += FaktuurTekstRegel(r);
    return beeld;
}

BeeldGetallen BeeldGetallenVan(const VerkoopRegel &regel)
{
    return {regel.omschr, regel.aantal, regel.verkoop, regel.btw, regel.verkTotEx};
}

int VerwerkVerkoop(const QList<VerkoopRegel> &regels, const VerwerkInvoer &invoer,
                   VerkoopAfdrukken &afdrukken)
{
    // An empty sale returns -1 without a message.
    if (regels.isEmpty())
        return -1;
    if (!VerwerkbaarOpRekening(invoer)) {
        meldingen().toon(QStringLiteral("Klant eerst invoeren in klantenbestand!"));
        return -1;
    }
    // A cash sale with a receipt prints no invoice, so the image objection is not checked for it.
    if (const QString bezwaar = FaktuurbeeldBezwaar(regels);
        invoer.betaalwijze != Betaalwijze::ContantKassabon && !bezwaar.isEmpty()) {
        meldingen().toon(bezwaar, MeldingSoort::Fout);
        return -1;
    }
    VerkoopVerwerking verwerking(regels, afdrukken);
    const int fouten = verwerking.Verwerk(invoer);
    // Unknown steps are handed over with the run's flags and tried steps before the message, so
    // the sale is kept open for a later lookup.
    if (verwerking.Onbekend())
        HoudOpenVerkoop(fouten, verwerking.Geprobeerd(), verwerking.OnbekendeStappen());
    // A run with no failures shows no message.
    if (fouten > 0)
        meldingen().toon(VerwerkMelding(fouten, verwerking.Onbekend()));
    return fouten;
}
