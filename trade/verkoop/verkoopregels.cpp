/*
 * Keeps the counter's pending sale as dataset rows of the current user and workstation: opens
 * them, reads them into VerkoopRegel values, totals them in cents, and checks and appends an entry
 * or deletes lines. The block against processing a sale twice is held both in a set for this run
 * and in a marker file, keyed by user and workstation; emptying the sale completely clears both.
 */
#include "trade/verkoop/verkoopregels.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/gedeeld/invoergetal.h"
#include "trade/verkoop/verkoopinstellingen.h"

#include "core/instellingen/lokalemarkering.h"
#include "core/instellingen/zelkmappen.h"
#include "platform/ini/inidocument.h"

#include <QSet>

namespace {
constexpr int QryTempVerk = 106;
constexpr int QryArtikelOpNr = 104;
constexpr int QryArtikelOpOmschr = 105;
constexpr int VerkoperBreedte = 8;
constexpr int PCBreedte = 20;

// Keys blocked during this run; looked at before the file, and kept even when writing the file
// fails.
QSet<QString> &geblokkeerd()
{
    static QSet<QString> sleutels;
    return sleutels;
}

QString &gekozenBlokPad()
{
    static QString pad;
    return pad;
}

const QString BlokSectie = QStringLiteral("Geblokkeerd");

// Seller and PC as stored, joined by '@', so each user on each workstation has its own mark.
QString blokSleutel() { return TempVerkVerkoper() + QLatin1Char('@') + TempVerkPC(); }

bool bewaarBlok(bool blok)
{
    return ZetLokaleMarkering(VerwerkBlokPad(), BlokSectie, blokSleutel(), blok);
}

double getal(const ZelkDataset &ds, int rij, int kolom)
{
    return kolom < 0 ? 0.0 : ds.valueAt(rij, kolom).toDouble();
}
} // namespace

QString TempVerkVerkoper() { return Loginnaam.trimmed().left(VerkoperBreedte).toUpper(); }

QString TempVerkPC() { return PCNaam.trimmed().left(PCBreedte).toUpper(); }

int OpenVerkoopRegels()
{
    if (!dmZelkDatabase)
        return 0;
    return dmZelkDatabase->DoeDbQuery(QryTempVerk, {TempVerkVerkoper(), TempVerkPC()});
}

int ZoekArtikelOpNummer(int nr)
{
    return dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(QryArtikelOpNr, {QString::number(nr)}) : 0;
}

int ZoekArtikelenOpOmschrijving(const QString &zoekOmschr)
{
    if (!dmZelkDatabase)
        return 0;
    // The statement gets two parameters: the search pattern made from the text, fitted to 30, and
    // the trimmed text itself, fitted to 50.
    const QString deel = TdmZelkDatabase::ZoekPatroon(zoekOmschr);
    return dmZelkDatabase->DoeDbQuery(
        QryArtikelOpOmschr, {TdmZelkDatabase::PasZoektekstAan(deel, 30),
                             TdmZelkDatabase::PasZoektekstAan(zoekOmschr.trimmed(), 50)});
}

QList<VerkoopRegel> LeesVerkoopRegels(const ZelkDataset &regels)
{
    // Columns are found once by name; a missing one gives -1, and every row then reads it as empty
    // or 0.
    const auto kolom = [&regels](const char *naam) {
        const ZelkField *veld = regels.findField(QLatin1String(naam));
        return veld ? veld->index() : -1;
    };
    const int artNr = kolom("ARTNR"), groep = kolom("GROEP"), omschr = kolom("OMSCHR"),
              aantal = kolom("AANTAL"), inkoop = kolom("INKOOP"), verkoop = kolom("VERKOOP"),
              korting = kolom("KORTING"), btw = kolom("BTW"), verkoopInc = kolom("VERKOOPINC"),
              verkTotEx = kolom("VERKTOTEX");
    QList<VerkoopRegel> lijst;
    for (int rij = 0; rij < regels.recordCount(); ++rij) {
        VerkoopRegel r;
        const QVariant nr = artNr < 0 ? QVariant() : regels.valueAt(rij, artNr);
        // A NULL ARTNR gives an empty number, which marks the line as typed by hand.
        r.artNr = nr.isNull() ? QString() : nr.toString().trimmed();
        r.groep = groep < 0 ? 0 : regels.valueAt(rij, groep).toInt();
        r.omschr = omschr < 0 ? QString() : regels.valueAt(rij, omschr).toString().trimmed();
        r.aantal = getal(regels, rij, aantal);
        r.inkoop = getal(regels, rij, inkoop);
        r.verkoop = getal(regels, rij, verkoop);
        r.korting = getal(regels, rij, korting);
        r.btw = getal(regels, rij, btw);
        r.verkoopInc = getal(regels, rij, verkoopInc);
        r.verkTotEx = getal(regels, rij, verkTotEx);
        lijst << r;
    }
    return lijst;
}

