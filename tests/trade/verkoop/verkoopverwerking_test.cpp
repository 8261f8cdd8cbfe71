/*
 * Tests the processing of a counter sale: the column layout of an invoice text line, the failure
 * message, and full runs of "Verwerk" against a test database. The fixture writes pending lines
 * into TEMPVERK, sets up articles and set members, sets the clock, sends the real receipt print to
 * a PDF and clears the block file. Each run goes through a TFrameVerkoop page whose processor
 * answers the dialog with a given VerwerkInvoer and prints through TestAfdrukken, which records
 * what was asked and whether the sale was blocked by then. The tests then check the booked tables,
 * the messages shown and that every dataset slot was closed, and several make a table or a
 * statement fail to see that the sale is booked whole or not at all.
 */
#include "core/algemeen/klok.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/ini/inidocument.h"
#include "platform/print/reportprinter.h"
#include "support/verkoopdbtest.h"
#include "support/verkoopregel.h"
#include "support/weigering.h"
#include "trade/documenten/dlgdocumentafdruk.h"
#include "trade/documenten/faktuurtotalen.h"
#include "trade/documenten/verkoopdocumenten.h"
#include "trade/kassa/kassabon.h"
#include "trade/verkoop/verkoopverwerker.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimer>

#include <map>

namespace {

// Joins the lines with newlines into one std::string, so that lists compare with the joined rows
// the fixture's queries give and a failure prints them line by line.
std::string regels(const QStringList &lijst)
{
    return lijst.join('\n').toStdString();
}

// Whether the block file holds the sale of the test's clerk and workstation.
bool InBlokbestand()
{
    IniDocument blok;
    // The key pairs the clerk 'Jan' with the workstation 'KASSA1', as in every TEMPVERK row the
    // fixture writes. A file that is missing or cannot be read counts as not blocked.
    return blok.loadFile(VerwerkBlokPad()) && blok.hasKey("Geblokkeerd", "JAN@KASSA1");
}

// What the documents of a run were asked and how the invoice and packing slip answer.
struct Afdrukverslag
{
    // Labels of the documents in the order they were asked; the tests compare them with expected
    // lists such as "faktuur 1 <name>".
    QStringList gevraagd;
    QList<bool> geblokkeerd; // per document asked: the sale in the block file by then
    // Scripted answers of the invoice and packing slip. They start true so that a run succeeds
    // unless a test sets one to false.
    bool faktuurGeprint = true;
    bool pakbonGeprint = true;
};

// The receipt goes through the real receipt step (into a PDF file); the invoice and packing
// slip answer as scripted.
class TestAfdrukken : public VerkoopAfdrukken
{
public:
    // Keeps only a reference, so the report must outlive this object; the fixture passes its own
    // member.
    explicit TestAfdrukken(Afdrukverslag &verslag)
        : m_verslag(verslag)
    {}
    bool PrintKassaBon(const QList<VerkoopRegel> &regels) override
    {
        // The block state is read before printing, so EveryStepFindsTheSaleBlocked can tell that
        // the block was written before the first document.
        m_verslag.geblokkeerd << InBlokbestand();
        m_verslag.gevraagd << QStringLiteral("kassabon");
        // The global function does the real receipt print, which SetUp sends to bon.pdf with its
        // dialog and preview turned off.
        return ::PrintKassaBon(regels);
    }
    bool PrintFactuur(int faktNr, const VerwerkInvoer &invoer) override
    {
        m_verslag.geblokkeerd << InBlokbestand();
        // Records the invoice number and name, so the tests see which number the debtor step drew
        // and which name reached the print.
        m_verslag.gevraagd << QStringLiteral("faktuur %1 %2").arg(faktNr).arg(invoer.naam);
        return m_verslag.faktuurGeprint;
    }
    bool PrintPakbon(int faktNr, const VerwerkInvoer &invoer) override
    {
        m_verslag.geblokkeerd << InBlokbestand();
        m_verslag.gevraagd << QStringLiteral("pakbon %1 %2").arg(faktNr).arg(invoer.naam);
        return m_verslag.pakbonGeprint;
    }

private:
    Afdrukverslag &m_verslag;
};

} // namespace

