/*
 * Tests the articles page as the program opens it. It covers search, adding articles with their
 * group's defaults, price recalculation, turnover reset, deleting sets, reopening on the last
 * article and how the card lays out on small screens. open() builds a fresh page for each test:
 * InitFrame, the search text, then Starten. TearDown closes the page with Sluiten before
 * destroying it. Rights, clock and VAT rates are globals: SetUp saves the rights and fixes the
 * clock and rates, and TearDown puts them back. Two tests bring in a second workstation or a TCP
 * forwarder to stage a concurrent insert and a commit whose answer is lost.
 */
#include "trade/artikelen/frameartikelen.h"

#include "core/algemeen/klok.h"
#include "core/database/postboeking.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "support/artikeldbtest.h"
#include "support/onbekendecommit.h"
#include "support/qtafdruk.h"
#include "support/tweedewerkplek.h"
#include "trade/artikelen/artikelwerk.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>

#include "platform/dbwidgets/zelkdbcombobox.h"

#include <set>

namespace {

class FrameArtikelenTest : public ArtikelDbTest
{
protected:
    void SetUp() override
    {
        ArtikelDbTest::SetUp();
        // Rights are a global string that several tests overwrite; saved here and restored in
        // TearDown.
        opgeslagenRechten = Rechten;
        // A fixed clock, so the price date written by a recalculation can be compared exactly.
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 12, 49)));
        // VAT rates by code index: code 2 is 21 % and codes 0 and 3 are 0 %. The price test relies
        // on codes 2 and 0.
        BTWTarieven = {0, 0.06, 0.21, 0};
    }
    void TearDown() override
    {
        // Closes the page before destroying it, so a test that stopped midway still leaves no page
        // open. The globals are restored only after that.
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        ZetTestTijd({});
        Rechten = opgeslagenRechten;
        ArtikelDbTest::TearDown();
    }
    TFrameArtikelen &open(const QString &zoek = {})
    {
        pagina = std::make_unique<TFrameArtikelen>();
        pagina->InitFrame();
        // The search text goes in before Starten, so the list the page starts with is already
        // filtered.
        pagina->EdZoek->setText(zoek);
        pagina->Starten();
        return *pagina;
    }
    std::set<int> nummers()
    {
        std::set<int> uit;
        ZelkDataset *lijst = pagina->Lijst();
        // Walks the whole list from the first row, which leaves the cursor at the end. Call it
        // only where the current row no longer matters.
        for (lijst->first(); !lijst->eof(); lijst->next())
            uit.insert(lijst->fieldByName(QStringLiteral("NR")).asInteger());
        return uit;
    }
    void groep(int nr, const QString &balans, double marge, int prijsber)
    {
        // BALANS is stored as the quoted text given; the defaults test compares it case by case.
        voerUit(QStringLiteral("INSERT INTO GROEPEN (NUMMER, KORT, BALANS, MARGE, PRIJSBER) VALUES "
                               "(%1, 'Groep %1', '%2', %3, %4)")
                    .arg(nr)
                    .arg(balans)
                    .arg(marge)
                    .arg(prijsber));
    }

    std::unique_ptr<TFrameArtikelen> pagina;
    QString opgeslagenRechten;
};

TEST_P(FrameArtikelenTest, SearchFindsNumberDescriptionAndBarcode)
{
    artikel(123, QStringLiteral("Schroef"));
    artikel(1234, QStringLiteral("Moer"));
    artikel(5, QStringLiteral("kabel 123m"));
    artikel(6, QStringLiteral("Stekker"), QStringLiteral("BARCODE"), QStringLiteral("'8712300'"));
    artikel(7, QStringLiteral("Boor"));
    artikel(9123, QStringLiteral("Zaag"));
    // The third character of the rights string sets the list's mode: 5 gives an updatable list and
    // 2 a read-only one, as the isReadOnly check shows. Both modes must find the same rows.
    for (const char *rechten : {"5", "2"}) { // updatable list and read-only list
        Rechten = QStringLiteral("11") + QLatin1String(rechten) + QStringLiteral("1111111111");
        open(QStringLiteral("123"));
        // Search 123 matches 123, 1234 and 9123 on number, 5 on its description and 6 within its
        // barcode 8712300; 7 matches on none of these.
        EXPECT_EQ(nummers(), (std::set<int>{5, 6, 123, 1234, 9123})) << rechten;
        EXPECT_EQ(pagina->Lijst()->isReadOnly(), QLatin1String(rechten) == QLatin1String("2"));
        pagina->Sluiten();
    }
    // A whole barcode is a number too long for an article number; it still finds its article.
    open(QStringLiteral("8712300"));
    EXPECT_EQ(nummers(), (std::set<int>{6}));
    pagina->Sluiten();
    // Fourteen digits do not fit an int either; the search finds nothing and must not raise a
    // message.
    open(QStringLiteral("87123000000001"));
    EXPECT_TRUE(nummers().empty());
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('|').toStdString();
    pagina->Sluiten();
    open();
    EXPECT_EQ(nummers().size(), 6u);
    // Without a search all six show. The first card is article 5, the lowest number, with number
    // and description separated by two spaces.
    EXPECT_TRUE(pagina->DBCtrlGrid3->cardText(0).startsWith(QStringLiteral("5  kabel 123m")));
}

