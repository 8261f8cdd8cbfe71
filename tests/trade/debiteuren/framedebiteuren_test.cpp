/*
 * Drives the debtor page TFrameDebiteuren against a database seeded in SetUp with six debtor
 * records: searching under different rights strings, week actions, the unpaid and condensed lists,
 * reprints, and writing edits back. nummers() creates the page on first use, sets the rights and
 * search text, opens it and returns the invoice numbers the list holds. A reprint runs
 * synchronously, so SluitDialogen or LeesFaktuur must be armed before the trigger; their
 * single-shot timers close each modal dialog as it opens and rearm themselves until the shared
 * bezig flag is cleared. The global Rechten, Bevestigingen, PrinterInstellingen, BTWTarieven and
 * QueryCatalogus entries that tests change are put back afterwards.
 */
#include "core/algemeen/klok.h"
#include "core/database/querycatalogus.h"
#include "core/database/queryslot.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/toegang/rechten.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportdocument.h"
#include "platform/text/dutchnumbers.h"
#include "support/verkoopdbtest.h"
#include "support/verkoopregel.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/debiteuren/onbetaaldefakturen.h"
#include "trade/debiteuren/verdichttelijst.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/uitgaven/btwaangifte.h"
#include "trade/verkoop/verkoopverwerking.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Fixture whose tests share one page object, created lazily by nummers() and closed in TearDown.
class FrameDebiteurenTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        // Rechten and Bevestigingen are globals the tests overwrite; these copies let TearDown
        // restore them for the next test.
        bewaardeRechten = Rechten;
        bewaardeBevestigingen = Bevestigingen;
        // Each tuple is number, name, order number, paid flag. The names "Klant 12" and the order
        // number "A-120" let a search for 12 find 7 and 8 by name and order, while 12 and 112
        // match by number. The record -1 also holds 12 in its name but is never listed by these
        // tests. Records 12 and 8 are the paid ones.
        for (const auto &[nr, naam, order, betaald] :
             {std::tuple{12, "Jansen", "", "T"}, std::tuple{112, "Pietersen", "", "F"},
              std::tuple{7, "Klant 12", "", "F"}, std::tuple{8, "Bakker", "A-120", "T"},
              std::tuple{9, "Smit", "", "F"}, std::tuple{-1, "Tijdelijk 12", "", "F"}})
            voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                   "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) "
                                   "values (%1, '2026-03-07', 1, '%2', 1, 1, 'F', '%4', 'F', "
                                   "'%3', 0)")
                        .arg(nr)
                        .arg(QLatin1String(naam), QLatin1String(order), QLatin1String(betaald)));
    }
    // The page is closed before it is destroyed and before the base fixture tears down the
    // database; the "page left" case below shows that closing writes pending edits.
    void TearDown() override
    {
        if (pagina)
            pagina->Sluiten();
        pagina.reset();
        Rechten = bewaardeRechten;
        Bevestigingen = bewaardeBevestigingen;
        VerkoopDbTest::TearDown();
    }
    // Rechten is set before Openen because the rows the page opens depend on it. The page is built
    // only once per test, so later calls reopen the same page with a new search and new rights.
    // Returns the trimmed FAKTNR of every row, or an empty list when the page has no dataset.
    QStringList nummers(const QString &zoek, const QString &rechten)
    {
        Rechten = rechten;
        if (!pagina) {
            pagina = std::make_unique<TFrameDebiteuren>();
            pagina->InitFrame();
        }
        pagina->EdZoek->setText(zoek);
        pagina->Openen();
        QStringList uit;
        const ZelkDataset *lijst = pagina->Debiteuren();
        // When there is no dataset the index stays -1 and the loop condition stops before valueAt
        // is reached.
        const int faktnr = lijst ? lijst->fieldByName("FAKTNR").index() : -1;
        for (int r = 0; lijst && r < lijst->recordCount(); ++r)
            uit << lijst->valueAt(r, faktnr).toString().trimmed();
        // Every row must have its card loaded; a difference shows the card grid out of step with
        // the dataset.
        EXPECT_EQ(pagina->DBCtrlGrid4->cardsLoaded(), uit.size());
        return uit;
    }
    // Reprints invoice faktNr from the page, every dialog closed as Cancel would; answers the
    // dialogs that opened.
    QStringList herdruk(int faktNr);

    // Kept across calls so one test can reopen the same page, which is what lets the current
    // invoice and the open list carry over.
    std::unique_ptr<TFrameDebiteuren> pagina;
    // The closing timers refer to these: they outlive every reprint, and the last timer has run
    // before the next one starts.
    QStringList getoond;
    QStringList gedrukt;
    // Cleared right after a reprint returns; the next timer tick then sees false and stops the
    // chain instead of rearming.
    bool bezig = false;
    QString bewaardeRechten;
    QString bewaardeBevestigingen;
};

