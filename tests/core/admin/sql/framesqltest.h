/*
 * A fixture that opens the SQL console page at 800 by 600, logged in as ADMIN. Before and after
 * each test it saves and restores the panel heights and sets the library, result and
 * remembered-row globals to -1, so no test sees another's state. Helpers count the database slots
 * in use, type into the memo, and read a single value from the scratch connection.
 */
#pragma once

#include "core/admin/sql/framesqllen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "support/moduletest.h"

#include <QSqlQuery>

#include <memory>

// The SQL console page on the program's own database, logged in as ADMIN.
class FramesqlTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        bewaardePanelen = Paneelhoogte;
        SqlBibliotheekSlot = SqlResultaatSlot = SqlOnthoudenID = -1;
        Loginnaam = "ADMIN";
        pagina = std::make_unique<TFramesql>();
        pagina->resize(800, 600);
        pagina->InitFrame();
        pagina->Starten();
    }
    void TearDown() override
    {
        // A test may have closed and reset the page already, so it is closed here only if it still
        // exists.
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        Paneelhoogte = bewaardePanelen;
        SqlBibliotheekSlot = SqlResultaatSlot = SqlOnthoudenID = -1;
        ModuleTest::TearDown();
    }
    int SlotsInGebruik() const
    {
        int n = 0;
        // Slots are numbered from 1 up to and including AantalSlots.
        for (int i = 1; i <= TdmZelkDatabase::AantalSlots; ++i)
            n += db->InGebruik(i) ? 1 : 0;
        return n;
    }
    void Typ(const QString &tekst) { pagina->DBMemo1->setPlainText(tekst); }
    // Returns the first column of the first row. If the query fails or returns no rows, the result
    // is an empty string.
    QString Waarde(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        q.exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }

    std::unique_ptr<TFramesql> pagina;
    TPaneelhoogte bewaardePanelen;
};
