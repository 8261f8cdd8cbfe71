#include "support/artikeldbtest.h"
#include "trade/leveringen/leveringwerk.h"

#include "core/database/queryslot.h"
#include "platform/db/sqltrace.h"
#include "support/onbekendecommit.h"
#include "support/weigering.h"

#include <functional>
#include <memory>

// Booking deliveries into stock, and deleting orders and their lines.
class LeveringWerkTest : public ArtikelDbTest
{
protected:
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        BTWTarieven = {0, 0.21, 0.09, 0};
        Valuta = {};
    }
    void regel(int bestelnr, int item, int brimonr, double aantal, double geleverd,
               double prijs = 12)
    {
        voerUit(QStringLiteral(
                    "insert into BESTEL (BESTELNR, ITEM, DATUM, LEVERKODE, LEVNR, BRIMONR, OMSCHR, "
                    "AANTAL, PRIJS, GELEVERD) values (%1, %2, current_date, 'ABC', 'X-%3', %3, "
                    "'Regel', "
                    "%4, %5, %6)")
                    .arg(bestelnr)
                    .arg(item)
                    .arg(brimonr)
                    .arg(aantal)
                    .arg(prijs)
                    .arg(geleverd));
    }
    QString rij(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<geen>");
        QStringList w;
        for (int i = 0; i < q.record().count(); ++i)
            w << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString().trimmed());
        return w.join(QLatin1Char('|'));
    }
};

namespace {
// The network cut at a statement read a second time: the first read passes; at the second the
// program's connections are closed and every new one is refused (each try of the runner meets
// the cut) until the cut ends with this object.
class KnipBijHerlezen : public QObject
{
public:
    KnipBijHerlezen(TcpDoorgever &netwerk, const QString &kenmerk)
        : m_netwerk(netwerk)
        , m_aan(SqlTrace::instance().isActive())
    {
        SqlTrace::instance().setActive(true);
        connect(&SqlTrace::instance(), &SqlTrace::traced, this, [this, kenmerk](const QString &r) {
            if (r.contains(kenmerk, Qt::CaseInsensitive) && ++m_gelezen == 2)
                m_netwerk.weiger(true);
        });
    }
    ~KnipBijHerlezen() override
    {
        m_netwerk.weiger(false);
        SqlTrace::instance().setActive(m_aan);
    }

private:
    TcpDoorgever &m_netwerk;
    const bool m_aan;
    int m_gelezen = 0;
};
} // namespace

TEST_P(LeveringWerkTest, DeliveryRaisesStockAndTakesThePriceOfTheDeliveringSupplier)
{
    artikel(1, "Bouten",
            "VPE, INKOOP, MARGE, BTWCODE, PRIJSBER, VOORRAAD, BESTELD, LEVER1, PRIJS1, LEVER3, "
            "ARTNR3, PRIJS3",
            "6, 1.5, 50, '1', 0, 2.5, 1, 'XYZ', 9, 'ABC', 'oud', 10");
    regel(8, 1, 1, 5, 2);
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::Verwerkt);
    // 2 units of 6 pieces at 12.00: 12 pieces more, 2.00 a piece, a warning for the rise.
    EXPECT_EQ(rij("select VOORRAAD, BESTELD, LEVER1, ARTNR1, PRIJS1, LEVER3, ARTNR3, PRIJS3, "
                  "INKOOP, VERKOOP from "
                  "ARTIKEL2 where NR = 1"),
              QStringLiteral("14.5|0|ABC|X-1|12|XYZ|null|9|2|3"));
    EXPECT_EQ(meldingen().getoond,
              QStringList{"De inkoopprijs van artikel 1, Bouten\n\ris met meer dan 20% gestegen."});
    EXPECT_EQ(rij("select LEVERING, INGEVOERD from ARTIKELX where NR = 1"), QStringLiteral("Jan|"));
    // The line keeps its open quantity.
    EXPECT_EQ(rij("select AANTAL, GELEVERD from BESTEL where BESTELNR = 8"), QStringLiteral("3|0"));
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// The smallest order unit of more than one piece.
TEST_P(LeveringWerkTest, AnOrderUnitOfTwoPiecesBooksTwoPiecesPerUnit)
{
    artikel(1, "Ringen", "VPE, INKOOP, VOORRAAD, BESTELD, LEVER1, PRIJS1", "2, 1, 0, 3, 'ABC', 3");
    regel(8, 1, 1, 3, 3, 3);
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::Verwerkt);
    EXPECT_EQ(rij("select VOORRAAD, BESTELD, INKOOP from ARTIKEL2 where NR = 1"),
              QStringLiteral("6|0|1.5"));
}