TEST_P(FrameDebiteurenTest, SearchFindsNumberNameAndOrderAndReadersSeeUnpaidOnly)
{
    // The three calls reuse one page. Under "222..." the paid 8 and 12 drop out; under "333..."
    // all five real records appear; -1 never does. Rows come back ordered by number: 7, 8, 9, 12,
    // 112.
    EXPECT_EQ(nummers("12", "44444444444444444444"), QStringList({"7", "8", "12", "112"}));
    EXPECT_EQ(nummers("", "22222222222222222222"), QStringList({"7", "9", "112"}));
    EXPECT_EQ(nummers("", "33333333333333333333"), QStringList({"7", "8", "9", "12", "112"}));

    // Enter in the search box searches; the invoice found stays current in the whole list and
    // Down moves on from it.
    pagina->EdZoek->setText("Smit");
    // sendEvent delivers the key synchronously, so HuidigFaktnr can be read straight after. The
    // later call runs under the "333..." rights left by the last nummers().
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(pagina->EdZoek, &enter);
    EXPECT_EQ(pagina->HuidigFaktnr(), 9);
    pagina->EdZoek->clear();
    // The cleared search lists all five records with 9 still current, so Down moves to the next
    // number in the list, 12.
    QCoreApplication::sendEvent(pagina->EdZoek, &enter);
    QKeyEvent omlaag(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(pagina->EdZoek, &omlaag);
    EXPECT_EQ(pagina->HuidigFaktnr(), 12);
}

TEST_P(FrameDebiteurenTest, WeekCloseMarksAllAndDeletesTheProcessedOnes)
{
    // Set for the length of this test only; TearDown puts the saved string back.
    Bevestigingen = QString(30, QLatin1Char('0'));
    nummers("", "44444444444444444444");
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::WeekAfsluiten));
    // The count of unprocessed records drops to zero, so the week close marked the -1 record as
    // well.
    EXPECT_EQ(waarde("select count(*) from DEBIT where verwerkt='F'").toInt(), 0);
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::VerwijderVerwerkteDebiteuren));
    EXPECT_EQ(aantal("DEBIT"), 1); // the temporary record stays
    // The page dropped the cards of the deleted records.
    EXPECT_EQ(pagina->DBCtrlGrid4->cardsLoaded(), 0);
}

