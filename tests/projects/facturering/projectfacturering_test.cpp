/*
 * Tests project invoicing. They check the fixed-column text of invoice lines, invoices for each
 * kind of payment, which project lines get marked, totals rounded per line, values cut to their
 * columns, refusal of quantities that cannot be printed and of amounts over the limit, and pro
 * forma and quote records kept under negative numbers and cleaned up at the next start. They also
 * cover moves to a collective project, including moves whose commit answer was lost, and invoices
 * cut off at any statement. The fixture's project 5 for customer 12 starts with the open lines
 * Arbeid and Boormachine, 25,00 excluding and 29,10 including VAT. Each parameterized test runs on
 * both servers.
 */
#include "core/algemeen/klok.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/venster/paginaregister.h"
#include "platform/text/dutchnumbers.h"
#include "projects/facturering/openprojectfaktuur.h"
#include "projects/facturering/projectfacturering.h"
#include "projects/facturering/projectfaktureringtest.h"
#include "projects/facturering/tijdelijkerecords.h"
#include "trade/klanten/klantenwerk.h"

#include "support/onbekendecommit.h"
#include "support/snijpunt.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Builds a project line with a fixed date of 7 March 2026, 09:00, so the date column of the text
// tests always reads "07-03"; prijs is the unit price excluding VAT.
ProjectRegel Regel(qint64 artNr, const QString &omschr, double aantal, double prijs,
                   const QString &code, const QString &extra = {})
{
    ProjectRegel r;
    r.datum = QDateTime(QDate(2026, 3, 7), QTime(9, 0));
    r.artNr = artNr;
    r.omschr = omschr;
    r.aantal = aantal;
    r.verkPrEx = prijs;
    r.btwCode = code;
    r.extra = extra;
    return r;
}

} // namespace

TEST(ProjectFaktuurTekst, FillsTheFixedColumns)
{
    // VAT code "2" shows as 19,0 in the expected line, and 2 x 10,00 gives the line total 20,00.
    const QString regel = ProjectFaktuurTekstRegel(Regel(1001, "Boormachine", 2, 10, "2", "xtra"));
    EXPECT_EQ(regel.toStdString(), "07-03     1001 Boormachine             2      10,00         "
                                   "19,0         20,00 xtra\r\n");
    // The VAT percentage column starts at index 60 and the extra text at index 79; the expected
    // line depends on these offsets.
    EXPECT_EQ(regel.indexOf("19,0"), 60);
    EXPECT_EQ(regel.indexOf("xtra"), 79);

    // Too long: the last characters stay.
    const QString lang =
        ProjectFaktuurTekstRegel(Regel(123456789, "abcdefghijklmnopqrstuvwxy", 1, 1, ""));
    // The nine-digit article number keeps its last eight digits in the column at offset 6.
    EXPECT_EQ(lang.mid(6, 8).toStdString(), "23456789");
    // The 25-character description keeps its last 20 characters, starting at offset 15.
    EXPECT_EQ(lang.mid(15, 20).toStdString(), "fghijklmnopqrstuvwxy");
    // An empty VAT code prints as a zero percentage.
    EXPECT_EQ(lang.mid(60, 4).toStdString(), " 0,0");
}

TEST(ProjectFaktuurTekst, QuantitiesKeepUpToTwoDecimals)
{
    // Trailing zeros are dropped (1.5 gives "1,5" and 2 gives "2"), and 0.333 is rounded to two
    // decimals, "0,33".
    const std::pair<double, const char *> gevallen[] = {
        {1.25, "1,25"}, {150, "150"}, {1.5, "1,5"}, {2, "2"}, {0.333, "0,33"}};
    for (const auto &[aantal, tekst] : gevallen)
        EXPECT_EQ(formatQuantity(aantal).toStdString(), tekst) << aantal;
    // The quantity column is five wide at offset 35 and right-aligned, so 150 gets two leading
    // spaces.
    EXPECT_EQ(ProjectFaktuurTekstRegel(Regel(1, "a", 150, 1, "0")).mid(35, 5).toStdString(),
              "  150");
}