TEST_P(FrameArtikelenTest, NewArticleGetsTheDefaultsOfItsGroupOnce)
{
    // Group 3 says Ja, with margin 35 and price method 1; group 4 says ja in lower case, with
    // margin 20.
    groep(3, QStringLiteral("Ja"), 35, 1);
    groep(4, QStringLiteral("ja"), 20, 0);
    Valuta[0] = QStringLiteral("EU");
    TFrameArtikelen &p = open();
    // Both are added in turn, so the list ends up standing on the last one, 4712.
    ASSERT_EQ(VoegArtikelToe(*p.Lijst(), p.Extra(), 4711, 3), NieuwArtikelUitkomst::Toegevoegd);
    ASSERT_EQ(VoegArtikelToe(*p.Lijst(), p.Extra(), 4712, 4), NieuwArtikelUitkomst::Toegevoegd);
    EXPECT_EQ(p.Lijst()->fieldByName(QStringLiteral("NR")).asInteger(), 4712);
    const QString rij = QStringLiteral(
        "select OMSCHR, BTWCODE, VPE, STICKER, BALANS, MARGE, PRIJSBER, MULTIART, INKVALUTA, "
        "GROEP from ARTIKEL2 where NR = %1");
    QSqlQuery q(scratch->db());
    // A new article's defaults are a fixed description, VAT code 2, VPE 1 and sticker T, with no
    // set flag. Balance, margin and price method come from the group, where Ja gives T. The
    // currency is Valuta[0] and the group is the one chosen.
    ASSERT_TRUE(q.exec(rij.arg(4711)) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("nieuw artikel"));
    EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toString().trimmed(), QStringLiteral("T"));
    EXPECT_EQ(q.value(4).toString().trimmed(), QStringLiteral("T"));
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 35);
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(q.value(8).toString().trimmed(), QStringLiteral("EU"));
    EXPECT_EQ(q.value(9).toInt(), 3);
    // The extra row records who entered the article.
    EXPECT_EQ(waarde("select INGEVOERD from ARTIKELX where NR = 4711").toString(), Loginnaam);
    // "ja" in lower case is no "Ja".
    EXPECT_EQ(waarde("select BALANS from ARTIKEL2 where NR = 4712").toString().trimmed(),
              QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(waarde("select MARGE from ARTIKEL2 where NR = 4712").toDouble(), 20);

    // A number that exists is refused, also when the list does not show it.
    voerUit(QStringLiteral("INSERT INTO ARTIKEL2 (NR, OMSCHR) VALUES (4800, 'elders')"));
    // 4800 exists only in ARTIKEL2 and was inserted after the list opened, so the check must ask
    // the database, not the list. Afterwards the table still holds three rows and no edit is left
    // open.
    EXPECT_EQ(VoegArtikelToe(*p.Lijst(), p.Extra(), 4800, 3), NieuwArtikelUitkomst::BestaatAl);
    EXPECT_EQ(VoegArtikelToe(*p.Lijst(), p.Extra(), 4711, 3), NieuwArtikelUitkomst::BestaatAl);
    EXPECT_EQ(aantal("ARTIKEL2"), 3);
    EXPECT_FALSE(p.Lijst()->isEditing());
}

