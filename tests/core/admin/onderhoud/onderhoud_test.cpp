/*
 * Tests the maintenance work on seeded articles: the bulk VAT update BijwerkenBTW, the bulk
 * currency update BijwerkenValutaKoersen, the table check dialog and the table repair, and the
 * frame buttons that run them after a confirmation. SetUp fixes the clock and empties the tables
 * the checks read, and artikel adds complete articles, so each test sees only its own rows. The
 * VAT and currency runs return counts of updated, skipped and failed rows. The frame turns these
 * counts into one summary message.
 */
#include "core/admin/onderhoud/dlgbestandcontrole.h"
#include "core/admin/onderhoud/frameonderhoud.h"
#include "core/admin/onderhoud/onderhoud.h"
#include "core/algemeen/klok.h"

#include "support/admintest.h"
#include "support/weigering.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>

class OnderhoudTest : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        // A fixed clock, so the price date written by the VAT update can be compared exactly;
        // TearDown clears it again.
        ZetTestTijd(QDateTime(QDate(2026, 5, 4), QTime(9, 0, 33, 250)));
        // These tables start empty, so the totals and remark counts below come only from each
        // test's own rows.
        for (const char *tabel : {"ARTIKEL2", "SETART", "LEVER", "KLANTEN", "PROJECT", "PROJART"})
            voerUit(QStringLiteral("delete from %1").arg(tabel));
    }
    void TearDown() override
    {
        ZetTestTijd({});
        AdminTest::TearDown();
    }
    // A complete article that no check objects to.
    void artikel(int nr, double verkoop, const char *extra = "", const char *waarden = "")
    {
        // extra and waarden are appended to the column and value lists, so each must start with a
        // comma and the two must match; e.g. ", BTWCODE" with ", '2'" sets VAT code 2. Purchase 1
        // in EU, margin 10 and stock 5 are fixed.
        voerUit(QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, GROEP, INKOOP, VERKOOP, MARGE, "
                               "INKVALUTA, VOORRAAD%1) values (%2, 'Artikel %2', 1, 1, %3, 10, "
                               "'EU', 5%4)")
                    .arg(QString::fromLatin1(extra))
                    .arg(nr)
                    .arg(verkoop)
                    .arg(QString::fromLatin1(waarden)));
    }
};

TEST_P(OnderhoudTest, BulkVatUpdateSkipsAndCountsUnknownCodes)
{
    // Code 2 maps to 21 % and code 1 to 9 %; code 7 lies outside the table.
    BTWTarieven = {0, 0.09, 0.21, 0};
    artikel(1, 100, ", BTWCODE, PRIJSBER", ", '2', 1");
    artikel(2, 10, ", BTWCODE", ", '1'");
    artikel(3, 50, ", BTWCODE, VERKOOPINC", ", '7', 55");
    int stappen = 0;
    // The callback runs once per article, the skipped one included, each time with a total of 3.
    const TBTWBijwerking uitkomst = BijwerkenBTW([&](int, int totaal) {
        ++stappen;
        EXPECT_EQ(totaal, 3);
    });
    EXPECT_EQ(uitkomst.bijgewerkt, 2);
    EXPECT_EQ(uitkomst.overgeslagen, 1);
    EXPECT_EQ(stappen, 3);
    // 100 × 1.21 = 121 and 10 × 1.09 = 10.9; article 3 keeps its 55.
    EXPECT_NEAR(waarde("select VERKOOPINC from ARTIKEL2 where NR = 1").toDouble(), 121, 1e-9);
    EXPECT_NEAR(waarde("select VERKOOPINC from ARTIKEL2 where NR = 2").toDouble(), 10.9, 1e-9);
    EXPECT_NEAR(waarde("select VERKOOPINC from ARTIKEL2 where NR = 3").toDouble(), 55, 1e-9);
    // Article 1, which has PRIJSBER set, gets the fixed test day as its price date.
    EXPECT_EQ(waarde("select PRIJSDATUM from ARTIKEL2 where NR = 1").toDate(), QDate(2026, 5, 4));

    // The confirmation is answered yes, so the button runs the update and shows its summary.
    OnderhoudTest::meldingen().antwoorden = {true};
    TFrameOnderhoud frame;
    frame.InitFrame();
    frame.btToepassenBTWClick();
    EXPECT_EQ(OnderhoudTest::meldingen().getoond.last(),
              "Bijgewerkt: 2 artikelen\n\rNiet bijgewerkt (BTW-code onbekend): 1 artikelen");
}

