#pragma once

#include "support/moduletest.h"
#include "platform/db/zelkdataset.h"

#include <QSqlQuery>

// The program's database module on a scratch database with every table, scripted messages and a
// known user on a known workstation.
class VerkoopDbTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        opgeslagenPC = PCNaam;
        module = db.get();
        Loginnaam = QStringLiteral("Jan");
        PCNaam = QStringLiteral("KASSA1");
    }
    void TearDown() override
    {
        PCNaam = opgeslagenPC;
        ModuleTest::TearDown();
    }

    // One value of a query on the fixture's own connection.
    QVariant waarde(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    int aantal(const QString &tabel) { return waarde("select count(*) from " + tabel).toInt(); }
    void voerUit(const QString &sql) { ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString(); }
    int vrijeSlots() const
    {
        int vrij = 0;
        for (int s = 1; s <= TdmZelkDatabase::AantalSlots; ++s)
            vrij += module->InGebruik(s) ? 0 : 1;
        return vrij;
    }
    GescripteMeldingen &meldingen() { return *m; }

    TdmZelkDatabase *module = nullptr;
    QString opgeslagenPC;
};
