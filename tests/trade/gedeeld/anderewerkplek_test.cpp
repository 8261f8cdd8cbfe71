#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/rowtakeback.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/notities/framenotitie.h"
#include "projects/project/frameproject.h"
#include "support/paginadbtest.h"
#include "support/toetsenbord.h"
#include "support/tweedewerkplek.h"
#include "trade/debiteuren/framedebiteuren.h"
#include "trade/klanten/frameklanten.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

// Every page that edits a record, beside another workstation that meanwhile changes, removes, or
// removes and adds again with the same code the record the page holds. Leaving the record either
// stores what was typed, or says once why it could not: the page stays on the record with what
// was typed, is never stuck, and taking the edit back shows what the server holds.
class AndereWerkplekTest : public PaginaDbTest
{
protected:
    void SetUp() override
    {
        PaginaDbTest::SetUp();
        ander = std::make_unique<TweedeWerkplek>(*scratch);
        ASSERT_TRUE(ander->ok()) << ander->fout().toStdString();
    }
    void TearDown() override
    {
        ander.reset();
        PaginaDbTest::TearDown();
    }

    // A page opened in a window of its own on the record it holds, as a user works it.
    struct Geopend
    {
        std::unique_ptr<TZelkFrame> pagina;
        std::function<ZelkDataset *()> dataset; // the dataset that holds the record
        std::function<void()> typ;              // the user changes the record
        std::function<void()> verlaat;          // and leaves it for another row or card
        std::function<int()> getoond;           // the row the view shows as current
        std::function<void()> neemTerug;        // Escape, or "Ongedaan maken"
    };
    struct Pagina
    {
        const char *naam;
        // Makes the rows of round `k` and opens the page on the record; fills `waar`, the
        // record's row on the server.
        std::function<Geopend(AndereWerkplekTest &, int k, QString &waar)> open;
        QString tabel, wijziging, merk, getypt; // the other's change, its mark, the typed value
        QString veld, waarde;                   // the typed value in the dataset
    };

    void inVenster(TZelkFrame &pagina)
    {
        pagina.resize(1100, 750);
        pagina.show();
        pagina.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&pagina));
    }
    // The page, opened in a window of its own, held by `g`.
    template <class P> P *opent(Geopend &g)
    {
        auto *pagina = new P;
        g.pagina.reset(pagina);
        pagina->InitFrame();
        pagina->Starten();
        inVenster(*pagina);
        return pagina;
    }
    QStringList gezegd()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return std::exchange(m->getoond, {});
    }
    static void klikKaart(ZelkDbCtrlGrid *kaarten, int rij)
    {
        const QRect vak = kaarten->visualRect(kaarten->model()->index(rij, 0));
        QTest::mouseClick(kaarten->viewport(), Qt::LeftButton, {}, vak.center());
        QCoreApplication::processEvents();
    }
    // Up in a grid, or Down on its first row.
    static void verlaatRij(QTableView *grid)
    {
        QTest::keyClick(QApplication::focusWidget(),
                        grid->currentIndex().row() > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    static void gaNaarCel(QTableView *grid, int rij, const QString &veld)
    {
        const auto *model = qobject_cast<const ZelkTableModel *>(grid->model());
        for (int k = 0; k < model->columnCount(); ++k)
            if (model->dataset()->field(model->fieldIndex(k))->name().toUpper() == veld)
                grid->setCurrentIndex(model->index(rij, k));
        grid->setFocus();
        QCoreApplication::processEvents();
    }

    int telOpServer(const QString &tabel, const QString &waar)
    {
        return waarde(QStringLiteral("select count(*) from %1 where %2").arg(tabel, waar)).toInt();
    }

    static const Pagina paginas[];
    std::unique_ptr<TweedeWerkplek> ander;
};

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
         g.typ = [pagina] {
             gaNaarCel(pagina->DBGrid4, 2, "AANTAL");
             tikAlsGebruiker("5");
         };
         g.verlaat = [pagina] { verlaatRij(pagina->DBGrid4); };
         g.getoond = [pagina] { return pagina->DBGrid4->currentIndex().row(); };
         g.neemTerug = [pagina] {
             pagina->DBGrid4->setFocus();
             toetsAlsGebruiker(Qt::Key_Escape);
         };
         return g;
     },
     "PROJART", "AANTAL = 7", "AANTAL = 7", "AANTAL = 5", "AANTAL", "5"},
    {"notities",
     [](AndereWerkplekTest &t, int k, QString &waar) {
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
         g.dataset = [] { return dmZelkDatabase->Dataset(NotitieSlot); };
         EXPECT_TRUE(g.dataset()->locate("OMSCHR", {QStringLiteral("Notitie %1.2 ").arg(k)}));
         g.typ = [pagina, dataset = g.dataset] {
             gaNaarCel(pagina->DBGrid1, dataset()->recNo(), "OMSCHR");
             tikAlsGebruiker("Nieuw");
         };
         g.verlaat = [pagina] { verlaatRij(pagina->DBGrid1); };
         g.getoond = [pagina] { return pagina->DBGrid1->currentIndex().row(); };
         g.neemTerug = [pagina] {
             pagina->DBGrid1->setFocus();
             toetsAlsGebruiker(Qt::Key_Escape);
         };
         return g;
     },
     "NOTITIES", "TIJD = '23:59'", "TIJD = '23:59'", "OMSCHR = 'Nieuw'", "OMSCHR", "Nieuw"},
    {"debiteuren",
     [](AndereWerkplekTest &t, int k, QString &waar) {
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
             QTest::keyClick(pagina->DBCheckBox5, Qt::Key_Escape);
         };
         return g;
     },
     "DEBIT", "BETAALD = 'T', ORDERNR = 'elders'", "ORDERNR = 'elders'", "BETAALD = 'T'", "BETAALD",
     "T"},
    {"klanten",
     [](AndereWerkplekTest &t, int k, QString &waar) {
         for (int i = 0; i < 2; ++i)
             t.voerUit(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM, WOONPLAATS) "
                                      "values (%1, 'Émile %1 ', 'Ede')")
                           .arg(10 + 2 * k + i));
         waar = QStringLiteral("KLANTNR = %1").arg(10 + 2 * k);
         Geopend g;
         auto *pagina = t.opent<TFrameKlanten>(g);
         g.dataset = [pagina] { return pagina->Lijst(); };
         EXPECT_TRUE(g.dataset()->locate("KLANTNR", {10 + 2 * k}));
         g.typ = [pagina] {
             auto *tel = pagina->findChild<ZelkDbEdit *>("DBEditTELNR");
             tel->setFocus();
             QCoreApplication::processEvents();
             tikAlsGebruiker("0318-123456");
         };
         g.verlaat = [pagina, dataset = g.dataset, k] {
             ZelkDataset *ds = dataset();
             int ander = -1;
             for (int r = 0; r < ds->fetchedCount() && ander < 0; ++r)
                 if (ds->valueAt(r, ds->fieldByName("KLANTNR").index()).toInt() == 11 + 2 * k)
                     ander = r;
             klikKaart(pagina->Kaarten, ander);
         };
         g.getoond = [pagina] { return pagina->Kaarten->currentIndex().row(); };
         // "Ongedaan maken" where the focus is: on the cards.
         g.neemTerug = [] { takeBackInControl(QApplication::focusWidget()); };
         return g;
     },
     "KLANTEN", "NAAM = 'Elders'", "NAAM = 'Elders'", "TELNR = '0318-123456'", "TELNR",
     "0318-123456"},
};

