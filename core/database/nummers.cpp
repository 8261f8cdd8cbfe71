/*
 * Gives the module's connection and draws a series number by raising it on the server, then
 * reading it back through a pooled slot.
 */
#include "core/database/nummers.h"

#include "core/database/queryslot.h"

QSqlDatabase ModuleVerbinding()
{
    return QSqlDatabase::database(dmZelkDatabase ? dmZelkDatabase->Verbindingsnaam() : QString(), false);
}

int VerhoogEnLeesNummer(int verhoogNr, int leesNr)
{
    // A result of zero or less from DoeDbQuery means the raise failed.
    if (!dmZelkDatabase || dmZelkDatabase->DoeDbQuery(verhoogNr, {}) <= 0)
        return 0;
    const QuerySlot lees(leesNr);
    if (!lees.ok() || lees.ds().isEmpty())
        return 0;
    return lees.ds().value(0).toInt();
}
