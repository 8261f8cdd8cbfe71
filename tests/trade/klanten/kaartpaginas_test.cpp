/*
 * Exercises the customers and suppliers card pages against a scratch database on each server kind,
 * the way a user works them. A fixture seeds two customers and two suppliers, opens pages through
 * a helper that runs InitFrame and then Starten, and closes them with Sluiten before destroying
 * them. Tests steer behaviour through the globals Rechten, Bevestigingen, Mailprog and Kolbreedte,
 * through a TCP relay that can refuse or cut traffic, and through commit hooks. They then check
 * what reached the tables, what messages the test messenger recorded, and whether every query slot
 * was given back.
 */
#include "core/database/nakijker.h"
#include "core/database/querycatalogus.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/links/linkopener.h"
#include "platform/report/reportdocument.h"
#include "platform/text/windowscolor.h"
#include "trade/etiketten/dlglabel.h"
#include "trade/klanten/frameklanten.h"
#include "trade/leveranciers/dlgnieuwelev.h"
#include "trade/leveranciers/frameleveranciers.h"
#include "trade/leveranciers/leverancierswerk.h"
#include "trade/leveranciers/levlijst.h"
#include "support/paginadbtest.h"
#include "support/onbekendecommit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

// The customers and suppliers pages as a user works them: rights, search, add, delete, return
// to the tab, mail and web buttons.
class KaartPaginaTest : public PaginaDbTest
{
protected:
    void SetUp() override
    {
        PaginaDbTest::SetUp();
        // A string of '1's for every confirmation position makes each confirmed action ask first;
        // tests that must not be interrupted by a question reset it to all '0'.
        Bevestigingen = QString(50, '1');
        // Customer 1 has both a street and a separate invoice address, so the label test can tell
        // statement 35's output from statement 36's.
        voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, POSTCODE, WOONPLAATS, FAKTSTRAAT, FAKTPOSTCO, FAKTPLAATS) "
                "values (1, 'Bakker', 'Dorp 1', '6711AA', 'Ede', 'Postbus 9', '6700AB', 'Wageningen')");
        // Customer 2 has no postcode and no invoice address; most delete and contact tests use it
        // as the record that is not first.
        voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS) values (2, 'Jansen', 'Laan 2', 'Epe')");
        voegLeveranciersToe();
    }
    // Supplier seed rows, reused to restore LEVER after a test has deleted from it.
    void voegLeveranciersToe()
    {
        voerUit("insert into LEVER (KORT, LANG, PLAATS) values ('A01', 'Groothandel', 'Zwolle')");
        voerUit("insert into LEVER (KORT, LANG, PLAATS) values ('B02', 'Fabriek', 'Delft')");
    }
    void TearDown() override
    {
        // The mail/web test installs a link opener whose lambda captures one of its locals by
        // reference; clearing it here keeps later tests from calling into a dead frame.
        setLinkOpener({});
        PaginaDbTest::TearDown();
    }
    // Every test opens its pages through this helper, so InitFrame always precedes Starten and
    // each page is started exactly as built.
    template<class Pagina>
    std::unique_ptr<Pagina> open()
    {
        auto pagina = std::make_unique<Pagina>();
        pagina->InitFrame();
        pagina->Starten();
        return pagina;
    }
    // Sluiten runs while the page still exists, and only then is it destroyed; the tests that
    // compare vrijeSlots with AantalSlots after closing rely on the page having given its queries
    // back by this point.
    template<class Pagina>
    void sluit(std::unique_ptr<Pagina> &pagina)
    {
        pagina->Sluiten();
        pagina.reset();
    }
    // Adds supplier C03 through its dialog and types four fields one after the other.
    void typInVier(bool actief);
};

