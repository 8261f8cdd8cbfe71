/*
 * Reads and writes named rows of table ZELKBLOB: the logo picture and the current user's text
 * document, held in two globals. Each function runs a numbered catalogue statement through
 * dmZelkDatabase, reads or sets the Fblob field, and closes the slot it got. The document's row is
 * found by its name, matched without regard to case.
 */
#include "core/database/zelkblob.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/naamverkorting.h"
#include "core/instellingen/userinst.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"

QImage LogoBitmap;
QByteArray Tekstdocument;

namespace {
constexpr int QueryLogo = 289;
constexpr int QueryZelkblobLive = 304;

bool verbonden()
{
    // dmZelkDatabase is null until the database module exists.
    return dmZelkDatabase && dmZelkDatabase->Verbonden;
}

// Opens every ZELKBLOB row updatable and moves to the user's document; the slot, or 0.
int openTekstdocument(bool &gevonden)
{
    gevonden = false;
    if (!verbonden())
        return 0;
    ParameterLijst.clear();
    // A slot of 0 means the statement did not open, and there is nothing to close.
    const int slot = dmZelkDatabase->DoeDbQuery(QueryZelkblobLive, ParameterLijst);
    if (slot <= 0)
        return 0;
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot))
        gevonden = ds->locate(QStringLiteral("Naam"), {TekstdocumentNaam(Loginnaam)},
                              ZelkDataset::CaseInsensitive);
    return slot;
}
} // namespace

QString TekstdocumentNaam(const QString &loginnaam)
{
    // ZELKBLOB.Naam holds 30 characters.
    const QString achtervoegsel = QStringLiteral("_text");
    // The suffix takes 5 of the 30 characters, so the login name is shortened to 25.
    return VerkorteNaam(loginnaam, 30 - int(achtervoegsel.size())) + achtervoegsel;
}

void LeesLogo()
{
    if (!dmZelkDatabase)
        return;
    ParameterLijst.clear();
    ParameterLijst << QStringLiteral("Logo");
    const int slot = dmZelkDatabase->DoeDbQuery(QueryLogo, ParameterLijst);
    if (slot <= 0)
        return;
    // Cleared first, so a missing row or a picture that cannot be read leaves an empty logo.
    LogoBitmap = QImage();
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot); ds && !ds->isEmpty())
        LogoBitmap.loadFromData(ds->fieldByName(QStringLiteral("Fblob")).value().toByteArray());
    dmZelkDatabase->Sluitquery(slot);
}

void LeesTekstdocument()
{
    bool gevonden = false;
    const int slot = openTekstdocument(gevonden);
    if (slot <= 0)
        return;
    // When no row matches, Tekstdocument keeps its previous contents.
    if (gevonden)
        Tekstdocument = dmZelkDatabase->Dataset(slot)
                            ->fieldByName(QStringLiteral("Fblob"))
                            .value()
                            .toByteArray();
    dmZelkDatabase->Sluitquery(slot);
}

void BewaarTekstdocument()
{
    bool gevonden = false;
    const int slot = openTekstdocument(gevonden);
    if (slot <= 0)
        return;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    // An existing row is edited; otherwise a new row is appended and given its name.
    bool ok =
        gevonden
            ? ds->edit()
            : ds->append() &&
                  ds->fieldByName(QStringLiteral("Naam")).setValue(TekstdocumentNaam(Loginnaam));
    ok = PostOfHerstel(*ds, ok && ds->fieldByName(QStringLiteral("Fblob")).setValue(Tekstdocument));
    // The slot is closed before any message, so it is freed on failure too.
    dmZelkDatabase->Sluitquery(slot);
    if (!ok)
        dmZelkDatabase->MeldFout(QStringLiteral("Tekstdocument niet opgeslagen"));
}
