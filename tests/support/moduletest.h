#pragma once

#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"

#include "support/bewaardetoestand.h"
#include "support/dbtest.h"
#include "support/verbindingnaarscratch.h"

#include <memory>

// A database module connected to the scratch database with the program's own catalogue, on the
// program's own schema with its seed rows.
class ModuleTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        toestand = std::make_unique<BewaardeToestand>();
        m = toestand->meldingen;
        ZetVerbindingNaar(*scratch);
        VulQueryCatalogus(IsMySQL, IsFirebird);
        QSqlDatabase verbinding = scratch->db();
        const TabellenMaakResultaat gemaakt = MaakTabellen(verbinding, IsMySQL, {});
        ASSERT_TRUE(gemaakt.overgeslagenTabellen.isEmpty())
            << gemaakt.fouten.join('\n').toStdString();
        db = std::make_unique<TdmZelkDatabase>();
        db->PauzeTussenPogingenMs = 1;
        db->ServerTimeoutSeconden = serverTimeoutSeconden;
        ASSERT_EQ(db->Verbind(), 0);
        // The upgrade of a freshly created database has nothing to do and nothing to say.
        ASSERT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
    }
    void TearDown() override
    {
        db.reset();
        toestand.reset();
        DatabaseTest::TearDown();
    }

    // How long a wait for a server that does not answer may last; suites that hold the server
    // still make it short.
    int serverTimeoutSeconden = zelkServerTimeoutSeconds;
    std::unique_ptr<BewaardeToestand> toestand;
    std::unique_ptr<TdmZelkDatabase> db;
    GescripteMeldingen *m = nullptr;
};
