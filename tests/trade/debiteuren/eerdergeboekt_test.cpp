// Invoices booked by an older version, which rounded the VAT of each percentage once over its
// lines, are shown with the amounts they were booked with: the reprint, both invoice lists, the
// PIN/cash correction and the VAT return say what the customer was charged. Every expected
// figure is worked out by hand in the comments.

#include "core/instellingen/bedrijfsinstellingen.h"
#include "platform/report/reportdocument.h"
#include "support/involgorde.h"
#include "support/verkoopdbtest.h"
#include "trade/debiteuren/debiteurenwerk.h"
#include "trade/debiteuren/onbetaaldefakturen.h"
#include "trade/debiteuren/verdichttelijst.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/uitgaven/btwaangifte.h"
#include "trade/verkoop/verkoopverwerking.h"
#include "trade/verkoopoverzicht/dlgherstelpincontant.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// One line as both the invoice and the sales list hold it.
struct Lijn
{
    const char *artNr;
    double ex;
    double perc;
};

// Invoice 1, cash with invoice, as the older version booked it on 7 March: 6,57 at 21 % (VAT
// 1,3797), two lines of 0,40 at 9 % (VAT 0,036 each) and 14,33 exempt. Ex VAT 21,70; VAT per
// percentage 1,38 and round(0,072) = 0,07; charged 23,15. Every line in whole cents would give
// 7,95 + 0,44 + 0,44 + 14,33 = 23,16.
const QList<Lijn> faktuur1 = {
    {"101", 6.57, 21}, {"102", 0.40, 9}, {"102", 0.40, 9}, {"0", 14.33, 0}};
// Invoice 3, on account, the same day: four lines of 0,40 at 21 % (VAT 0,084 each) and 21,48
// exempt. Ex VAT 23,08; VAT round(0,336) = 0,34; charged 23,42. In whole cents per line each
// line would take 0,08 VAT: 23,40.
const QList<Lijn> faktuur3 = {
    {"103", 0.40, 21}, {"103", 0.40, 21}, {"103", 0.40, 21}, {"103", 0.40, 21}, {"0", 21.48, 0}};
// Invoice 2, booked by this version on 1 April: two lines of 146,555 at 21 %, each 146,56 ex
// and 177,33 incl (177,33155), so 293,12 ex, 61,54 VAT, 354,66. Per percentage it would have
// been 293,11 ex (293,11 exactly) and 61,55 VAT.
const QList<Lijn> faktuur2 = {{"104", 146.555, 21}, {"104", 146.555, 21}};

class EerderGeboektTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        bewaard = BTWTarieven;
        BTWTarieven = {0, 0.09, 0.21, 0};
        faktuur(1, "2026-03-07", "T", 21.70, 23.15, faktuur1);
        faktuur(3, "2026-03-07", "F", 23.08, 23.42, faktuur3);
        faktuur(2, "2026-04-01", "F", 293.12, 354.66, faktuur2);
    }
    void TearDown() override
    {
        BTWTarieven = bewaard;
        VerkoopDbTest::TearDown();
    }

    // The debtor record with its booked totals and its lines, unrounded as they are stored.
    void faktuur(int nr, const char *datum, const char *betaald, double ex, double inc,
                 const QList<Lijn> &lijnen)
    {
        voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                               "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) values "
                               "(%1, '%2', 0, 'Bakker ', %3, %4, 'T', '%5', 'F', '', 0)")
                    .arg(nr)
                    .arg(QLatin1String(datum))
                    .arg(ex)
                    .arg(inc)
                    .arg(QLatin1String(betaald)));
        for (const Lijn &l : lijnen)
            voerUit(QStringLiteral("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, "
                                   "STUKPR, KORTING, TOTAAL, BTWPERC, BTW, TOTAALINC) values (%1, "
                                   "'', '%2', 'Artikel %2', 1, %3, 0, %3, %4, %5, %6)")
                        .arg(nr)
                        .arg(QLatin1String(l.artNr))
                        .arg(getal(l.ex), getal(l.perc), getal(l.ex * l.perc / 100),
                             getal(l.ex * (1 + l.perc / 100))));
    }
    // The sales rows of the same sale, as the counter wrote them.
    void verkoop(const char *tijd, const char *contant, const QList<Lijn> &lijnen)
    {
        for (const Lijn &l : lijnen)
            voerUit(QStringLiteral("insert into VERKOOP2 (DATUM, TIJD, VERKOPER, CONTANT, ARTNR, "
                                   "GROEP, AANTAL, INKOOP, VERKOOP, VERKOOPINC, PIN) values "
                                   "('26-03-07', '%1', 'Jan', '%2', %3, 1, 1, 0, %4, %5, 'F')")
                        .arg(QLatin1String(tijd), QLatin1String(contant), QLatin1String(l.artNr),
                             getal(l.ex), getal(l.ex * (1 + l.perc / 100))));
    }
    static QString getal(double v) { return QString::number(v, 'g', 17); }

    static QStringList teksten(const ReportDocument &doc)
    {
        QStringList uit;
        for (const RecordedText &t : doc.texts())
            uit << t.text.trimmed();
        return uit;
    }

    std::array<double, AantalBTWTarieven> bewaard{};
};