TEST_P(FrameDebiteurenTest, UnpaidListShowsEachUnpaidInvoiceWithTotalAndCount)
{
    {
        // Query 60 yields the unpaid list's rows; the slot lives only in this block, so it is gone
        // before the page is opened below.
        const QuerySlot lijst(60);
        ASSERT_TRUE(lijst.ok());
        TdlgOnbetaaldeFakturen rapport(&lijst.ds());
        const QStringList teksten = rapport.QuickRep1().render().textsOnPage(1);
        // Unpaid are 7, 9 and 112: three names, three "Nee" cells, a count of 3 and a total of
        // 3,00, since every seeded BEDRAGINC is 1. The paid 12 and the temporary -1 are not
        // listed.
        for (const char *verwacht :
             {"Debiteurenlijst", "Pietersen", "Klant 12", "Smit", "Nee", "3", "3,00",
              "07-03-2026"})
            EXPECT_TRUE(teksten.contains(QLatin1String(verwacht)))
                << verwacht << " in " << teksten.join('|').toStdString();
        EXPECT_FALSE(teksten.contains("Jansen"));
        EXPECT_FALSE(teksten.contains("Tijdelijk 12"));
        // The header holds the moment and the page; the summary is a silver band with lines;
        // "Betaald" stands right-aligned over its column.
        const ReportDocument doc = rapport.QuickRep1().render();
        EXPECT_TRUE(teksten.contains("pag. 1"));
        EXPECT_TRUE(
            teksten.filter(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d$")).size() == 1);
        bool zilver = false;
        int lijnen = 0;
        QList<const ReportElement *> nee;
        const ReportElement *betaald = nullptr;
        for (const ReportElement &e : doc.pages.at(0).elements) {
            // The silver band is found as a fill of grey 0xC0C0C0; Line and Frame elements are
            // both counted toward the lines.
            zilver |= e.kind == ReportElement::Kind::Fill && e.color == QColor(0xC0, 0xC0, 0xC0);
            lijnen += e.kind == ReportElement::Kind::Line || e.kind == ReportElement::Kind::Frame;
            if (e.kind == ReportElement::Kind::Text && e.text == "Betaald") {
                EXPECT_TRUE(e.flags & Qt::AlignRight);
                betaald = &e;
            }
            if (e.kind == ReportElement::Kind::Text && e.text == "Nee")
                nee << &e;
        }
        // Each "Nee" stands under "Betaald", aligned as its heading.
        ASSERT_TRUE(betaald);
        EXPECT_EQ(nee.size(), 3);
        for (const ReportElement *e : nee) {
            EXPECT_TRUE(e->flags & Qt::AlignRight);
            // Right edges must agree with the heading within 0.01 report units.
            EXPECT_NEAR(e->rect.right(), betaald->rect.right(), 0.01);
        }
        EXPECT_TRUE(zilver);
        EXPECT_GE(lijnen, 3);
    }
    QTemporaryDir map;
    // Both lists print to the same file, so the size check only shows that printing produced
    // output there.
    ReportPrinter::redirectToFile(map.filePath("lijst.pdf"));
    const auto bewaard = PrinterInstellingen;
    for (int taak : {PrintopdrachtOnbetaaldeFakturen, PrintopdrachtVerdichtteLijst}) {
        // Both jobs are set to show neither the printer dialog nor a preview, and no dialog closer
        // is armed for these two actions.
        PrinterInstellingen[taak].DialoogTonen = 0;
        PrinterInstellingen[taak].Afdrukvoorbeeld = 0;
    }
    nummers("", "44444444444444444444");
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::AfdrukLijstFacturen));
    EXPECT_TRUE(pagina->VoerWeekActieUit(WeekActie::AfdrukVerdichttelijst));
    EXPECT_TRUE(QFileInfo(map.filePath("lijst.pdf")).size() > 0);
    PrinterInstellingen = bewaard;
    ReportPrinter::redirectToFile({});
}

// Closes every dialog that opens while `bezig` holds, as Cancel would, and notes its class.
// Lays out the invoice dialog that is shown, keeps its printed texts and closes it.
void LeesFaktuur(QStringList &gedrukt, const bool &bezig)
{
    // Each tick looks at the active modal widget: the invoice dialog is laid out when Voorbereid
    // is false, its rendered texts are kept trimmed and it is closed; any other modal is closed
    // unread. The references are read on every tick, so the caller's list and flag must exist
    // until a tick has seen bezig false.
    QTimer::singleShot(10, [&gedrukt, &bezig] {
        if (!bezig)
            return;
        if (auto *d = qobject_cast<TdlgFaktuur *>(QApplication::activeModalWidget())) {
            if (!d->Voorbereid())
                d->Voorbereiden();
            for (const RecordedText &t : d->Rapport().render().texts())
                gedrukt << t.text.trimmed();
            d->close();
        } else if (QWidget *w = QApplication::activeModalWidget()) {
            w->close();
        }
        LeesFaktuur(gedrukt, bezig);
    });
}

