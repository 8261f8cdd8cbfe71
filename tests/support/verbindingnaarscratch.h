#pragma once

#include "core/instellingen/zelkinstellingen.h"
#include "support/scratchdatabase.h"

// Points the program's connection settings at a scratch database, as a connection file would.
inline void ZetVerbindingNaar(const ScratchDatabase &scratch)
{
    Verbinding.Protocol = scratch.protocol();
    Verbinding.Host = scratch.host();
    Verbinding.Port = QString::number(scratch.port());
    Verbinding.Database = scratch.database();
    Verbinding.Login = scratch.user();
    Verbinding.Password = scratch.password();
    IsMySQL = scratch.isMySQL();
    IsFirebird = !IsMySQL;
}
