/*
 * Tests how a supplier's purchase-order list is built from ARTIKEL2 and processed into a numbered
 * order, on a database fixture. TekortInEenheden turns a shortage into order units.
 * MaakBestellijst fills BESTEL with pending lines (BESTELNR -1) for one supplier and calls back to
 * ask the order method when an article has both a rush and a normal quantity. The pending list
 * must exist before VoegExtraBestellingenToe or VerwerkBestelling runs. TrekOrderNummer draws the
 * number that VerwerkBestelling then gives to the pending lines, extra orders included.
 */
#include "support/verkoopdbtest.h"
#include "trade/bestellingen/bestelwerk.h"

// The order proposal, the order number and processing the list into an order.
class BestelWerkTest : public VerkoopDbTest
{
protected:
    // Inserts an article of supplier 'ABC' with supplier number 'L' plus nr and price 2.5; waarden
    // must hold exactly six comma-separated values: VOORRAAD, MINVOORR, VPE, BESTELHV, BESTELD,
    // BESTELDIRECT.
    void artikel(int nr, const QString &waarden)
    {
        voerUit(QStringLiteral(
                    "insert into ARTIKEL2 (NR, OMSCHR, LEVER1, ARTNR1, PRIJS1, VOORRAAD, MINVOORR, "
                    "VPE, "
                    "BESTELHV, BESTELD, BESTELDIRECT) values (%1, 'Art %1', 'ABC', 'L%1', 2.5, %2)")
                    .arg(nr)
                    .arg(waarden));
    }
    // Pending lines as "BRIMONR:AANTAL" by article number.
    QStringList lijst(const QString &waar = QStringLiteral("bestelnr = -1"))
    {
        // Extra orders have no article number (null or 0), so they show by description; article
        // lines show by BRIMONR.
        QStringList uit;
        QSqlQuery q(scratch->db());
        // The filter is pasted in as SQL text, so callers pass a full condition such as "bestelnr
        // = 7"; the order keeps the expected lists stable.
        q.exec("select BRIMONR, AANTAL, OMSCHR from BESTEL where " + waar +
               " order by BRIMONR, OMSCHR");
        while (q.next())
            uit << (q.value(0).isNull() || q.value(0).toLongLong() == 0 ? q.value(2).toString()
                                                                        : q.value(0).toString()) +
                       ":" + QString::number(q.value(1).toDouble());
        return uit;
    }
    // Each extra order costs 1.25 a piece and is dated today; lev is stored as given, so tests can
    // check how supplier case is matched.
    void extra(const QString &lev, const QString &omschr, const QString &bestelnr, double aantal)
    {
        voerUit(QStringLiteral(
                    "insert into EXTRBEST (LEV, OMSCHR, BESTELNR, AANTAL, STUKPR, DATUM) values "
                    "('%1', '%2', '%3', %4, 1.25, current_date)")
                    .arg(lev, omschr, bestelnr)
                    .arg(aantal));
    }
    // Filled in by MaakBestellijst; it starts at -1 so a test can see that a run set it.
    int bestelwijze = -1;
};

// Traced cases: shortage 5 at VPE 2 rounds up to 3 units; stock 3 against minimum 8 with BESTELHV
// 10 orders the minimum quantity 10; stock 9 above minimum 8 gives 0; at VPE 1 a fractional stock
// 2.5 leaves 5.5; with 2 already on order the last case gives 0.
TEST(TekortInEenheden, RoundsUpToWholeOrderUnitsAndTheMinimumOrderQuantity)
{
    struct Geval
    {
        double minvoorr, voorraad;
        int vpe, bestelhv;
        double besteld, verwacht;
    };
    for (const Geval &g :
         {Geval{3, 0, 2, 1, 0, 2}, Geval{4, 0, 2, 1, 0, 2}, Geval{5, 0, 2, 1, 0, 3},
          Geval{4, 0, 5, 1, 0, 1}, Geval{5, 0, 5, 1, 0, 1}, Geval{10, 0, 5, 1, 0, 2},
          Geval{11, 0, 5, 1, 0, 3}, Geval{15, 0, 5, 1, 0, 3}, Geval{8, 3, 1, 10, 0, 10},
          Geval{8, 9, 1, 10, 0, 0}, Geval{8, 2.5, 1, 1, 0, 5.5}, Geval{8, 3, 1, 1, 2, 0}})
        EXPECT_EQ(TekortInEenheden(g.minvoorr, g.voorraad, g.vpe, g.bestelhv, g.besteld),
                  g.verwacht)
            << g.minvoorr << " " << g.voorraad << " VPE " << g.vpe;
}