// Same self-rearming chain as LeesFaktuur, but it only notes the class name of each modal before
// closing it, so the list holds the dialogs in the order they opened.
void SluitDialogen(QStringList &getoond, const bool &bezig)
{
    QTimer::singleShot(10, [&getoond, &bezig] {
        if (!bezig)
            return;
        if (QWidget *w = QApplication::activeModalWidget()) {
            getoond << QLatin1String(w->metaObject()->className());
            w->close();
        }
        SluitDialogen(getoond, bezig);
    });
}

// Searches for the number under "444..." rights so it becomes current, arms the closer, triggers
// the reprint and then clears bezig. The short event loop lets the pending 10 ms tick run, see
// false and end the chain before getoond is returned and reused.
QStringList FrameDebiteurenTest::herdruk(int faktNr)
{
    nummers(QString::number(faktNr), "44444444444444444444");
    EXPECT_EQ(pagina->HuidigFaktnr(), faktNr);
    getoond.clear();
    bezig = true;
    SluitDialogen(getoond, bezig);
    // trigger returns only when the reprint is done; each modal dialog it opens runs its own event
    // loop, and the armed timer fires inside it.
    pagina->DrukFactuurAf->trigger();
    bezig = false;
    QEventLoop wacht;
    // 50 ms outlasts the 10 ms tick, so the last closer has run before the next reprint arms a new
    // one.
    QTimer::singleShot(50, &wacht, &QEventLoop::quit);
    wacht.exec();
    return getoond;
}

TEST_P(FrameDebiteurenTest, ReprintAsksForThePrinterOnlyWhenTheJobSaysSo)
{
    // Record 8 gets a text image and one stored line, so its reprint has lines to print and
    // nothing is rebuilt.
    voerUit("update DEBIT set FAKTUUR = '              Kabel' where FAKTNR = 8");
    voerUit("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, STUKPR, TOTAAL, BTWPERC, "
            "BTW, TOTAALINC) values (8, '     ', '101', 'Kabel', 1, 10, 10, 21, 2.1, 12.1)");
    const auto bewaard = PrinterInstellingen;
    nummers("8", "44444444444444444444");
    ASSERT_EQ(pagina->HuidigFaktnr(), 8);
    const std::pair<int, QStringList> gevallen[] = {{0, {"TdlgFaktuur"}},
                                                    // The prompt cancelled: nothing is printed.
                                                    {1, {"TdlgWijzigPrinterinstellingen"}}};
    for (const auto &[vragen, verwacht] : gevallen) {
        // With 0 only the invoice dialog opens. With 1 the printer settings dialog opens first;
        // closing it as Cancel would ends the reprint before any invoice dialog.
        PrinterInstellingen[PrintopdrachtFaktuurNogmaals].DialoogTonen = vragen;
        QStringList getoond;
        bool bezig = true;
        SluitDialogen(getoond, bezig);
        pagina->DrukFactuurAf->trigger();
        bezig = false;
        EXPECT_EQ(getoond, verwacht) << vragen;
    }
    PrinterInstellingen = bewaard;
}