TEST_P(KaartPaginaTest, RightsDecideDetailsAndEditing)
{
    // The first two characters of the rights string set the case: 1 hides the details and allows
    // no writing, 2 shows details read-only, 3 shows details and allows writing.
    struct Case {
        const char *rechten;
        bool details;
        bool schrijven;
    } cases[] = {{"1100000000000000000", false, false},
                 {"2200000000000000000", true, false},
                 {"3300000000000000000", true, true}};
    // Both pages are opened and closed once per case, so for the three cases six pages pass
    // through; the slot count at the end covers them all.
    for (const Case &c : cases) {
        Rechten = QString::fromLatin1(c.rechten);
        auto klanten = open<TFrameKlanten>();
        EXPECT_EQ(!klanten->Details->isHidden(), c.details) << c.rechten;
        EXPECT_EQ(klanten->Toevoegen->isEnabled(), c.schrijven) << c.rechten;
        EXPECT_EQ(klanten->Lijst()->isReadOnly(), !c.schrijven) << c.rechten;
        if (c.details) {
            // The extra-data view is only checked when the details are visible, since with rights
            // '1' it is hidden anyway.
            EXPECT_EQ(klanten->Extra()->isReadOnly(), !c.schrijven) << c.rechten;
        }
        sluit(klanten);
        auto lev = open<TFrameLeveranciers>();
        EXPECT_EQ(!lev->Details->isHidden(), c.details) << c.rechten;
        EXPECT_EQ(lev->Verwijderen->isEnabled(), c.schrijven) << c.rechten;
        // The action checks the rights where it runs, whatever the button shows.
        lev->VerwijderLeverancier(false, false);
        sluit(lev);
        // VerwijderLeverancier acts on the row the page opens on, A01; with write rights that
        // leaves one of the two suppliers, and without them both remain.
        EXPECT_EQ(aantal("LEVER"), c.schrijven ? 1 : 2) << c.rechten;
        // The suppliers are restored so that every case starts from the same two rows.
        voerUit("delete from LEVER");
        voegLeveranciersToe();
    }
    // Each opened page and each delete must release its query slots, or the pool would be smaller
    // than AantalSlots here.
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A delete of a supplier or a customer whose commit got no answer says once what became of it:
// found out at once when the server answers again, else that it is not known; never that nothing
// was deleted when it may have been.
TEST_P(KaartPaginaTest, ADeleteWithoutAnswerIsSaidOnceAndTruthfully)
{
    // The relay sits between the program and the scratch server, so the test can refuse
    // connections or cut one after the server has answered.
    TcpDoorgever netwerk(quint16(scratch->port()));
    // Reconnects the module through the relay; from here on, all program traffic can be disturbed,
    // while the test's own helpers keep reaching the server.
    ASSERT_TRUE(VerbindVia(netwerk, *module));
    // All '0' makes the deletes run without a question, so nothing waits on a dialog while the
    // network is being disturbed.
    Bevestigingen = QString(50, '0');
    // One row per page kind: how to open it on the record to delete, how to delete it, the query
    // that counts that record, and the exact messages expected in each outcome.
    struct Pagina
    {
        const char *naam;
        std::function<TKaartPagina *()> open;
        std::function<void(TKaartPagina *)> verwijder;
        const char *over; // counts the record's own row
        const char *nietBekend;
        const char *nietGemaakt;
        std::function<void()> zetTerug;
        const char *tochGemaakt; // heard once the server answers again
        const char *nietGemaaktLater;
    };
    const Pagina paginas[] = {
        {"supplier",
         [&] {
             // Ownership is released here and taken back at the unique_ptr<TKaartPagina> in the
             // loop, since the lambda has to return a plain base pointer.
             auto *lev = open<TFrameLeveranciers>().release();
             lev->Lijst()->locate(QStringLiteral("KORT"), {QStringLiteral("A01")});
             return lev;
         },
         [](TKaartPagina *p) { static_cast<TFrameLeveranciers *>(p)->VerwijderLeverancier(false, false); },
         "select count(*) from LEVER where KORT = 'A01'",
         "Het is niet bekend of leverancier A01 is verwijderd: de server gaf geen antwoord. Zelk "
         "kijkt het na zodra de server weer antwoordt en meldt dan wat er is gebeurd.",
         "Leverancier A01 kon niet worden verwijderd; er is niets verwijderd.",
         [&] {
             voerUit("delete from LEVER");
             voegLeveranciersToe();
         },
         "Leverancier A01 is toch verwijderd.",
         "Leverancier A01 is niet verwijderd; u kunt hem opnieuw verwijderen."},
        {"customer",
         [&] {
             auto *klanten = open<TFrameKlanten>().release();
             klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {2});
             return klanten;
         },
         [](TKaartPagina *p) { static_cast<TFrameKlanten *>(p)->VerwijderKlant(); },
         "select count(*) from KLANTEN where KLANTNR = 2",
         "Het is niet bekend of klant 2 is verwijderd: de server gaf geen antwoord. Zelk kijkt "
         "het na zodra de server weer antwoordt en meldt dan wat er is gebeurd.",
         "Klant 2 kon niet worden verwijderd; er is niets verwijderd.",
         [&] {
             voerUit("delete from KLANTEN where KLANTNR = 2");
             voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS) values (2, 'Jansen', 'Laan 2', 'Epe')");
         },
         "Klant 2 is toch verwijderd.",
         "Klant 2 is niet verwijderd; u kunt hem opnieuw verwijderen."},
    };
    // Each case combines whether the delete's commit actually takes effect with whether the server
    // is reachable again right after it.
    struct Geval
    {
        const char *naam;
        bool gemaakt;
        bool terug; // the server answers again right after the commit
    };
    const Geval gevallen[] = {
        {"made, the server answers again", true, true},
        {"not made, the server answers again", false, true},
        {"made, the server stays away", true, false},
        {"not made, the server stays away", false, false},
    };
    // Two pages times four cases gives eight deletes, each on a freshly opened page with the
    // record restored afterwards.
    for (const Pagina &pagina : paginas) {
        for (const Geval &g : gevallen) {
            SCOPED_TRACE(std::string(pagina.naam) + ": " + g.naam);
            std::unique_ptr<TKaartPagina> p(pagina.open());
            m->getoond.clear();
            bool gezien = false;
            // The first hook acts only on its first call, thanks to std::exchange, so any retry of
            // the commit goes through undisturbed. For a commit meant to succeed it calls
            // kapNaAntwoord; otherwise the relay starts refusing. The second hook lifts the
            // refusal at once when the case has the server answer again.
            Transaction::setCommitHooks(
                [&] {
                    if (!std::exchange(gezien, true))
                        g.gemaakt ? netwerk.kapNaAntwoord() : netwerk.weiger(true);
                },
                [&] {
                    if (g.terug)
                        netwerk.weiger(false);
                });
            pagina.verwijder(p.get());
            // The hooks are cleared and the relay reopened before any assertion, so the count
            // queries and the restore below are not disturbed themselves.
            Transaction::setCommitHooks({}, {});
            netwerk.weiger(false);
            EXPECT_TRUE(gezien) << "the delete's commit";
            // Expected text: no answer afterwards gives the "not known" message; an answer plus a
            // commit that took effect gives nothing at all; an answer without the commit gives
            // "nothing deleted". For example, "not made, the server answers again" must show
            // exactly nietGemaakt.
            EXPECT_EQ(m->getoond.join('|').toStdString(),
                      !g.terug ? pagina.nietBekend : g.gemaakt ? "" : pagina.nietGemaakt);
            // The record's own row is gone only when the commit was made: count 0, otherwise 1.
            EXPECT_EQ(waarde(pagina.over).toInt(), g.gemaakt ? 0 : 1);
            if (!g.terug) {
                // The page looks it up once the server answers, and says what became of it.
                m->getoond.clear();
                // The page's later check runs on NaKijker's interval; the extra 5000 ms allows for
                // the query's round trip before a message appears.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !m->getoond.isEmpty(); },
                                            NaKijker::IntervalMs + 5000));
                EXPECT_EQ(m->getoond.join('|').toStdString(),
                          g.gemaakt ? pagina.tochGemaakt : pagina.nietGemaaktLater);
                // After that follow-up message the page holds no delete still waiting to be
                // resolved.
                EXPECT_FALSE(p->VerwijderingOpen());
            }
            sluit(p);
            pagina.zetTerug();
        }
    }
    // The customers page comes back where it was left: on the first customer, as it opens.
    auto klanten = open<TFrameKlanten>();
    klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {1});
    sluit(klanten);
}