// Two workstations add the same article number at the same moment. The other one has written
// its rows, not yet committed; this one waits for it, then finds the number taken: told it exists,
// and the article is stored once. Never a failed connection.
TEST_P(FrameArtikelenTest, TheSameArticleNumberAddedOnTwoWorkstationsAtOnceIsStoredOnce)
{
    groep(3, QStringLiteral("Ja"), 35, 1);
    TFrameArtikelen &p = open();
    TweedeWerkplek ander(*scratch);
    // The other workstation inserts 4711 into both tables and holds its transaction open. ASSERT
    // stops the test, printing fout(), when houdVast reports a failure.
    ASSERT_TRUE(ander.houdVast(
        {"insert into ARTIKEL2 (NR, OMSCHR, GROEP) values (4711, 'Kraan café elders ', 3)",
         "insert into ARTIKELX (NR, INGEVOERD) values (4711, 'PIET')"}))
        << ander.fout().toStdString();
    // Called before laatLos, so it can return only once the other workstation has finished its
    // transaction on its own. The stored rows are then the other's, with its description and
    // INGEVOERD.
    const NieuwArtikelUitkomst uitkomst = VoegArtikelToe(*p.Lijst(), p.Extra(), 4711, 3);
    ander.laatLos();
    EXPECT_EQ(uitkomst, NieuwArtikelUitkomst::BestaatAl);
    EXPECT_EQ(rijen("select NR, OMSCHR from ARTIKEL2"), "4711|Kraan café elders");
    EXPECT_EQ(rijen("select NR, INGEVOERD from ARTIKELX"), "4711|PIET");
    EXPECT_FALSE(p.Lijst()->isEditing());
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
    // Shows that the two transactions really collided rather than running one after the other.
    EXPECT_TRUE(ander.zagWachten()) << "the two never met";
}

// Taking a supplier off an article whose commit got no answer is said once, as not known, and
// what became of it once the server can say.
TEST_P(FrameArtikelenTest, TakingASupplierOffWhoseCommitGotNoAnswerIsSaidOnce)
{
    // Article 10 has its first supplier set in LEVER1, ARTNR1 and PRIJS1.
    artikel(10, QStringLiteral("Kabel "), QStringLiteral("LEVER1, ARTNR1, PRIJS1"),
            QStringLiteral("'A01', 'K-10 é', 2.5"));
    // The module connects through a TCP forwarder to the server's port, so OnbekendeCommit can act
    // on that connection's traffic.
    TcpDoorgever netwerk(quint16(scratch->port()));
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    Rechten = VolledigeRechten(30);
    TFrameArtikelen &p = open();
    ASSERT_FALSE(p.Lijst()->isReadOnly());
    // The single answer Yes goes to the confirmation that taking the supplier off asks.
    meldingen().antwoorden = {true};
    {
        // Within this scope the commit is made but gets no answer. The dataset must keep the
        // post's outcome open and show the not-known message exactly once.
        OnbekendeCommit onbekend(netwerk, OnbekendeCommit::Gemaakt);
        p.WisLeverancier(1);
        ASSERT_TRUE(onbekend.gebeurd());
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.Lijst()->postOutcomeOpen()) << "the outcome is not known";
        EXPECT_EQ(meldingen().getoond.size(), 1) << meldingen().getoond.join('|').toStdString();
        EXPECT_TRUE(meldingen().getoond.value(0).startsWith(
            QStringLiteral("Het is niet bekend of de wijziging is opgeslagen")))
            << meldingen().getoond.value(0).toStdString();
    }
    meldingen().getoond.clear();
    // KijkOpenPostsNa settles the open post: none stays open, and the one message says the change
    // was saved after all, as the null supplier columns confirm.
    KijkOpenPostsNa();
    QCoreApplication::processEvents();
    EXPECT_EQ(OpenPosts(), 0);
    EXPECT_EQ(meldingen().getoond,
              QStringList{QStringLiteral("De wijziging waarvan niet bekend was of zij was "
                                         "opgeslagen, is toch opgeslagen.")});
    EXPECT_EQ(rijen("select LEVER1, ARTNR1, PRIJS1 from ARTIKEL2 where NR = 10"), "null|null|null");
}