// A collective invoice whose order number is longer than the description column: the rebuilt
// line keeps what fits and the invoice prints. A rebuild that cannot be written says so and
// prints nothing; lines that cannot be opened leave the invoice to print with the lines it has.
TEST_P(FrameDebiteurenTest, ReprintOfACollectiveInvoiceWithALongOrderNumber)
{
    const QString order = QStringLiteral("INKOOPORDER-2026-0001-FILIAAL-NRD"); // 33 characters
    QSqlQuery q(scratch->db());
    q.prepare("update DEBIT set FAKTUUR = ? where FAKTNR = 8");
    // The order number runs straight into 2026030701, followed by the amounts 43,44, 0,30 and
    // 220,17. The check at the end expects the first 30 characters as OMSCHR, 2026030701 as
    // OMSCHR2, and a TOTAALINC of 263,91 = 43,44 + 0,30 + 220,17.
    q.addBindValue(QStringLiteral("Verzamel\r\n") + order + QStringLiteral("2026030701  ") +
                   QStringLiteral("    43,44        0,30        220,17\r\n"));
    ASSERT_TRUE(q.exec());
    // An old line with small amounts; both failing reprints must leave it exactly as it is, and
    // the successful one must replace it.
    voerUit("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, OMSCHR2, AANTAL, STUKPR, TOTAAL, "
            "BTWPERC, BTW, TOTAALINC) values (8, '07-03', '0', 'oud', '', 0, 1, 1, 0, 2, 3)");
    const auto bewaard = PrinterInstellingen;
    PrinterInstellingen[PrintopdrachtFaktuurNogmaals].DialoogTonen = 0;
    // Reads the line columns that are compared after each reprint.
    const auto regels = [this] {
        return rijen("select OMSCHR, OMSCHR2, STUKPR, TOTAAL, TOTAALINC from FAKTUUR "
                     "where FAKTNR = 8",
                     2);
    };

    // The lines cannot be opened: nothing is rebuilt, the invoice prints with its old line.
    const QString regels65 = QueryCatalogus[65].SQL;
    // Pointing query 65 at a table that does not exist makes opening the lines fail; the real SQL
    // is restored right after, before the checks.
    QueryCatalogus[65].SQL = QStringLiteral("select * from FAKTUUR_ONTBREEKT where faktnr = :N1");
    meldingen().getoond.clear();
    EXPECT_EQ(herdruk(8), QStringList{"TdlgFaktuur"});
    QueryCatalogus[65].SQL = regels65;
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 65"});
    EXPECT_EQ(regels(), "oud||1.00|1.00|3.00");

    // The old lines cannot be deleted: the rebuild is undone, said, and nothing is printed.
    const QString opschonen = QueryCatalogus[78].SQL;
    // Only the delete of the old lines fails here; the rebuild's other queries still run, so the
    // check below shows the rebuild was undone.
    QueryCatalogus[78].SQL = QStringLiteral("delete from FAKTUUR_ONTBREEKT where faktnr = :N1");
    meldingen().getoond.clear();
    // An empty list: no dialog opened at all, so the invoice was never shown.
    EXPECT_EQ(herdruk(8), QStringList());
    QueryCatalogus[78].SQL = opschonen;
    EXPECT_EQ(
        meldingen().getoond,
        (QStringList{"Fout in verbinding met server bij query 78",
                     "De faktuurregels konden niet worden hersteld; er is niets afgedrukt."}));
    EXPECT_EQ(regels(), "oud||1.00|1.00|3.00");
    meldingen().getoond.clear();

    EXPECT_EQ(herdruk(8), QStringList{"TdlgFaktuur"});
    // With both queries restored the rebuild succeeds and its line replaces the old one.
    EXPECT_EQ(regels(), order.left(30).toStdString() + "|2026030701|43.44|0.30|263.91");
    EXPECT_TRUE(pagina->DBGrid1->horizontalHeader()->font().bold());
    PrinterInstellingen = bewaard;
}

// Every print call returns true without printing, so processing a sale completes with no document
// output.
class GeenAfdrukken : public VerkoopAfdrukken
{
public:
    bool PrintKassaBon(const QList<VerkoopRegel> &) override { return true; }
    bool PrintFactuur(int, const VerwerkInvoer &) override { return true; }
    bool PrintPakbon(int, const VerwerkInvoer &) override { return true; }
};