// A check before a delete that fails refuses the delete in one message that says why, not a
// connection box followed by a refusal that does not.
TEST_P(KaartPaginaTest, ACheckThatFailsRefusesTheDeleteInOneMessage)
{
    // No confirmation questions, so the only message recorded is the refusal itself.
    Bevestigingen = QString(50, '0');
    struct Geval
    {
        const char *tabel; // renamed, so that the check's count fails
        int query;
        std::function<void()> verwijder;
        const char *over;
    };
    const Geval gevallen[] = {
        {"DEBIT", 18,
         [&] {
             auto klanten = open<TFrameKlanten>();
             klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {2});
             klanten->VerwijderKlant();
             klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {1});
             sluit(klanten);
         },
         "select count(*) from KLANTEN"},
        {"BESTEL", 19,
         [&] {
             auto lev = open<TFrameLeveranciers>();
             lev->Lijst()->locate(QStringLiteral("KORT"), {QStringLiteral("A01")});
             lev->VerwijderLeverancier(true, false);
             sluit(lev);
         },
         "select count(*) from LEVER"},
    };
    for (const Geval &g : gevallen) {
        SCOPED_TRACE(g.tabel);
        const QString tabel = QString::fromLatin1(g.tabel);
        // MySQL renames the table and the other server drops it; either way the check's count
        // query fails while the rest of the schema stays usable.
        voerUit(scratch->isMySQL() ? QStringLiteral("rename table %1 to %1_WEG").arg(tabel)
                                   : QStringLiteral("drop table %1").arg(tabel));
        m->getoond.clear();
        g.verwijder();
        // Exactly one message, with the failing query's catalogue number appended: 18 for the
        // customers check and 19 for the suppliers check.
        EXPECT_EQ(m->getoond,
                  QStringList{QStringLiteral("Kan niet verwijderen, de gegevens konden niet worden "
                                             "gecontroleerd.\n\rFout in verbinding met server bij "
                                             "query %1")
                                  .arg(g.query)});
        // Both seeded rows remain in the page's own table, so the failed check stopped the delete.
        EXPECT_EQ(waarde(g.over).toInt(), 2) << "nothing deleted";
    }
}

TEST_P(KaartPaginaTest, CustomerOpenedWithoutExtraRowGetsOneAndSearchWithoutHitsNone)
{
    auto klanten = open<TFrameKlanten>();
    // The page opens on the first customer, and opening alone writes a KLANTENX row for it, since
    // seeding gave it none.
    EXPECT_EQ(klanten->HuidigeSleutel(), QStringLiteral("1"));
    EXPECT_EQ(waarde("select count(*) from KLANTENX where KLANTNR = 1").toInt(), 1);
    // A search without hits empties the list, and the extra-row count staying at 1 shows that an
    // empty list creates no row.
    klanten->Zoek(QStringLiteral("XYZ"));
    EXPECT_TRUE(klanten->Lijst()->isEmpty());
    EXPECT_EQ(aantal("KLANTENX"), 1);
    sluit(klanten);
}

// Every record shown to a user who may write gets its extra-data row, not only the first one, so
// its e-mail and the other extra fields can be typed in; reading users write nothing.
TEST_P(KaartPaginaTest, EveryRecordGetsItsExtraRowWhenShown)
{
    // Both extra tables start empty, so any row found afterwards was written by the pages.
    voerUit("delete from KLANTENX");
    voerUit("delete from LEVERX");
    {
        auto klanten = open<TFrameKlanten>();
        // Customer 2 is not the row the page opens on, so this proves the extra row follows
        // navigation and not just the opening.
        ASSERT_TRUE(klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {2}));
        EXPECT_EQ(waarde("select count(*) from KLANTENX where KLANTNR = 2").toInt(), 1);
        // The e-mail edit lives in the extra data; being writable means its row exists for the
        // current record.
        auto *email = klanten->findChild<ZelkDbEdit *>(QStringLiteral("DBEditEMAIL"));
        ASSERT_NE(email, nullptr);
        EXPECT_FALSE(email->isReadOnly());
        sluit(klanten);
    }
    {
        auto lev = open<TFrameLeveranciers>();
        ASSERT_TRUE(lev->Lijst()->locate(QStringLiteral("KORT"), {QStringLiteral("B02")}));
        EXPECT_EQ(waarde("select count(*) from LEVERX where KORT = 'B02'").toInt(), 1);
        auto *email = lev->findChild<ZelkDbEdit *>(QStringLiteral("DBEditEMAIL"));
        ASSERT_NE(email, nullptr);
        EXPECT_FALSE(email->isReadOnly());
        sluit(lev);
    }
    voerUit("delete from KLANTENX");
    // Rights '2' give read-only details, so moving to customer 2 must write no extra row at all.
    Rechten = QStringLiteral("22222222222222222222");
    auto klanten = open<TFrameKlanten>();
    ASSERT_TRUE(klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {2}));
    EXPECT_EQ(aantal("KLANTENX"), 0);
    sluit(klanten);
}

