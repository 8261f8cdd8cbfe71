/*
 * Gives each sales test a scratch database with the full schema, with the global connection
 * settings pointed at it, the query catalogue filled, scripted messages installed and the database
 * module connected. SetUp must run in this order. TearDown undoes it in reverse. Tests read single
 * values through the fixture's own connection, run setup statements that must succeed, and count
 * the module's free query slots. Ownership of the scripted messages passes to zetMeldingen, and
 * the fixture keeps only a raw pointer to them, valid between SetUp and TearDown.
 */
#pragma once

#include "core/meldingen.h"
#include "core/querycatalogus.h"
#include "core/tabellenmaken.h"
#include "core/zelkdatabase.h"
#include "core/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "support/dbtest.h"

#include <QSqlQuery>

// A scratch database with every table, the program's database module connected to it, scripted
// messages and a known user on a known workstation.
class VerkoopDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        QSqlDatabase db = scratch->db();
        // If any table is skipped, the test fails at once with the collected errors as its
        // message, because every later step assumes the schema is complete.
        const TabellenMaakResultaat gemaakt = MaakTabellen(db, scratch->isMySQL(), {});
        ASSERT_TRUE(gemaakt.overgeslagenTabellen.isEmpty()) << gemaakt.fouten.join('\n').toStdString();
        Verbinding.Protocol = scratch->protocol();
        Verbinding.Host = scratch->host();
        Verbinding.Port = QString::number(scratch->port());
        Verbinding.Database = scratch->database();
        Verbinding.Login = scratch->user();
        Verbinding.Password = scratch->password();
        // The catalogue is filled before the module is made and connected. It gets the MySQL flag
        // and, as its second flag, the inverse of that flag.
        VulQueryCatalogus(scratch->isMySQL(), !scratch->isMySQL());
        auto scripted = std::make_unique<GescripteMeldingen>();
        // The raw pointer is taken before ownership moves into zetMeldingen, so tests can still
        // read what was shown.
        meldingen_ = scripted.get();
        zetMeldingen(std::move(scripted));
        module = std::make_unique<TdmZelkDatabase>();
        // With no pause between connection attempts, retries do not slow the tests down.
        module->PauzeTussenPogingenMs = 0;
        // Verbind returns 0 on success. Anything else stops the test before it uses the module.
        ASSERT_EQ(module->Verbind(), 0);
        meldingen_->getoond.clear(); // what the schema upgrade said is not this test's concern
        Loginnaam = QStringLiteral("Jan");
        PCNaam = QStringLiteral("KASSA1");
    }
    void TearDown() override
    {
        // The module is released first, while the scripted messages it may report to are still
        // installed.
        module.reset();
        zetMeldingen(nullptr);
        DatabaseTest::TearDown();
    }

    // One value of a query on the fixture's own connection.
    QVariant waarde(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        // A failing query and an empty result both return an invalid QVariant, which reads as 0 or
        // as an empty string.
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    int aantal(const QString &tabel) { return waarde("select count(*) from " + tabel).toInt(); }
    // exec returns an empty string on success. On failure, the SQL that failed is printed with the
    // assertion.
    void voerUit(const QString &sql) { ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString(); }
    // Counts the slots from 1 to AantalSlots that the module does not have in use.
    int vrijeSlots() const
    {
        int vrij = 0;
        for (int s = 1; s <= TdmZelkDatabase::AantalSlots; ++s)
            vrij += module->InGebruik(s) ? 0 : 1;
        return vrij;
    }

    GescripteMeldingen &meldingen() { return *meldingen_; }

    std::unique_ptr<TdmZelkDatabase> module;

private:
    GescripteMeldingen *meldingen_ = nullptr;
};