// Every expected line is 78 characters plus CR LF. The article number is right-aligned in 14
// columns, the text takes 20 and the quantity 5. A long value keeps its last characters:
// "123456789" becomes "23456789" and "Gereedschapset Deluxe XL1" (25 characters) becomes
// "dschapset Deluxe XL1". Totals: 2 x 100 less 10 % is 180,00, 1,5 x 1.234,50 is 1.851,75, and
// 12345 x 99,50 is 1.228.327,50.
TEST(FaktuurTekstRegel, FillsTheFixedColumns)
{
    struct Case
    {
        const char *naam;
        VerkoopRegel regel;
        const char *verwacht;
    };
    const Case cases[] = {
        {"a discount of 10 % fills the discount column",
         Regel("1001", "Boormachine", 2, 100, 10, 21),
         "          1001 Boormachine             2     100,00   (-10%)21,0        180,00"},
        {"a line typed by hand leaves the article number blank",
         Regel("", "Arbeid", 1.5, 1234.5, 0, 9),
         "               Arbeid                1,5   1.234,50          9,0      1.851,75"},
        {"long texts keep their last characters",
         Regel("123456789", "Gereedschapset Deluxe XL1", 12345, 99.5, 0, 0),
         "      23456789 dschapset Deluxe XL112345      99,50          0,0  1.228.327,50"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        const QString regel = FaktuurTekstRegel(c.regel);
        EXPECT_EQ(regel, QString::fromLatin1(c.verwacht) + "\r\n");
        // The size counts the CR LF, so it is 80 for every case, however wide the values are.
        EXPECT_EQ(regel.size(), 80);
    }
}

TEST(VerwerkMelding, ListsEveryStepAlsoThoseNotRun)
{
    // The flags name the failed steps. Each of the seven steps gets a line, the database steps
    // read "reeds bijgewerkt", and the lines are separated by "\n\r" in that order. After a blank
    // line comes the instruction to clear the sale by hand.
    EXPECT_EQ(VerwerkMelding(FoutFaktuur),
              "Kassabon afgedrukt\n\rKassabestand reeds bijgewerkt\n\r"
              "Verkoopbestand reeds bijgewerkt\n\rArtikelbestand reeds bijgewerkt\n\r"
              "Debiteurenbestand reeds bijgewerkt\n\rFaktuur niet afgedrukt\n\r"
              "Pakbon afgedrukt\n\r\n\rVerkooptransactie moet handmatig worden gewist.");
    // Only the seven step lines are compared, so this checks that each flag changes only its own
    // line.
    EXPECT_EQ(VerwerkMelding(FoutKassabon | FoutPakbon).split("\n\r").mid(0, 7),
              QStringList({"Kassabon niet afgedrukt", "Kassabestand reeds bijgewerkt",
                           "Verkoopbestand reeds bijgewerkt", "Artikelbestand reeds bijgewerkt",
                           "Debiteurenbestand reeds bijgewerkt", "Faktuur afgedrukt",
                           "Pakbon niet afgedrukt"}));
}

// Each test starts from the same pending sale of four lines, a set clock, a redirected receipt
// print and no block. ZELK_ON_BOTH_SERVERS instantiates the tests at the end of the file.
class VerkoopVerwerkingTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // With the clock set, DATUM, TIJD and DATUMTIJD can be compared exactly. The stored time
        // drops the seconds and milliseconds and reads "14:30".
        ZetTestTijd(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 59, 501)));
        // The receipt printer setting is saved here and restored in TearDown. Its dialog and
        // preview are turned off so that the real receipt print does not wait for a user.
        bewaard = PrinterInstellingen[PrintopdrachtKassabon];
        PrinterInstellingen[PrintopdrachtKassabon].DialoogTonen = 0;
        PrinterInstellingen[PrintopdrachtKassabon].Afdrukvoorbeeld = 0;
        // The PDF lands in the temporary directory, which is removed along with the fixture.
        ReportPrinter::redirectToFile(map.filePath("bon.pdf"));
        // A block left in the block file by an earlier run would make every verwerk() return
        // NietGestart.
        DeblokkeerVerwerken();
        VulVerkoop();
        // Messages from the setup are dropped, so each test sees only what its own run showed.
        meldingen().getoond.clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in the reverse order. The block is cleared first, because a test may leave
        // the sale blocked on purpose.
        DeblokkeerVerwerken();
        ReportPrinter::redirectToFile({});
        PrinterInstellingen[PrintopdrachtKassabon] = bewaard;
        ZetTestTijd({});
        VerkoopDbTest::TearDown();
    }

    // Four pending lines: an article with 10 % discount at the high rate, a line typed by hand
    // whose VAT rounds apart (36,375 ex VAT at 21 %: 44,02 in the till, 44,01 on the invoice),
    // an article at rate 0 and two of a set article with two members.
    void VulVerkoop()
    {
        // Empties every table a run writes to and resets the invoice counter, so the next invoice
        // is number 1.
        for (const char *tabel : {"TEMPVERK", "VERKOOP2", "ARTIKEL2", "SETART", "DEBIT", "FAKTUUR",
                                  "KASSA", "KASSABON"})
            voerUit(QStringLiteral("delete from %1").arg(tabel));
        voerUit("update NUMMERS set WAARDE = 0 where NAAM = 'Faktuur'");
        // Each article starts with stock 10 and turnover 0, the last two values of the insert.
        // 2000 is marked 'T' in MULTIART, and SETART lists 2001 and 2002 as its members.
        for (const char *artikel :
             {"1001, 'Boormachine', 'F'", "1002, 'Boek', 'F'", "2000, 'Gereedschapset', 'T'",
              "2001, 'Hamer', 'F'", "2002, 'Zaag', 'F'"})
            voerUit(
                QStringLiteral("insert into ARTIKEL2 (NR, OMSCHR, MULTIART, VOORRAAD, OMZETTEL) "
                               "values (%1, 10, 0)")
                    .arg(artikel));
        voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (2000, 2001)");
        voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (2000, 2002)");
        // The values follow the column list of zetRegels. The line typed by hand has no article
        // number and group 0. VERKOOPINC is the price after discount with VAT: 100 less 10 % is
        // 90, and 90 x 1,21 is 108,9.
        zetRegels({"('Jan', 'KASSA1', 1001, 5, 'Boormachine', 2, 40, 100, 10, 21, 108.9, 180)",
                   "('Jan', 'KASSA1', NULL, 0, 'Arbeid', 1, 0, 36.375, 0, 21, 44.01375, 36.375)",
                   "('Jan', 'KASSA1', 1002, 7, 'Boek', 3, 5, 9.95, 0, 0, 9.95, 29.85)",
                   "('Jan', 'KASSA1', 2000, 5, 'Gereedschapset Deluxe XL1', 2, 30, 49.99, 0, 21, "
                   "60.4879, 99.98)"});
    }

    // The pending lines, each as the values of one TEMPVERK row.
    void zetRegels(std::initializer_list<const char *> regels)
    {
        // Replaces every pending line, not only those of the fixture's clerk.
        voerUit("delete from TEMPVERK");
        for (const char *regel : regels)
            voerUit(QStringLiteral("insert into TEMPVERK (VERKOPER, PC, ARTNR, GROEP, OMSCHR, "
                                   "AANTAL, INKOOP, VERKOOP, KORTING, BTW, VERKOOPINC, "
                                   "VERKTOTEX) values ") +
                    QString::fromLatin1(regel));
    }

    // "Verwerk" on the counter-sale page, with the dialog answered by `invoer`; the documents
    // are scripted unless others are given.
    VerwerkUitkomst verwerk(const VerwerkInvoer &invoer, TDocumentenMaker documenten = {})
    {
        // By default the documents are a TestAfdrukken that writes into the fixture's report, so
        // the test can read afdrukken.gevraagd afterwards.
        if (!documenten)
            documenten = [this](QWidget *) { return std::make_unique<TestAfdrukken>(afdrukken); };
        // The real processor, with its dialog replaced by a lambda that always returns the given
        // input, as if the clerk had confirmed it.
        const TVerkoopVerwerker echt = MaakVerkoopVerwerker(
            [invoer](QWidget *) { return std::optional<VerwerkInvoer>(invoer); },
            std::move(documenten));
        VerwerkUitkomst uitkomst = VerwerkUitkomst::NietGestart;
        // The wrapper saves the processor's outcome. If the page never calls the processor, the
        // outcome stays NietGestart.
        ZetVerkoopVerwerker([&](TFrameVerkoop &p) { return uitkomst = echt(p); });
        TFrameVerkoop pagina;
        pagina.InitFrame();
        pagina.Starten();
        pagina.btVerwerkClick();
        pagina.Sluiten();
        // The installed lambda refers to `echt` and `uitkomst`, which are local to this call, so
        // it is removed before they go out of scope.
        ZetVerkoopVerwerker({});
        return uitkomst;
    }

    std::string artikelen()
    {
        // Stock and turnover of each article, by article number, so a test can compare the stock
        // before and after a run.
        return rijen("select NR, VOORRAAD, OMZETTEL from ARTIKEL2 order by NR");
    }

    // Shared with every TestAfdrukken this fixture makes. The tests clear `gevraagd` between
    // cases.
    Afdrukverslag afdrukken;
    // Holds bon.pdf for the lifetime of the fixture.
    QTemporaryDir map;
    // The receipt printer setting from before SetUp.
    TPrinterInstelling bewaard;
};

