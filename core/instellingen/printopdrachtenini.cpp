/*
 * Reads and writes the 50 print-job records through two tables of member pointers, one for text
 * fields and one for integer fields. Each key name and its read default thus appear once and serve
 * both directions. BinNr is handled apart because it is 16-bit, and etiket is set only by the
 * defaults.
 */
#include "core/instellingen/printopdrachtenini.h"

#include "core/instellingen/printerinstelling.h"
#include "platform/ini/inidocument.h"

namespace {

// Texts are cut to 50 both on reading and on writing, so an edited file can't put a longer value
// into a record.
constexpr int maxTekstLengte = 50; // the record's texts hold at most 50 characters

// Job 7 lives in section [printerinstellingen7].
QString sectie(int nr) { return QStringLiteral("printerinstellingen%1").arg(nr); }

// One integer field and its key; the key is written with this spelling.
struct GetalVeld
{
    const char *sleutel;
    int TPrinterInstelling::*veld;
    // For every integer field, the value a missing key reads as equals the struct's own default.
    int leesStandaard;
};

// The keys "AfdrukVoorbeeld" and "Kolommen" differ in case from their fields, and the file holds
// the key's spelling.
constexpr GetalVeld getalVelden[] = {
    {"printerindex", &TPrinterInstelling::printerindex, -1},
    {"kopieen", &TPrinterInstelling::kopieen, 1},
    {"kopieendoor", &TPrinterInstelling::kopieendoor, 0},
    {"orientatie", &TPrinterInstelling::orientatie, 0},
    {"fontgrootte", &TPrinterInstelling::fontgrootte, 10},
    {"fontattributen", &TPrinterInstelling::fontattributen, 0},
    {"fontkleur", &TPrinterInstelling::fontkleur, 0},
    {"margeboven", &TPrinterInstelling::margeboven, 15},
    {"margeOnder", &TPrinterInstelling::margeOnder, 20},
    {"margeLinks", &TPrinterInstelling::margeLinks, 10},
    {"margerechts", &TPrinterInstelling::margerechts, 10},
    {"DialoogTonen", &TPrinterInstelling::DialoogTonen, 1},
    {"AfdrukVoorbeeld", &TPrinterInstelling::Afdrukvoorbeeld, 1},
    {"PaginaHoogte", &TPrinterInstelling::PaginaHoogte, 0},
    {"PaginaBreedte", &TPrinterInstelling::PaginaBreedte, 0},
    {"Kolommen", &TPrinterInstelling::kolommen, 2},
    {"Rijen", &TPrinterInstelling::Rijen, 1},
};

struct TekstVeld
{
    const char *sleutel;
    QString TPrinterInstelling::*veld;
    const char *leesStandaard;
};

// An empty papierformaat read here makes StelPrinterIn keep the report's own paper.
constexpr TekstVeld tekstVelden[] = {
    {"toepassing", &TPrinterInstelling::toepassing, ""},
    {"printernaam", &TPrinterInstelling::printernaam, ""},
    {"papierformaat", &TPrinterInstelling::papierformaat, ""},
    {"papierlade", &TPrinterInstelling::papierlade, ""},
    {"fontnaam", &TPrinterInstelling::fontnaam, "Arial"},
};

} // namespace

void ZetStandaardPrintopdrachten()
{
    // Copies one default record into all 51 slots, index 0 included, which discards anything read
    // earlier.
    PrinterInstellingen.fill(TPrinterInstelling{});
    for (const int etiketOpdracht : {2, 3, 5, 22})
        PrinterInstellingen[etiketOpdracht].etiket = 1;
}

void LeesPrintopdrachten(const IniDocument &ini)
{
    for (int nr = 1; nr <= AantalPrintopdrachten; ++nr) {
        TPrinterInstelling &r = PrinterInstellingen[nr];
        const QString s = sectie(nr);
        for (const TekstVeld &t : tekstVelden) {
            // The default comes from the table and not from the record, so a read replaces every
            // listed field.
            r.*t.veld = ini.readString(s, QLatin1String(t.sleutel), QLatin1String(t.leesStandaard))
                            .left(maxTekstLengte);
        }
        for (const GetalVeld &g : getalVelden)
            r.*g.veld = ini.readInteger(s, QLatin1String(g.sleutel), g.leesStandaard);
        // The cast keeps the low 16 bits, so a stored 65537 reads as 1.
        r.BinNr = static_cast<std::uint16_t>(ini.readInteger(s, QStringLiteral("BinNr"), 0));
    }
}

void SchrijfPrintopdrachten(IniDocument &ini)
{
    for (int nr = 1; nr <= AantalPrintopdrachten; ++nr) {
        const TPrinterInstelling &r = PrinterInstellingen[nr];
        // The defaults leave toepassing empty, so a job is written only once its record carries a
        // name.
        if (r.toepassing.isEmpty())
            continue;
        const QString s = sectie(nr);
        for (const TekstVeld &t : tekstVelden)
            ini.writeString(s, QLatin1String(t.sleutel), (r.*t.veld).left(maxTekstLengte));
        for (const GetalVeld &g : getalVelden)
            ini.writeInteger(s, QLatin1String(g.sleutel), r.*g.veld);
        ini.writeInteger(s, QStringLiteral("BinNr"), r.BinNr);
    }
}