TEST_P(FrameArtikelenTest, PurchasePriceChangeRecalculatesOnce)
{
    // Purchase 10, margin 50 %, VAT code 2, price method 0.
    artikel(10, QStringLiteral("Kabel"),
            QStringLiteral("INKOOP, MARGE, BTWCODE, PRIJSBER, VERKOOP, VERKOOPINC"),
            QStringLiteral("10, 50, '2', 0, 15, 18.15"));
    TFrameArtikelen &p = open();
    ZelkDataset &lijst = *p.Lijst();
    const int voor = AantalPrijsberekeningen();
    // Setting the purchase price to 20 recalculates once. Sale becomes 20 × 1.5 = 30 and incl. VAT
    // 30 × 1.21 = 36.3, and the fixed date is stored as price date.
    ASSERT_TRUE(lijst.fieldByName(QStringLiteral("INKOOP")).setValue(20.0));
    EXPECT_EQ(AantalPrijsberekeningen() - voor, 1);
    ASSERT_TRUE(lijst.post()) << lijst.lastError().toStdString();
    EXPECT_DOUBLE_EQ(waarde("select VERKOOP from ARTIKEL2 where NR = 10").toDouble(), 30);
    EXPECT_NEAR(waarde("select VERKOOPINC from ARTIKEL2 where NR = 10").toDouble(), 36.3, 1e-9);
    EXPECT_EQ(waarde("select PRIJSDATUM from ARTIKEL2 where NR = 10").toDate(), QDate(2026, 3, 7));
    // The VAT combo shows the code and writes the chosen one, which recalculates as well.
    EXPECT_EQ(p.DBComboBox1->currentText(), QStringLiteral("2"));
    // Index 0 writes code 0, whose rate is 0, so incl. VAT falls to the 30 excl.: a second
    // recalculation.
    emit p.DBComboBox1->activated(0);
    EXPECT_EQ(lijst.fieldByName(QStringLiteral("BTWCODE")).asString(), QStringLiteral("0"));
    EXPECT_EQ(AantalPrijsberekeningen() - voor, 2);
    EXPECT_DOUBLE_EQ(lijst.fieldByName(QStringLiteral("VERKOOPINC")).asFloat(), 30);
    // cancel drops the unposted code change before the unrelated field is tried.
    lijst.cancel();
    // A change of a field outside the price group starts nothing.
    lijst.fieldByName(QStringLiteral("LOKATIE")).setValue(QStringLiteral("A1"));
    EXPECT_EQ(AantalPrijsberekeningen() - voor, 2);
}

TEST_P(FrameArtikelenTest, TurnoverResetAsksWithTheCountAndZeroesOneGroup)
{
    // Group 7 holds two articles with counters 5 and 6; group 8 holds one with 4.
    artikel(1, QStringLiteral("A"), QStringLiteral("GROEP, OMZETTEL"), QStringLiteral("7, 5"));
    artikel(2, QStringLiteral("B"), QStringLiteral("GROEP, OMZETTEL"), QStringLiteral("7, 6"));
    artikel(3, QStringLiteral("C"), QStringLiteral("GROEP, OMZETTEL"), QStringLiteral("8, 4"));
    TFrameArtikelen &p = open();
    m->antwoorden = {true};
    // The question counts only group 7's articles. After Yes that group's counters sum to 0, while
    // group 8 keeps 4.
    p.NulstellenOmzetteller(7);
    ASSERT_EQ(m->gevraagd.size(), 1);
    EXPECT_EQ(m->gevraagd.first(),
              QStringLiteral("Bij 2 artikelen wordt de omzetteller nulgesteld,\n\r\n\rDoorgaan?"));
    EXPECT_EQ(waarde("select sum(OMZETTEL) from ARTIKEL2 where GROEP = 7").toDouble(), 0);
    EXPECT_EQ(waarde("select OMZETTEL from ARTIKEL2 where NR = 3").toDouble(), 4);

    m->gevraagd.clear();
    // An empty group asks nothing and says so instead.
    p.NulstellenOmzetteller(9);
    EXPECT_TRUE(m->gevraagd.isEmpty());
    EXPECT_EQ(m->getoond.last(), QStringLiteral("Er zijn geen artikelen in groep 9"));

    // Answering No leaves the counters.
    voerUit(QStringLiteral("UPDATE ARTIKEL2 SET OMZETTEL = 2"));
    m->antwoorden = {false};
    // With -1 and the answer No, all three counters stay at 2, sum 6.
    p.NulstellenOmzetteller(-1);
    EXPECT_EQ(waarde("select sum(OMZETTEL) from ARTIKEL2").toDouble(), 6);
}

