/*
 * Fixture for the project invoicing tests. SetUp fixes the VAT rates and the clock, adds article
 * 1001 and seeds project 5 with its two lines, and TearDown puts the clock and rates back. Helpers
 * insert projects and lines by building SQL text, and read back each line's invoice number and
 * extra field, or the invoice counter.
 */
#pragma once

#include "core/algemeen/klok.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "projects/facturering/projectfacturering.h"
#include "support/verkoopdbtest.h"

// Project 5 of customer 12 with two open lines: 2 x 10,00 at the high rate (article 1001) and
// 1 x 5,00 at the low rate, at the rates 19 % and 6 %, on 7 March 2026 at 10:15.
class ProjectFaktureringTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // When the base setup failed fatally, nothing else is seeded.
        if (HasFatalFailure())
            return;
        bewaardeTarieven = BTWTarieven;
        // The lines below pass codes "2" and "1", which are positions 2 and 1 of this list,
        // holding 0.19 and 0.06.
        BTWTarieven = {0, 0.06, 0.19, 0};
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(10, 15, 8, 764)));
        voerUit(
            "insert into ARTIKEL2 (NR, OMSCHR, INKOOP, GROEP) values (1001, 'Boormachine', 4, 3)");
        project(5, "Bakker, K.", "");
        regel(5, 1001, "Boormachine", 2, 10, "2");
        regel(5, 0, "Arbeid", 1, 5, "1");
    }
    void TearDown() override
    {
        ZetTestTijd({});
        BTWTarieven = bewaardeTarieven;
        VerkoopDbTest::TearDown();
    }

    // The first arg fills both %1 marks, then soort and naam fill %2 and %3: project(5, "Bakker,
    // K.", "") gives SOORT '', KLANTNAAM 'Bakker, K.' and ORDERNR 'ORD-5'.
    void project(int nummer, const QString &naam, const QString &soort)
    {
        voerUit(QString("insert into PROJECT (NUMMER, SOORT, KLANTNR, KLANTNAAM, ORDERNR, OPM) "
                        "values (%1, '%2', 12, '%3', 'ORD-%1', 'begin')")
                    .arg(nummer)
                    .arg(soort, naam));
    }
    void regel(int nummer, int artnr, const QString &omschr, double aantal, double prijs,
               const QString &code, const QString &extra = "")
    {
        // Lines of more than one piece are dated 2 March and the others 3 March, both at 09:00;
        // code and extra fill %7 and %8.
        voerUit(QString("insert into PROJART (DATUM, NUMMER, ARTNR, OMSCHR, AANTAL, VERKPREX, "
                        "BTWCODE, EXTRA) values ('2026-03-0%1 09:00:00', %2, %3, '%4', %5, %6, "
                        "'%7', '%8')")
                    .arg(aantal > 1 ? 2 : 3)
                    .arg(nummer)
                    .arg(artnr)
                    .arg(omschr)
                    .arg(aantal)
                    .arg(prijs)
                    .arg(code, extra));
    }

    std::string rijen(const QString &sql) { return VerkoopDbTest::rijen(sql, 2); }
    std::string marks(int project)
    {
        // Rows are sorted by description, so "Arbeid" comes before "Boormachine".
        return rijen(QString("select OMSCHR, FAKTUURNR, EXTRA from PROJART where NUMMER = %1 "
                             "order by OMSCHR")
                         .arg(project));
    }
    int nummerFaktuur()
    {
        return waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt();
    }

    decltype(BTWTarieven) bewaardeTarieven;
};