TEST_P(VerkoopVerwerkingTest, BooksEachPaymentMethod)
{
    // Set members go down with their set, by the set line's quantity.
    const QStringList verkocht = {"1001|8.000|2.000", "1002|7.000|3.000", "2000|8.000|2.000",
                                  "2001|8.000|2.000", "2002|8.000|2.000"};
    // The till, the debtor record and the invoice hold one amount: every line in whole cents,
    // ex and incl VAT each rounded once: 180,00 / 217,80 + 36,38 / 44,01 (44,01375) + 29,85 /
    // 29,85 + 99,98 / 120,98 (120,9758) = 346,21 / 412,64.
    const QString debitOpRekening = "1|07-03-2026|12|Bakker, K.|346.210|412.640|F|F|ORD-7|0|F";
    // A cash sale with an invoice gets customer 0, is paid and has no order number. The sale on
    // account keeps customer 12 and its order number and stays unpaid.
    const QString debitContant = "1|07-03-2026|0|P. Jansen|346.210|412.640|F|T||0|F";
    // The till takes the amount including VAT, 412,64, on each case that books it.
    const QString inDeKassa = "412.640";
    // Invoice lines keep their amounts unrounded, for example 36,375 x 21 % = 7,63875 VAT, shown
    // as 7.639. Only the debtor totals are in whole cents. The discount line keeps a unit price of
    // 100 and records 10 under KORTING.
    const QStringList faktuurRegels = {
        "1||0|Arbeid||1.000|36.375|21.000|36.375|7.639|44.014|0.000",
        "1||1001|Boormachine||2.000|100.000|21.000|180.000|37.800|217.800|10.000",
        "1||1002|Boek||3.000|9.950|0.000|29.850|0.000|29.850|0.000",
        "1||2000|Gereedschapset Deluxe XL1||2.000|49.990|21.000|99.980|20.996|120.976|0.000"};
    // Receipt rows hold the total excluding VAT as it was entered, such as 36.375, not rounded to
    // cents.
    const QStringList bonRegels = {"1|Jan|KASSA1|Arbeid|1.000|21.000|36.375",
                                   "1|Jan|KASSA1|Boek|3.000|0.000|29.850",
                                   "1|Jan|KASSA1|Boormachine|2.000|21.000|180.000",
                                   "1|Jan|KASSA1|Gereedschapset Deluxe XL1|2.000|21.000|99.980"};
    // The text image shows 36,375 as 36,38 and keeps the last 20 characters of the set's name.
    const QString tekstbeeld =
        "          1001 Boormachine             2     100,00   (-10%)21,0        180,00\r\n"
        "               Arbeid                  1      36,38         21,0         36,38\r\n"
        "          1002 Boek                    3       9,95          0,0         29,85\r\n"
        "          2000 dschapset Deluxe XL1    2      49,99         21,0         99,98\r\n";

    struct Case
    {
        const char *naam;
        VerwerkInvoer invoer;
        const char *contantPin; // CONTANT|PIN of the sales rows
        QStringList kassa;
        QString debit;
        QStringList gevraagd;
    };
    // A default input means cash with a receipt and no PIN.
    VerwerkInvoer bon;
    VerwerkInvoer pin;
    pin.pin = true;
    VerwerkInvoer faktuur;
    faktuur.betaalwijze = Betaalwijze::ContantFaktuur;
    faktuur.pakbon = true;
    faktuur.naam = "P. Jansen";
    VerwerkInvoer faktuurPin = faktuur;
    faktuurPin.pin = true;
    VerwerkInvoer rekening;
    rekening.betaalwijze = Betaalwijze::Debiteur;
    rekening.pin = true; // not for a sale on account
    rekening.klantNr = 12;
    rekening.naam = "Bakker, K.";
    rekening.ordernr = "ORD-7";
    // A PIN payment books no till row. A sale on account prints only the invoice, since `pakbon`
    // stays false and no receipt is asked for.
    const Case cases[] = {
        {"cash with receipt", bon, "T|F", {"1|Jan|Contant|Contant|" + inDeKassa}, {}, {"kassabon"}},
        {"cash with receipt paid by PIN", pin, "T|T", {}, {}, {"kassabon"}},
        {"cash with invoice books the till last, naming the invoice",
         faktuur,
         "T|F",
         {"1|Jan|Contant|Faktuur 1|" + inDeKassa},
         debitContant,
         {"kassabon", "faktuur 1 P. Jansen", "pakbon 1 P. Jansen"}},
        {"cash with invoice paid by PIN books no till",
         faktuurPin,
         "T|T",
         {},
         debitContant,
         {"kassabon", "faktuur 1 P. Jansen", "pakbon 1 P. Jansen"}},
        {"on account", rekening, "F|F", {}, debitOpRekening, {"faktuur 1 Bakker, K."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        // Each case starts again from the full pending sale and empty booking tables, with the
        // invoice counter at 0.
        VulVerkoop();
        afdrukken.gevraagd.clear();
        // On failure, the messages shown during the run are printed to explain why.
        EXPECT_EQ(verwerk(c.invoer), VerwerkUitkomst::Geslaagd)
            << meldingen().getoond.join('\n').toStdString();
        EXPECT_EQ(regels(afdrukken.gevraagd), regels(c.gevraagd));
        EXPECT_EQ(aantal("TEMPVERK"), 0);
        EXPECT_FALSE(VerwerkenGeblokkeerd());
        // Every dataset slot the run opened has been closed again.
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

        // Expected VERKOOP2 rows: the set date and time, the payment flags of the case, and the
        // price after discount, for example 100 less 10 % is 90.000 with 108.900 including VAT.
        // The line typed by hand is stored with article 0.
        QStringList verkoop;
        for (const char *r :
             {"0|0|1.000|0.000|36.375|44.014", "1001|5|2.000|40.000|90.000|108.900",
              "1002|7|3.000|5.000|9.950|9.950", "2000|5|2.000|30.000|49.990|60.488"})
            verkoop << QStringLiteral("26-03-07|14:30|Jan|%1|%2").arg(c.contantPin, r);
        EXPECT_EQ(rijen("select DATUM, TIJD, VERKOPER, CONTANT, PIN, ARTNR, GROEP, AANTAL, INKOOP, "
                        "VERKOOP, VERKOOPINC from VERKOOP2 order by ARTNR"),
                  regels(verkoop));
        EXPECT_EQ(artikelen(), regels(verkocht));
        EXPECT_EQ(rijen("select KASSANR, DOOR, CODE, WEGENS, BEDRAG from KASSA"), regels(c.kassa));
        if (!c.kassa.isEmpty()) {
            // DATUMTIJD is only checked when the case books a till row.
            EXPECT_EQ(waarde("select DATUMTIJD from KASSA").toString(), "07-03-2026 14:30");
        }
        // Receipt rows are written only when a receipt was asked for.
        const bool metBon = c.gevraagd.contains("kassabon");
        EXPECT_EQ(rijen("select NR, VERKOPER, PC, OMSCHR, AANTAL, BTWPERC, TOTAAL from KASSABON "
                        "order by OMSCHR"),
                  regels(metBon ? bonRegels : QStringList()));

        const bool metFaktuur = !c.debit.isEmpty();
        // A number is drawn only when there is an invoice, moving the counter from 0 to 1.
        EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(),
                  metFaktuur ? 1 : 0);
        EXPECT_EQ(rijen("select FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, GEPRINT, "
                        "BETAALD, ORDERNR, AANMANING, VERWERKT from DEBIT"),
                  regels(metFaktuur ? QStringList{c.debit} : QStringList()));
        if (metFaktuur) {
            // The FAKTUUR column of the debtor record holds the whole text image, one CR LF line
            // per sale line.
            EXPECT_EQ(waarde("select FAKTUUR from DEBIT").toString(), tekstbeeld);
            // A new invoice has no reminder date.
            EXPECT_TRUE(waarde("select AANMDATUM from DEBIT").isNull());
        }
        EXPECT_EQ(rijen("select FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, BTWPERC, "
                        "TOTAAL, BTW, TOTAALINC, KORTING from FAKTUUR order by ARTNR"),
                  regels(metFaktuur ? faktuurRegels : QStringList()));
        if (metFaktuur) {
            // The lines carry a date of five spaces, not the date of the invoice.
            EXPECT_EQ(waarde("select min(DATUM) from FAKTUUR").toString(), "     ");
            // The invoice prints its lines as they were written: in the order of the sale.
            EXPECT_EQ(rijen("select OMSCHR from FAKTUUR"),
                      "Boormachine\nArbeid\nBoek\nGereedschapset Deluxe XL1");
        }
        // A successful run shows no message at all.
        EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
    }
}

TEST_P(VerkoopVerwerkingTest, CancelledInvoicePrintKeepsThePendingSale)
{
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::ContantFaktuur;
    invoer.naam = "P. Jansen";
    // The invoice print answers "not printed", as if its dialog had been closed.
    afdrukken.faktuurGeprint = false;
    EXPECT_EQ(verwerk(invoer), VerwerkUitkomst::Mislukt);
    // The message lists the invoice as not printed and every database step as already booked.
    EXPECT_EQ(meldingen().getoond, QStringList{VerwerkMelding(FoutFaktuur)});
    // The pending lines stay and the sale stays blocked, while the debtor record already exists.
    EXPECT_EQ(aantal("TEMPVERK"), 4);
    EXPECT_TRUE(VerwerkenGeblokkeerd());
    EXPECT_EQ(aantal("DEBIT"), 1);

    // Until the sale is cleared by hand it is not processed again.
    EXPECT_EQ(verwerk(invoer), VerwerkUitkomst::NietGestart);
    // The second run books nothing: VERKOOP2 still holds the four rows of the first run.
    EXPECT_EQ(aantal("VERKOOP2"), 4);
    EXPECT_EQ(aantal("DEBIT"), 1);
}

TEST_P(VerkoopVerwerkingTest, SaleOnAccountToATypedCustomerWritesNothing)
{
    const std::string voorraad = artikelen();
    VerwerkInvoer invoer;
    invoer.betaalwijze = Betaalwijze::Debiteur;
    invoer.naam = "Iemand";
    // A sale on account with no customer number, only a typed name, is refused before any step.
    EXPECT_EQ(verwerk(invoer), VerwerkUitkomst::NietGestart);
    EXPECT_EQ(meldingen().getoond, QStringList{"Klant eerst invoeren in klantenbestand!"});
    EXPECT_TRUE(afdrukken.gevraagd.isEmpty());
    EXPECT_EQ(artikelen(), voorraad);
    for (const char *tabel : {"VERKOOP2", "DEBIT", "FAKTUUR", "KASSA", "KASSABON"})
        EXPECT_EQ(aantal(tabel), 0) << tabel;
    EXPECT_EQ(aantal("TEMPVERK"), 4);
    // No invoice number is drawn and the sale is not blocked, so the clerk can enter the customer
    // and try again.
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 0);
    EXPECT_FALSE(VerwerkenGeblokkeerd());
}