TEST_P(FrameArtikelenTest, DeletingASetTakesItsOwnComponentRowsOnly)
{
    artikel(500, QStringLiteral("Set"), QStringLiteral("MULTIART"), QStringLiteral("'T'"));
    artikel(501, QStringLiteral("Hamer"));
    artikel(600, QStringLiteral("Grote set"), QStringLiteral("MULTIART"), QStringLiteral("'T'"));
    // Set 500 holds 501 and 502, which does not exist as an article; set 600 holds 500 as a
    // component.
    for (const char *rij : {"(500, 501)", "(500, 502)", "(600, 500)"})
        voerUit(QStringLiteral("INSERT INTO SETART (SETARTIKEL, ARTIKEL) VALUES ") +
                QLatin1String(rij));
    TFrameArtikelen &p = open();
    ASSERT_TRUE(p.Lijst()->locate(QStringLiteral("NR"), {500}));
    m->antwoorden = {true};
    // After Yes, article 500 goes with the rows where it is the set. The row where 500 is a
    // component of set 600 stays.
    p.VerwijderArtikel(true);
    EXPECT_EQ(m->gevraagd.value(0), QStringLiteral("Verwijderen 500\n\r\n\rDoorgaan?"));
    EXPECT_EQ(waarde("select count(*) from ARTIKEL2 where NR = 500").toInt(), 0);
    EXPECT_EQ(waarde("select count(*) from SETART where SETARTIKEL = 500").toInt(), 0);
    EXPECT_EQ(waarde("select count(*) from SETART where SETARTIKEL = 600").toInt(), 1);
}

TEST_P(FrameArtikelenTest, LeavingTheTabRemembersTheArticle)
{
    for (int nr : {100, 500, 900})
        artikel(nr, QStringLiteral("Art"));
    TFrameArtikelen &p = open();
    // Closing on 500 must return every slot; a fresh page then starts on 500, carried over from
    // the closed one.
    ASSERT_TRUE(p.Lijst()->locate(QStringLiteral("NR"), {500}));
    p.Sluiten();
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    TFrameArtikelen &terug = open();
    EXPECT_EQ(terug.Lijst()->fieldByName(QStringLiteral("NR")).asInteger(), 500);
    // Opening created the missing extra row of the article it opened on, with only its number.
    EXPECT_EQ(waarde("select count(*) from ARTIKELX where NR = 100").toInt(), 1);
}

// On a screen of 1280 x 800 (the page then gets 1280 x 670) and smaller, every field of the card
// keeps the height its text needs and every drop-down list its width, so the prices show whole,
// with their decimal comma.
TEST_P(FrameArtikelenTest, ElkVeldVanDeKaartHoudtZijnMaatOpEenSchermVan1280Bij800)
{
    Rechten = VolledigeRechten(30);
    // Prices with cents, so the card must show the comma and the trailing zero of 185,50.
    artikel(1001, QStringLiteral("Band 28 inch"),
            QStringLiteral("INKOOP, MARGE, VERKOOP, VERKOOPINC, BTWCODE"),
            QStringLiteral("185.5, 100, 371.07, 449, '2'"));
    TFrameArtikelen &p = open();
    // Placed on the main window's panel, which gives it its size whatever it would like.
    QWidget paneel;
    // Under a panel the page takes the size given to it by setGeometry, as under the main window's
    // panel.
    p.setParent(&paneel);
    paneel.show();
    p.show();
    // The page's height on a screen of 800 pixels, and less for a larger font or a smaller screen.
    for (const int hoogte : {670, 560, 480}) {
        SCOPED_TRACE(hoogte);
        paneel.resize(1280, hoogte);
        p.setGeometry(0, 0, 1280, hoogte);
        QCoreApplication::processEvents();
        int gemeten = 0;
        for (QWidget *w : p.GroupBox1->findChildren<QWidget *>()) {
            // Fields are drop-downs and line edits, leaving out the line edit inside an editable
            // combo so that it is not measured twice.
            const bool veld =
                qobject_cast<QComboBox *>(w) ||
                (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
            // Fields hidden from the page have no size to keep.
            if (!veld || !w->isVisibleTo(&p))
                continue;
            ++gemeten;
            const QString naam = w->objectName().isEmpty()
                                     ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
            EXPECT_GE(w->height(), w->minimumSizeHint().height()) << naam.toStdString();
            EXPECT_GE(w->height(), w->fontMetrics().height()) << naam.toStdString();
            EXPECT_GE(w->width(), w->minimumSizeHint().width()) << naam.toStdString();
        }
        // More than 20 measured fields shows the filter found the card's fields, so the checks did
        // not pass on an empty set.
        EXPECT_GT(gemeten, 20);
    }
    // Prices show with a decimal comma and two decimals.
    for (const auto &[edit, tekst] :
         {std::pair{p.EdVerkoop, "371,07"}, std::pair{p.EdInkoop, "185,50"}})
        EXPECT_EQ(edit->text(), QString::fromLatin1(tekst));
    // The page is detached before the panel on the stack is destroyed; otherwise the panel would
    // delete the page that the unique_ptr still owns.
    p.setParent(nullptr); // the fixture closes the page
}

ZELK_ON_BOTH_SERVERS(FrameArtikelenTest);

} // namespace