// An invoice whose lines were lost is reprinted from its text image with the amounts that were
// booked, and the VAT return over the rebuilt lines holds the booked VAT.
TEST_P(FrameDebiteurenTest, AReprintWhoseLinesWereLostPrintsWhatWasBooked)
{
    const auto bewaardeTarieven = BTWTarieven;
    const auto bewaard = PrinterInstellingen;
    BTWTarieven = {0, 0.09, 0.21, 0};
    PrinterInstellingen[PrintopdrachtFaktuurNogmaals].DialoogTonen = 0;
    struct Case
    {
        const char *naam;
        double prijsIncl; // the shelf price of the one article sold
        double ex;
    };
    // 449 / 1,21 = 371,0743..., booked as 371,07 ex and 77,93 VAT; 5,10 / 1,21 = 4,2148..., booked
    // as 4,21 ex and 0,89 VAT.
    const Case cases[] = {{"a shelf price of 449,00", 449, 371.07},
                          {"a shelf price of 5,10", 5.10, 4.21}};
    // Numbers no invoice of the fixture has.
    voerUit("update NUMMERS set WAARDE = 500 where NAAM = 'Faktuur'");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        GeenAfdrukken documenten;
        // The ex price comes from the shelf price, and verkoopInc is set to the shelf price
        // itself, so the booked incl amount equals it exactly, as the check on BEDRAGINC below
        // requires.
        VerkoopRegel verkocht = Regel("1001", "Fiets", 1, c.prijsIncl / 1.21, 0, 21);
        verkocht.verkoopInc = c.prijsIncl;
        VerkoopVerwerking verwerking({verkocht}, documenten);
        int faktNr = 0;
        // Books the sale on the debtor file and returns the new invoice number through faktNr.
        ASSERT_TRUE(verwerking.WerkDebiteurenBestandBij(faktNr, 1, {}, "Jansen", false));
        EXPECT_DOUBLE_EQ(
            waarde(QString("select BEDRAGINC from DEBIT where FAKTNR = %1").arg(faktNr)).toDouble(),
            c.prijsIncl);
        // With the lines gone only the debtor record is left, so the reprint has to rebuild them.
        voerUit(QString("delete from FAKTUUR where FAKTNR = %1").arg(faktNr));

        EXPECT_EQ(herdruk(faktNr), QStringList{"TdlgFaktuur"});

        TdlgFaktuur afdruk;
        afdruk.ZetDocument(PrintopdrachtFaktuurNogmaals, faktNr, 1, SoortFaktuur, false);
        ASSERT_TRUE(afdruk.Voorbereiden());
        const QStringList teksten = afdruk.Rapport().render().textsOnPage(1);
        // Amounts are formatted as the invoice prints them, then trimmed; the regular expression
        // below allows leading spaces but must match a whole text.
        const QString btw = formatSpec("%10.2n", c.prijsIncl - c.ex).trimmed();
        for (const QString &verwacht : {formatSpec("%10.2n", c.ex).trimmed(), btw,
                                        formatSpec("%10.2n", c.prijsIncl).trimmed()})
            EXPECT_TRUE(teksten
                            .filter(QRegularExpression("^\\s*" +
                                                       QRegularExpression::escape(verwacht) + "$"))
                            .size() > 0)
                << verwacht.toStdString() << " in " << teksten.join('|').toStdString();

        // The return covers only today, the day the sale was booked.
        const auto aangifte = BerekenBtwAangifte(Nu().date(), Nu().date());
        ASSERT_TRUE(aangifte);
        EXPECT_NEAR(aangifte->hoog.omzet, c.ex, 0.001);
        EXPECT_NEAR(aangifte->hoog.btw, c.prijsIncl - c.ex, 0.001);
        // Both records are removed so the next case's return counts only its own invoice.
        voerUit(QString("delete from FAKTUUR where FAKTNR = %1").arg(faktNr));
        voerUit(QString("delete from DEBIT where FAKTNR = %1").arg(faktNr));
    }
    PrinterInstellingen = bewaard;
    BTWTarieven = bewaardeTarieven;
}

