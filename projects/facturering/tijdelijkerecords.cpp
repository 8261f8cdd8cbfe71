/*
 * Keeps a per-workstation list of temporary (negative) record numbers in an ini file.
 * NoteerTijdelijkRecord sets a key for a number, VergeetTijdelijkRecord clears it, and
 * GenoteerdeTijdelijkeRecords reads back the keys still set. Each of them goes through
 * TijdelijkeRecordsPad, which uses the settings-folder default unless ZetTijdelijkeRecordsPad has
 * chosen another path.
 */
#include "projects/facturering/tijdelijkerecords.h"

#include "core/instellingen/lokalemarkering.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkmappen.h"
#include "platform/ini/inidocument.h"

namespace {

QString &gekozenPad()
{
    static QString pad;
    return pad;
}

// One section per workstation, one key per number.
QString sectie()
{
    // Trimmed and upper-cased, so "pc1 " and "PC1" share one section.
    return QStringLiteral("Tijdelijk ") + PCNaam.trimmed().toUpper();
}

} // namespace

bool NoteerTijdelijkRecord(int faktNr)
{
    // Zero and positive numbers are refused without touching the file.
    return faktNr < 0 &&
           ZetLokaleMarkering(TijdelijkeRecordsPad(), sectie(), QString::number(faktNr), true);
}

void VergeetTijdelijkRecord(int faktNr)
{
    ZetLokaleMarkering(TijdelijkeRecordsPad(), sectie(), QString::number(faktNr), false);
}

QList<int> GenoteerdeTijdelijkeRecords()
{
    IniDocument ini;
    QList<int> nummers;
    if (!ini.loadFile(TijdelijkeRecordsPad()))
        return nummers;
    for (const QString &sleutel : ini.keyNames(sectie())) {
        bool getal = false;
        const int nr = sleutel.toInt(&getal);
        // Only temporary numbers: a damaged file can never name an invoice.
        if (getal && nr < 0)
            nummers << nr;
    }
    return nummers;
}

QString TijdelijkeRecordsPad()
{
    // An empty chosen path falls back to the default file.
    return gekozenPad().isEmpty() ? GeefMap(0) + QStringLiteral("/zelk-tijdelijk.ini")
                                  : gekozenPad();
}

void ZetTijdelijkeRecordsPad(const QString &pad)
{
    gekozenPad() = pad;
}