// A quantity the invoice's text image cannot show refuses the invoice before anything is
// booked; a long article number is the same in the invoice line and in its image.
TEST_P(VerkoopVerwerkingTest, AnInvoiceKeepsItsQuantitiesAndArticleNumbersWhole)
{
    VerwerkInvoer rekening;
    rekening.betaalwijze = Betaalwijze::Debiteur;
    rekening.klantNr = 12;
    // A quantity of -10 takes five columns, "  -10". The nine-digit article number keeps its last
    // eight digits in both the image and the FAKTUUR row.
    zetRegels({"('Jan', 'KASSA1', 123456789, 5, 'Boormachine', -10, 40, 100, 0, 21, 121, -1000)"});
    ASSERT_EQ(verwerk(rekening), VerwerkUitkomst::Geslaagd);
    const QString beeld = waarde("select FAKTUUR from DEBIT").toString();
    EXPECT_EQ(beeld.mid(6, 8).toStdString(), "23456789");
    EXPECT_EQ(beeld.mid(35, 5).toStdString(), "  -10");
    EXPECT_EQ(rijen("select ARTNR, AANTAL from FAKTUUR"), "23456789|-10.000");

    const std::string voorraad = artikelen();
    const char *tabellen[] = {"VERKOOP2", "DEBIT", "FAKTUUR", "KASSA"};
    // Row counts after the first run, to show that the refused run adds nothing to any table.
    std::map<std::string, int> geboekt;
    for (const char *tabel : tabellen)
        geboekt[tabel] = aantal(tabel);
    afdrukken.gevraagd.clear();
    meldingen().getoond.clear();
    // "-10,25" is six characters and cannot fit the five quantity columns.
    zetRegels({"('Jan', 'KASSA1', 1001, 5, 'Boormachine', -10.25, 40, 100, 0, 21, 121, -1025)"});
    EXPECT_EQ(verwerk(rekening), VerwerkUitkomst::NietGestart);
    // The first 65 characters are exactly the fixed start of the message, so only that start is
    // compared.
    EXPECT_EQ(meldingen().getoond.join('|').left(65).toStdString(),
              "Het aantal -10,25 van \"Boormachine\" past niet in het faktuurbeeld");
    EXPECT_TRUE(afdrukken.gevraagd.isEmpty());
    EXPECT_EQ(artikelen(), voorraad);
    for (const char *tabel : tabellen)
        EXPECT_EQ(aantal(tabel), geboekt[tabel]) << tabel;
    // The counter is still 1 from the first run: the refused invoice drew no number.
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 1);
}

