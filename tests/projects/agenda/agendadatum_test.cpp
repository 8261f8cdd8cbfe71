#include "core/algemeen/meldingen.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/agenda/frameagenda.h"
#include "projects/agenda/getoondeagenda.h"
#include "support/toetsenbord.h"
#include "support/verkoopdbtest.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

// Dates typed key by key into the agenda's grid, as a user types them.
class AgendaDatumTest : public VerkoopDbTest
{
};

TEST_P(AgendaDatumTest, ADateIsStoredAsTypedOrRefusedNamingTheField)
{
    QSqlQuery q(scratch->db());
    ASSERT_TRUE(q.exec(QStringLiteral(
        "insert into AGENDA (STARTDATUM, FUSER, TEKST) values ('1900-12-14', 'JAN', 'Zaaglijn')")));
    auto pagina = ToonAgenda();
    QTableView *grid = pagina->DBGrid10;
    struct Case
    {
        const char *getypt;
        QDate opgeslagen; // what the row holds afterwards
        bool geweigerd;
    };
    const Case cases[] = {
        {"15-12-2026", QDate(2026, 12, 15), false},
        {"14-12-2026 09:00", QDate(2026, 12, 15), true},
        {"1-2-27", QDate(2027, 2, 1), false},
        {"31-02-2026", QDate(2027, 2, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.getypt);
        meldingen().getoond.clear();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        grid->setFocus();
        tikAlsGebruiker(QString::fromLatin1(c.getypt));
        toetsAlsGebruiker(Qt::Key_Return);
        QCoreApplication::processEvents(); // a refusal is said once the edit has ended
        module->PostIndienChanged(AgendaSlot);
        EXPECT_EQ(waarde(QStringLiteral("select STARTDATUM from AGENDA")).toDate(), c.opgeslagen);
        if (c.geweigerd) {
            EXPECT_EQ(meldingen().getoond.size(), 1);
            EXPECT_TRUE(meldingen().getoond.value(0).contains(QStringLiteral("STARTDATUM")))
                << meldingen().getoond.value(0).toStdString();
        } else {
            EXPECT_TRUE(meldingen().getoond.isEmpty());
        }
    }
    pagina->Sluiten();
}

// Nothing fills a column by itself: a new entry with only its start typed keeps its end date
// empty, however the user moves through the row.
TEST_P(AgendaDatumTest, AnEndDateNobodyTypedStaysEmpty)
{
    voerUit("insert into AGENDA (STARTDATUM, EINDDATUM, TEKST) values ('2026-12-01', null, "
            "'Bestaand')");
    auto pagina = ToonAgenda();
    QTableView *grid = pagina->DBGrid10;
    ASSERT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Einddatum/tijd");
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->setFocus();
    // Through the existing row first, then a new one: Insert, the start date, Tab on to the
    // end of the row, Down.
    for (int kolom = 0; kolom < 6; ++kolom)
        toetsAlsGebruiker(Qt::Key_Tab);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    toetsAlsGebruiker(Qt::Key_Insert);
    tikAlsGebruiker(QStringLiteral("22-12-2026"));
    toetsAlsGebruiker(Qt::Key_Tab);
    if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
        EXPECT_EQ(editor->text(), QString()) << "the end date cell opens empty";
    }
    for (int kolom = 1; kolom < 6; ++kolom)
        toetsAlsGebruiker(Qt::Key_Tab);
    toetsAlsGebruiker(Qt::Key_Down);
    pagina->Sluiten();
    EXPECT_EQ(rijen("select STARTDATUM, EINDDATUM, TEKST from AGENDA order by STARTDATUM"),
              "01-12-2026|null|Bestaand\n22-12-2026|null|null");
}

ZELK_ON_BOTH_SERVERS(AgendaDatumTest);