TEST(ProjectFaktuurTekst, CollectiveLineColumns)
{
    // A collective line with description "12", a 40-character extra text and price 75.
    ProjectRegel r = Regel(0, "12", 1, 75, "", QString(40, 'o'));
    r.btwHoog = 3.8;
    r.btwLaag = 0.3;
    const QString regel = VerzamelFaktuurTekstRegel(r);
    // The extra text comes first, cut to 33 characters, then the description, the high and low VAT
    // amounts (3,80 and 0,30) and the total.
    EXPECT_EQ(regel.toStdString(), std::string(33, 'o') + "12          " + "     3,80" +
                                       "        0,30" + "         75,00\r\n");
}

TEST_P(ProjectFaktureringTest, InvoicesCashPinAndOnAccount)
{
    // One round per kind of payment: betaald is the expected BETAALD flag in DEBIT, verkoop the
    // expected CONTANT|PIN flags on each sales row.
    struct Geval
    {
        int soort;
        const char *betaald;
        const char *verkoop; // CONTANT|PIN
        int kassa;
    };
    const Geval gevallen[] = {{BetalingDebiteur, "F", "F|F", 0},
                              {BetalingContant, "T", "T|F", 1},
                              {BetalingPin, "T", "T|T", 0}};
    int verwacht = 0;
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.soort);
        // Only the line marks and sales rows are reset, so each round invoices the same two lines
        // again. DEBIT and FAKTUUR keep their rows, so invoice numbers run 1, 2, 3 and the queries
        // filter on FAKTNR.
        voerUit("update PROJART set FAKTUURNR = null");
        voerUit("delete from VERKOOP2");
        ProjectFaktuur f;
        ASSERT_TRUE(MaakFaktuurGereed(f, g.soort, 5, false));
        ++verwacht;
        EXPECT_EQ(f.faktNr, verwacht);
        EXPECT_EQ(f.klantNr, 12);
        EXPECT_NEAR(f.totaalInc, 29.10, 1e-9);
        EXPECT_EQ(nummerFaktuur(), verwacht);
        EXPECT_EQ(rijen(QString("select KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, BETAALD, ORDERNR, "
                                "PROJECTNUMMER from DEBIT where FAKTNR = %1")
                            .arg(verwacht)),
                  QString("12|Bakker, K.|25.00|29.10|%1|ORD-5|5").arg(g.betaald).toStdString());
        // Arbeid books as article 0 at 5,00 with 6 % (5,30), and Boormachine as 2 x 10,00 with 19
        // % (11,90 each), purchase price 4,00, group 3.
        EXPECT_EQ(rijen("select ARTNR, AANTAL, INKOOP, GROEP, VERKOOP, VERKOOPINC, CONTANT, PIN "
                        "from VERKOOP2 order by ARTNR"),
                  QString("0|1.00|0.00|0|5.00|5.30|%1\n1001|2.00|4.00|3|10.00|11.90|%1")
                      .arg(g.verkoop)
                      .toStdString());
        EXPECT_EQ(rijen(QString("select ARTNR, OMSCHR, STUKPR, TOTAAL, BTWPERC, BTW, TOTAALINC "
                                "from FAKTUUR where FAKTNR = %1 order by OMSCHR")
                            .arg(verwacht)),
                  "|Arbeid|5.00|5.00|6.00|0.30|5.30\n"
                  "1001|Boormachine|10.00|20.00|19.00|3.80|23.80");
        // marks gives description|FAKTUURNR|EXTRA for each line of the project; both open lines
        // now carry this round's invoice number.
        EXPECT_EQ(marks(5), QString("Arbeid|%1|\nBoormachine|%1|").arg(verwacht).toStdString());
        EXPECT_TRUE(waarde("select OPM from PROJECT where NUMMER = 5")
                        .toString()
                        .endsWith(QString("07-03-2026 10:15 faktuur %1 gemaakt").arg(verwacht)));
        // KASSA is never cleared in the loop and only the cash invoice adds a row, so the count is
        // 0 after round 1 and stays 1 from round 2 on, as the next check confirms.
        EXPECT_EQ(aantal("KASSA"),
                  g.kassa == 0 && g.soort != BetalingContant ? (verwacht > 1 ? 1 : 0) : 1);
    }
    EXPECT_EQ(rijen("select CODE, WEGENS, BEDRAG from KASSA"), "Contant|Faktuur 2|29.10");
    EXPECT_TRUE(meldingen().getoond.isEmpty());
}