// A unit price, a VAT percentage or a line total wider than its columns of the text image would
// read back as another number: the invoice is refused before anything is booked; a value that
// just fits is written whole.
TEST_P(VerkoopVerwerkingTest, AnInvoiceWhoseImageCannotShowAnAmountIsRefused)
{
    VerwerkInvoer rekening;
    rekening.betaalwijze = Betaalwijze::Debiteur;
    rekening.klantNr = 12;
    struct Case
    {
        const char *naam;
        const char *regel; // the TEMPVERK values
        const char *melding; // empty: the invoice is written
    };
    const Case cases[] = {
        // "1.234.567,89" is 12 characters: its last 10 would read 234.567,89.
        {"a unit price of 1.234.567,89",
         "('Jan', 'KASSA1', 1001, 5, 'Kraan', 1, 0, 1234567.89, 0, 0, 1234567.89, 1234567.89)",
         "De stukprijs 1.234.567,89 van \"Kraan\" past niet in het faktuurbeeld (hoogstens 10 "
         "tekens)."},
        // 125 x 987.654,31 = 123.456.788,75, 14 characters: its last 13 would read 23.456.788,75.
        {"a line total of 123.456.788,75",
         "('Jan', 'KASSA1', 1001, 5, 'Kraan', 125, 0, 987654.31, 0, 0, 987654.31, 123456788.75)",
         "Het regeltotaal 123.456.788,75 van \"Kraan\" past niet in het faktuurbeeld (hoogstens 13 "
         "tekens)."},
        // "100,0" would read back as 0,0.
        {"a VAT percentage of 100",
         "('Jan', 'KASSA1', 1001, 5, 'Kraan', 1, 0, 10, 0, 100, 20, 10)",
         "Het BTW-percentage 100,0 van \"Kraan\" past niet in het faktuurbeeld (hoogstens 4 "
         "tekens)."},
        // 100 x 999.999,99 = 99.999.999,00: 10 and 13 characters, both whole.
        {"a unit price and a line total that just fit",
         "('Jan', 'KASSA1', 1001, 5, 'Kraan', 100, 0, 999999.99, 0, 0, 999999.99, 99999999)",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        VulVerkoop();
        // Removes the bookings of earlier cases, so each refused case can expect zero rows.
        voerUit("delete from DEBIT");
        voerUit("delete from FAKTUUR");
        voerUit("delete from VERKOOP2");
        voerUit("update NUMMERS set WAARDE = 0 where NAAM = 'Faktuur'");
        const std::string voorraad = artikelen();
        afdrukken.gevraagd.clear();
        meldingen().getoond.clear();
        zetRegels({c.regel});
        // An empty `melding` marks the case that must be written.
        if (*c.melding) {
            EXPECT_EQ(verwerk(rekening), VerwerkUitkomst::NietGestart);
            // Only the first line of the message, up to the first "\n\r", is compared.
            EXPECT_EQ(meldingen().getoond.join('|').split("\n\r").value(0).toStdString(),
                      c.melding);
            EXPECT_TRUE(afdrukken.gevraagd.isEmpty());
            EXPECT_EQ(artikelen(), voorraad);
            for (const char *tabel : {"VERKOOP2", "DEBIT", "FAKTUUR", "KASSA"})
                EXPECT_EQ(aantal(tabel), 0) << tabel;
            EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 0);
        } else {
            ASSERT_EQ(verwerk(rekening), VerwerkUitkomst::Geslaagd);
            const QString beeld = waarde("select FAKTUUR from DEBIT").toString();
            // The unit price fills columns 41 to 50 and the line total fills columns 65 to 77,
            // both written whole.
            EXPECT_EQ(beeld.mid(41, 10).toStdString(), "999.999,99");
            EXPECT_EQ(beeld.mid(65, 13).toStdString(), "99.999.999,00");
        }
    }
}

