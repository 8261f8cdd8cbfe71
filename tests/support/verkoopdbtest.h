#pragma once

#include "platform/db/zelkdataset.h"
#include "support/moduletest.h"

#include <QSqlQuery>
#include <QSqlRecord>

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
    // Rows of a query as "a|b|c" lines, numbers with `decimalen` decimals, texts without the
    // padding of Firebird's CHAR columns.
    std::string rijen(const QString &sql, int decimalen = 3)
    {
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList uit;
        while (q.next()) {
            QStringList velden;
            for (int i = 0; i < q.record().count(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull())
                    velden << "null";
                else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                    velden << QString::number(v.toDouble(), 'f', decimalen);
                else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                    velden << v.toDate().toString("dd-MM-yyyy");
                else
                    velden << v.toString().trimmed();
            }
            uit << velden.join('|');
        }
        return uit.join('\n').toStdString();
    }
    int aantal(const QString &tabel) { return waarde("select count(*) from " + tabel).toInt(); }
    void voerUit(const QString &sql)
    {
        ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString();
    }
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