TEST_P(OnderhoudTest, BulkCurrencyUpdateSkipsTheBaseCurrency)
{
    Valuta = {"EU", "US"};
    Koers = {1, 0.8};
    BTWTarieven = {0, 0.09, 0.21, 0};
    voerUit("insert into ARTIKEL2 (NR, INKOOP, INKVALUTA, MARGE, BTWCODE, PRIJSBER, VERKOOP) "
            "values (1, 10, 'US', 50, '2', 0, 1)");
    voerUit("insert into ARTIKEL2 (NR, INKOOP, INKVALUTA, MARGE, BTWCODE, PRIJSBER, VERKOOP) "
            "values (2, 10, 'EU', 50, '2', 0, 1)");
    voerUit("insert into ARTIKEL2 (NR, INKOOP, MARGE, BTWCODE, PRIJSBER, VERKOOP) "
            "values (3, 10, 50, '2', 0, 1)");
    // The expected prices fit purchase × rate × (1 + margin/100). Article 1 gives 10 × 0.8 × 1.5 =
    // 12. Article 3 has no purchase currency and gives 10 × 1.5 = 15; it is counted in
    // zonderInkoopvaluta as well as in herberekend. Article 2, in EU, keeps its price of 1.
    const TValutaBijwerking uitkomst = BijwerkenValutaKoersen();
    EXPECT_EQ(uitkomst.herberekend, 2);
    EXPECT_EQ(uitkomst.zonderInkoopvaluta, 1);
    EXPECT_NEAR(waarde("select VERKOOP from ARTIKEL2 where NR = 1").toDouble(), 12, 1e-9);
    EXPECT_NEAR(waarde("select VERKOOP from ARTIKEL2 where NR = 2").toDouble(), 1, 1e-9);
    EXPECT_NEAR(waarde("select VERKOOP from ARTIKEL2 where NR = 3").toDouble(), 15, 1e-9);
}

// A row that can't be saved is cancelled, counted and named; the run goes on with the next rows
// and the result says how many were updated and how many failed.
TEST_P(OnderhoudTest, BulkUpdatesGoOnPastARowThatFailsAndNameIt)
{
    BTWTarieven = {0, 0.09, 0.21, 0};
    Valuta = {"EU", "US"};
    Koers = {1, 0.8};
    for (int nr : {1, 2, 3})
        voerUit(QStringLiteral("insert into ARTIKEL2 (NR, INKOOP, INKVALUTA, MARGE, BTWCODE, "
                               "PRIJSBER, VERKOOP) values (%1, 10, 'US', 50, '2', 0, 100)")
                    .arg(nr));
    // From here on the server refuses every update of article 2.
    ASSERT_EQ(Weiger(*scratch, "ARTIKEL2", "UPDATE", "NEW.NR = 2"), "");

    const TBTWBijwerking btw = BijwerkenBTW();
    EXPECT_EQ(btw.bijgewerkt, 2);
    EXPECT_EQ(btw.mislukt.aantal, 1);
    EXPECT_EQ(btw.mislukt.nummers, QStringList{"2"});
    // Rows 1 and 3 get 100 × 1.21; row 2 keeps its null VERKOOPINC.
    EXPECT_EQ(rijen("select NR, VERKOOPINC from ARTIKEL2 order by NR"),
              "1|121.000\n2|null\n3|121.000");

    const TValutaBijwerking valuta = BijwerkenValutaKoersen();
    EXPECT_EQ(valuta.herberekend, 2) << "the failed row is not counted as recalculated";
    EXPECT_EQ(valuta.mislukt.nummers, QStringList{"2"});
    // Rows 1 and 3 get 10 × 0.8 × 1.5 = 12; row 2 keeps its 100.
    EXPECT_EQ(rijen("select NR, VERKOOP from ARTIKEL2 order by NR"),
              "1|12.000\n2|100.000\n3|12.000");

    // Two yes answers, one for each button's confirmation.
    OnderhoudTest::meldingen().antwoorden = {true, true};
    TFrameOnderhoud frame;
    frame.InitFrame();
    frame.btToepassenBTWClick();
    EXPECT_EQ(OnderhoudTest::meldingen().getoond.last(),
              "Bijgewerkt: 2 artikelen\n\rNiet bijgewerkt (opslaan mislukt): 1 artikelen: 2");
    frame.btToepassenValutaClick();
    EXPECT_EQ(OnderhoudTest::meldingen().getoond.last(),
              "Bijgewerkt: 2 artikelen\n\rNiet bijgewerkt (opslaan mislukt): 1 artikelen: 2");
}