TEST_P(ProjectFaktureringTest, OnlyOpenLinesAreInvoicedAndMarked)
{
    // A line already invoiced (77) and one moved to project 9 (-1) are not open and must be left
    // alone.
    regel(5, 0, "Eerder", 1, 100, "2");
    regel(5, 0, "Verplaatst", 1, 100, "2", "9");
    voerUit("update PROJART set FAKTUURNR = 77 where OMSCHR = 'Eerder'");
    voerUit("update PROJART set FAKTUURNR = -1 where OMSCHR = 'Verplaatst'");
    ProjectFaktuur f;
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingDebiteur, 5, false));
    EXPECT_EQ(rijen("select BEDRAGEX from DEBIT"), "25.00");
    // Both lines that were not open keep their marks unchanged.
    EXPECT_EQ(marks(5), "Arbeid|1|\nBoormachine|1|\nEerder|77|\nVerplaatst|-1|9");
    EXPECT_EQ(aantal("VERKOOP2"), 2);

    // Nothing open: no invoice, no number.
    EXPECT_FALSE(MaakFaktuurGereed(f, BetalingDebiteur, 5, false));
    // The second call found nothing open and drew no number, so the counter stays at 1.
    EXPECT_EQ(nummerFaktuur(), 1);
    EXPECT_EQ(aantal("DEBIT"), 1);
}

TEST_P(ProjectFaktureringTest, TotalsAreTheOnesTheInvoicePrints)
{
    // Every line in whole cents: 8 x 45 at 19 % is 360,00 / 428,40; 12,5 x 18,50 at 6 % is
    // 231,25 / 245,125, a half that goes to the even cent 245,12. 591,25 / 673,52.
    voerUit("delete from PROJART");
    regel(5, 0, "Arbeid", 8, 45, "2");
    regel(5, 0, "Tegels", 12.5, 18.5, "1");
    ProjectFaktuur f;
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingContant, 5, false));
    EXPECT_EQ(rijen("select BEDRAGEX, BEDRAGINC from DEBIT"), "591.25|673.52");
    // The cash register gets the same total as the debtor record, rounded per line.
    EXPECT_EQ(rijen("select BEDRAG from KASSA"), "673.52");
    EXPECT_DOUBLE_EQ(f.totaalInc, 673.52);
}

TEST_P(ProjectFaktureringTest, LongValuesAreCutToTheirColumns)
{
    voerUit("delete from PROJART");
    // An 80-character extra text must be cut to the 50 characters that OMSCHR2 holds.
    regel(5, 0, "Lang", 1, 1, "0", QString(80, 'e'));
    ProjectFaktuur f;
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingDebiteur, 5, false));
    EXPECT_EQ(waarde("select OMSCHR2 from FAKTUUR").toString(), QString(50, 'e'));
}

// An invoice whose text image cannot show a quantity is refused before a number is drawn; a
// pro forma, whose image nobody reads back, is still made.
TEST_P(ProjectFaktureringTest, AnInvoiceWhoseImageCannotShowAQuantityIsRefused)
{
    // 1250.5 prints as "1250,5", six characters, one more than the quantity column holds.
    regel(5, 0, "Kabel", 1250.5, 1, "2");
    ProjectFaktuur f;
    EXPECT_FALSE(MaakFaktuurGereed(f, BetalingDebiteur, 5, false));
    EXPECT_EQ(meldingen().getoond.join('\n').toStdString(),
              "Het aantal 1250,5 van \"Kabel\" past niet in het faktuurbeeld (hoogstens 5 "
              "tekens).\n\rDe faktuur is niet gemaakt; pas het aantal aan of verdeel het over "
              "meer regels.");
    // Refused before a number is drawn: the counter is still 0 and nothing is booked.
    EXPECT_EQ(nummerFaktuur(), 0);
    EXPECT_EQ(aantal("DEBIT"), 0);
    EXPECT_EQ(aantal("VERKOOP2"), 0);

    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingProForma, 5, false));
    const QString beeld =
        waarde(QString("select FAKTUUR from DEBIT where FAKTNR = %1").arg(f.faktNr)).toString();
    // A pro forma prints ##### where the quantity cannot be shown.
    EXPECT_TRUE(beeld.contains("Kabel               #####")) << beeld.toStdString();
    // The pro forma's temporary record is removed so it does not stay behind in the fixture.
    WisTijdelijkRecord(f.faktNr);
}

