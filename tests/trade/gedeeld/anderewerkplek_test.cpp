/*
 * A parameterized test that opens each record-editing page in a window of its own, has the user
 * change one record, lets a second database connection change, delete, or delete and re-insert
 * that same record, and then leaves the record and checks the outcome. Each entry of `paginas`
 * gives an `open` function that seeds rows for round `k` and returns a `Geopend`, whose function
 * members drive typing, leaving, reading the shown row and taking the edit back through that
 * page's grid, cards or list. The single test walks every page against every move of the other
 * workstation. It then accepts either silent storage of the typed value, or exactly one message
 * with the page held on the typed record and a take-back that brings it in line with the server.
 * SetUp and TearDown save and restore the `Leveringen` and `Bestelling` state that the pages can
 * change.
 */
#include "core/admin/administratief/dlgkeuzelijst.h"
#include "core/admin/gebruikers/framerechten.h"
#include "core/admin/instellingen/bedrijfsblad.h"
#include "core/admin/sql/framesqllen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/rowtakeback.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/agenda/frameagenda.h"
#include "projects/notities/framenotitie.h"
#include "projects/project/frameproject.h"
#include "support/paginadbtest.h"
#include "support/toetsenbord.h"
#include "support/tweedewerkplek.h"
#include "trade/artikelen/frameartikelen.h"
#include "trade/bestellingen/framebestelling.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/klanten/frameklanten.h"
#include "trade/leveranciers/frameleveranciers.h"
#include "trade/leveringen/frameleveringen.h"
#include "trade/uitgaven/frameuitgaven.h"

#include <QApplication>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

// Every page that edits a record, beside another workstation that meanwhile changes, removes, or
// removes and adds again with the same code the record the page holds. Leaving the record either
// stores what was typed, or says once why it could not: the page stays on the record with what
// was typed, is never stuck, and taking the edit back shows what the server holds.
class AndereWerkplekTest : public PaginaDbTest
{
protected:
    // Saves the state some pages rewrite, then opens the second workstation; if its connection
    // failed, the test stops here and reports that workstation's error.
    void SetUp() override
    {
        PaginaDbTest::SetUp();
        bewaardeLeveringen = Leveringen;
        bewaardeBestelling = Bestelling;
        // Built on the same scratch database, so the other's changes reach the server the pages
        // read.
        ander = std::make_unique<TweedeWerkplek>(*scratch);
        ASSERT_TRUE(ander->ok()) << ander->fout().toStdString();
    }
    void TearDown() override
    {
        // The second workstation goes first; then the saved state is put back and `SqlOnthoudenID`
        // is reset to -1 before the base teardown runs.
        ander.reset();
        Leveringen = bewaardeLeveringen;
        Bestelling = bewaardeBestelling;
        SqlOnthoudenID = -1;
        PaginaDbTest::TearDown();
    }

    // A page opened in a window of its own on the record it holds, as a user works it.
    struct Geopend
    {
        // Owns the page, so the page is deleted when the `Geopend` goes out of scope at the end of
        // each round, after `sluit` has run.
        std::unique_ptr<QWidget> pagina;
        std::function<void()> sluit;            // the page is left
        std::function<ZelkDataset *()> dataset; // the dataset that holds the record
        std::function<void()> typ;              // the user changes the record
        std::function<void()> verlaat;          // and leaves it for another row or card
        std::function<int()> getoond;           // the row the view shows as current
        std::function<void()> neemTerug;        // Escape, or "Ongedaan maken"
    };
    // One entry of `paginas`. For klanten, the other sets `NAAM = 'Elders'`, `merk` checks that
    // same condition, and `getypt` is `TELNR = '0318-123456'`. These are joined to `waar` with
    // "and" to count rows on the server.
    struct Pagina
    {
        const char *naam;
        // Makes the rows of round `k` and opens the page on the record; fills `waar`, the
        // record's row on the server.
        std::function<Geopend(AndereWerkplekTest &, int k, QString &waar)> open;
        QString tabel, wijziging, merk, getypt; // the other's change, its mark, the typed value
        QString veld, waarde;                   // the typed value in the dataset
        QString sleutel;                        // a field that tells the record from the others
    };