// Another workstation sells an article while the run is on: its row is saved or named as
// failed, never lost without a word, and the rows after it are still updated.
TEST_P(OnderhoudTest, BulkVatUpdateMeetsASaleOnAnotherWorkstation)
{
    BTWTarieven = {0, 0.09, 0.21, 0};
    for (int nr : {1, 2, 3})
        artikel(nr, 100, ", BTWCODE", ", '2'");
    // After the first article is done, the callback lowers article 2's stock before the run
    // reaches it.
    const TBTWBijwerking uitkomst = BijwerkenBTW([&](int gedaan, int) {
        if (gedaan == 1)
            voerUit("update ARTIKEL2 set VOORRAAD = VOORRAAD - 1 where NR = 2");
    });
    // Either outcome is accepted, but each article must end up updated or failed, and only article
    // 2 may fail.
    EXPECT_EQ(uitkomst.bijgewerkt + uitkomst.mislukt.aantal, 3);
    EXPECT_EQ(uitkomst.mislukt.nummers, uitkomst.mislukt.aantal ? QStringList{"2"} : QStringList{});
    EXPECT_NEAR(waarde("select VERKOOPINC from ARTIKEL2 where NR = 3").toDouble(), 121, 1e-9);
    // 5 - 1 = 4, so the update must not write back the stock it read before the sale.
    EXPECT_EQ(waarde("select VOORRAAD from ARTIKEL2 where NR = 2").toInt(), 4) << "the sale stays";
}