TEST_P(ProjectFaktureringTest, ProFormaLeavesNothingAndKeepsOtherWorkstationsRecords)
{
    ProjectFaktuur ander;
    // A quote made first stands for another workstation's record that is printing at the same
    // time.
    ASSERT_TRUE(MaakFaktuurGereed(ander, BetalingOfferte, 5, false));
    ProjectFaktuur f;
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingProForma, 5, false));
    // Temporary records use negative invoice numbers, and two of them never share one.
    ASSERT_LT(f.faktNr, 0);
    EXPECT_NE(f.faktNr, ander.faktNr);
    EXPECT_EQ(
        rijen(QString("select BEDRAGEX, BEDRAGINC from DEBIT where FAKTNR = %1").arg(f.faktNr)),
        "25.00|29.10");
    // One FAKTUUR row for each of the two open lines.
    EXPECT_EQ(
        waarde(QString("select count(*) from FAKTUUR where FAKTNR = %1").arg(f.faktNr)).toInt(), 2);

    WisTijdelijkRecord(f.faktNr);
    EXPECT_EQ(aantal("DEBIT"), 1); // the other workstation's record is still there
    WisTijdelijkRecord(ander.faktNr);
    EXPECT_EQ(aantal("DEBIT"), 0);
    EXPECT_EQ(aantal("FAKTUUR"), 0);
    EXPECT_EQ(aantal("VERKOOP2"), 0);
    // A pro forma draws no number, marks no lines and leaves the project remark at its starting
    // value "begin".
    EXPECT_EQ(nummerFaktuur(), 0);
    EXPECT_EQ(marks(5), "Arbeid|null|\nBoormachine|null|");
    EXPECT_EQ(waarde("select OPM from PROJECT where NUMMER = 5").toString(), "begin");
}

TEST_P(ProjectFaktureringTest, FailedDebtorRecordLeavesEverythingAsItWas)
{
    // With DEBIT gone the debtor insert fails, and every step before it must be rolled back.
    voerUit("drop table DEBIT");
    ProjectFaktuur f;
    EXPECT_FALSE(MaakFaktuurGereed(f, BetalingContant, 5, false));
    EXPECT_EQ(f.faktNr, 0);
    EXPECT_EQ(nummerFaktuur(), 0);
    EXPECT_EQ(aantal("VERKOOP2"), 0);
    EXPECT_EQ(aantal("FAKTUUR"), 0);
    EXPECT_EQ(aantal("KASSA"), 0);
    EXPECT_EQ(marks(5), "Arbeid|null|\nBoormachine|null|");
    EXPECT_EQ(waarde("select OPM from PROJECT where NUMMER = 5").toString(), "begin");
    // The first message names the query that failed; a later one says that nothing was booked.
    EXPECT_EQ(meldingen().getoond.value(0), "Fout in verbinding met server bij query 114");
    EXPECT_TRUE(meldingen().getoond.join('\n').contains("er is niets geboekt"))
        << meldingen().getoond.join('\n').toStdString();
}

// A line beyond the program's amount limit (stored before typed amounts were checked) makes no
// invoice and no document at all: never an infinite or absurd amount in a debtor record.
TEST_P(ProjectFaktureringTest, AmountsBeyondTheLimitAreNeverInvoiced)
{
    struct Case
    {
        const char *naam;
        double aantal, prijs;
        int soort;
    };
    // 2 x 1e308 overflows to infinity, 2 x 99 999 999 999 has eleven digits, and 999 999 999 plus
    // 19 % VAT goes just past 999.999.999,99.
    const Case cases[] = {
        {"an overflow to infinity", 2, 1e308, BetalingDebiteur},
        {"eleven digits", 2, 99999999999, BetalingContant},
        {"just over the limit with VAT", 1, 999999999, BetalingProForma},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // Messages are cleared in each round, so the check sees only this case's message.
        meldingen().getoond.clear();
        voerUit("delete from PROJART");
        regel(5, 0, "Groot", c.aantal, c.prijs, "2");
        ProjectFaktuur f;
        EXPECT_FALSE(MaakFaktuurGereed(f, c.soort, 5, false));
        EXPECT_EQ(aantal("DEBIT"), 0);
        EXPECT_EQ(aantal("FAKTUUR"), 0);
        EXPECT_EQ(aantal("VERKOOP2"), 0);
        EXPECT_EQ(aantal("KASSA"), 0);
        EXPECT_EQ(nummerFaktuur(), 0);
        EXPECT_TRUE(meldingen().getoond.join('\n').contains("999.999.999,99"))
            << meldingen().getoond.join('\n').toStdString();
    }
}