// A reprint of an invoice to a walk-in customer, who has no customer row, prints the name its
// debtor record holds.
TEST_P(FrameDebiteurenTest, AReprintForAWalkInCustomerPrintsTheNameOfTheDebtorRecord)
{
    const auto bewaard = PrinterInstellingen;
    PrinterInstellingen[PrintopdrachtFaktuurNogmaals].DialoogTonen = 0;
    // KLANTNR 0 with the name Bakker only on the debtor record, plus one stored line so nothing
    // has to be rebuilt.
    voerUit("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, BEDRAGINC, GEPRINT, "
            "BETAALD, VERWERKT, ORDERNR, AANMANING, FAKTUUR) values (600, '2026-03-07', 0, "
            "'Bakker', 10, 12.1, 'F', 'T', 'F', '', 0, '              Kabel')");
    voerUit("insert into FAKTUUR (FAKTNR, DATUM, ARTNR, OMSCHR, AANTAL, STUKPR, TOTAAL, BTWPERC, "
            "BTW, TOTAALINC) values (600, '     ', '101', 'Kabel', 1, 10, 10, 21, 2.1, 12.1)");
    nummers("600", "44444444444444444444");
    ASSERT_EQ(pagina->HuidigFaktnr(), 600);
    // The invoice dialog the page shows is laid out and read before it is closed.
    gedrukt.clear();
    bezig = true;
    // LeesFaktuur instead of SluitDialogen, so the invoice dialog's printed texts are read before
    // it closes.
    LeesFaktuur(gedrukt, bezig);
    pagina->DrukFactuurAf->trigger();
    bezig = false;
    QEventLoop wacht;
    QTimer::singleShot(50, &wacht, &QEventLoop::quit);
    wacht.exec();
    EXPECT_TRUE(gedrukt.contains("Bakker")) << gedrukt.join('|').toStdString();
    PrinterInstellingen = bewaard;
}

// Sends one key press per character, with key code 0 and the character as its text, so the widget
// gets typed input rather than a setText.
void Typ(QWidget *w, const QString &tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent toets(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &toets);
    }
}

TEST_P(FrameDebiteurenTest, OrderNumberAndPaidAreWrittenWhenTheListMovesOrThePageIsLeft)
{
    struct Case
    {
        const char *naam;
        bool verlaten; // the page is left, else the list moves on
    };
    // The update at the top of each case resets record 9, so both cases start from an empty order
    // number and unpaid.
    for (const Case &c : {Case{"list moves", false}, Case{"page left", true}}) {
        SCOPED_TRACE(c.naam);
        voerUit("update DEBIT set ORDERNR = '', BETAALD = 'F' where FAKTNR = 9");
        nummers("", "33333333333333333333");
        ZelkDataset *lijst = pagina->Debiteuren();
        ASSERT_TRUE(lijst->locate("FAKTNR", {9}));
        // The edit accepts at most 80 characters, the same limit the dataset enforces when a
        // record is posted.
        EXPECT_EQ(pagina->DBEdit1->maxLength(), 80);
        EXPECT_FALSE(pagina->DBEdit1->isReadOnly());
        EXPECT_FALSE(pagina->DBCheckBox4->isEnabled());
        EXPECT_FALSE(pagina->DBCheckBox6->isEnabled());
        Typ(pagina->DBEdit1, "ORD-9");
        // Toggles BETAALD of record 9 from F to T.
        pagina->DBCheckBox5->click();
        if (c.verlaten)
            pagina->Sluiten();
        else
            lijst->next();
        // Both the typed order number and the paid flag reached the database without an explicit
        // post.
        EXPECT_EQ(rijen("select ORDERNR, BETAALD from DEBIT where FAKTNR = 9"), "ORD-9|T");
    }
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
}