TEST_P(AndereWerkplekTest, ALeftRecordIsStoredOrSaidOnceAndThePageIsNeverStuck)
{
    const TweedeWerkplek::Zet zetten[] = {TweedeWerkplek::Zet::Wijzigt,
                                          TweedeWerkplek::Zet::Verwijdert,
                                          TweedeWerkplek::Zet::VoegtOpnieuwToe};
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
            ASSERT_EQ(telOpServer(p.tabel, waar), 1);
            gezegd();
            const int rij = ds->recNo();
            const int rijen = ds->recordCount();
            g.typ();
            ASSERT_EQ(ander->doe(zet, p.tabel, waar, p.wijziging), QString());
            const bool weg = zet == TweedeWerkplek::Zet::Verwijdert;

            g.verlaat();
            const QStringList eerst = gezegd();
            if (!ds->isEditing()) {
                // Stored: what was typed, over the other's change, without a word.
                EXPECT_FALSE(weg) << "a removed record can't be stored";
                EXPECT_TRUE(eerst.isEmpty()) << eerst.join('\n').toStdString();
                EXPECT_EQ(telOpServer(p.tabel, waar + " and " + p.merk + " and " + p.getypt), 1);
            } else {
                // Said once, with its reason; the page stays on the record as typed.
                ASSERT_EQ(eerst.size(), 1) << eerst.join('\n').toStdString();
                EXPECT_TRUE(eerst.first().startsWith("De wijziging kon niet worden opgeslagen."))
                    << eerst.first().toStdString();
                EXPECT_TRUE(eerst.first().contains(
                    "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"))
                    << eerst.first().toStdString();
                EXPECT_EQ(ds->recNo(), rij);
                EXPECT_EQ(g.getoond(), rij);
                EXPECT_EQ(ds->fieldByName(p.veld).value().toString(), p.waarde);
                // The server holds what the other left.
                EXPECT_EQ(telOpServer(p.tabel, waar + " and " + p.merk), weg ? 0 : 1);
                EXPECT_EQ(telOpServer(p.tabel, waar), weg ? 0 : 1);

                // Leaving again is refused without a second message, and still nothing is lost.
                g.verlaat();
                EXPECT_TRUE(gezegd().isEmpty());
                EXPECT_TRUE(ds->isEditing());
                EXPECT_EQ(g.getoond(), rij);

                // Taken back, the page shows what the server holds and can be left.
                g.neemTerug();
                QCoreApplication::processEvents();
                ds = g.dataset();
                EXPECT_FALSE(ds->isEditing());
                EXPECT_TRUE(gezegd().isEmpty());
                EXPECT_EQ(ds->recordCount(), weg ? rijen - 1 : rijen);
                if (!weg) {
                    EXPECT_EQ(ds->recNo(), rij);
                }
                QSqlQuery server(scratch->db());
                ASSERT_TRUE(
                    server.exec(QStringLiteral("select * from %1 where %2").arg(p.tabel, waar)));
                const bool staat = server.next();
                EXPECT_EQ(staat, !weg);
                if (staat && ds->recNo() == rij)
                    for (int c = 0; c < ds->fieldCount(); ++c) {
                        const QString naam = ds->field(c)->name();
                        const int i = server.record().indexOf(naam);
                        if (i >= 0 && server.value(i).typeId() == QMetaType::QString) {
                            EXPECT_EQ(ds->value(c).toString().trimmed(),
                                      server.value(i).toString().trimmed())
                                << naam.toStdString();
                        }
                    }
                g.verlaat();
                EXPECT_TRUE(gezegd().isEmpty());
                EXPECT_FALSE(ds->isEditing());
            }
            g.pagina->Sluiten();
            EXPECT_TRUE(gezegd().isEmpty());
        }
    }
}

ZELK_ON_BOTH_SERVERS(AndereWerkplekTest);