TEST_P(LeveringWerkTest, IdenticalLinesOfAnotherOrderStayAndFinishedLinesGo)
{
    artikel(1, "Moer", "VPE, INKOOP, VOORRAAD, BESTELD", "1, 0, 0, 5");
    regel(7, 1, 1, 2.5, 2.5);
    regel(8, 1, 1, 2.5, 2.5);
    regel(8, 2, 0, 3, 3);  // from the extra orders: removed without booking
    regel(8, 3, 0, 3, 1);  // partly: stays untouched
    regel(8, 4, 99, 1, 1); // unknown article: kept as it was
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::NietAllesGeboekt);
    EXPECT_EQ(rij("select VOORRAAD, BESTELD, INKOOP from ARTIKEL2 where NR = 1"),
              QStringLiteral("2.5|2.5|12"));
    EXPECT_EQ(rij("select count(*), sum(AANTAL), sum(GELEVERD) from BESTEL where BESTELNR = 7"),
              QStringLiteral("1|2.5|2.5"));
    EXPECT_EQ(rij("select count(*), min(ITEM), max(ITEM) from BESTEL where BESTELNR = 8"),
              QStringLiteral("2|3|4"));
    EXPECT_EQ(rij("select AANTAL, GELEVERD from BESTEL where BESTELNR = 8 and ITEM = 4"),
              QStringLiteral("1|1"));
    EXPECT_EQ(meldingen().getoond, QStringList{"Kan artikelnummer niet vinden... \n\r99"});

    meldingen().getoond.clear();
    EXPECT_EQ(VerwerkLevering(7, "ABC") == LeverUitkomst::Verwerkt, true);
    voerUit("update BESTEL set GELEVERD = 0");
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::NietsTeVerwerken);
    EXPECT_EQ(meldingen().getoond, QStringList{"Niets te verwerken"});
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A run cut short after its bookings leaves the finished lines behind and never reports the
// order as processed: the removal of the lines refused, or the lines not read again for it (the
// connection cut at that read, at every try). The next run removes them and books nothing again.
TEST_P(LeveringWerkTest, FinishedLinesLeftByAFailedCleanUpGoOnTheNextRunWithoutASecondBooking)
{
    // The program reaches the server through a network that can be cut.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module)) << module->VerbindFout.toStdString();
    struct Geval
    {
        const char *naam;
        std::function<std::unique_ptr<QObject>()> fout; // in place while it lives
        const char *query;                              // the statement that failed
    };
    const Geval gevallen[] = {
        {"the removal refused",
         [this] {
             EXPECT_EQ(Weiger(*scratch, "BESTEL", "DELETE", "OLD.BESTELNR = 8"), "");
             return std::unique_ptr<QObject>();
         },
         "365"},
        {"the lines not read again",
         [&netwerk] {
             return std::make_unique<KnipBijHerlezen>(netwerk, "from BESTEL where bestelnr");
         },
         "362"},
    };
    for (const Geval &geval : gevallen) {
        SCOPED_TRACE(geval.naam);
        voerUit("delete from ARTIKEL2");
        voerUit("delete from BESTEL");
        meldingen().getoond.clear();
        artikel(1, "Moer", "VPE, INKOOP, VOORRAAD, BESTELD", "1, 0, 0, 5");
        regel(8, 1, 1, 2, 2);
        regel(8, 2, 1, 3, 1);
        {
            const std::unique_ptr<QObject> fout = geval.fout();
            EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::NietOpgeruimd);
        }
        StaToe(*scratch);
        EXPECT_EQ(
            meldingen().getoond,
            (QStringList{QStringLiteral("Fout in verbinding met server bij query ") + geval.query,
                         "De geleverde regels konden niet worden verwijderd; kies opnieuw "
                         "Verwerken om ze te verwijderen."}));
        EXPECT_EQ(rij("select AANTAL, GELEVERD from BESTEL where BESTELNR = 8 and ITEM = 1"),
                  QStringLiteral("0|0"));
        const QString geboekt = QStringLiteral("3|2");
        EXPECT_EQ(rij("select VOORRAAD, BESTELD from ARTIKEL2 where NR = 1"), geboekt);

        meldingen().getoond.clear();
        EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::Verwerkt);
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
        EXPECT_EQ(rij("select count(*), min(ITEM), min(AANTAL) from BESTEL where BESTELNR = 8"),
                  QStringLiteral("1|2|2"));
        EXPECT_EQ(rij("select VOORRAAD, BESTELD from ARTIKEL2 where NR = 1"), geboekt);
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
}