    // Sizes, shows and activates the page, then waits until it is the active window, so that key
    // clicks sent to `QApplication::focusWidget()` reach it. If it never becomes active, this is
    // only an expectation, so the round goes on.
    void inVenster(QWidget &pagina)
    {
        pagina.resize(1100, 750);
        pagina.show();
        pagina.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pagina));
    }
    // The page, opened in a window of its own, held by `g`.
    template <class P> P *opent(Geopend &g)
    {
        // The new page is handed to `g.pagina` at once, so it is deleted even if a later step
        // fails. `sluit` holds a raw pointer that stays valid for as long as `g.pagina` owns the
        // page. `InitFrame` runs before `Starten`, as on the gebruikers page.
        auto *pagina = new P;
        g.pagina.reset(pagina);
        g.sluit = [pagina] { pagina->Sluiten(); };
        pagina->InitFrame();
        pagina->Starten();
        inVenster(*pagina);
        return pagina;
    }
    // Gathers what the application has said since the last call.
    QStringList gezegd()
    {
        // Events are processed twice, so events posted while handling the first batch also run
        // before the list is read.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Swaps the collected list out for an empty one, so each call returns only the messages
        // since the previous call.
        return std::exchange(m->getoond, {});
    }
    static void klikKaart(ZelkDbCtrlGrid *kaarten, int rij)
    {
        // Clicks the centre of the card's cell in column 0 and then processes events, so the move
        // to that card has taken effect on return.
        const QRect vak = kaarten->visualRect(kaarten->model()->index(rij, 0));
        QTest::mouseClick(kaarten->viewport(), Qt::LeftButton, {}, vak.center());
        QCoreApplication::processEvents();
    }
    // Up in a grid, or Down on its first row.
    static void verlaatRij(QTableView *grid)
    {
        // A key that always moves to another row. From row 2 it presses Up to row 1; from row 0 it
        // presses Down to row 1.
        QTest::keyClick(QApplication::focusWidget(),
                        grid->currentIndex().row() > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    static void gaNaarCel(QTableView *grid, int rij, const QString &veld)
    {
        const auto *model = qobject_cast<const ZelkTableModel *>(grid->model());
        // Field names are upper-cased before the comparison, so `veld` must be given in upper
        // case. Each matching column becomes current in turn. If none matches, the current cell
        // stays as it was, and the grid still gets focus.
        for (int k = 0; k < model->columnCount(); ++k)
            if (model->dataset()->field(model->fieldIndex(k))->name().toUpper() == veld)
                grid->setCurrentIndex(model->index(rij, k));
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    // Returns null when the grid's model is not a `ZelkTableModel`; the test asserts that the
    // dataset is not null.
    static ZelkDataset *gridDataset(const QTableView *grid)
    {
        const auto *model = qobject_cast<const ZelkTableModel *>(grid->model());
        return model ? model->dataset() : nullptr;
    }
    // The record as a grid row: typed into its cell of `veld`, left by Up (Down on the first
    // row), taken back by Escape.
    static void inGrid(Geopend &g, QTableView *grid, const QString &veld, const QString &tekst)
    {
        // The dataset's `recNo` is read when typing happens and used as the view row, so the
        // grid's rows must follow the dataset's order. The dataset is taken from the captured
        // function rather than a stored pointer.
        g.typ = [grid, dataset = g.dataset, veld, tekst] {
            gaNaarCel(grid, dataset()->recNo(), veld);
            tikAlsGebruiker(tekst);
        };
        g.verlaat = [grid] { verlaatRij(grid); };
        g.getoond = [grid] { return grid->currentIndex().row(); };
        // Focus goes back to the grid first, so Escape reaches the grid and not whatever widget
        // the leave moved focus to.
        g.neemTerug = [grid] {
            grid->setFocus();
            toetsAlsGebruiker(Qt::Key_Escape);
        };
    }
    // The record as a card: typed into `invoer`, left by a click on the card whose `sleutel` is
    // `naar`, taken back by "Ongedaan maken" where the focus is (on the cards).
    static void opKaart(Geopend &g, ZelkDbCtrlGrid *kaarten, QWidget *invoer, const QString &tekst,
                        const QString &sleutel, const QVariant &naar)
    {
        // The input gets focus, and events are processed before typing, so the keys land in that
        // input.
        g.typ = [invoer, tekst] {
            invoer->setFocus();
            QCoreApplication::processEvents();
            tikAlsGebruiker(tekst);
        };
        g.verlaat = [kaarten, sleutel, naar] {
            // Looks only among the fetched rows for the first one whose trimmed `sleutel` value,
            // read as text, equals `naar`. Trimming stops padding on a stored key from spoiling
            // the match. If no row matches, `ander` stays -1 and that is what gets clicked.
            ZelkDataset *ds = kaarten->dataset();
            const int veld = ds->fieldByName(sleutel).index();
            int ander = -1;
            for (int r = 0; r < ds->fetchedCount() && ander < 0; ++r)
                if (ds->valueAt(r, veld).toString().trimmed() == naar.toString())
                    ander = r;
            klikKaart(kaarten, ander);
        };
        g.getoond = [kaarten] { return kaarten->currentIndex().row(); };
        // Takes the edit back in whatever widget has focus; after leaving by a click, that is the
        // cards.
        g.neemTerug = [] { takeBackInControl(QApplication::focusWidget()); };
    }

    // A table's name quoted for the server (the SQL library's table is a reserved word there).
    QString tabel(const Pagina &p) const
    {
        // Quotes with backquotes on MySQL and with double quotes otherwise, so `SQL` becomes ``
        // `SQL` `` there and `"SQL"` elsewhere.
        return scratch->isMySQL() ? QLatin1Char('`') + p.tabel + QLatin1Char('`')
                                  : QLatin1Char('"') + p.tabel + QLatin1Char('"');
    }
    int telOpServer(const QString &tabel, const QString &waar)
    {
        // Counts the server rows that match `waar`. The test uses this to check that exactly one
        // row is meant before it starts, and what is left afterwards.
        return waarde(QStringLiteral("select count(*) from %1 where %2").arg(tabel, waar)).toInt();
    }

    // One entry for each page under test. Its order sets which `k` each page gets, because `k`
    // counts rounds across all pages.
    static const Pagina paginas[];
    std::unique_ptr<TweedeWerkplek> ander;
    LeveringenToestand bewaardeLeveringen;
    BestellingToestand bewaardeBestelling;
};

// Every `open` seeds rows whose keys come from `k`. Since each round passes a new `k`, a round's
// keys differ from those of earlier rounds of the same page. The record held is not the last row
// wherever a leave needs another row.
const AndereWerkplekTest::Pagina AndereWerkplekTest::paginas[] = {
    {"projectregels",
     [](AndereWerkplekTest &t, int, QString &waar) {
         Geopend g;
         auto *pagina = t.opent<TFrameProject>(g);
         pagina->NieuwProject();
         pagina->Lijst()->fieldByName("KLANTNAAM").setValue("Jansen");
         pagina->Lijst()->fieldByName("KLANTNR").setValue(12);
         for (const char *regel : {"Regel 1", "Regel 2", "Regel 3"}) {
             pagina->RegelToevoegen();
             pagina->Regels()->fieldByName("OMSCHR").setValue(QString::fromLatin1(regel));
             pagina->Regels()->fieldByName("VERKPREX").setValue(12.5);
             EXPECT_TRUE(pagina->Regels()->post()) << pagina->Regels()->lastError().toStdString();
         }
         waar = QStringLiteral("NUMMER = %1 and OMSCHR = 'Regel 3'").arg(pagina->HuidigNummer());
         g.dataset = [pagina] { return pagina->Regels(); };
         inGrid(g, pagina->DBGrid4, "AANTAL", "5");
         return g;
     },
     "PROJART", "AANTAL = 7", "AANTAL = 7", "AANTAL = 5", "AANTAL", "5", "OMSCHR"},
    {"notities",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Three notes on consecutive days, with the start shifted by 3·k days, so the date alone
         // in `waar` picks out the third note; k=1 uses days 3, 4 and 5 after the base date. The
         // trailing space in OMSCHR is matched exactly by the locate below.
         const QDate dag = QDate(2026, 3, 1).addDays(3 * k);
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into NOTITIES (DATUM, TIJD, DOOR, PAGINA, OMSCHR) "
                                      "values ('%1', '09:0%2', 'Jan', 'Klanten', 'Notitie %3.%2 ')")
                           .arg(dag.addDays(i).toString("yyyy-MM-dd"))
                           .arg(i)
                           .arg(k));
         waar = QStringLiteral("DATUM = '%1'").arg(dag.addDays(2).toString("yyyy-MM-dd"));
         Geopend g;
         auto *pagina = t.opent<TFrameNotitie>(g);
         // The dataset comes from a database-module slot, not from a member of the page.
         g.dataset = [] { return dmZelkDatabase->Dataset(NotitieSlot); };
         EXPECT_TRUE(g.dataset()->locate("OMSCHR", {QStringLiteral("Notitie %1.2 ").arg(k)}));
         inGrid(g, pagina->DBGrid1, "OMSCHR", "Nieuw");
         return g;
     },
     "NOTITIES", "TIJD = '23:59'", "TIJD = '23:59'", "OMSCHR = 'Nieuw'", "OMSCHR", "Nieuw", "DATUM"},
    {"debiteuren",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Two invoices, 100+2k and 101+2k. The first is held, and leaving clicks the card of the
         // second. For k=4 that means 108 and 109.
         for (int i = 0; i < 2; ++i)
             t.voerUit(QStringLiteral("insert into DEBIT (FAKTNR, DATUM, KLANTNR, NAAM, BEDRAGEX, "
                                      "BEDRAGINC, GEPRINT, BETAALD, VERWERKT, ORDERNR, AANMANING) "
                                      "values (%1, '2026-03-07', 1, 'Smit ', 1, 1.21, 'F', 'F', "
                                      "'F', '', 0)")
                           .arg(100 + 2 * k + i));
         waar = QStringLiteral("FAKTNR = %1").arg(100 + 2 * k);
         Geopend g;
         auto *pagina = t.opent<TFrameDebiteuren>(g);
         g.dataset = [pagina] { return pagina->Debiteuren(); };
         EXPECT_TRUE(g.dataset()->locate("FAKTNR", {100 + 2 * k}));
         // Typing is a click on a checkbox; the expected result is `BETAALD` set to 'T'. The
         // other's change also sets `BETAALD = 'T'`, so only `ORDERNR` marks the other's change.
         g.typ = [pagina] { pagina->DBCheckBox5->click(); };
         g.verlaat = [pagina, dataset = g.dataset, k] {
             ZelkDataset *ds = dataset();
             int ander = -1;
             for (int r = 0; r < ds->fetchedCount() && ander < 0; ++r)
                 if (ds->valueAt(r, ds->fieldByName("FAKTNR").index()).toInt() == 101 + 2 * k)
                     ander = r;
             klikKaart(pagina->DBCtrlGrid4, ander);
         };
         g.getoond = [pagina] { return pagina->DBCtrlGrid4->currentIndex().row(); };
         g.neemTerug = [pagina] {
             pagina->DBCheckBox5->setFocus();
             // Escape is sent straight to the checkbox, which also holds the focus.
             QTest::keyClick(pagina->DBCheckBox5, Qt::Key_Escape);
         };
         return g;
     },
     "DEBIT", "BETAALD = 'T', ORDERNR = 'elders'", "ORDERNR = 'elders'", "BETAALD = 'T'", "BETAALD",
     "T", "FAKTNR"},
    {"klanten",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Two customers, 10+2k and 11+2k. The phone number is typed into the edit found by object
         // name, and leaving clicks the second customer's card.
         for (int i = 0; i < 2; ++i)
             t.voerUit(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM, WOONPLAATS) "
                                      "values (%1, 'Émile %1 ', 'Ede')")
                           .arg(10 + 2 * k + i));
         waar = QStringLiteral("KLANTNR = %1").arg(10 + 2 * k);
         Geopend g;
         auto *pagina = t.opent<TFrameKlanten>(g);
         g.dataset = [pagina] { return pagina->Lijst(); };
         EXPECT_TRUE(g.dataset()->locate("KLANTNR", {10 + 2 * k}));
         opKaart(g, pagina->Kaarten, pagina->findChild<ZelkDbEdit *>("DBEditTELNR"), "0318-123456",
                 "KLANTNR", 11 + 2 * k);
         return g;
     },
     "KLANTEN", "NAAM = 'Elders'", "NAAM = 'Elders'", "TELNR = '0318-123456'", "TELNR",
     "0318-123456", "KLANTNR"},
    {"leveranciers",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // A letter from 'A' upward followed by `k` in two zero-padded digits: k=3, i=1 gives
         // "B03".
         const auto code = [k](int i) {
             return QStringLiteral("%1%2").arg(QChar('A' + i)).arg(k, 2, 10, QChar('0'));
         };
         for (int i = 0; i < 2; ++i)
             t.voerUit(QStringLiteral("insert into LEVER (KORT, LANG, PLAATS) "
                                      "values ('%1', 'Groothandel %1 ', 'ZWOLLE')")
                           .arg(code(i)));
         waar = QStringLiteral("KORT = '%1'").arg(code(0));
         Geopend g;
         auto *pagina = t.opent<TFrameLeveranciers>(g);
         g.dataset = [pagina] { return pagina->Lijst(); };
         EXPECT_TRUE(g.dataset()->locate("KORT", {code(0)}));
         opKaart(g, pagina->Kaarten, pagina->findChild<ZelkDbEdit *>("DBEditTEL"), "038-4221100",
                 "KORT", code(1));
         return g;
     },
     "LEVER", "LANG = 'Elders'", "LANG = 'Elders'", "TEL = '038-4221100'", "TEL", "038-4221100", "KORT"},
    {"klantcontacten",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // One customer, 500+k, with three contacts whose IDs are 3k to 3k+2. The customer is
         // located first, then the middle contact within the contacts dataset.
         const int klant = 500 + k;
         t.voerUit(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM) values (%1, 'Bakker')")
                       .arg(klant));
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) "
                                      "values (%1, %2, '0', 'Contact %3 ')")
                           .arg(3 * k + i)
                           .arg(klant)
                           .arg(i));
         waar = QStringLiteral("KLANTID = %1 and ID = %2").arg(klant).arg(3 * k + 1);
         Geopend g;
         auto *pagina = t.opent<TFrameKlanten>(g);
         EXPECT_TRUE(pagina->Lijst()->locate("KLANTNR", {klant}));
         g.dataset = [pagina] { return pagina->Contacten(); };
         EXPECT_TRUE(g.dataset()->locate("ID", {3 * k + 1}));
         inGrid(g, pagina->DBGrid1, "TEL", "0318-99");
         return g;
     },
     "CONTACTS", "OPM = 'elders'", "OPM = 'elders'", "TEL = '0318-99'", "TEL", "0318-99", "ID"},
    {"artikelen",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Two articles, 7000+2k and 7001+2k, made by the test's own helper. The first is held,
         // and leaving clicks the card of the second.
         for (int i = 0; i < 2; ++i)
             t.artikel(7000 + 2 * k + i, QStringLiteral("Kraan %1 ").arg(i));
         waar = QStringLiteral("NR = %1").arg(7000 + 2 * k);
         Geopend g;
         auto *pagina = t.opent<TFrameArtikelen>(g);
         g.dataset = [pagina] { return pagina->Lijst(); };
         EXPECT_TRUE(g.dataset()->locate("NR", {7000 + 2 * k}));
         opKaart(g, pagina->DBCtrlGrid3, pagina->findChild<ZelkDbEdit *>("LOKATIE"), "B12", "NR",
                 7001 + 2 * k);
         return g;
     },
     "ARTIKEL2", "OMSCHR = 'Elders'", "OMSCHR = 'Elders'", "LOKATIE = 'B12'", "LOKATIE", "B12", "NR"},
    {"uitgaven",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Three expenses numbered 300+3k+i with days 1 to 3; the middle one, 300+3k+1, is held.
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into UITGAVEN (NR, DATUM, OMSCHR, CATEGORIE, EXBTW, "
                                      "BTW, INCLBTW, VIA) values (%1, '2025-03-0%2', 'Papier ', "
                                      "'Kantoor', 10.1, 2.12, 12.22, 'Bank')")
                           .arg(300 + 3 * k + i)
                           .arg(i + 1));
         waar = QStringLiteral("NR = %1").arg(300 + 3 * k + 1);
         Geopend g;
         auto *pagina = t.opent<TFrameUitgaven>(g);
         g.dataset = [pagina] { return gridDataset(pagina->DBGrid8); };
         EXPECT_TRUE(g.dataset()->locate("NR", {300 + 3 * k + 1}));
         inGrid(g, pagina->DBGrid8, "OMSCHR", "Inkt");
         return g;
     },
     "UITGAVEN", "VIA = 'Kas'", "VIA = 'Kas'", "OMSCHR = 'Inkt'", "OMSCHR", "Inkt", "NR"},
    {"agenda",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Three appointments on consecutive days, shifted by 3·k days; the middle one is held and
         // found by its start date, which is passed as a `QDate`.
         const QDate dag = QDate(2026, 4, 1).addDays(3 * k);
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into AGENDA (STARTDATUM, FUSER, TEKST, PRIVE) "
                                      "values ('%1', 'JAN', 'Afspraak %2 ', 0)")
                           .arg(dag.addDays(i).toString("yyyy-MM-dd"))
                           .arg(i));
         waar = QStringLiteral("STARTDATUM = '%1'").arg(dag.addDays(1).toString("yyyy-MM-dd"));
         Geopend g;
         auto *pagina = t.opent<TFrameAgenda>(g);
         g.dataset = [pagina] { return gridDataset(pagina->DBGrid10); };
         EXPECT_TRUE(g.dataset()->locate("STARTDATUM", {dag.addDays(1)}));
         inGrid(g, pagina->DBGrid10, "TEKST", "Verzet");
         return g;
     },
     "AGENDA", "AFHANDEL = 'elders'", "AFHANDEL = 'elders'", "TEKST = 'Verzet'", "TEKST", "Verzet", "STARTDATUM"},
    {"sql-bibliotheek",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // The table name is backquoted on MySQL and left bare otherwise in this insert; `tabel()`
         // quotes it for the test's own queries. IDs are 100+3k+i, and the middle one is held.
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into %1 (ID, TABEL, OMSCHR, SQLTEKST) values (%2, "
                                      "'KLANTEN', 'Vraag %3 ', 'select * from KLANTEN')")
                           .arg(t.scratch->isMySQL() ? "`SQL`" : "SQL")
                           .arg(100 + 3 * k + i)
                           .arg(i));
         waar = QStringLiteral("ID = %1").arg(100 + 3 * k + 1);
         Geopend g;
         auto *pagina = t.opent<TFramesql>(g);
         g.dataset = [pagina] { return pagina->Bibliotheek(); };
         EXPECT_TRUE(g.dataset()->locate("ID", {100 + 3 * k + 1}));
         inGrid(g, pagina->DBGrid9, "OMSCHR", "Omzet");
         return g;
     },
     "SQL", "DOOR = 'PIET'", "DOOR = 'PIET'", "OMSCHR = 'Omzet'", "OMSCHR", "Omzet", "ID"},
    {"extra bestellingen",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // `LEV` holds text here, so the insert quotes it and the locate passes a `QString`; the
         // middle row, 100+3k+1, is held.
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into EXTRBEST (LEV, OMSCHR, BESTELNR, AANTAL, "
                                      "STUKPR, DATUM) values ('%1', 'Bout %2 ', 'X%1', 2, 0.35, "
                                      "'2025-03-01')")
                           .arg(100 + 3 * k + i)
                           .arg(i));
         waar = QStringLiteral("LEV = '%1'").arg(100 + 3 * k + 1);
         Geopend g;
         auto *pagina = t.opent<TFrameBestelling>(g);
         g.dataset = [pagina] { return gridDataset(pagina->DBGrid6); };
         EXPECT_TRUE(g.dataset()->locate("LEV", {QString::number(100 + 3 * k + 1)}));
         inGrid(g, pagina->DBGrid6, "OMSCHR", "Moer");
         return g;
     },
     "EXTRBEST", "AANTAL = 5", "AANTAL = 5", "OMSCHR = 'Moer'", "OMSCHR", "Moer", "LEV"},
    {"leveringen",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Order 900+k with items 1 to 3; item 2 is held. `Leveringen` is cleared and given this
         // order before the page is opened, and TearDown puts back the saved state.
         const int order = 900 + k;
         for (int item = 1; item <= 3; ++item)
             t.voerUit(QStringLiteral("insert into BESTEL (BESTELNR, ITEM, DATUM, LEVERKODE, "
                                      "LEVNR, BRIMONR, OMSCHR, AANTAL, PRIJS, GELEVERD) values "
                                      "(%1, %2, '2025-03-01', 'A01', 'X', %2, 'Regel ', 3, 2.5, 0)")
                           .arg(order)
                           .arg(item));
         waar = QStringLiteral("BESTELNR = %1 and ITEM = 2").arg(order);
         Leveringen = {};
         Leveringen.onthoudenOrder = order;
         Geopend g;
         auto *pagina = t.opent<TFrameLeveringen>(g);
         g.dataset = [pagina] { return gridDataset(pagina->DBGrid1); };
         EXPECT_TRUE(g.dataset()->locate("ITEM", {2}));
         inGrid(g, pagina->DBGrid1, "GELEVERD", "2");
         return g;
     },
     "BESTEL", "PRIJS = 3", "PRIJS = 3", "GELEVERD = 2", "GELEVERD", "2", "ITEM"},
    {"projectkaart",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Two projects whose numbers differ by one, at the base plus 2k. The page is moved to the
         // first with `GaNaar` and checked, and leaving clicks the card of the second.
         for (int i = 0; i < 2; ++i)
             t.voerUit(QStringLiteral("insert into PROJECT (NUMMER, SOORT, OMSCHR, KLANTNR, "
                                      "KLANTNAAM) values (%1, 'Werk', 'Kraan %2 ', 12, 'Jansen')")
                           .arg(2025030100 + 2 * k + i)
                           .arg(i));
         waar = QStringLiteral("NUMMER = %1").arg(2025030100 + 2 * k);
         Geopend g;
         auto *pagina = t.opent<TFrameProject>(g);
         g.dataset = [pagina] { return pagina->Lijst(); };
         pagina->GaNaar(2025030100 + 2 * k);
         EXPECT_EQ(pagina->HuidigNummer(), 2025030100 + 2 * k);
         opKaart(g, pagina->DBCtrlGrid6, pagina->DBEdit56, "A-17", "NUMMER",
                 2025030101 + 2 * k);
         return g;
     },
     "PROJECT", "OMSCHR = 'Elders'", "OMSCHR = 'Elders'", "ORDERNR = 'A-17'", "ORDERNR", "A-17", "NUMMER"},
    {"artikelgroepen",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Three groups, 20+3k to 22+3k; the middle one is held. This is a dialog, so it is shown
         // without `InitFrame` or `Starten`, and leaving the page means accepting the dialog.
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into GROEPEN (NUMMER, KORT, LANG, MARGE) values "
                                      "(%1, 'Groep %1', 'Kranen ', 35)")
                           .arg(20 + 3 * k + i));
         waar = QStringLiteral("NUMMER = %1").arg(20 + 3 * k + 1);
         Geopend g;
         auto *dialoog = new TdlgKeuzelijst(TdlgKeuzelijst::Groepen());
         g.pagina.reset(dialoog);
         t.inVenster(*dialoog);
         g.sluit = [dialoog] { dialoog->accept(); };
         g.dataset = [dialoog] { return dialoog->Dataset(); };
         EXPECT_TRUE(g.dataset()->locate("NUMMER", {20 + 3 * k + 1}));
         inGrid(g, dialoog->Grid, "LANG", "Tap");
         return g;
     },
     "GROEPEN", "MARGE = 40", "MARGE = 40", "LANG = 'Tap'", "LANG", "Tap", "NUMMER"},
    {"bedrijfsgegevens",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Three fields named Proef followed by a number, 3k to 3k+2; the middle one is held. The
         // mark `1 = 1` holds for every row, so the checks here rest on `waar` and the typed value
         // alone.
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into BDATA (VELDNAAM, WAARDE) values ('Proef%1', "
                                      "'Waarde %2 ')")
                           .arg(3 * k + i)
                           .arg(i));
         waar = QStringLiteral("VELDNAAM = 'Proef%1'").arg(3 * k + 1);
         Geopend g;
         auto *blad = new TBedrijfBlad;
         g.pagina.reset(blad);
         blad->Starten();
         t.inVenster(*blad);
         g.sluit = [blad] { blad->Sluiten(); };
         g.dataset = [blad] { return blad->Dataset(); };
         EXPECT_TRUE(g.dataset()->locate("VELDNAAM", {QStringLiteral("Proef%1").arg(3 * k + 1)}));
         inGrid(g, blad->DBGrid1, "WAARDE", "Zelk");
         return g;
     },
     "BDATA", "WAARDE = 'Elders'", "1 = 1", "WAARDE = 'Zelk'", "WAARDE", "Zelk", "VELDNAAM"},
    {"gebruikers",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Users KEESk and PIETk; PIETk is held, and leaving clicks KEESk's row in the list.
         for (const char *naam : {"KEES", "PIET"})
             t.voerUit(QStringLiteral("insert into USERS (LOGINNAME, FPASSWORD, RECHTEN, "
                                      "DATUM) values ('%1%2', 'x', '11111111111111111111', "
                                      "'2025-03-01')")
                           .arg(QLatin1String(naam))
                           .arg(k));
         const QString naam = QStringLiteral("PIET%1").arg(k);
         waar = QStringLiteral("LOGINNAME = '%1'").arg(naam);
         Geopend g;
         auto *pagina = new TFrameRechten;
         g.pagina.reset(pagina);
         g.sluit = [pagina] { pagina->Sluiten(); };
         pagina->InitFrame();
         pagina->Starten();
         t.inVenster(*pagina);
         g.dataset = [pagina] { return pagina->Dataset(); };
         EXPECT_TRUE(g.dataset()->locate("LOGINNAME", {naam}));
         // Selects the whole login name before typing, so "jansen" replaces it; the checks expect
         // it stored and shown as JANSEN.
         g.typ = [pagina] {
             pagina->DBEdit31->setFocus();
             pagina->DBEdit31->selectAll();
             tikAlsGebruiker("jansen");
         };
         g.verlaat = [pagina, dataset = g.dataset, k] {
             ZelkDataset *ds = dataset();
             const int veld = ds->fieldByName("LOGINNAME").index();
             // Searches all `recordCount()` rows and uses the dataset row `r` as the list item
             // index, so the list's order must match the dataset's. Every matching row is clicked.
             for (int r = 0; r < ds->recordCount(); ++r)
                 if (ds->valueAt(r, veld).toString().trimmed() == QStringLiteral("KEES%1").arg(k)) {
                     QListWidget *lijst = pagina->DBCtrlGrid5;
                     QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {},
                                       lijst->visualItemRect(lijst->item(r)).center());
                 }
             QCoreApplication::processEvents();
         };
         g.getoond = [pagina] { return pagina->DBCtrlGrid5->currentRow(); };
         // "Annuleer wijzigingen".
         g.neemTerug = [pagina] {
             // Clicks each toolbar button whose tooltip is that text; nothing happens if there is
             // none.
             for (auto *knop : pagina->ToolBar7->findChildren<QToolButton *>())
                 if (knop->toolTip() == QStringLiteral("Annuleer wijzigingen"))
                     knop->click();
         };
         return g;
     },
     "USERS", "RECHTEN = '22222222222222222222'", "RECHTEN = '22222222222222222222'",
     "LOGINNAME = 'JANSEN'", "LOGINNAME", "JANSEN", "LOGINNAME"},
    {"leverancierscontacten",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         // Supplier `C` followed by `k` in two zero-padded digits, with three contacts whose IDs
         // are 200+3k+i. The supplier is located first, then the middle contact.
         const QString lev = QStringLiteral("C%1").arg(k, 2, 10, QChar('0'));
         t.voerUit(QStringLiteral("insert into LEVER (KORT, LANG) values ('%1', 'Fabriek')")
                       .arg(lev));
         for (int i = 0; i < 3; ++i)
             t.voerUit(QStringLiteral("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) "
                                      "values (%1, 0, '%2', 'Verkoper %3 ')")
                           .arg(200 + 3 * k + i)
                           .arg(lev)
                           .arg(i));
         waar = QStringLiteral("LEVID = '%1' and ID = %2").arg(lev).arg(200 + 3 * k + 1);
         Geopend g;
         auto *pagina = t.opent<TFrameLeveranciers>(g);
         EXPECT_TRUE(pagina->Lijst()->locate("KORT", {lev}));
         g.dataset = [pagina] { return pagina->Contacten(); };
         EXPECT_TRUE(g.dataset()->locate("ID", {200 + 3 * k + 1}));
         inGrid(g, pagina->DBGrid1, "TEL", "038-77");
         return g;
     },
     "CONTACTS", "OPM = 'elders'", "OPM = 'elders'", "TEL = '038-77'", "TEL", "038-77", "ID"},
};