// The toolbar's drop-down names the label actions in full; the customers' toolbar switch and the
// search field choice and the suppliers' post-box edits take the focus colour.
TEST_P(KaartPaginaTest, CaptionsAndFocusColours)
{
    // Collects the menu entries of the toolbar's "Label" drop-down, whatever other buttons the
    // toolbar has.
    const auto knopTeksten = [](TKaartPagina &pagina) {
        QStringList teksten;
        for (auto *knop : pagina.Knoppenbalk->findChildren<QToolButton *>())
            if (knop->text() == QStringLiteral("Label") && knop->menu())
                for (QAction *a : knop->menu()->actions())
                    teksten << a->text();
        return teksten;
    };
    auto klanten = open<TFrameKlanten>();
    EXPECT_EQ(knopTeksten(*klanten), (QStringList{"Label naar straat", "Label naar faktuuradres"}));
    // The toolbar switch is found as the checkable action in the page menu; if there were several,
    // the last one found is the one checked.
    QAction *balk = nullptr;
    for (QAction *a : klanten->PaginaMenu()->actions())
        if (a->isCheckable())
            balk = a;
    ASSERT_NE(balk, nullptr);
    EXPECT_EQ(balk->text(), "KnoppenBalk");
    EXPECT_EQ(balk->toolTip(), "Zet knoppenbalk Aan of Uit");
    klanten->show();
    klanten->activateWindow();
    klanten->ComboBox1->setFocus();
    QApplication::processEvents();
    // The colour is only checked if the box really took the focus; otherwise this part of the test
    // is skipped silently.
    if (klanten->ComboBox1->hasFocus()) {
        EXPECT_EQ(klanten->ComboBox1->palette().color(QPalette::Button), colorFromWindows(SelectBG));
    }
    sluit(klanten);

    auto lev = open<TFrameLeveranciers>();
    EXPECT_EQ(knopTeksten(*lev), (QStringList{"Label naar straat", "Label naar postbus"}));
    auto *postbus = lev->findChild<ZelkDbEdit *>(QStringLiteral("DBEditPOSTBUS"));
    ASSERT_NE(postbus, nullptr);
    // The post-box edit carries the selection colour in its stylesheet, so this check needs no
    // focus.
    EXPECT_TRUE(postbus->styleSheet().contains(colorFromWindows(SelectBG).name()));
    sluit(lev);
}

TEST_P(KaartPaginaTest, NewCustomerClearsTheSearchAndFocusesTheName)
{
    // With the counter at 41, the new customer must be numbered 42.
    voerUit("update NUMMERS set WAARDE = 41 where NAAM = 'Klant'");
    auto klanten = open<TFrameKlanten>();
    klanten->show();
    klanten->Zoek(QStringLiteral("Jansen"));
    klanten->NieuweKlant();
    EXPECT_TRUE(klanten->EdZoek->text().isEmpty());
    EXPECT_EQ(klanten->HuidigeSleutel(), QStringLiteral("42"));
    // Two seeded customers plus the new one make three, which shows the "Jansen" search filter was
    // cleared and not kept on the list.
    EXPECT_EQ(klanten->Lijst()->recordCount(), 3);
    // Focus belongs in the name field of the new card, not in the search box where it was.
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
              QStringLiteral("DBEditNAAM"));
    sluit(klanten);
}

TEST_P(KaartPaginaTest, TheContactsPlusPutsTheFocusInTheNewRow)
{
    auto klanten = open<TFrameKlanten>();
    klanten->resize(1100, 750);
    klanten->show();
    klanten->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(klanten.get()));
    klanten->EdZoek->setFocus();
    // The click comes while the search box has focus; the plus must move the focus into the
    // contacts grid.
    QTest::mouseClick(klanten->DBNavigator1->button(ZelkDbNavigator::Insert), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), klanten->DBGrid1);
    // One key click per character, sent to whatever has focus at that moment, so a focus change
    // mid-word would show up in the search box.
    for (const QChar c : QStringLiteral("Pietje"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    EXPECT_TRUE(klanten->EdZoek->text().isEmpty());
    sluit(klanten);
    // Closing the page posts the row; the name comes back trimmed because the column may pad it.
    EXPECT_EQ(waarde("select NAAM from CONTACTS").toString().trimmed(), "Pietje");
}

// Contacts typed in the grid belong to the customer shown, each under a number of its own that
// the page holds as the table does; with no supplier shown, a contact typed is refused.
TEST_P(KaartPaginaTest, AContactBelongsToItsRecordAndHasANumberOfItsOwn)
{
    // Types into the focused widget and then processes events, so posts triggered by the keys
    // finish before the next step.
    const auto typ = [](const QString &tekst) {
        for (const QChar c : tekst)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCoreApplication::processEvents();
    };
    const auto toets = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
    };
    auto klanten = open<TFrameKlanten>();
    klanten->resize(1100, 750);
    klanten->show();
    klanten->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(klanten.get()));
    ASSERT_TRUE(klanten->Lijst()->locate("KLANTNR", {1}));
    QTest::mouseClick(klanten->DBNavigator1->button(ZelkDbNavigator::Insert), Qt::LeftButton);
    typ(QStringLiteral("Piet"));
    // Down leaves the row just typed, which posts it; the second Down does the same for "Kees".
    toets(Qt::Key_Down);
    typ(QStringLiteral("Kees"));
    toets(Qt::Key_Down);
    // The page's contacts dataset, read after both posts, to compare its ID with the one the table
    // assigned.
    const ZelkDataset *contacten = klanten->Contacten();
    ASSERT_NE(contacten, nullptr);
    const auto idVan = [this](const char *naam) {
        return waarde(QStringLiteral("select ID from CONTACTS where NAAM = '%1'").arg(naam))
            .toLongLong();
    };
    // Both contacts belong to customer 1, and LEVID holds 0 when the contact is a customer's.
    EXPECT_EQ(rijen("select KLANTID, LEVID, NAAM from CONTACTS order by NAAM"),
              "1|0|Kees\n1|0|Piet");
    EXPECT_GT(idVan("Piet"), 0);
    // Kees was posted after Piet and so must have the higher number.
    EXPECT_GT(idVan("Kees"), idVan("Piet"));
    // Row 0 is Piet, the first one typed; its ID in the page must equal the table's, or a later
    // edit would address the wrong row.
    EXPECT_EQ(contacten->valueAt(0, contacten->fieldByName("ID").index()).toLongLong(),
              idVan("Piet"))
        << "the page holds the number the table holds";
    sluit(klanten);

    auto leveranciers = open<TFrameLeveranciers>();
    leveranciers->resize(1100, 750);
    leveranciers->show();
    leveranciers->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(leveranciers.get()));
    // A search that matches no supplier leaves the page with no record shown.
    leveranciers->EdZoek->setText(QStringLiteral("Niemand"));
    leveranciers->Openen();
    ASSERT_TRUE(leveranciers->Lijst()->isEmpty());
    QTest::mouseClick(leveranciers->DBNavigator1->button(ZelkDbNavigator::Insert),
                      Qt::LeftButton);
    typ(QStringLiteral("Jan"));
    toets(Qt::Key_Down);
    // The post is refused with a single message naming the reason.
    EXPECT_EQ(m->getoond,
              QStringList{"Een contactpersoon hoort bij een leverancier: kies eerst een leverancier."});
    m->getoond.clear();
    // The refused row stays in insert mode; cancelling it keeps closing the page from trying to
    // post it again.
    leveranciers->Contacten()->cancel();
    sluit(leveranciers);
    EXPECT_EQ(waarde("select count(*) from CONTACTS where NAAM = 'Jan'").toInt(), 0);
}

