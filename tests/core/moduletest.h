/*
 * Fixture that points the global connection settings at the scratch database and fills the query
 * catalogue for its server kind. It installs scripted messages, builds the program's schema and
 * connects a TdmZelkDatabase. TearDown undoes this in reverse order and restores the saved
 * globals.
 */
#pragma once

#include "core/meldingen.h"
#include "core/querycatalogus.h"
#include "core/tabellenmaken.h"
#include "core/zelkdatabase.h"
#include "core/zelkinstellingen.h"

#include "support/dbtest.h"

#include <memory>

// A database module connected to the scratch database with the program's own catalogue, on the
// program's own schema with its seed rows.
class ModuleTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        opgeslagenVerbinding = Verbinding;
        opgeslagenLogin = Loginnaam;
        // Verbinding is overwritten with the scratch server's values, and the copy taken above is
        // put back in TearDown.
        Verbinding.Protocol = scratch->protocol();
        Verbinding.Host = scratch->host();
        Verbinding.Port = QString::number(scratch->port());
        Verbinding.Database = scratch->database();
        Verbinding.Login = scratch->user();
        Verbinding.Password = scratch->password();
        IsMySQL = scratch->isMySQL();
        // Only two kinds exist here: anything that is not MySQL counts as Firebird.
        IsFirebird = !IsMySQL;
        VulQueryCatalogus(IsMySQL, IsFirebird);
        // zetMeldingen receives ownership, while the fixture keeps the raw pointer m to inspect
        // the shown messages.
        auto gescript = std::make_unique<GescripteMeldingen>();
        m = gescript.get();
        zetMeldingen(std::move(gescript));
        QSqlDatabase verbinding = scratch->db();
        const TabellenMaakResultaat gemaakt = MaakTabellen(verbinding, IsMySQL, {});
        // Any skipped table fails the setup and prints the collected errors.
        ASSERT_TRUE(gemaakt.overgeslagenTabellen.isEmpty()) << gemaakt.fouten.join('\n').toStdString();
        db = std::make_unique<TdmZelkDatabase>();
        // A 1 ms pause between connection attempts keeps retries from slowing the tests.
        db->PauzeTussenPogingenMs = 1;
        ASSERT_EQ(db->Verbind(), 0);
    }
    void TearDown() override
    {
        // The database object goes first, before the messages and settings it uses are reset.
        db.reset();
        zetMeldingen(nullptr);
        Verbinding = opgeslagenVerbinding;
        Loginnaam = opgeslagenLogin;
        DatabaseTest::TearDown();
    }

    std::unique_ptr<TdmZelkDatabase> db;
    GescripteMeldingen *m = nullptr;
    TVerbindingsInstellingen opgeslagenVerbinding;
    QString opgeslagenLogin;
};
