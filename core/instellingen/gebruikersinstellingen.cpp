/*
 * Holds the current user's personal settings in globals and moves them to and from an INI text.
 * Each koppel function walks its keys once, and the IniKoppeling's read flag decides whether a key
 * fills the global or is written from it. The grid layouts of GridInstellingen, the print-job
 * flags of PrinterInstellingen and SchaalFactor travel in the same text.
 * LeesGebruikersinstellingen and BewaarGebruikersinstellingen take the text from and to the
 * USERINST row of Loginnaam, skip the company row, and in both cases pass SQLZandloper on to the
 * database module.
 */
#include "core/instellingen/gebruikersinstellingen.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/userinst.h"
#include "core/instellingen/zelkinstellingen.h"

#include <cerrno>

// These are the defaults; ZetStandaardGebruikersinstellingen repeats each of them, so a change
// here must be made there too.
int TabsPos = 0;
bool Hints = true;
QString basisfont = QStringLiteral("Arial");
bool Statusbalk = true;
bool Knoppenbalk = true;
// One '1' for each of the 50 positions: every confirmation is asked until the user turns some off.
QString Bevestigingen = QString(AantalBevestigingen, QLatin1Char('1'));
std::int32_t SelectBG = 0xDEF7F8;
std::int32_t SelPanelColor = KleurKnopvlak;
std::int32_t UnSelPanelColor = 0x808080;
std::int32_t SelPanelFontColor = 0x0000FF;
std::int32_t UnSelPanelFontColor = 0xFFFFFF;
TLaatst Laatst;
TToolbarInstellingen Toolbar;
TKolbreedte Kolbreedte;
TPaneelhoogte Paneelhoogte;
bool SQLZandloper = true;

namespace {
// The windows of the program keep their own error state; the settings text records the code of
// the moment of saving for support, and nothing reads it back.
int laatsteFout()
{
    return errno;
}

void koppelGrids(IniKoppeling &k)
{
    // Sections run grid1..gridN, and every one of the MaxGridKolommen columns is walked, including
    // those past kolommen, with keys titel0, breedte0, veld0 and so on.
    for (int n = 1; n <= AantalGridInstellingen; ++n) {
        TGridInstelling &l = GridInstellingen[n];
        const QString sectie = QStringLiteral("grid%1").arg(n);
        k.geheel(sectie, QStringLiteral("kolommen"), l.kolommen);
        for (int i = 0; i < MaxGridKolommen; ++i) {
            // The limits 50 and 40 match the lengths BewaarGridKolommen cuts titles and field
            // names to.
            k.tekst(sectie, QStringLiteral("titel%1").arg(i), l.titel[i], 50);
            k.kommagetal(sectie, QStringLiteral("breedte%1").arg(i), l.breedte[i]);
            k.tekst(sectie, QStringLiteral("veld%1").arg(i), l.veld[i], 40);
        }
    }
}

void koppelInstellingen(IniKoppeling &k)
{
    const QString inst = QStringLiteral("Instellingen");
    k.geheel(inst, QStringLiteral("TabsPos"), TabsPos);
    k.vlag(inst, QStringLiteral("Hints"), Hints);
    k.tekst(inst, QStringLiteral("basisfont"), basisfont);
    k.vlaggen(inst, {{"Statusbalk", &Statusbalk}, {"Knoppenbalk", &Knoppenbalk}});
    // The flags text is capped at AantalBevestigingen characters.
    k.tekst(inst, QStringLiteral("Bevestigingen"), Bevestigingen, AantalBevestigingen);
    k.kleuren(inst, {{"selectBG", &SelectBG},
                     {"SelPanelColor", &SelPanelColor},
                     {"UnSelPanelColor", &UnSelPanelColor},
                     {"SelPanelFontColor", &SelPanelFontColor},
                     {"UnSelPanelFontColor", &UnSelPanelFontColor}});

    k.geheel(QStringLiteral("Laatst"), QStringLiteral("TabSheet"), Laatst.TabSheet);
    k.teksten(QStringLiteral("Laatst"),
              {{"Leveranciers", &Laatst.Leveranciers}, {"Klant", &Laatst.Klant},
               {"Artikel", &Laatst.Artikel}, {"Project", &Laatst.Project},
               {"Debiteur", &Laatst.Debiteur}});

    k.vlaggen(QStringLiteral("Toolbar"),
              {{"Artikel", &Toolbar.Artikel}, {"Leverancier", &Toolbar.Leverancier},
               {"Klanten", &Toolbar.Klanten}, {"Verkoop", &Toolbar.Verkoop},
               {"Kassa", &Toolbar.Kassa}, {"Projecten", &Toolbar.Projecten},
               {"Debiteuren", &Toolbar.Debiteuren}, {"Leveringen", &Toolbar.Leveringen}});

    k.gehelen(QStringLiteral("Kolbreedte"),
              {{"Artikel", &Kolbreedte.Artikel}, {"Klanten", &Kolbreedte.Klanten},
               {"Leveranciers", &Kolbreedte.Leveranciers}, {"Projecten", &Kolbreedte.Projecten},
               {"Debiteuren", &Kolbreedte.Debiteuren}, {"Leveringen", &Kolbreedte.Leveringen},
               {"Rechten", &Kolbreedte.Rechten}});

    k.gehelen(QStringLiteral("Paneelhoogte"),
              {{"Klanten", &Paneelhoogte.Klanten}, {"Leveranciers", &Paneelhoogte.Leveranciers},
               {"Projecten", &Paneelhoogte.Projecten}, {"Bestellingen", &Paneelhoogte.Bestellingen},
               {"Notities", &Paneelhoogte.Notities}, {"SQL1", &Paneelhoogte.SQL1},
               {"SQL2", &Paneelhoogte.SQL2}});
}

void koppelPrintopdrachten(IniKoppeling &k)
{
    // Jobs count from 1; PrinterInstellingen[0] is not walked.
    for (int n = 1; n <= AantalPrintopdrachten; ++n) {
        TPrinterInstelling &p = PrinterInstellingen[n];
        // A job without a name is not stored, but its flags are read so that they apply as
        // soon as the job is named.
        if (!k.lezen() && p.toepassing.isEmpty())
            continue;
        const QString sectie = QStringLiteral("printerinstellingen%1").arg(n);
        k.geheel(sectie, QStringLiteral("DialoogTonen"), p.DialoogTonen);
        k.geheel(sectie, QStringLiteral("AfdrukVoorbeeld"), p.Afdrukvoorbeeld);
    }
}

void koppelBeeld(IniKoppeling &k)
{
    k.geheel(QStringLiteral("Beeld"), QStringLiteral("SchaalFactor"), SchaalFactor);
    k.vlag(QStringLiteral("Beeld"), QStringLiteral("SQLZandloper"), SQLZandloper);
}

// The company row carries the same table but holds no personal settings.
bool isBedrijfsrij(const QString &gebruiker)
{
    return gebruiker.compare(BedrijfsGebruiker, Qt::CaseInsensitive) == 0;
}
} // namespace

