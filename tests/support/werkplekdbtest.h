#pragma once

#include "core/database/tabellenmaken.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkversie.h"
#include "support/dbtest.h"
#include "support/verbindingnaarscratch.h"

#include <QSqlQuery>
#include <QTemporaryDir>

// A workstation against a scratch database: its connection file in a folder of its own (no
// login, the change list already seen), the program's schema, and a way to read columns back.
class WerkplekDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        bewaard = Verbinding;
        ZetVerbindingNaar(*scratch);
        Verbinding.Mode = 0;
        ZetCfgPad(map.filePath(QStringLiteral("zelk.cfg")));
        ASSERT_TRUE(SchrijfCfg());
        LaatsteVersie = GeefVersie();
        ASSERT_TRUE(SchrijfLaatsteVersie(LaatsteVersie));
    }
    void TearDown() override
    {
        ZetCfgPad(QString());
        Verbinding = bewaard;
        DatabaseTest::TearDown();
    }

    // The program's own schema, an empty LOG; without USERINST the database lacks a core table.
    void maakTabellen(bool metUserinst = true)
    {
        QSqlDatabase verbinding = scratch->db();
        const TabellenMaakResultaat gemaakt = MaakTabellen(verbinding, scratch->isMySQL(), {});
        ASSERT_TRUE(gemaakt.overgeslagenTabellen.isEmpty()) << gemaakt.fouten.join('\n').toStdString();
        if (!metUserinst) {
            ASSERT_EQ(scratch->exec(QStringLiteral("drop table USERINST")), QString());
        }
        ASSERT_EQ(scratch->exec(QStringLiteral("update BDATA set Waarde='Fietsen Jansen' where Veldnaam='Firmanaam'")),
                  QString());
        ASSERT_EQ(scratch->exec(QStringLiteral("delete from LOG")), QString());
    }

    // The first column of every row, trimmed.
    QStringList kolom(const QString &sql) const
    {
        QSqlQuery q(scratch->db());
        q.exec(sql);
        QStringList uit;
        while (q.next())
            uit << q.value(0).toString().trimmed();
        return uit;
    }

    QTemporaryDir map;
    TVerbindingsInstellingen bewaard;
};