TEST_P(ProjectFaktureringTest, CollectiveProjectMovedAndInvoiced)
{
    regel(5, 0, "Materiaal", 1, 50, "0");
    project(9, "Bakker, K.", "Verzamel");
    // Moves all open lines of project 5, including the Materiaal line at 0 %, to collective
    // project 9.
    ASSERT_TRUE(FaktuurNaarVerzamelProject(5, 9, "9-Verzamel maart"));
    // The collective gets one line: article 0, the source project number as description, 75,00 =
    // 25,00 + 50,00 excluding VAT, VAT high 3,80 (19 % of 20,00), VAT low 0,30 (6 % of 5,00), and
    // the order number as extra text.
    EXPECT_EQ(rijen("select ARTNR, OMSCHR, AANTAL, VERKPREX, BTWHOOG, BTWLAAG, EXTRA, FAKTUURNR "
                    "from PROJART where NUMMER = 9"),
              "0|5|1.00|75.00|3.80|0.30|ORD-5|null");
    // Each source line is marked -1 with the target project in EXTRA, so it is no longer open.
    EXPECT_EQ(marks(5), "Arbeid|-1|9\nBoormachine|-1|9\nMateriaal|-1|9");
    EXPECT_TRUE(
        waarde("select OPM from PROJECT where NUMMER = 5")
            .toString()
            .endsWith("07-03-2026 10:15 overgebracht naar verzamelproject 9-Verzamel maart"));
    // The moved total is still to invoice once, under the collective project.
    EXPECT_EQ(NogTeFacturerenTekst().toStdString(), "9 Bakker, K.    75,00\n\ntotaal:    75,00");
    // Nothing open any more: a second move appends nothing.
    EXPECT_FALSE(FaktuurNaarVerzamelProject(5, 9));
    // The failed second move added no line to project 9.
    EXPECT_EQ(waarde("select count(*) from PROJART where NUMMER = 9").toInt(), 1);

    ProjectFaktuur f;
    // The last argument is true because project 9 is invoiced as a collective project.
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingDebiteur, 9, true));
    EXPECT_EQ(f.faktNr, 1);
    EXPECT_EQ(rijen("select BEDRAGEX, BEDRAGINC, PROJECTNUMMER from DEBIT"), "75.00|79.10|9");
    EXPECT_TRUE(waarde("select FAKTUUR from DEBIT").toString().startsWith("Verzamel\r\n"));
    // For a collective line, STUKPR holds the high VAT (3,80) and TOTAAL the low VAT (0,30); the
    // VAT is 4,10 and the total 79,10.
    EXPECT_EQ(rijen("select ARTNR, OMSCHR, OMSCHR2, STUKPR, TOTAAL, BTW, TOTAALINC from FAKTUUR"),
              "0|ORD-5|5|3.80|0.30|4.10|79.10");
    // Sales rows come from the three source lines, not from the single collective line, and add up
    // to the same 75,00.
    EXPECT_EQ(aantal("VERKOOP2"), 3);
    EXPECT_NEAR(waarde("select sum(AANTAL * VERKOOP) from VERKOOP2").toDouble(), 75.0, 1e-9);
    // Invoicing the collective appends "!" to the EXTRA of every source line it covered.
    EXPECT_EQ(marks(5), "Arbeid|-1|9!\nBoormachine|-1|9!\nMateriaal|-1|9!");
    EXPECT_EQ(waarde("select FAKTUURNR from PROJART where NUMMER = 9").toInt(), 1);

    EXPECT_EQ(NogTeFacturerenTekst().toStdString(), "\ntotaal:     0,00");
}

