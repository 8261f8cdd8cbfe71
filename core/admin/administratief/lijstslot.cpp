/*
 * Small helpers around dmZelkDatabase that keep a list's slot positive, treating 0 and a missing
 * database as no list.
 */
#include "core/admin/administratief/lijstslot.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"

int OpenLijst(int query)
{
    // Negative runner results become 0, so callers test only for > 0.
    return dmZelkDatabase ? std::max(0, dmZelkDatabase->DoeDbQuery(query, {})) : 0;
}

ZelkDataset *LijstDataset(int slot)
{
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

void SluitLijst(int &slot)
{
    if (slot <= 0 || !dmZelkDatabase)
        return;
    // A pending edit is posted before the query closes, so closing keeps it.
    dmZelkDatabase->PostIndienChanged(slot);
    dmZelkDatabase->Sluitquery(slot);
    slot = 0;
}

bool VraagRecordVerwijderen()
{
    return meldingen().vraagJaNee(QStringLiteral("Record verwijderen?"));
}