// Expected counts: article 10 is short 3 at VPE 2, so 2 units; article 6 is short 5 but orders its
// minimum of 10; article 7 is above its minimum and left out; article 9 belongs to XYZ and is
// skipped.
TEST_P(BestelWerkTest, ProposalOrdersWholeUnitsAndSkipsWhatIsOnOrder)
{
    // Shortages of 4, 5, 10, 11 and 15 pieces at VPE 5, of 3 pieces at VPE 2.
    artikel(10, "0, 3, 2, 1, 0, 0");
    artikel(1, "0, 4, 5, 1, 0, 0");
    artikel(2, "0, 5, 5, 1, 0, 0");
    artikel(3, "0, 10, 5, 1, 0, 0");
    artikel(4, "0, 11, 5, 1, 0, 0");
    artikel(5, "0, 15, 5, 1, 0, 0");
    artikel(6, "3, 8, 1, 10, 0, 0");
    artikel(7, "9, 8, 1, 10, 0, 0");
    // A rush order already on order: only the rush quantity.
    artikel(8, "0, 8, 1, 1, 4, 3");
    // Another supplier's article.
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, LEVER1, VOORRAAD, MINVOORR, VPE, BESTELHV, BESTELD, "
            "BESTELDIRECT) "
            "values (9, 'Ander', 'XYZ', 0, 5, 1, 1, 0, 0)");
    int gevraagd = 0;
    // The callback counts questions; no article here calls for one, and eight lines are made.
    EXPECT_EQ(MaakBestellijst("ABC", bestelwijze,
                              [&](const BestelwijzeVraag &) { return ++gevraagd, 1; }),
              8);
    EXPECT_EQ(gevraagd, 0);
    EXPECT_EQ(bestelwijze, SpoedEnNormaal);
    EXPECT_EQ(lijst(), (QStringList{"1:1", "2:1", "3:2", "4:3", "5:3", "6:10", "8:3", "10:2"}));
    // The order unit is added to the description as "(à VPE)" and LEVNR comes from ARTNR1.
    EXPECT_EQ(waarde("select OMSCHR from BESTEL where BRIMONR = 1").toString(),
              QStringLiteral("Art 1 (à 5)"));
    EXPECT_EQ(waarde("select LEVNR from BESTEL where BRIMONR = 1").toString(),
              QStringLiteral("L1"));
    // A rebuild replaces the list.
    EXPECT_EQ(MaakBestellijst("ABC", bestelwijze, {}), 8);
    EXPECT_EQ(aantal("BESTEL"), 8);
    // Every dataset slot taken during the build must be given back.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(BestelWerkTest, OrderMethodQuestionDecidesTheQuantities)
{
    // Only this article has both a shortage and a rush quantity, so the callback is asked exactly
    // once, with spoed 2 and tekort 4.
    artikel(1, "0, 4, 1, 1, 0, 2");  // shortage 4 and rush 2: asked
    artikel(2, "0, 3, 1, 1, 0, 0");  // shortage only
    artikel(3, "10, 3, 1, 1, 0, 5"); // rush only
    QList<BestelwijzeVraag> vragen;
    // Answering 0 gives AlleenSpoed: article 1 keeps only its rush 2, article 3 keeps its rush 5,
    // and article 2, which is only short, drops out, leaving two lines.
    EXPECT_EQ(MaakBestellijst("ABC", bestelwijze,
                              [&](const BestelwijzeVraag &v) { return vragen << v, 0; }),
              2);
    ASSERT_EQ(vragen.size(), 1);
    EXPECT_EQ(vragen[0].spoed, 2);
    EXPECT_EQ(vragen[0].tekort, 4);
    EXPECT_EQ(bestelwijze, AlleenSpoed);
    EXPECT_EQ(lijst(), (QStringList{"1:2", "3:5"}));
}