// A move to a collective project whose commit got no answer is reported as the server holds it
// once it can be asked (made: true); while it can't, the user is told it is not known. Nothing is
// run again: the collective project gets one line at most.
TEST_P(ProjectFaktureringTest, ACollectiveMoveWhoseAnswerWasLostSaysWhatTheServerHolds)
{
    project(9, "Bakker, K.", "Verzamel");
    // All traffic goes through the relay, so the helpers can drop the commit's answer.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    const QString verzamelRegels = "select count(*) from PROJART where NUMMER = 9";
    enum Afloop { Gemaakt, NietGemaakt, Onbekend };
    for (const Afloop afloop : {Gemaakt, NietGemaakt, Onbekend}) {
        SCOPED_TRACE(afloop == Gemaakt ? "made" : afloop == NietGemaakt ? "not made" : "not known");
        // Restores project 5's lines as open and empties project 9 before each outcome.
        voerUit("delete from PROJART where NUMMER = 9");
        voerUit("update PROJART set EXTRA = '', FAKTUURNR = null where NUMMER = 5");
        meldingen().getoond.clear();
        bool verplaatst = false;
        bool onbekend = false;
        if (afloop == Onbekend) {
            // In this outcome the answer stays lost, so whether the move was made can't be asked.
            OnbekendeCommit verloren(netwerk, OnbekendeCommit::Gemaakt);
            verplaatst = FaktuurNaarVerzamelProject(5, 9, "9-Verzamel", &onbekend);
            ASSERT_TRUE(verloren.gebeurd());
        } else {
            // Here the answer is lost but the server can be asked afterwards; it holds the move as
            // made or as not made.
            VerlorenAntwoord verloren(netwerk, afloop == Gemaakt ? OnbekendeCommit::Gemaakt
                                                                 : OnbekendeCommit::NietGemaakt);
            verplaatst = FaktuurNaarVerzamelProject(5, 9, "9-Verzamel", &onbekend);
            ASSERT_TRUE(verloren.gebeurd());
        }
        EXPECT_EQ(verplaatst, afloop == Gemaakt);
        EXPECT_EQ(onbekend, afloop == Onbekend);
        // Nothing is run again, so project 9 has one line when the move was made or not known, and
        // none otherwise.
        EXPECT_EQ(waarde(verzamelRegels).toInt(), afloop == NietGemaakt ? 0 : 1);
        EXPECT_EQ(meldingen().getoond,
                  afloop == Onbekend
                      ? QStringList{"Het is niet bekend of project 5 naar verzamelproject "
                                    "9-Verzamel is overgebracht: de verbinding met de server werd "
                                    "verbroken voordat de server antwoordde. Kijk na of het is "
                                    "gebeurd zodra de server weer antwoordt, voordat u het "
                                    "opnieuw doet."}
                      : QStringList());
    }
    // The mark of the move not known waits for removal until the next booking.
    EXPECT_EQ(BoekMetMerk([] { return true; }), BoekUitkomst::Gemaakt);
    // No booking mark is left in NUMMERS after the next booking.
    EXPECT_EQ(waarde("select count(*) from NUMMERS where NAAM like 'Boeking %'").toInt(), 0);
}

TEST_P(ProjectFaktureringTest, MovedProjectInHistoryIsStillBooked)
{
    project(9, "Bakker, K.", "Verzamel");
    ASSERT_TRUE(FaktuurNaarVerzamelProject(5, 9));
    // Moves project 5's marked lines into the history table, so only history holds the source
    // lines.
    voerUit("insert into HPROJART select * from PROJART where NUMMER = 5");
    voerUit("delete from PROJART where NUMMER = 5");
    ProjectFaktuur f;
    // The source lines in history are found all the same: two sales rows, the "9!" mark and the
    // cash total 29,10.
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingContant, 9, true));
    EXPECT_EQ(aantal("VERKOOP2"), 2);
    EXPECT_EQ(rijen("select distinct EXTRA from HPROJART"), "9!");
    EXPECT_EQ(rijen("select BEDRAG from KASSA"), "29.10");
}

TEST_P(ProjectFaktureringTest, SetArticleLookup)
{
    // MULTIART 'T' makes article 2000 a set; 1001 is an ordinary article and 424242 does not
    // exist.
    voerUit("insert into ARTIKEL2 (NR, OMSCHR, MULTIART) values (2000, 'Set', 'T')");
    EXPECT_TRUE(IsSetArtikel(2000));
    EXPECT_FALSE(IsSetArtikel(1001));
    EXPECT_FALSE(IsSetArtikel(424242));
}