// A failed invoice record uses no number, leaves no half record and prints nothing under 0.
TEST_P(VerkoopVerwerkingTest, InvoiceWithoutNumberOrLinesIsNotWrittenNorPrinted)
{
    struct Case
    {
        const char *naam;
        const char *sabotage;
    };
    const Case cases[] = {
        {"no number row", "delete from NUMMERS where NAAM = 'Faktuur'"},
        {"invoice lines cannot be stored", "drop table FAKTUUR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        VulVerkoop();
        // The previous case left the sale blocked, which would stop this run before any step.
        DeblokkeerVerwerken();
        afdrukken.gevraagd.clear();
        meldingen().getoond.clear();
        // Breaks the invoice step: either the number row is gone or the FAKTUUR table is.
        voerUit(c.sabotage);
        VerwerkInvoer invoer;
        invoer.betaalwijze = Betaalwijze::Debiteur;
        invoer.klantNr = 12;
        invoer.pakbon = true;
        EXPECT_EQ(verwerk(invoer), VerwerkUitkomst::Mislukt);
        EXPECT_TRUE(afdrukken.gevraagd.isEmpty());
        // No debtor record remains and the counter is still 0. The sales rows were booked before
        // this step, and the pending lines stay.
        EXPECT_EQ(aantal("DEBIT"), 0);
        EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Faktuur'").toInt(), 0);
        EXPECT_EQ(aantal("VERKOOP2"), 4);
        EXPECT_EQ(aantal("TEMPVERK"), 4);
        EXPECT_EQ(meldingen().getoond.last(),
                  VerwerkMelding(FoutDebiteur | FoutFaktuur | FoutPakbon));
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
}

// The sale is in the block file before its first step: a crash half way through the run, or a
// restart, never lets it be booked again.
TEST_P(VerkoopVerwerkingTest, EveryStepFindsTheSaleBlocked)
{
    VerwerkInvoer faktuur;
    faktuur.betaalwijze = Betaalwijze::ContantFaktuur;
    faktuur.pakbon = true;
    faktuur.naam = "P. Jansen";
    // The block file starts empty, so every true recorded below comes from this run.
    ASSERT_FALSE(InBlokbestand());
    EXPECT_EQ(verwerk(faktuur), VerwerkUitkomst::Geslaagd);
    EXPECT_EQ(afdrukken.gevraagd,
              QStringList({"kassabon", "faktuur 1 P. Jansen", "pakbon 1 P. Jansen"}));
    // One entry per document asked: the sale was blocked for the receipt, the invoice and the
    // packing slip.
    EXPECT_EQ(afdrukken.geblokkeerd, QList<bool>({true, true, true}));
}

// The stock of one sale is booked in one transaction: whichever lookup or update fails, every
// article stays as it was, so the clerk knows what to correct. Each case fails at the statement
// it names; the dropped table comes last, as the lookups before any update need it.
TEST_P(VerkoopVerwerkingTest, StockStepBooksAllArticlesOrNone)
{
    // Stock and turnover before any case. Every failed case must leave them exactly like this.
    const std::string voorraad = artikelen();
    struct Case
    {
        const char *naam;
        std::function<void()> sabotage;
        const char *melding;
    };
    const Case cases[] = {
        // The updates run 1001, 1002, 2001, 2002, 2000: the third is refused.
        {"the third of five updates is refused",
         [this] { ASSERT_EQ(Weiger(*scratch, "ARTIKEL2", "UPDATE", "NEW.NR = 2001"), ""); },
         "Fout in verbinding met server bij query 113"},
        {"the last update is refused",
         [this] { ASSERT_EQ(Weiger(*scratch, "ARTIKEL2", "UPDATE", "NEW.NR = 2000"), ""); },
         "Fout in verbinding met server bij query 113"},
        {"the set members cannot be read",
         [this] {
             // Lifts the refusals of the earlier cases first, so that only the missing table makes
             // this case fail.
             StaToe(*scratch);
             voerUit("drop table SETART");
         },
         "Fout in verbinding met server bij query 217"},
    };
    // One VerkoopVerwerking, built from the pending lines read through a slot, runs the stock step
    // in every case. The slot is closed before the cases, so the slot count check holds.
    const int slot = OpenVerkoopRegels();
    TestAfdrukken documenten(afdrukken);
    VerkoopVerwerking verwerking(LeesVerkoopRegels(*module->Dataset(slot)), documenten);
    module->Sluitquery(slot);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        meldingen().getoond.clear();
        c.sabotage();
        EXPECT_FALSE(verwerking.WerkArtikelBestandBij());
        EXPECT_EQ(meldingen().getoond, QStringList{c.melding});
        EXPECT_EQ(artikelen(), voorraad);
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
    // Recreated with 2001 as the only member of 2000. The final check shows 2002 keeps 10 in stock
    // and 0 turnover, while 2001 goes down with the set.
    voerUit("create table SETART (SETARTIKEL bigint, ARTIKEL bigint)");
    voerUit("insert into SETART (SETARTIKEL, ARTIKEL) values (2000, 2001)");
    EXPECT_TRUE(verwerking.WerkArtikelBestandBij());
    EXPECT_EQ(artikelen(), "1001|8.000|2.000\n1002|7.000|3.000\n2000|8.000|2.000\n"
                           "2001|8.000|2.000\n2002|10.000|0.000");
}

// A sale booked in full is never booked again, whichever pending line the clean-up fails at;
// the clean-up itself can be repeated until the sale is gone.
TEST_P(VerkoopVerwerkingTest, SaleBookedInFullIsNeverBookedAgainWhenTheCleanUpFails)
{
    for (const char *regel : {"Boormachine", "Arbeid", "Boek", "Gereedschapset Deluxe XL1"}) {
        SCOPED_TRACE(regel);
        VulVerkoop();
        DeblokkeerVerwerken();
        meldingen().getoond.clear();
        // The server refuses to delete the pending line with this text, so the clean-up fails
        // after every booking step has run.
        ASSERT_EQ(
            Weiger(*scratch, "TEMPVERK", "DELETE", QStringLiteral("OLD.OMSCHR = '%1'").arg(regel)),
            "");
        VerwerkInvoer bon;
        EXPECT_EQ(verwerk(bon), VerwerkUitkomst::Geslaagd);
        ASSERT_FALSE(meldingen().getoond.isEmpty());
        EXPECT_TRUE(meldingen().getoond.last().startsWith(
            "De verkoop is geheel verwerkt, maar de verkoopregels konden niet worden gewist."));
        EXPECT_GT(aantal("TEMPVERK"), 0);
        IniDocument blok;
        ASSERT_TRUE(blok.loadFile(VerwerkBlokPad()));
        // The block is stored in the block file, not only in memory.
        EXPECT_TRUE(blok.hasKey("Geblokkeerd", "JAN@KASSA1")) << "kept over a restart";

        // Started again: "Verwerk" books nothing more.
        EXPECT_EQ(verwerk(bon), VerwerkUitkomst::NietGestart);
        // Still four sales rows, one till row and the stock of a single sale, so nothing was
        // booked twice.
        EXPECT_EQ(aantal("VERKOOP2"), 4);
        EXPECT_EQ(aantal("KASSA"), 1);
        EXPECT_EQ(artikelen(), "1001|8.000|2.000\n1002|7.000|3.000\n2000|8.000|2.000\n"
                               "2001|8.000|2.000\n2002|8.000|2.000");

        // Clearing by hand fails while the server refuses, and succeeds when tried again.
        TFrameVerkoop pagina;
        pagina.InitFrame();
        pagina.Starten();
        // Yes answers for the questions the clearing asks.
        meldingen().antwoorden = {true, true};
        pagina.BtWisVerkoopClick();
        // While the delete is refused, clearing fails and the sale stays blocked.
        EXPECT_EQ(meldingen().getoond.last(),
                  "De verkoopregels konden niet allemaal worden gewist; probeer het opnieuw.");
        EXPECT_TRUE(VerwerkenGeblokkeerd());
        StaToe(*scratch);
        pagina.BtWisVerkoopClick();
        EXPECT_EQ(aantal("TEMPVERK"), 0);
        EXPECT_FALSE(VerwerkenGeblokkeerd());
        // Once the lines are gone and the block is lifted, the Verwerk button is enabled again.
        EXPECT_TRUE(pagina.btVerwerk->isEnabled());
        pagina.Sluiten();
    }
}

// The debtor record holds what the invoice prints and the till charged: every line in whole
// cents; a rate of 5,5 % is stored as 5,5 and counts under the low rate.
TEST_P(VerkoopVerwerkingTest, DebtorRecordHoldsTheInvoiceTotals)
{
    // Rates for this test: 5,5 % at the second place and 21 % at the third.
    BTWTarieven = {0, 0.055, 0.21, 0};
    // 1,70 at 21 %: 2,057 incl per line, 2,06 rounded, so 0,36 VAT; three lines 1,08 (the VAT
    // of the three together, 1,071, would round to 1,07). 10,00 at 5,5 %: 10,55. Ex 15,10, incl
    // 3 x 2,06 + 10,55 = 16,73, what the till shows.
    zetRegels({"('Jan', 'KASSA1', NULL, 0, 'Arbeid', 1, 0, 1.7, 0, 21, 2.057, 1.7)",
               "('Jan', 'KASSA1', NULL, 0, 'Arbeid', 1, 0, 1.7, 0, 21, 2.057, 1.7)",
               "('Jan', 'KASSA1', NULL, 0, 'Arbeid', 1, 0, 1.7, 0, 21, 2.057, 1.7)",
               "('Jan', 'KASSA1', NULL, 0, 'Boek', 1, 0, 10, 0, 5.5, 10.55, 10)"});
    VerwerkInvoer rekening;
    rekening.betaalwijze = Betaalwijze::Debiteur;
    rekening.klantNr = 12;
    ASSERT_EQ(verwerk(rekening), VerwerkUitkomst::Geslaagd);
    // The debtor record holds 15,10 excluding VAT and 16,73 including VAT, matching the rounded
    // per-line sums.
    EXPECT_EQ(rijen("select BEDRAGEX, BEDRAGINC from DEBIT"), "15.100|16.730");
    // 5,5 is stored as 5.500 and not rounded to a whole percentage.
    EXPECT_EQ(rijen("select distinct BTWPERC from FAKTUUR order by BTWPERC"), "5.500\n21.000");

    // The same totals as the invoice print computes from the stored lines.
    QList<FaktuurRegelBedragen> bedragen;
    // Rebuilds the line amounts from the stored rows, in the order BTWPERC, TOTAAL, STUKPR,
    // TOTAALINC.
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec("select BTWPERC, TOTAAL, STUKPR, TOTAALINC from FAKTUUR"));
    while (q.next())
        bedragen.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                         q.value(3).toDouble()});
    const FaktuurTotalen print = BerekenFaktuurTotalen(bedragen, BTWTarieven);
    // Low VAT is 10,55 - 10,00 = 0,55. High VAT is three times 0,36 = 1,08, the rounded sum of the
    // separately rounded lines.
    EXPECT_NEAR(print.btwLaag(), 0.55, 1e-9);
    EXPECT_NEAR(print.btwHoog(), 1.08, 1e-9);
    EXPECT_NEAR(waarde("select BEDRAGINC from DEBIT").toDouble(), print.totaalInc, 1e-9);
    EXPECT_NEAR(waarde("select BEDRAGEX from DEBIT").toDouble(), print.totaalEx, 1e-9);
}