void ZetStandaardGebruikersinstellingen()
{
    // The grid layouts count as personal settings and go back to empty with the rest.
    WisGridInstellingen();
    TabsPos = 0;
    Hints = true;
    basisfont = QStringLiteral("Arial");
    Statusbalk = true;
    Knoppenbalk = true;
    Bevestigingen = QString(AantalBevestigingen, QLatin1Char('1'));
    SelectBG = 0xDEF7F8;
    SelPanelColor = KleurKnopvlak;
    UnSelPanelColor = 0x808080;
    SelPanelFontColor = 0x0000FF;
    UnSelPanelFontColor = 0xFFFFFF;
    Laatst = {};
    Toolbar = {};
    Kolbreedte = {};
    Paneelhoogte = {};
    SQLZandloper = true;
}

void LeesGebruikersIni(const QString &iniTekst)
{
    IniDocument ini = IniDocument::fromText(iniTekst);
    IniKoppeling k(ini, true);
    koppelGrids(k);
    koppelInstellingen(k);
    koppelBeeld(k);
    koppelPrintopdrachten(k);
}

QString MaakGebruikersIni()
{
    IniDocument ini;
    IniKoppeling k(ini, false);
    koppelGrids(k);
    koppelInstellingen(k);
    koppelPrintopdrachten(k);
    ini.writeInteger(QStringLiteral("LastError"), QStringLiteral("Waarde"), laatsteFout());
    // SelectBG is also written under Kleuren/SelectedControl, but LeesGebruikersIni takes it back
    // only from Instellingen/selectBG.
    ini.writeInteger(QStringLiteral("Kleuren"), QStringLiteral("SelectedControl"), SelectBG);
    koppelBeeld(k);
    return ini.toText();
}

namespace {
// The runner shows the hourglass during a statement only when the user wants it.
void pasZandloperToe()
{
    // Before the database module exists there is nothing to set, and the runner keeps its own
    // Zandloper value.
    if (dmZelkDatabase)
        dmZelkDatabase->Zandloper = SQLZandloper;
}
} // namespace

void LeesGebruikersinstellingen()
{
    // The company login reads nothing here, because its row holds the company INI; the personal
    // values in memory stay as they are.
    if (!isBedrijfsrij(Loginnaam)) {
        if (const auto tekst = LeesUserinst(Loginnaam))
            LeesGebruikersIni(*tekst);
    }
    pasZandloperToe();
}

void BewaarGebruikersinstellingen()
{
    // This is set before the company check, so the runner follows SQLZandloper for every login,
    // the company's too.
    pasZandloperToe();
    if (isBedrijfsrij(Loginnaam))
        return;
    BewaarUserinst(Loginnaam, MaakGebruikersIni());
}