VerkoopTotalen BerekenVerkoopTotalen(const QList<VerkoopRegel> &regels)
{
    VerkoopTotalen t;
    for (const VerkoopRegel &r : regels) {
        // Each line is first taken in whole cents, and each running sum is rounded to cents again
        // so adding many doubles cannot drift off the cent.
        const RegelCenten c = RegelInCenten(r.verkTotEx, r.btw);
        t.ex = roundToCents(t.ex + c.ex);
        t.btw = roundToCents(t.btw + c.btw);
        t.inc = roundToCents(t.inc + c.inc);
    }
    return t;
}

std::optional<int> LeesArtikelNr(const QString &tekst)
{
    bool ok = false;
    // toInt fails on decimals, stray text or a number beyond int, e.g. '12,5' gives nullopt and '
    // 42 ' gives 42.
    const int nr = tekst.trimmed().toInt(&ok);
    return ok ? std::optional<int>(nr) : std::nullopt;
}

QString NietGevondenMelding(const QString &artNr)
{
    return QStringLiteral("Niets gevonden met artikelnummer ") + artNr;
}

AcceptFout ControleerVerkoopRegel(const VerkoopRegelInvoer &invoer, double totaalTotNu)
{
    // Each failing check overwrites the result, so the last one wins: a wrong price with an empty
    // description reports Omschrijving.
    AcceptFout fout = AcceptFout::Geen;
    // A line typed by hand has no number; anything else typed there must be one.
    if (!invoer.artNr.trimmed().isEmpty() && !LeesArtikelNr(invoer.artNr))
        fout = AcceptFout::ArtNr;
    const std::optional<double> prijs = LeesInvoerGetal(invoer.prijs);
    if (!prijs)
        fout = AcceptFout::Prijs;
    const std::optional<double> aantal = parseNumber(invoer.aantal);
    const std::optional<double> korting = parseNumber(invoer.korting);
    if (!aantal)
        fout = AcceptFout::Aantal;
    else if (prijs && korting) {
        // The line and the sale with it must stay bookable to the cent.
        const RegelPrijs regelPrijs = BepaalRegelPrijs(invoer, *prijs);
        // E.g. 3 at 10.00 with 10 % off gives 27.00; the incl VAT amount is also checked with the
        // total so far.
        const double ex = *aantal * regelPrijs.ex * (1 - *korting / 100);
        const double inc = *aantal * regelPrijs.inc * (1 - *korting / 100);
        if (!isBookableAmount(ex) || !isBookableAmount(inc)
            || !isBookableAmount(totaalTotNu + roundToCents(inc)))
            fout = AcceptFout::Aantal;
    }
    // More than all of the price off would make the line pay the customer.
    if (!korting || *korting > 100)
        fout = AcceptFout::Korting;
    if (invoer.omschr.trimmed().isEmpty())
        fout = AcceptFout::Omschrijving;
    return fout;
}

QString AcceptMelding(AcceptFout fout, const QString &artNr)
{
    switch (fout) {
    case AcceptFout::Geen:
        return {};
    case AcceptFout::ArtNr:
        return NietGevondenMelding(artNr.trimmed());
    case AcceptFout::Prijs:
        return QStringLiteral("Fout in Prijs");
    case AcceptFout::Aantal:
        return QStringLiteral("Fout in Aantal");
    case AcceptFout::Korting:
        return QStringLiteral("Fout in korting");
    case AcceptFout::Omschrijving:
        return QStringLiteral("Geen omschrijving ingevuld");
    case AcceptFout::Opslaan:
        return QStringLiteral("Verkoopregel kon niet worden opgeslagen");
    }
    return {};
}

RegelPrijs BepaalRegelPrijs(const VerkoopRegelInvoer &invoer, double getypt)
{
    const double factor = BTWTarief(invoer.btwCode) + 1;
    const std::optional<ArtikelPrijs> &artikel = invoer.artikelPrijs;
    // The article's own price at its own code: a shelf price of 11.90 at a factor of 1.19 gives
    // 10.00 ex VAT and charges exactly 11.90.
    if (artikel && artikel->btwCode == invoer.btwCode && artikel->verkoopInc > 0)
        return {artikel->verkoopInc / factor, artikel->verkoopInc};
    // Otherwise the ex VAT price comes from the article if shown, else as typed, and incl VAT is
    // derived from it; an article price incl VAT of 0 also lands here.
    const double ex = artikel ? artikel->verkoop : getypt;
    return {ex, ex * factor};
}