TEST_P(EerderGeboektTest, AReprintSaysWhatTheInvoiceWasBookedWith)
{
    struct Case
    {
        int nr;
        double ex, laag, hoog, inc;
        QStringList totalen; // as the report holds them: VAT low, VAT high, ex, incl
    };
    const Case cases[] = {
        {1, 21.70, 0.07, 1.38, 23.15, {"0,07", "1,38", "21,70", "23,15"}},
        {3, 23.08, 0, 0.34, 23.42, {"0,34", "23,08", "23,42"}},
        {2, 293.12, 0, 61.54, 354.66, {"61,54", "293,12", "354,66"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nr);
        TdlgFaktuur d;
        d.ZetDocument(12, c.nr, -1, SoortFaktuur, false);
        ASSERT_TRUE(d.Voorbereiden());
        const FaktuurTotalen &t = d.QuickRep1().totalen();
        EXPECT_NEAR(t.totaalEx, c.ex, 1e-9);
        EXPECT_NEAR(t.btwLaag(), c.laag, 1e-9);
        EXPECT_NEAR(t.btwHoog(), c.hoog, 1e-9);
        EXPECT_NEAR(t.totaalInc, c.inc, 1e-9);
        const QStringList tekst = teksten(d.Rapport().render());
        EXPECT_TRUE(InVolgorde(tekst, c.totalen));
        for (const char *nooit : {"23,16", "23,40", "293,11", "61,55"})
            EXPECT_FALSE(tekst.contains(QLatin1String(nooit))) << nooit;
    }
    // Nothing stored was changed.
    EXPECT_EQ(rijen("select FAKTNR, BEDRAGEX, BEDRAGINC from DEBIT order by FAKTNR", 2),
              "1|21.70|23.15\n2|293.12|354.66\n3|23.08|23.42");
    EXPECT_EQ(rijen("select sum(TOTAAL) from FAKTUUR where FAKTNR = 3", 2), "23.08");
}

// The lines of a reprint whose lines were lost are rebuilt from its text image; the invoice
// still says what was booked.
TEST_P(EerderGeboektTest, ARebuiltInvoiceSaysWhatItWasBookedWith)
{
    QList<VerkoopRegel> regels;
    for (const Lijn &l : faktuur1)
        regels.append({.artNr = QLatin1String(l.artNr),
                       .omschr = QStringLiteral("Artikel"),
                       .aantal = 1,
                       .verkoop = l.ex,
                       .btw = l.perc,
                       .verkoopInc = l.ex * (1 + l.perc / 100),
                       .verkTotEx = l.ex});
    const QString beeld = FaktuurTekstbeeld(regels);
    voerUit("delete from FAKTUUR where FAKTNR = 1");
    ASSERT_EQ(HerbouwFaktuurRegels(1, beeld, nullptr, GeboekteBedragen{21.70, 23.15}),
              Herbouw::Herbouwd);
    TdlgFaktuur d;
    d.ZetDocument(12, 1, -1, SoortFaktuur, false);
    ASSERT_TRUE(d.Voorbereiden());
    EXPECT_NEAR(d.QuickRep1().totalen().totaalInc, 23.15, 1e-9);
    EXPECT_NEAR(d.QuickRep1().totalen().btwLaag(), 0.07, 1e-9);
}

TEST_P(EerderGeboektTest, BothInvoiceListsSayWhatEachInvoiceWasBookedWith)
{
    Tdlgverdichttefaktuurlijst verdicht;
    const QStringList lijst = teksten(verdicht.QuickRep1().render());
    // Each invoice's lines add up to its booked totals: invoice 1's two lines at 9 % share
    // its 0,07 VAT as 0,03 and 0,04; invoice 3's four lines at 21 % share 0,34 as 0,09, 0,09,
    // 0,08 and 0,08.
    EXPECT_TRUE(InVolgorde(lijst, {"1", "6,57", "1,38", "7,95", "0,40", "0,03", "0,43", "0,40",
                                   "0,04", "0,44", "14,33", "0,00", "14,33",
                                   "Totaal in Euro (\u20AC):", "21,70", "1,45", "23,15"}));
    EXPECT_TRUE(InVolgorde(lijst, {"2", "146,56", "30,77", "177,33", "146,56", "30,77", "177,33",
                                   "Totaal in Euro (\u20AC):", "293,12", "61,54", "354,66"}));
    EXPECT_TRUE(InVolgorde(lijst, {"3", "0,40", "0,09", "0,49", "0,40", "0,09", "0,49", "0,40",
                                   "0,08", "0,48", "0,40", "0,08", "0,48", "21,48",
                                   "Totaal in Euro (\u20AC):", "23,08", "0,34", "23,42"}));
    for (const char *nooit : {"23,16", "23,40", "0,32", "1,46"})
        EXPECT_FALSE(lijst.contains(QLatin1String(nooit))) << nooit;

    // The list of unpaid invoices shows the debtor records as they are.
    const int slot = module->DoeDbQuery(60, {});
    ASSERT_GT(slot, 0);
    {
        TdlgOnbetaaldeFakturen faktuurlijst(module->Dataset(slot));
        EXPECT_TRUE(InVolgorde(teksten(faktuurlijst.QuickRep1().render()),
                               {"Debiteurenlijst", "2", "354,66", "3", "23,42", "378,08"}));
    }
    module->Sluitquery(slot);
}

TEST_P(EerderGeboektTest, ThePinCashCorrectionListsASaleAtWhatItsInvoiceCharged)
{
    verkoop("10:15", "T", faktuur1);
    verkoop("10:20", "F", faktuur3);
    // A receipt sale without an invoice: its rows in whole cents, 0,40 at 9 % is 0,44.
    verkoop("10:25", "T", {{"102", 0.40, 9}});
    TdlgHerstelPinContant dialoog;
    QStringList bedragen;
    for (int r = 0; r < dialoog.DBGrid1->rowCount(); ++r)
        bedragen << dialoog.DBGrid1->item(r, 1)->text() + ' ' + dialoog.DBGrid1->item(r, 3)->text();
    EXPECT_EQ(bedragen, QStringList({"10:15 23,15", "10:20 23,42", "10:25 0,44"}));
}

TEST_P(EerderGeboektTest, TheVatReturnCountsEachInvoiceAsItWasBooked)
{
    // March: at 21 % 6,57 + 1,60 = 8,17 with VAT 1,38 + 0,34 = 1,72 (in whole cents per line
    // 1,70); at 9 % 0,80 with 0,07; exempt 14,33 + 21,48 = 35,81.
    const auto maart = BerekenBtwAangifte(QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_TRUE(maart);
    EXPECT_NEAR(maart->hoog.omzet, 8.17, 1e-9);
    EXPECT_NEAR(maart->hoog.btw, 1.72, 1e-9);
    EXPECT_NEAR(maart->laag.omzet, 0.80, 1e-9);
    EXPECT_NEAR(maart->laag.btw, 0.07, 1e-9);
    EXPECT_NEAR(maart->omzetNul, 35.81, 1e-9);
    EXPECT_NEAR(maart->hoog.omzet + maart->hoog.btw + maart->laag.omzet + maart->laag.btw +
                    maart->omzetNul,
                23.15 + 23.42, 1e-9);
    EXPECT_TRUE(BtwAangifteTekst(*maart).contains("BTW 21%:       1,72"))
        << BtwAangifteTekst(*maart).toStdString();
    // April: the invoice of this version, every line in whole cents.
    const auto april = BerekenBtwAangifte(QDate(2026, 4, 1), QDate(2026, 4, 30));
    ASSERT_TRUE(april);
    EXPECT_NEAR(april->hoog.omzet, 293.12, 1e-9);
    EXPECT_NEAR(april->hoog.btw, 61.54, 1e-9);
}

ZELK_ON_BOTH_SERVERS(EerderGeboektTest);

} // namespace