// One remark of each kind, each under its title, and the total on top; a supplier whose short
// name is empty sorts first and must not hide the check.
TEST_P(OnderhoudTest, TableCheckListsEachRemarkUnderItsTitle)
{
    // A supplier with an empty short name and no address gives one remark; the second supplier is
    // complete.
    voerUit("insert into LEVER (KORT, LANG, ADRES1, POSTCODE, PLAATS) values ('', 'Naamloos BV', "
            "NULL, '1234 AB', 'Delft')");
    voerUit("insert into LEVER (KORT, LANG, ADRES1, POSTCODE, PLAATS) values ('GOE', 'Goed BV', "
            "'Straat 1', '1234 AB', 'Delft')");
    // A customer without a street gives another remark.
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, POSTCODE, WOONPLAATS) values (5, "
            "'Jansen', NULL, '1234 AB', 'Delft')");
    artikel(10, 20, ", MULTIART", ", 'F'");
    artikel(11, 20, ", MULTIART", ", 'F'");
    // Article 11 gets stock -3, the third remark.
    voerUit("update ARTIKEL2 set VOORRAAD = -3 where NR = 11");
    artikel(20, 50, ", MULTIART", ", 'T'");
    // Set 20 costs 50 while its parts cost 20 + 20 = 40, the fourth remark.
    voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (20, 10)");
    voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (20, 11)");

    TdlgBestandcontrole dialoog;
    dialoog.Button1Click();
    const QStringList regels = dialoog.Opm->toPlainText().split('\n');
    ASSERT_FALSE(regels.isEmpty());
    EXPECT_EQ(regels.first(), "Totaal opmerkingen: 4");
    // True when the title is followed by a line of 30 dashes and then the given remark.
    auto onder = [&regels](const QString &titel, const QString &regel) {
        const int i = int(regels.indexOf(titel));
        return i >= 0 && regels.value(i + 1) == QString(30, '-') && regels.value(i + 2) == regel;
    };
    EXPECT_TRUE(onder("Bestand LEVER: NAPW gegevens niet compleet bij de volgende leverancier(s):",
                      ": Naamloos BV"));
    EXPECT_TRUE(onder("Bestand KLANTEN: NAPW gegevens niet compleet bij de volgende klant(en):",
                      "5: Jansen"));
    EXPECT_TRUE(onder("Bestand Artikel2: Artikel(en) met negatieve voorraad:", "11: Artikel 11"));
    EXPECT_TRUE(
        onder("Bestand Artikel2: Setprijzen hoger dan totaalprijs artikelen bij setartikelen:",
              "20: setprijs: 50, totaalprijs artikelen: 40"));
    // There are no PROJECT rows, so that title is left out.
    EXPECT_FALSE(regels.contains("Bestand PROJECT: Geen klantnummer bekend bij project(en):"));
    EXPECT_EQ(regels.last(), "-----------------------");
    EXPECT_EQ(OnderhoudTest::meldingen().getoond.last(), "Bestandencontrole gereed");

    // A second run adds its remarks below and its own total on top.
    dialoog.Button1Click();
    const QStringList tweede = dialoog.Opm->toPlainText().split('\n');
    // The second run's total goes above the first, so the first two lines are both totals.
    EXPECT_EQ(tweede.mid(0, 2), QStringList({"Totaal opmerkingen: 4", "Totaal opmerkingen: 4"}));
    EXPECT_EQ(tweede.count("Einde bestandencontrole"), 2);
}

TEST_P(OnderhoudTest, RepairRunsOnMySqlOnly)
{
    TFrameOnderhoud frame;
    frame.PauzeMs = 0;
    frame.InitFrame();
    // The repair group shows only on MySQL; on other servers the button lists nothing.
    EXPECT_EQ(frame.GroupBox1->isVisibleTo(&frame), IsMySQL);
    frame.Button1Click();
    if (!IsMySQL) {
        EXPECT_EQ(frame.ListBox1->count(), 0);
        return;
    }
    // InnoDB tables answer that they have no repair: a note, not a failure.
    EXPECT_GT(frame.ListBox1->count(), 20);
    EXPECT_EQ(OnderhoudTest::meldingen().getoond.last(), "Gereed, geen fouten geconstateerd.");
    EXPECT_TRUE(frame.ListBox1->item(0)->text().contains(" --  "));
    EXPECT_EQ(RepareerTabel(""), "??");
    EXPECT_TRUE(ReparatieInOrde("OK"));
    EXPECT_FALSE(ReparatieInOrde("??"));
    // A name that tries to leave its quotes stays one identifier.
    EXPECT_FALSE(ReparatieInOrde(RepareerTabel("LOG`; drop table LOG; --")));
    // The LOG table still exists after the quoted name was tried.
    EXPECT_TRUE(scratch->db().tables().contains("LOG", Qt::CaseInsensitive));
}

TEST_P(OnderhoudTest, MaintenanceNeedsAnAdministrator)
{
    // With rights that have no role, the button must stop before asking for confirmation or
    // changing any article.
    Rechten = RechtenZonderRol();
    artikel(1, 100, ", BTWCODE", ", '2'");
    TFrameOnderhoud frame;
    frame.btToepassenBTWClick();
    EXPECT_EQ(OnderhoudTest::meldingen().getoond, QStringList{"Niet Beschikbaar"});
    EXPECT_TRUE(OnderhoudTest::meldingen().gevraagd.isEmpty());
    // artikel sets no VERKOOPINC, so a null shows that no update ran.
    EXPECT_TRUE(waarde("select VERKOOPINC from ARTIKEL2 where NR = 1").isNull());
}

// Instantiates the TEST_P cases of OnderhoudTest, which googletest does not run otherwise.
ZELK_ON_BOTH_SERVERS(OnderhoudTest);