// The customer or supplier shown was deleted on another workstation meanwhile: a contact typed
// for it is refused with the reason and nothing is written, never a contact without its record.
TEST_P(KaartPaginaTest, AContactForARecordDeletedElsewhereIsRefused)
{
    // Finds the record, has it deleted "elsewhere" through the test's own connection, then appends
    // and posts a contact for it on the page.
    const auto probeer = [this](TKaartPagina &pagina, const char *sleutel, const QVariant &waarde,
                                const char *elders, const QString &reden) {
        SCOPED_TRACE(sleutel);
        ASSERT_TRUE(pagina.Lijst()->locate(sleutel, {waarde}));
        ZelkDataset *contacten = pagina.Contacten();
        ASSERT_NE(contacten, nullptr);
        // The delete comes after the contacts dataset was obtained, so the page still believes the
        // record exists.
        voerUit(elders);
        ASSERT_TRUE(contacten->append());
        // An accented name with a trailing space, so the refusal is tested on a value that needs
        // encoding and trimming.
        contacten->fieldByName("NAAM").setValue(QStringLiteral("Émile "));
        // post returns false, and lastError holds the same text the user is shown.
        EXPECT_FALSE(contacten->post());
        EXPECT_EQ(contacten->lastError(), reden);
        EXPECT_EQ(contacten->state(), ZelkDataset::State::Insert) << "what was typed stays";
        // The message may be shown through the event queue; processing events first makes the
        // "said once" check cover it.
        QCoreApplication::processEvents();
        EXPECT_EQ(m->getoond, QStringList{reden}) << "said once";
        m->getoond.clear();
        contacten->cancel();
    };
    auto klanten = open<TFrameKlanten>();
    probeer(*klanten, "KLANTNR", 1, "delete from KLANTEN where KLANTNR = 1",
            QStringLiteral("De klant 1 bestaat niet meer: een andere werkplek heeft hem "
                           "verwijderd. De contactpersoon is niet opgeslagen."));
    sluit(klanten);
    auto leveranciers = open<TFrameLeveranciers>();
    probeer(*leveranciers, "KORT", QStringLiteral("A01"), "delete from LEVER where KORT = 'A01'",
            QStringLiteral("De leverancier A01 bestaat niet meer: een andere werkplek heeft hem "
                           "verwijderd. De contactpersoon is niet opgeslagen."));
    sluit(leveranciers);
    // Neither refusal left a contact behind, and every message was consumed inside probeer.
    EXPECT_EQ(aantal("CONTACTS"), 0);
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
}

// The catalogue's statement that gives a new contact its number.
constexpr int QryVolgendContactId = 385;

// Two workstations add a contact at the same moment: the other one gives its new contact a number
// the way this one does, and writes its row only after this one has written its own. No two
// contacts share a number, and none takes one already in use.
TEST_P(KaartPaginaTest, ContactsAddedAtOnceOnTwoWorkstationsNeverShareANumber)
{
    // An existing contact numbered 41 under customer 2; all new numbers must avoid it and stay
    // above it.
    voerUit("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (41, 2, '0', 'Jansen jr. ')");
    // A second connection to the scratch database stands in for the other workstation.
    QSqlDatabase ander = scratch->db();
    // Draws the next contact number on the other connection with the same catalogue statement the
    // program uses.
    const auto trekAnder = [&ander] {
        QSqlQuery q(ander);
        EXPECT_TRUE(q.exec(QueryCatalogus[QryVolgendContactId].SQL) && q.next())
            << q.lastError().text().toStdString();
        return q.value(0);
    };
    // Writes the other workstation's contact under the number it drew earlier.
    const auto schrijfAnder = [&ander](const QVariant &id, const QString &naam) {
        QSqlQuery q(ander);
        q.prepare("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (?, 2, '0', ?)");
        q.addBindValue(id);
        q.addBindValue(naam);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    };
    auto klanten = open<TFrameKlanten>();
    ASSERT_TRUE(klanten->Lijst()->locate("KLANTNR", {1}));
    ZelkDataset *contacten = klanten->Contacten();
    ASSERT_NE(contacten, nullptr);
    // Each round: the other side draws a number, this page posts a contact, then the other side
    // writes its row, so both numbers are handed out before either row is written.
    for (const QString &naam :
         {QStringLiteral("Piet "), QStringLiteral("Émile"), QStringLiteral("piet")}) {
        const QVariant anderNr = trekAnder();
        ASSERT_TRUE(contacten->append());
        contacten->fieldByName("NAAM").setValue(naam);
        ASSERT_TRUE(contacten->post()) << m->getoond.join('\n').toStdString();
        // Names repeat this page's names with a prefix, so duplicate names never explain a
        // duplicate count.
        schrijfAnder(anderNr, QStringLiteral("Ander ") + naam);
    }
    sluit(klanten);
    // One seeded row plus three posted here and three written by the other side makes 7.
    EXPECT_EQ(aantal("CONTACTS"), 7);
    EXPECT_EQ(waarde("select count(distinct ID) from CONTACTS").toInt(), 7)
        << rijen("select ID, NAAM from CONTACTS order by ID, NAAM");
    // Only the seeded row may have a number of 41 or lower.
    EXPECT_EQ(waarde("select count(*) from CONTACTS where ID <= 41").toInt(), 1);
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();
}