AcceptFout VoegVerkoopRegelToe(ZelkDataset &regels, const VerkoopRegelInvoer &invoer)
{
    // The check gets the incl VAT total of the lines already stored, so the new line cannot push
    // the sale past what can be booked.
    const AcceptFout fout =
        ControleerVerkoopRegel(invoer, BerekenVerkoopTotalen(LeesVerkoopRegels(regels)).inc);
    if (fout != AcceptFout::Geen)
        return fout;
    const RegelPrijs prijs = BepaalRegelPrijs(invoer, *LeesInvoerGetal(invoer.prijs));
    const double aantal = *parseNumber(invoer.aantal);
    const double korting = *parseNumber(invoer.korting);
    const double tarief = BTWTarief(invoer.btwCode);
    const QString artNr = invoer.artNr.trimmed();

    if (!regels.append())
        return AcceptFout::Opslaan;
    const auto zet = [&regels](const char *veld, const QVariant &waarde) {
        return regels.fieldByName(QLatin1String(veld)).setValue(waarde);
    };
    // The && chain stops at the first refused field. A hand line stores a NULL ARTNR and a
    // purchase price of 0; BTW is kept as a percent, and VERKOOPINC and VERKTOTEX are net of
    // discount: 2 at 10.00 ex with 25 % off gives VERKTOTEX 15.00.
    bool ok = zet("VERKOPER", Loginnaam.trimmed().left(8)) &&
              zet("PC", PCNaam.trimmed().left(20)) &&
              zet("ARTNR", artNr.isEmpty() ? QVariant() : QVariant(*LeesArtikelNr(artNr))) &&
              zet("GROEP", invoer.groep.trimmed().toInt()) &&
              zet("OMSCHR", invoer.omschr.trimmed().left(30)) && zet("AANTAL", aantal) &&
              zet("INKOOP", artNr.isEmpty() ? 0.0 : invoer.kostprijs) && zet("VERKOOP", prijs.ex) &&
              zet("KORTING", korting) && zet("BTW", tarief * 100) &&
              zet("VERKOOPINC", (1 - korting / 100) * prijs.inc) &&
              zet("VERKTOTEX", aantal * prijs.ex * (1 - korting / 100));
    // Cancelling drops the half-filled record, so a failed entry writes nothing.
    if (!ok || !regels.post()) {
        regels.cancel();
        return AcceptFout::Opslaan;
    }
    // Read the lines back as the server stored them (a FLOAT column keeps fewer digits than
    // were sent), so that deleting a line later finds it by its stored values.
    regels.refresh();
    return AcceptFout::Geen;
}

bool VerwijderVerkoopRegel(ZelkDataset &regels, int rij)
{
    // A row out of range or one the dataset cannot move to deletes nothing.
    if (rij < 0 || rij >= regels.recordCount() || !regels.setRecNo(rij))
        return false;
    return regels.deleteRecord();
}

bool VerwijderVerkoopRegels(ZelkDataset &regels)
{
    // A refused delete would otherwise keep the loop on the same row for ever.
    while (!regels.isEmpty()) {
        // Always the first row, since deleting it leaves the next row first.
        regels.first();
        if (!regels.deleteRecord())
            return false;
    }
    // Only a sale emptied completely lifts the block; a failed delete returns before this.
    DeblokkeerVerwerken();
    return true;
}

QString VerwerkBlokPad()
{
    return gekozenBlokPad().isEmpty() ? GeefMap(0) + QStringLiteral("/zelk-verwerken.ini")
                                      : gekozenBlokPad();
}

void ZetVerwerkBlokPad(const QString &pad) { gekozenBlokPad() = pad; }

bool VerwerkenGeblokkeerd()
{
    // A mark from this run blocks even when the file was never written.
    if (geblokkeerd().contains(blokSleutel()))
        return true;
    IniDocument ini;
    // A file that can't be read blocks: better a sale cleared by hand than booked twice.
    if (!ini.loadFile(VerwerkBlokPad()))
        return true;
    return ini.hasKey(BlokSectie, blokSleutel());
}

bool BlokkeerVerwerken()
{
    geblokkeerd().insert(blokSleutel()); // holds for this run even when the file fails
    return bewaarBlok(true);
}

void DeblokkeerVerwerken()
{
    geblokkeerd().remove(blokSleutel());
    // The file's result is not returned; the mark in memory is gone either way.
    bewaarBlok(false);
}