// Another workstation's draw between two sales is never drawn again.
TEST_P(VerkoopVerwerkingTest, InvoiceNumbersFollowTheStoredValue)
{
    // Calls the debtor step directly on one processing object, so the counter can be changed
    // between its two calls.
    const int slot = OpenVerkoopRegels();
    TestAfdrukken documenten(afdrukken);
    VerkoopVerwerking verwerking(LeesVerkoopRegels(*module->Dataset(slot)), documenten);
    module->Sluitquery(slot);
    int nr = 0;
    EXPECT_TRUE(verwerking.WerkDebiteurenBestandBij(nr, 12, {}, "A", false));
    EXPECT_EQ(nr, 1);
    // Another workstation moved the counter to 41, so the next invoice is 42 and not 2.
    voerUit("update NUMMERS set WAARDE = 41 where NAAM = 'Faktuur'");
    EXPECT_TRUE(verwerking.WerkDebiteurenBestandBij(nr, 12, {}, "B", false));
    EXPECT_EQ(nr, 42);
    EXPECT_EQ(rijen("select FAKTNR, NAAM from DEBIT order by FAKTNR"), "1|A\n42|B");
}

// The invoice and packing-slip dialogs, as the clerk answers them: printed, or closed without.
TEST_P(VerkoopVerwerkingTest, PrintDialogsDecideTheOutcome)
{
    // Rates for this test: 9 % at the second place and 21 % at the third.
    BTWTarieven = {0, 0.09, 0.21, 0};
    struct Case
    {
        const char *naam;
        QList<bool> afdrukken; // per dialog shown: printed or closed
        VerwerkUitkomst uitkomst;
        int tempverk;
    };
    const Case cases[] = {
        {"invoice and packing slip printed", {true, true}, VerwerkUitkomst::Geslaagd, 0},
        {"invoice closed without printing", {false, true}, VerwerkUitkomst::Mislukt, 4},
    };
    // Customer 12 exists, so the dialogs have a record to read.
    voerUit("insert into KLANTEN (KLANTNR, NAAM, WOONPLAATS) values (12, 'Jansen', 'Delft')");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        VulVerkoop();
        DeblokkeerVerwerken();
        meldingen().getoond.clear();
        QStringList getoond;
        QList<bool> antwoorden = c.afdrukken;
        QSet<QObject *> beantwoord; // printing lets the timer run again before the dialog closes
        // Polls every 10 ms for a visible document dialog that is ready to print and answers it:
        // Button3 prints and OKBtn closes without printing.
        QTimer bediener;
        QObject::connect(&bediener, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<TdlgDocumentAfdruk *>(w);
                // Reading the record lets the timer run too: answer once it has been read.
                if (!d || !d->isVisible() || !d->KanAfdrukken() || antwoorden.isEmpty() ||
                    beantwoord.contains(d))
                    continue;
                // The dialog is marked before the click, because the click can run the timer again
                // while the dialog is still open.
                beantwoord.insert(d);
                // Records what the dialog received: its class, report number, invoice number,
                // name, kind, customer and order.
                getoond << QStringLiteral("%1 %2 %3 %4 soort %5 klant %6 order %7")
                               .arg(d->metaObject()->className())
                               .arg(d->RapportNr)
                               .arg(d->Faktnr)
                               .arg(d->Naam)
                               .arg(d->Soort)
                               .arg(d->Klantnr)
                               .arg(d->Ordernr);
                (antwoorden.takeFirst() ? d->Button3() : d->OKBtn())->click();
            }
        });
        bediener.start(10);

        VerwerkInvoer invoer;
        invoer.betaalwijze = Betaalwijze::ContantFaktuur;
        invoer.pakbon = true;
        invoer.klantNr = 12;
        invoer.naam = "P. Jansen";
        invoer.ordernr = "ORD-9";
        EXPECT_EQ(
            verwerk(invoer,
                    [](QWidget *ouder) { return std::make_unique<TVerkoopDocumenten>(ouder); }),
            c.uitkomst);
        // The packing slip dialog appears even when the invoice was closed without printing.
        EXPECT_EQ(regels(getoond),
                  regels({"TdlgFaktuur 18 1 P. Jansen soort 1 klant 12 order ORD-9",
                          "TdlgPakbon 19 1 P. Jansen soort 1 klant 12 order ORD-9"}));
        EXPECT_EQ(aantal("TEMPVERK"), c.tempverk);
        // Only a closed invoice shows a message, and it names just the invoice as failed.
        const int fouten = c.afdrukken.value(0) ? 0 : int(FoutFaktuur);
        EXPECT_EQ(regels(meldingen().getoond),
                  fouten ? VerwerkMelding(fouten).toStdString() : std::string());
        EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
    }
}

// Instantiates the fixture's tests for each server the macro covers.
ZELK_ON_BOTH_SERVERS(VerkoopVerwerkingTest);