// For each page and move: open, type, let the other act, leave. Then either the typed value was
// stored silently, or one message was shown, a second leave says nothing, and a take-back matches
// the server and can be left.
TEST_P(AndereWerkplekTest, ALeftRecordIsStoredOrSaidOnceAndThePageIsNeverStuck)
{
    const TweedeWerkplek::Zet zetten[] = {TweedeWerkplek::Zet::Wijzigt,
                                          TweedeWerkplek::Zet::Verwijdert,
                                          TweedeWerkplek::Zet::VoegtOpnieuwToe};
    // Counted across all pages and moves, so each round seeds keys of its own.
    int k = 0;
    for (const Pagina &p : paginas) {
        for (const TweedeWerkplek::Zet zet : zetten) {
            const std::string geval =
                std::string(p.naam) + ", de ander " + TweedeWerkplek::naam(zet).toStdString();
            SCOPED_TRACE(geval);
            QString waar;
            Geopend g = p.open(*this, k++, waar);
            ZelkDataset *ds = g.dataset();
            ASSERT_NE(ds, nullptr);
            // Before anything else, `waar` must match exactly one row, so the later counts test
            // only this record.
            ASSERT_EQ(telOpServer(tabel(p), waar), 1);
            // Clears what was said while opening, so `eerst` holds only what leaving said.
            gezegd();
            // The row and the row count as they were before typing; after a take-back the row is
            // checked again, and the count is compared allowing for a removal.
            const int rij = ds->recNo();
            const int rijen = ds->recordCount();
            // The edit is typed before the other acts, so it is still pending on the page when the
            // server row changes.
            g.typ();
            // The other's move must return an empty string, meaning it succeeded.
            ASSERT_EQ(ander->doe(zet, tabel(p), waar, p.wijziging), QString());
            const bool weg = zet == TweedeWerkplek::Zet::Verwijdert;

            g.verlaat();
            const QStringList eerst = gezegd();
            // Not editing after the leave means the edit was posted.
            if (!ds->isEditing()) {
                // Stored: what was typed, over the other's change, without a word.
                EXPECT_FALSE(weg) << "a removed record can't be stored";
                EXPECT_TRUE(eerst.isEmpty()) << eerst.join('\n').toStdString();
                // E.g. for klanten: KLANTNR = 10+2k and NAAM = 'Elders' and TELNR = '0318-123456'
                // must match one row, so both changes are there.
                EXPECT_EQ(telOpServer(tabel(p), waar + " and " + p.merk + " and " + p.getypt), 1);
            } else {
                // Said once, with its reason; the page stays on the record as typed.
                ASSERT_EQ(eerst.size(), 1) << eerst.join('\n').toStdString();
                EXPECT_TRUE(eerst.first().startsWith("De wijziging kon niet worden opgeslagen."))
                    << eerst.first().toStdString();
                EXPECT_TRUE(eerst.first().contains(
                    "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"))
                    << eerst.first().toStdString();
                // The dataset, the view and the field all still hold the record as typed.
                EXPECT_EQ(ds->recNo(), rij);
                EXPECT_EQ(g.getoond(), rij);
                EXPECT_EQ(ds->fieldByName(p.veld).value().toString(), p.waarde);
                // The server holds what the other left.
                EXPECT_EQ(telOpServer(tabel(p), waar + " and " + p.merk), weg ? 0 : 1);
                EXPECT_EQ(telOpServer(tabel(p), waar), weg ? 0 : 1);

                // Leaving again is refused without a second message, and still nothing is lost.
                g.verlaat();
                EXPECT_TRUE(gezegd().isEmpty());
                EXPECT_TRUE(ds->isEditing());
                EXPECT_EQ(g.getoond(), rij);

                // Taken back, the page shows what the server holds and can be left.
                g.neemTerug();
                QCoreApplication::processEvents();
                // Taken again after the take-back, in case the page now holds the record in
                // another dataset object.
                ds = g.dataset();
                EXPECT_FALSE(ds->isEditing());
                EXPECT_TRUE(gezegd().isEmpty());
                // A removed record leaves the list one row shorter. Only when the record still
                // exists does the page stay on the same row number.
                EXPECT_EQ(ds->recordCount(), weg ? rijen - 1 : rijen);
                if (!weg) {
                    EXPECT_EQ(ds->recNo(), rij);
                }
                QSqlQuery server(scratch->db());
                ASSERT_TRUE(
                    server.exec(QStringLiteral("select * from %1 where %2").arg(tabel(p), waar)));
                const bool staat = server.next();
                EXPECT_EQ(staat, !weg);
                if (staat) {
                    // The record as the server holds it, wherever the list shows it now (a list
                    // without an order may show a record added again in another place).
                    QVariant sleutel = server.value(server.record().indexOf(p.sleutel));
                    if (sleutel.typeId() == QMetaType::QString)
                        sleutel = sleutel.toString().trimmed();
                    EXPECT_TRUE(ds->locate(p.sleutel, {sleutel}));
                }
                // Only fields that exist on the server and come back as strings are compared, both
                // sides trimmed.
                if (staat)
                    for (int c = 0; c < ds->fieldCount(); ++c) {
                        const QString naam = ds->field(c)->name();
                        const int i = server.record().indexOf(naam);
                        if (i >= 0 && server.value(i).typeId() == QMetaType::QString) {
                            EXPECT_EQ(ds->value(c).toString().trimmed(),
                                      server.value(i).toString().trimmed())
                                << naam.toStdString();
                        }
                    }
                // After the take-back, leaving says nothing and does not leave an edit pending.
                g.verlaat();
                EXPECT_TRUE(gezegd().isEmpty());
                EXPECT_FALSE(ds->isEditing());
            }
            // Closing the page in any branch must say nothing either.
            g.sluit();
            EXPECT_TRUE(gezegd().isEmpty());
        }
    }
}

ZELK_ON_BOTH_SERVERS(AndereWerkplekTest);