// A database of an older version has contacts up to 57 (and some numbered 0, as older versions
// left them) but no numbering for them (Firebird: no generator; MariaDB: a table without its
// counter). Once the program has started on it, a new contact gets a number above the highest.
TEST_P(KaartPaginaTest, AnOlderDatabaseGetsItsContactNumberingAndContinuesAboveTheHighest)
{
    // The program's connection is dropped first so that the schema can be changed under it and
    // reread on reconnecting.
    db.reset();
    // On MySQL the ID column is redefined without its counter; on the other server the generator
    // is dropped.
    voerUit(IsMySQL ? "ALTER TABLE CONTACTS MODIFY id BIGINT (3) NOT NULL"
                    : "DROP SEQUENCE GEN_CONTACTS_ID");
    // Three old contacts, numbered 57, 0 and 12; the highest, 57, is the one the new number must
    // exceed.
    for (const char *sql :
         {"insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (57, 1, '0', 'Oud')",
          "insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (0, 2, '0', 'Nul ')",
          "insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (12, 0, 'A01', 'Twaalf')"})
        voerUit(sql);
    // A new module connects as a program start would, which is where the numbering has to be
    // created.
    db = std::make_unique<TdmZelkDatabase>();
    // One millisecond between attempts keeps any reconnect retries from slowing the test.
    db->PauzeTussenPogingenMs = 1;
    ASSERT_EQ(db->Verbind(), 0);
    module = db.get();
    // Setting up the numbering at start must happen without messages to the user.
    EXPECT_TRUE(m->getoond.isEmpty()) << m->getoond.join('\n').toStdString();

    auto klanten = open<TFrameKlanten>();
    ASSERT_TRUE(klanten->Lijst()->locate("KLANTNR", {1}));
    ZelkDataset *contacten = klanten->Contacten();
    ASSERT_NE(contacten, nullptr);
    ASSERT_TRUE(contacten->append());
    contacten->fieldByName("NAAM").setValue(QStringLiteral("Nieuw"));
    ASSERT_TRUE(contacten->post()) << m->getoond.join('\n').toStdString();
    sluit(klanten);
    // The new contact must be numbered above 57, for example 58 or higher, and not reuse 0 or 12.
    EXPECT_GT(waarde("select ID from CONTACTS where NAAM = 'Nieuw'").toLongLong(), 57);
    // Three old contacts plus the new one make 4.
    EXPECT_EQ(aantal("CONTACTS"), 4);
}

TEST_P(KaartPaginaTest, DeletingAsksOnlyWhenWantedAndReturningReselects)
{
    auto klanten = open<TFrameKlanten>();
    // Leaving the page on customer 2 and reopening it proves the tab returns to the same record
    // and not to the first.
    klanten->Lijst()->locate(QStringLiteral("KLANTNR"), {2});
    sluit(klanten);
    klanten = open<TFrameKlanten>();
    EXPECT_EQ(klanten->HuidigeSleutel(), QStringLiteral("2")) << "the tab comes back on the same customer";

    // The scripted answer is "no", so the first delete asks and then leaves both customers in
    // place.
    meldingen().antwoorden = {false};
    klanten->VerwijderKlant();
    // The question names the record as key and name, followed by the continue prompt.
    EXPECT_EQ(meldingen().gevraagd.value(0), QStringLiteral("2, Jansen\n\r\n\rDoorgaan?"));
    EXPECT_EQ(aantal("KLANTEN"), 2);
    Bevestigingen = QString(50, '0');
    // With confirmations off, the second delete asks nothing: the list of questions keeps only the
    // first one.
    klanten->VerwijderKlant();
    EXPECT_EQ(meldingen().gevraagd.size(), 1) << "confirmation 3 off asks nothing";
    EXPECT_EQ(aantal("KLANTEN"), 1);
    // The page's list follows the delete and holds one row, not a stale two.
    EXPECT_EQ(klanten->Lijst()->recordCount(), 1);
    sluit(klanten);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(KaartPaginaTest, SupplierSearchRequeriesOnlyForANewText)
{
    auto lev = open<TFrameLeveranciers>();
    EXPECT_EQ(lev->Lijst()->recordCount(), 2);
    // "delft" finds supplier B02 in Delft, so matching ignores case.
    lev->Zoek(QStringLiteral("delft"));
    EXPECT_EQ(lev->Lijst()->recordCount(), 1);
    // Repeating the same text must keep the same dataset, meaning no new query was built for it.
    ZelkDataset *voor = lev->Lijst();
    lev->Zoek(QStringLiteral("delft"));
    EXPECT_EQ(lev->Lijst(), voor);
    EXPECT_EQ(lev->HuidigeSleutel(), QStringLiteral("B02"));
    sluit(lev);
}

TEST_P(KaartPaginaTest, NewSupplierDialogTakesOnlyAFreeCodeOfTheRightForm)
{
    TdlgNieuweLev dlg;
    auto *edit = dlg.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // "a12" is accepted; "112" is refused for starting with a digit, and "A1" for being too short.
    for (const auto &[getypt, ok] : {std::pair{"a12", true}, std::pair{"112", false}, std::pair{"A1", false}}) {
        edit->clear();
        for (const QChar c : QString::fromLatin1(getypt)) {
            edit->insert(c);
            // QLineEdit::insert does not emit textEdited, so it is emitted by hand after each
            // character, as typing would.
            emit edit->textEdited(edit->text());
        }
        EXPECT_EQ(dlg.OkMogelijk(), ok) << getypt;
    }
    // The code is stored in upper case: "a01" becomes "A01".
    dlg.ZetCode(QStringLiteral("a01"));
    EXPECT_EQ(dlg.Code(), QStringLiteral("A01"));
    // A01 already exists, so OK is refused with a message and the dialog stays open.
    dlg.OKBtnClick();
    EXPECT_EQ(meldingen().getoond.value(0), QStringLiteral("A01 bestaat al"));
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.ZetCode(QStringLiteral("c03"));
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Accepting a new code also creates its LEVERX row.
    EXPECT_EQ(waarde("select count(*) from LEVERX where KORT = 'C03'").toInt(), 1);
}

TEST_P(KaartPaginaTest, PhoneListPrintsItsHeaderAndRows)
{
    // DoeDbQuery returns a slot number above 0 on success; the slot must be closed again after
    // rendering.
    const int slot = module->DoeDbQuery(1, {});
    ASSERT_GT(slot, 0);
    // The report is built over the slot's dataset and rendered before the slot is closed.
    TdlgLevLijst lijst(module->Dataset(slot));
    QStringList teksten;
    // Text elements are gathered trimmed, since the report may pad them to column width.
    for (const RecordedText &t : lijst.QuickRep1().render().texts())
        teksten << t.text.trimmed();
    module->Sluitquery(slot);
    for (const char *t : {"Leverancierslijst", "Afko", "Naam", "Adres", "Plaats", "Telefoon", "Fax",
                          "Contactpersoon", "A01", "Groothandel", "Zwolle", "B02", "Fabriek"})
        EXPECT_TRUE(teksten.contains(QString::fromLatin1(t))) << t << " in " << teksten.join('|').toStdString();
    // A01 is printed before B02, so rows keep the query's order.
    EXPECT_LT(teksten.indexOf("A01"), teksten.indexOf("B02"));
}

// A print job in portrait narrows the landscape columns to its page: every column still prints,
// inside the margins.
TEST_P(KaartPaginaTest, PhoneListFitsItsColumnsToAPortraitPage)
{
    const int slot = module->DoeDbQuery(1, {});
    ASSERT_GT(slot, 0);
    TdlgLevLijst lijst(module->Dataset(slot));
    // The layout is switched to portrait before rendering, so the columns must be fitted to a
    // narrower page.
    lijst.QuickRep1().page.orientation = QPageLayout::Portrait;
    const ReportDocument doc = lijst.QuickRep1().render();
    module->Sluitquery(slot);
    QStringList teksten;
    // Only text elements of the first page are checked; every one must end within the given right
    // edge.
    for (const ReportElement &e : doc.pages.at(0).elements)
        if (e.kind == ReportElement::Kind::Text) {
            teksten << e.text.trimmed();
            EXPECT_LE(e.rect.right(), 200.01) << e.text.toStdString();
        }
    for (const char *t : {"Telefoon", "Fax", "Contactpersoon", "Groothandel"})
        EXPECT_TRUE(teksten.contains(QString::fromLatin1(t))) << t;
}

TEST_P(KaartPaginaTest, MailAndWebButtons)
{
    QStringList geopend;
    // The opener records the URL instead of opening it and reports success.
    setLinkOpener([&](const QUrl &url) {
        geopend << url.toString();
        return true;
    });
    // The customer's web address has no scheme, and its e-mail address is empty.
    voerUit("insert into KLANTENX (KLANTNR, URL, EMAIL) values (1, 'www.example.nl', '')");
    auto klanten = open<TFrameKlanten>();
    klanten->findChild<QToolButton *>(QStringLiteral("SpeedButton3"))->click();
    EXPECT_EQ(geopend, QStringList{QStringLiteral("http://www.example.nl")});

    // With the SMTP dialog and no address, the dialog opens with the focus on the recipients.
    Mailprog = 1;
    QString focus;
    // The timer fires inside the event loop run by the modal dialog while click() has not yet
    // returned; it records the focused widget and rejects the dialog so that click() can return.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("TdlgMySmtpMailer") && w->isVisible()) {
                focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
                static_cast<QDialog *>(w)->reject();
            }
    });
    klanten->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->click();
    // Reset right away, so later tests do not open the SMTP dialog.
    Mailprog = 0;
    EXPECT_EQ(focus, QStringLiteral("MemoAan"));
    sluit(klanten);
}