TEST_P(FrameDebiteurenTest, ReadersCannotChangeARecordAndLongOrderNumbersAreRefused)
{
    nummers("", "22222222222222222222");
    ZelkDataset *lijst = pagina->Debiteuren();
    ASSERT_TRUE(lijst->locate("FAKTNR", {9}));
    EXPECT_TRUE(pagina->DBEdit1->isReadOnly());
    EXPECT_FALSE(pagina->DBCheckBox5->isEnabled());
    // Clicking the disabled box changes nothing; setting the field directly is refused as well.
    pagina->DBCheckBox5->click();
    EXPECT_FALSE(lijst->fieldByName("BETAALD").setValue("T"));
    EXPECT_FALSE(lijst->isEditing());

    // Rights taken away while the updatable list is open: the write itself refuses.
    nummers("", "33333333333333333333");
    lijst = pagina->Debiteuren();
    ASSERT_TRUE(lijst->locate("FAKTNR", {9}));
    // The list was opened under "333...", so the field accepts the value; the rights taken away
    // afterwards are caught when the record is posted.
    Rechten = "22222222222222222222";
    ASSERT_TRUE(lijst->fieldByName("BETAALD").setValue("T"));
    EXPECT_FALSE(lijst->post());
    EXPECT_EQ(meldingen().getoond.value(0), "Onvoldoende rechten om debiteuren te wijzigen.");
    lijst->cancel();

    Rechten = "33333333333333333333";
    // 81 characters, one over the limit, is refused on post; exactly 80 is accepted and stored in
    // full.
    ASSERT_TRUE(lijst->fieldByName("ORDERNR").setValue(QString(81, 'x')));
    EXPECT_FALSE(lijst->post());
    EXPECT_EQ(meldingen().getoond.value(1), "Het ordernummer mag hoogstens 80 tekens lang zijn.");
    ASSERT_TRUE(lijst->fieldByName("ORDERNR").setValue(QString(80, 'x')));
    EXPECT_TRUE(lijst->post());
    EXPECT_EQ(rijen("select ORDERNR, BETAALD from DEBIT where FAKTNR = 9"),
              QString(80, 'x').toStdString() + "|F");
    // The card shows the start of it, the details all of it.
    EXPECT_TRUE(pagina->DBCtrlGrid4->cardText(lijst->recNo()).contains(
        QString(29, 'x') + QChar(0x2026) + "\nBedrag incl: "));
    EXPECT_EQ(pagina->DBEdit1->text(), QString(80, 'x'));
}

// A year's invoices: the page opens on the first rows it shows, not on all of them, and the
// lines grid keeps one model however many invoices are looked at.
TEST_P(FrameDebiteurenTest, ManyInvoicesOpenOnTheirFirstRowsAndTheLinesGridKeepsOneModel)
{
    constexpr int Facturen = 1000;
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, "
                                           "BEDRAGEX, BEDRAGINC, GEPRINT, BETAALD, VERWERKT, "
                                           "ORDERNR, AANMANING) values (?, '2026-03-07', 1, ?, "
                                           "1, 1, 'F', 'F', 'F', '', 0)"),
                            Facturen,
                            [](int i) {
                                // Invoice numbers 1000 to 1999, each with its own name.
                                return QVariantList{1000 + i, QStringLiteral("Klant %1").arg(i)};
                            }),
              QString());
    Rechten = QStringLiteral("44444444444444444444");
    pagina = std::make_unique<TFrameDebiteuren>();
    pagina->InitFrame();
    pagina->Openen();
    ZelkDataset *lijst = pagina->Debiteuren();
    ASSERT_NE(lijst, nullptr);
    // Fewer rows than invoices have been fetched, and every fetched row already has a card.
    EXPECT_LT(lijst->fetchedCount(), Facturen);
    EXPECT_EQ(pagina->DBCtrlGrid4->cardsLoaded(), lijst->fetchedCount());

    // Moving the current row three times changes the invoice whose lines the grid shows; the grid
    // must still hold a single ZelkTableModel, the one it displays, over an open dataset.
    for (int i = 0; i < 3; ++i)
        lijst->next();
    const auto modellen = pagina->DBGrid1->findChildren<ZelkTableModel *>();
    ASSERT_EQ(modellen.size(), 1);
    EXPECT_EQ(pagina->DBGrid1->model(), modellen.first());
    ASSERT_NE(modellen.first()->dataset(), nullptr);
    EXPECT_TRUE(modellen.first()->dataset()->isOpen());
}

ZELK_ON_BOTH_SERVERS(FrameDebiteurenTest);

} // namespace