// A line whose article could not be written (here its row refused once the new purchase price is
// known, as a cut connection would) is named in the report, its price warning is not given, the
// other lines are booked, and a repeat books that line once.
TEST_P(LeveringWerkTest, ALineThatWasNotBookedIsNamedAndARepeatBooksItOnce)
{
    for (int nr : {1, 2, 3})
        artikel(nr, nr == 2 ? "Bout" : "Moer", "VPE, INKOOP, VOORRAAD, BESTELD", "1, 5, 2.5, 5");
    for (int nr : {1, 2, 3})
        regel(8, nr, nr, 5, 2, 10); // 10 a piece instead of 5: each a warning when booked
    ASSERT_EQ(Weiger(*scratch, "ARTIKEL2", "UPDATE", "NEW.NR = 2 and NEW.INKOOP <> OLD.INKOOP"),
              "");
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::NietAllesGeboekt);
    const QString waarschuwing =
        QStringLiteral("De inkoopprijs van artikel %1, Moer\n\ris met meer dan 20% gestegen.");
    const QStringList getoond = meldingen().getoond;
    EXPECT_TRUE(getoond.contains(waarschuwing.arg(1))) << getoond.join('|').toStdString();
    EXPECT_TRUE(getoond.contains(waarschuwing.arg(3))) << getoond.join('|').toStdString();
    EXPECT_FALSE(getoond.join('|').contains("artikel 2, Bout\n\r"))
        << "warned of a line not booked";
    EXPECT_EQ(getoond.last(), "Niet geboekt: regel 2, artikel 2 (Regel).\n\rDeze regels houden hun "
                              "aantallen; kies opnieuw Verwerken om ze te boeken.");
    // Stock 2.5 + 2 (2.5 read as 2 on the way), the line of article 2 untouched.
    for (int nr : {1, 3})
        EXPECT_EQ(rij(QStringLiteral("select VOORRAAD, BESTELD, INKOOP from ARTIKEL2 where NR = %1")
                          .arg(nr)),
                  QStringLiteral("4.5|3|10"));
    EXPECT_EQ(rij("select VOORRAAD, BESTELD, INKOOP from ARTIKEL2 where NR = 2"),
              QStringLiteral("2.5|5|5"));
    EXPECT_EQ(rij("select AANTAL, GELEVERD from BESTEL where BESTELNR = 8 and ITEM = 2"),
              QStringLiteral("5|2"));

    StaToe(*scratch);
    meldingen().getoond.clear();
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::Verwerkt);
    EXPECT_EQ(meldingen().getoond,
              QStringList{"De inkoopprijs van artikel 2, Bout\n\ris met meer dan 20% gestegen."});
    for (int nr : {1, 2, 3})
        EXPECT_EQ(
            rij(QStringLiteral("select VOORRAAD, BESTELD from ARTIKEL2 where NR = %1").arg(nr)),
            QStringLiteral("4.5|3"));
    EXPECT_EQ(rij("select count(*), sum(AANTAL), sum(GELEVERD) from BESTEL where BESTELNR = 8"),
              QStringLiteral("3|9|0"));
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// Order lines that could not be read are no order without deliveries.
TEST_P(LeveringWerkTest, LinesThatCannotBeReadAreReportedAsSuch)
{
    regel(8, 1, 1, 2, 2);
    voerUit("drop table BESTEL");
    EXPECT_EQ(VerwerkLevering(8, "ABC"), LeverUitkomst::NietGelezen);
    EXPECT_EQ(meldingen().getoond,
              (QStringList{"Fout in verbinding met server bij query 362",
                           "De orderregels konden niet worden gelezen; er is niets verwerkt."}));
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(LeveringWerkTest, DeletingLowersTheQuantityOnOrderByWhatIsOpen)
{
    artikel(1, "Moer", "BESTELD", "5");
    artikel(2, "Bout", "BESTELD", "1");
    regel(8, 1, 1, 3, 0);
    regel(8, 2, 2, 4, 0);
    regel(9, 1, 1, 1, 0);
    ASSERT_TRUE(VerwijderOrderRegel(8, 1));
    EXPECT_EQ(rij("select BESTELD from ARTIKEL2 where NR = 1"), QStringLiteral("2"));
    EXPECT_EQ(rij("select count(*) from BESTEL where BESTELNR = 8"), QStringLiteral("1"));
    ASSERT_TRUE(VerwijderOrder(8));
    EXPECT_EQ(rij("select BESTELD from ARTIKEL2 where NR = 2"), QStringLiteral("0"));
    EXPECT_EQ(rij("select count(*) from BESTEL"), QStringLiteral("1"));
}

TEST_P(LeveringWerkTest, OrderSearchComparesUpperCased)
{
    voerUit("insert into LEVER (KORT, LANG) values ('abc', 'de Groothandel')");
    voerUit("insert into LEVER (KORT, LANG) values ('XYZ', 'Ander')");
    regel(8, 1, 1, 3, 0);
    voerUit("update BESTEL set LEVERKODE = 'abc'");
    regel(9, 1, 1, 3, 0);
    voerUit("update BESTEL set LEVERKODE = 'XYZ' where BESTELNR = 9");
    for (const QString &zoek :
         {QStringLiteral("groot"), QStringLiteral("ABC"), QStringLiteral("8")}) {
        const QuerySlot slot(OrderLijstQuery(zoek), OrderZoekParameters(zoek));
        ASSERT_TRUE(slot.ok());
        EXPECT_EQ(slot.ds().recordCount(), 1) << zoek.toStdString();
        EXPECT_EQ(slot.ds().fieldByName("BESTELNR").asInteger(), 8);
    }
    const QuerySlot alles(OrderLijstQuery(""), OrderZoekParameters(""));
    EXPECT_EQ(alles.ds().recordCount(), 2);
}

ZELK_ON_BOTH_SERVERS(LeveringWerkTest);