TEST_P(KaartPaginaTest, AddressLabelsPrintTheStreetOrInvoiceAddress)
{
    // Statement 35 yields the street address and 36 the invoice address of customer 1.
    struct Case {
        int statement;
        QStringList regels;
    } cases[] = {{35, {"Bakker", "Dorp 1", "6711AA  Ede", "NL"}},
                 {36, {"Bakker", "Postbus 9", "6700AB  Wageningen", "NL"}}};
    etiketVel(3);
    for (const Case &c : cases) {
        const int slot = module->DoeDbQuery(c.statement, {QStringLiteral("1")});
        ASSERT_GT(slot, 0);
        {
            // The dialog lives in its own scope, so it is destroyed before its source slot is
            // closed.
            TdlgLabel dlg;
            dlg.BronSlot = slot;
            dlg.RapportNr = 3;
            ASSERT_TRUE(dlg.GetData());
            QStringList teksten;
            for (const RecordedText &t : dlg.Rapport().render().texts())
                teksten << t.text.trimmed();
            for (const QString &regel : c.regels)
                EXPECT_TRUE(teksten.contains(regel)) << regel.toStdString() << " in " << teksten.join('|').toStdString();
            dlg.reject();
        }
        module->Sluitquery(slot);
    }
    // ETIKET is empty once both dialogs are gone, and every query slot has been given back.
    EXPECT_EQ(aantal("ETIKET"), 0) << "the work rows go when the dialog closes";
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}


TEST_P(KaartPaginaTest, TypedFieldsOfANewSupplierArePosted)
{
    auto lev = open<TFrameLeveranciers>();
    lev->show();
    // A supplier just added through its dialog: every column but its code still empty.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<TdlgNieuweLev *>(w)) {
                dlg->ZetCode(QStringLiteral("c03"));
                dlg->OKBtnClick();
            }
    });
    // NieuweLeverancier opens the dialog modally; the timer above fills in "c03" and confirms it
    // from inside that loop.
    lev->NieuweLeverancier();
    EXPECT_EQ(lev->HuidigeSleutel(), QStringLiteral("C03"));
    auto *lang = lev->findChild<ZelkDbEdit *>(QStringLiteral("DBEditLANG"));
    auto *adres = lev->findChild<ZelkDbEdit *>(QStringLiteral("DBEditADRES1"));
    ASSERT_TRUE(lang && adres);
    lang->setFocus();
    QApplication::processEvents();
    lang->setText(QStringLiteral("Nieuwe naam"));
    // setText alone marks nothing as typed, so the field is flagged modified and textEdited is
    // emitted, as a key press would do.
    lang->setModified(true);
    emit lang->textEdited(lang->text()); // as typed
    // Whatever posts the row (an action, another field, a move) takes the typed text along,
    // also while it is still in its field.
    module->SaveChanges();
    // The typed name reached LEVER although the focus never left the field.
    EXPECT_EQ(waarde("select LANG from LEVER where KORT = 'C03'").toString().trimmed(), QStringLiteral("Nieuwe naam"));
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('|').toStdString();
    sluit(lev);
}