TEST_P(BestelWerkTest, ProcessingNumbersTheLinesBooksTheArticlesAndTakesTheExtraOrders)
{
    // With the counter at 6 the first draw gives 7.
    voerUit("update NUMMERS set WAARDE = 6 where NAAM = 'Order'");
    artikel(1, "0, 4, 1, 1, 0, 0");
    artikel(2, "0, 0, 1, 1, 0, 3");
    // The lowercase 'abc' row is taken in for supplier ABC while the XYZ row is left alone, so the
    // supplier is matched without regard to case.
    extra("abc", "Schroeven", "S1", 2);
    extra("XYZ", "Schroeven", "S1", 2);
    ASSERT_GE(MaakBestellijst("ABC", bestelwijze, {}), 0);
    EXPECT_EQ(AantalExtraBestellingen("ABC"), 1);
    EXPECT_EQ(VoegExtraBestellingenToe("ABC"), 1);
    // The same extra order once more after it was taken in: it stays.
    extra("ABC", "Schroeven", "S1", 2);
    // Estimate: 4 × 2.5 + 3 × 2.5 + 2 × 1.25 = 20; the second Schroeven row added after taking in
    // does not count.
    EXPECT_DOUBLE_EQ(GeschatTotaal("ABC"), 4 * 2.5 + 3 * 2.5 + 2 * 1.25);

    // Printing and mailing draw a number that no other workstation gets.
    const int nummer = TrekOrderNummer();
    // Each draw raises the counter, so a second workstation drawing now gets 8.
    EXPECT_EQ(nummer, 7);
    EXPECT_EQ(TrekOrderNummer(), 8);
    ASSERT_TRUE(VerwerkBestelling("ABC", nummer, AlleenSpoed));
    EXPECT_EQ(lijst(), QStringList());
    // The extra order comes first, and the lines are numbered ITEM 1 to 3 under order 7.
    EXPECT_EQ(lijst("bestelnr = 7"), (QStringList{"Schroeven:2", "1:4", "2:3"}));
    EXPECT_EQ(waarde("select count(distinct ITEM) from BESTEL where BESTELNR = 7").toInt(), 3);
    EXPECT_EQ(waarde("select max(ITEM) from BESTEL where BESTELNR = 7").toInt(), 3);
    // Rush only: BESTELD rises, BESTELDIRECT falls, never below 0.
    EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 1").toDouble(), 4);
    EXPECT_EQ(waarde("select BESTELDIRECT from ARTIKEL2 where NR = 1").toInt(), 0);
    EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 2").toDouble(), 3);
    EXPECT_EQ(waarde("select BESTELDIRECT from ARTIKEL2 where NR = 2").toInt(), 0);
    EXPECT_EQ(waarde("select count(*) from EXTRBEST where upper(LEV) = 'ABC'").toInt(), 1);
    EXPECT_EQ(waarde("select count(*) from EXTRBEST where LEV = 'XYZ'").toInt(), 1);
    // The counter is never lowered by processing an earlier number.
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Order'").toInt(), 8);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(BestelWerkTest, OrderMethodsBookTheQuantityOnOrder)
{
    // Article 1 starts with BESTELD 1 and BESTELDIRECT 3; after processing, BESTELD is 4 in both
    // modes, and only AlleenNormaal leaves the rush quantity 3 standing.
    for (const int wijze : {AlleenNormaal, SpoedEnNormaal}) {
        voerUit("delete from ARTIKEL2");
        voerUit("delete from BESTEL");
        artikel(1, "0, 4, 1, 1, 1, 3");
        ASSERT_GE(MaakBestellijst("ABC", bestelwijze, {}), 0);
        ASSERT_TRUE(VerwerkBestelling("ABC", 20 + wijze, wijze));
        EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 1").toDouble(), 4) << wijze;
        EXPECT_EQ(waarde("select BESTELDIRECT from ARTIKEL2 where NR = 1").toInt(),
                  wijze == AlleenNormaal ? 3 : 0);
        // Processing stores its number as the last order number.
        EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Order'").toInt(), 20 + wijze);
    }
}

TEST_P(BestelWerkTest, AFailedProcessingBooksNothing)
{
    artikel(1, "0, 4, 1, 1, 0, 0");
    extra("ABC", "Moeren", "", 1);
    ASSERT_GE(MaakBestellijst("ABC", bestelwijze, {}), 0);
    ASSERT_EQ(VoegExtraBestellingenToe("ABC"), 1);
    // Dropping EXTRBEST makes a query inside processing fail partway.
    voerUit("drop table EXTRBEST");
    EXPECT_FALSE(VerwerkBestelling("ABC", 5, SpoedEnNormaal));
    // The failure shows one server error message, books nothing on the article and leaves the
    // pending list, including the extra line taken in, as it was.
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 361"});
    EXPECT_EQ(waarde("select BESTELD from ARTIKEL2 where NR = 1").toDouble(), 0);
    EXPECT_EQ(lijst(), (QStringList{"Moeren:1", "1:4"}));
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// Runs every BestelWerkTest case on each of the two database servers.
ZELK_ON_BOTH_SERVERS(BestelWerkTest);