// A workstation that stopped while printing a pro forma left its temporary record: the next
// start of that workstation removes it, and only it. A temporary record never counts as one of
// the customer's debtor records.
TEST_P(ProjectFaktureringTest, TemporaryRecordsOfAStoppedRunGoAtTheNextStart)
{
    // A record printed and removed as usual is forgotten at once.
    ProjectFaktuur f;
    ASSERT_TRUE(MaakFaktuurGereed(f, BetalingOfferte, 5, false));
    EXPECT_EQ(GenoteerdeTijdelijkeRecords(), QList<int>{f.faktNr});
    // A record removed as usual is also taken off this workstation's list.
    EXPECT_TRUE(WisTijdelijkRecord(f.faktNr));
    EXPECT_TRUE(GenoteerdeTijdelijkeRecords().isEmpty());
    // A positive number is a real invoice and is never removed as a temporary record.
    EXPECT_FALSE(WisTijdelijkRecord(1)) << "an invoice is never removed here";

    ProjectFaktuur achtergelaten;
    ASSERT_TRUE(MaakFaktuurGereed(achtergelaten, BetalingProForma, 5, false));
    EXPECT_EQ(GenoteerdeTijdelijkeRecords(), QList<int>{achtergelaten.faktNr});
    // Another workstation's record, printing right now.
    voerUit("insert into DEBIT (FAKTNR, KLANTNR, NAAM) values (-7, 12, 'Bakker, K.')");
    voerUit("delete from PROJECT");
    // With PROJECT emptied, customer 12 has only temporary records left, and they raise no
    // objection.
    EXPECT_EQ(KlantVerwijderBezwaar(12), "") << "temporary records are no debtor records";

    const QString pc = PCNaam;
    // A start under another workstation name leaves both records in place.
    PCNaam = "KASSA2"; // another workstation starts: not its record
    EXPECT_EQ(RuimTijdelijkeRecordsOp(), 0);
    PCNaam = pc;
    EXPECT_EQ(aantal("DEBIT"), 2);

    // This workstation's start removes its own record and its FAKTUUR rows; -7 stays.
    VoerNaInloggenUit(); // this workstation starts again
    EXPECT_EQ(rijen("select FAKTNR from DEBIT"), "-7");
    EXPECT_EQ(
        waarde(QString("select count(*) from FAKTUUR where FAKTNR = %1").arg(achtergelaten.faktNr))
            .toInt(),
        0);
    EXPECT_TRUE(GenoteerdeTijdelijkeRecords().isEmpty());
    EXPECT_EQ(RuimTijdelijkeRecordsOp(), 0) << "the clean-up can be repeated";

    // A positive invoice number is a real debtor record and blocks removing the customer.
    voerUit("insert into DEBIT (FAKTNR, KLANTNR, NAAM) values (3, 12, 'Bakker, K.')");
    EXPECT_EQ(KlantVerwijderBezwaar(12),
              "Kan niet verwijderen, klant staat nog in debiteurenbestand.");
}

// An invoice cut off at any of its statements, paid in cash or on account, leaves no booking mark
// behind once what became of it is known and the clerk books again.
TEST_P(ProjectFaktureringTest, AnInvoiceCutAnywhereLeavesNoMark)
{
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    for (const int soort : {BetalingContant, BetalingDebiteur}) {
        SCOPED_TRACE(soort == BetalingContant ? "cash" : "on account");
        // Cuts the action at each of its statements; before each run voorbereiden reopens the
        // lines, open reports an invoice left undecided and kijkNa settles it.
        ElkSnijpuntLaatGeenMerken(
            netwerk, *module, scratch->db(),
            {.voorbereiden = [&] { voerUit("update PROJART set FAKTUURNR = null"); },
             .actie =
                 [&] {
                     ProjectFaktuur f;
                     // The result is ignored: only what is left behind after the cut is checked.
                     MaakFaktuurGereed(f, soort, 5, false);
                 },
             .open = [] { return ProjectFaktuurOpen(); },
             .kijkNa = [] { KijkOpenProjectFaktuurNa(); }});
    }
}

// Runs every ProjectFaktureringTest case against both servers.
ZELK_ON_BOTH_SERVERS(ProjectFaktureringTest);