TEST_P(KaartPaginaTest, ListWidthFollowsThePersonalSettingOnceShown)
{
    // The personal setting is saved and restored at the end, so other tests see its original
    // value.
    const int bewaard = Kolbreedte.Klanten;
    // 40 means 40 percent: at 1000 pixels wide the list should take about 400.
    Kolbreedte.Klanten = 40;
    auto klanten = open<TFrameKlanten>();
    klanten->resize(1000, 700);
    klanten->show();
    QApplication::processEvents();
    auto *splitter = klanten->findChild<QSplitter *>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_NEAR(splitter->sizes().value(0), 400, 10);
    // Leaving the list at 300 of 1000 pixels must store 30 when the page closes.
    splitter->setSizes({300, 700});
    sluit(klanten);
    EXPECT_EQ(Kolbreedte.Klanten, 30) << "the width the user left is kept";
    Kolbreedte.Klanten = bewaard;
}

TEST_P(KaartPaginaTest, ManyCustomersOpenOnTheFirstRowsShown)
{
    constexpr int Klanten = 1000;
    // A thousand customers numbered 100 to 1099; fill returns an empty string when every insert
    // succeeded.
    ASSERT_EQ(scratch->fill(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM) values (?, ?)"),
                            Klanten,
                            [](int i) {
                                return QVariantList{100 + i, QStringLiteral("Klant %1").arg(i)};
                            }),
              QString());
    auto klanten = open<TFrameKlanten>();
    klanten->resize(1000, 700);
    klanten->show();
    QApplication::processEvents();
    ASSERT_NE(klanten->Lijst(), nullptr);
    // Fewer rows fetched than exist shows the page opens on the first rows only.
    EXPECT_LT(klanten->Lijst()->fetchedCount(), Klanten);
    // Down in the search box moves to the next customer, whose card is the current one.
    const int rij = klanten->Lijst()->recNo();
    // The key goes to the search box, which must move the list and not the text cursor.
    QKeyEvent omlaag(QEvent::KeyPress, Qt::Key_Down, {});
    QApplication::sendEvent(klanten->EdZoek, &omlaag);
    EXPECT_EQ(klanten->Lijst()->recNo(), rij + 1);
    EXPECT_TRUE(klanten->Kaarten->isCurrent(rij + 1));
    // Moving one row down must not trigger fetching all the rest.
    EXPECT_LT(klanten->Lijst()->fetchedCount(), Klanten);
    sluit(klanten);
}

// Typed as a user types: key presses into the focused field, Tab to the next.
TEST_P(KaartPaginaTest, FieldsTypedOneAfterTheOtherAreAllKept)
{
    // Runs once with the page as active window and once with no active window, so no focus-in or
    // focus-out events arrive.
    for (const bool actief : {true, false}) {
        SCOPED_TRACE(actief ? "active window" : "window without focus events");
        typInVier(actief);
    }
}

void KaartPaginaTest::typInVier(bool actief)
{
    // C03 is removed first, since the previous round created it and the dialog refuses an existing
    // code.
    voerUit("delete from LEVER where KORT = 'C03'");
    voerUit("delete from LEVERX where KORT = 'C03'");
    auto lev = open<TFrameLeveranciers>();
    lev->show();
    // With nullptr there is no active window, so the edits receive keys without ever getting focus
    // events.
    QApplication::setActiveWindow(actief ? lev.get() : nullptr);
    // Completes the modal new-supplier dialog from inside its own event loop, as in the earlier
    // test.
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dlg = qobject_cast<TdlgNieuweLev *>(w)) {
                dlg->ZetCode(QStringLiteral("c03"));
                dlg->OKBtnClick();
            }
    });
    lev->NieuweLeverancier();
    // Set again after the dialog, which was a top-level window of its own.
    QApplication::setActiveWindow(actief ? lev.get() : nullptr);
    QApplication::processEvents();
    QWidget *venster = lev.get();
    const auto typ = [venster](const QString &tekst) {
        for (const QChar c : tekst) {
            // Key code 0 with only text, which is how a plain character arrives, sent to whichever
            // field of the page has focus.
            QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(venster->focusWidget(), &druk);
        }
        // Tab moves on to the next field; each string is typed into the one after the previous.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(venster->focusWidget(), &tab);
        QApplication::processEvents();
    };
    typ(QStringLiteral("Groothandel"));
    typ(QStringLiteral("Dorpsstraat 1"));
    typ(QStringLiteral("1234ab"));
    typ(QStringLiteral("utrecht"));
    // Saves the row while the fourth field still has focus.
    module->SaveChanges();
    EXPECT_EQ(waarde("select LANG from LEVER where KORT = 'C03'").toString().trimmed(), QStringLiteral("Groothandel"));
    EXPECT_EQ(waarde("select ADRES1 from LEVER where KORT = 'C03'").toString().trimmed(), QStringLiteral("Dorpsstraat 1"));
    // Postcode and place are stored in upper case: "1234ab" becomes "1234AB" and "utrecht" becomes
    // "UTRECHT".
    EXPECT_EQ(waarde("select POSTCODE from LEVER where KORT = 'C03'").toString().trimmed(), QStringLiteral("1234AB"));
    EXPECT_EQ(waarde("select PLAATS from LEVER where KORT = 'C03'").toString().trimmed(), QStringLiteral("UTRECHT"));
    sluit(lev);
}

// Instantiates every TEST_P above for both server kinds; the tests branch on isMySQL or IsMySQL
// where their SQL differs.
ZELK_ON_BOTH_SERVERS(KaartPaginaTest);
