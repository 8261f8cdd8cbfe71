/*
 * Runs integration tests on data-aware widgets bound to ZelkDataset, each test running once per
 * server parameter. The fixture creates the LEV and ART tables in the scratch database and sets
 * the Dutch locale, so decimal commas and thousands dots are in force. It opens ART for editing
 * and LEV read-only. Tests bind grids, edits, memos, check boxes, lookup combos and navigators.
 * They check the result through stored, a separate query of what the server now holds. Reports to
 * the user are captured through setEditReporter, and every test that installs a reporter clears it
 * again at the end.
 */
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdblookupcombo.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include "support/dbtest.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Provides per-test tables, the Dutch locale and the two open datasets art and lev; scratch comes
// from DatabaseTest.
class DbWidgetsTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Under this locale a display format "#,##0.00" renders 1234.5 as "1.234,50", and typed
        // "2,75" reads as two and three quarters.
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        for (const char *sql :
             {"CREATE TABLE LEV (NR INTEGER NOT NULL PRIMARY KEY, NAAM VARCHAR(20))",
              "CREATE TABLE ART (NR INTEGER NOT NULL PRIMARY KEY, OMS VARCHAR(20), PRIJS DOUBLE "
              "PRECISION, "
              "ACTIEF CHAR(1), LEVNR INTEGER)",
              "INSERT INTO LEV VALUES (1, 'Aap')", "INSERT INTO LEV VALUES (2, 'Noot')",
              "INSERT INTO ART VALUES (10, 'Schroef', 1234.5, 'T', 1)",
              "INSERT INTO ART VALUES (11, 'Moer', 0.25, 'F', 2)"}) {
            // exec is expected to return an empty string; on failure the statement that failed is
            // printed.
            ASSERT_EQ(scratch->exec(QString::fromLatin1(sql)), QString()) << sql;
        }
        // ART is the editable dataset under test, and LEV is a read-only list that feeds the
        // lookup combo.
        art = open(QStringLiteral("select * from ART order by NR"), false);
        lev = open(QStringLiteral("select * from LEV order by NR"), true);
    }
    void TearDown() override
    {
        // The C locale is restored so that Dutch formatting does not carry into later tests, and
        // the datasets are released before the base teardown runs.
        QLocale::setDefault(QLocale::c());
        art.reset();
        lev.reset();
        DatabaseTest::TearDown();
    }
    // Uses EXPECT rather than ASSERT so that it can still return the dataset; a failed open shows
    // its lastError and the test then fails on later checks.
    std::unique_ptr<ZelkDataset> open(const QString &sql, bool readOnly)
    {
        auto ds = std::make_unique<ZelkDataset>(scratch->connectionName());
        ds->setSql(sql);
        ds->setReadOnly(readOnly);
        EXPECT_TRUE(ds->open()) << ds->lastError().toStdString();
        return ds;
    }
    QString stored(const QString &sql)
    {
        QSqlQuery q(scratch->db());
        return q.exec(sql) && q.next() ? q.value(0).toString().trimmed() : QStringLiteral("<none>");
    }
    std::unique_ptr<ZelkDataset> art, lev;
};

// Grid formatting, editing through the model, editing through the view's editor, and appending and
// cancelling rows, all on the same bound view.
TEST_P(DbWidgetsTest, GridShowsFormatsAndWritesBack)
{
    QTableView view;
    // The display format applies to shown values only; the editor below still shows the raw value
    // "1234,5".
    art->setDisplayFormat(QStringLiteral("PRIJS"), QStringLiteral("#,##0.00"));
    ZelkTableModel *model =
        bindGrid(&view, art.get(), {QStringLiteral("OMS"), QStringLiteral("PRIJS")},
                 {QStringLiteral("Omschrijving")});
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Omschrijving"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsEditable);
    // OMS is VARCHAR(20), so its column must be at least twenty average character widths wide.
    EXPECT_GE(view.columnWidth(0), 20 * view.fontMetrics().averageCharWidth())
        << "a text column is as wide as its field";

    // Setting data on row 1 must move the dataset to that row before writing, otherwise the value
    // would land in row 0.
    EXPECT_TRUE(model->setData(model->index(1, 1), QStringLiteral("2,75")));
    EXPECT_EQ(art->recNo(), 1) << "editing a cell makes its row current";
    EXPECT_EQ(view.currentIndex().row(), 1);
    ASSERT_TRUE(art->post());
    // The server reads the double back with a decimal dot, which is why the expected text uses "."
    // although "," was typed.
    EXPECT_EQ(stored(QStringLiteral("select PRIJS from ART where NR = 11")),
              QStringLiteral("2.75"));

    // Typed into the grid's own editor, a decimal comma stays a decimal comma.
    view.show();
    view.edit(model->index(0, 1));
    auto *editor = view.findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    // The editor must be a plain line edit; with a spin box, the Dutch decimal comma would not be
    // checked.
    EXPECT_EQ(view.findChild<QAbstractSpinBox *>(), nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1234,5"));
    editor->setText(QStringLiteral("18,50"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents(); // the delegate commits queued
    ASSERT_TRUE(art->post());
    EXPECT_EQ(stored(QStringLiteral("select PRIJS from ART where NR = 10")),
              QStringLiteral("18.5"));

    // A cell still open when a row is added is written into its own row first.
    view.setCurrentIndex(model->index(1, 0));
    view.edit(model->index(1, 0));
    auto *open = qobject_cast<QLineEdit *>(view.indexWidget(model->index(1, 0)));
    ASSERT_NE(open, nullptr);
    open->setText(QStringLiteral("Moertje"));
    ASSERT_TRUE(art->append());
    EXPECT_EQ(stored(QStringLiteral("select OMS from ART where NR = 11")),
              QStringLiteral("Moertje"));
    EXPECT_EQ(art->recNo(), 2);
    EXPECT_TRUE(art->fieldByName(QStringLiteral("OMS")).value().isNull());
    art->cancel();

    // An appended row shows at once as model row 3 and becomes the view's current row. Cancel
    // removes it, and clicking row 0 in the view moves the dataset back.
    ASSERT_TRUE(art->append());
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(art->state(), ZelkDataset::State::Insert);
    EXPECT_EQ(view.currentIndex().row(), 2);
    art->cancel();
    EXPECT_EQ(model->rowCount(), 2);
    view.setCurrentIndex(model->index(0, 0));
    EXPECT_EQ(art->recNo(), 0);
}

// Given alignments are per column: centre for NR, none for OMS and right for PRIJS. The model adds
// AlignVCenter to a given horizontal alignment and copies it to the header. An empty alignment
// stays empty, which the view draws left.
TEST_P(DbWidgetsTest, GridColumnsAlignAsTheyAreToldOrByType)
{
    QTableView view;
    ZelkTableModel *model = bindGrid(
        &view, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS"), QStringLiteral("PRIJS")},
        {}, {Qt::AlignHCenter, Qt::Alignment(), Qt::AlignRight});
    const auto waarde = [model](int kolom) {
        return model->index(0, kolom).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    };
    const auto kop = [model](int kolom) {
        return model->headerData(kolom, Qt::Horizontal, Qt::TextAlignmentRole)
            .value<Qt::Alignment>();
    };
    EXPECT_EQ(waarde(0), Qt::AlignHCenter | Qt::AlignVCenter) << "a number told to centre";
    EXPECT_EQ(kop(0), Qt::AlignHCenter | Qt::AlignVCenter) << "and its title with it";
    EXPECT_EQ(waarde(1), Qt::Alignment()) << "a text without its own alignment: left";
    EXPECT_EQ(waarde(2), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(kop(2), Qt::AlignRight | Qt::AlignVCenter);
}

// A grid moves its current row while it hears of a removal; the dataset must still drop the row
// that was deleted on the server and nothing else.
TEST_P(DbWidgetsTest, DeletingUnderABoundGridDropsTheDeletedRow)
{
    // A third row makes the deleted row a middle one, so dropping the wrong neighbour would show
    // as "Moer" remaining or "Bout" going missing; art is reopened to load it.
    ASSERT_EQ(scratch->exec("INSERT INTO ART VALUES (12, 'Bout', 1, 'T', 1)"), QString());
    art = open(QStringLiteral("select * from ART order by NR"), false);
    QTableView view;
    ZelkTableModel *model = bindGrid(&view, art.get(), {QStringLiteral("OMS")}, {});
    view.setCurrentIndex(model->index(1, 0));
    ASSERT_EQ(art->fieldByName(QStringLiteral("NR")).value().toInt(), 11);

    ASSERT_TRUE(art->deleteRecord()) << art->lastError().toStdString();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from ART where NR = 11")),
              QStringLiteral("0"));
    // After deleting NR 11, only Schroef and Bout remain in their order, and the view's current
    // row matches the dataset's.
    ASSERT_EQ(model->rowCount(), 2);
    QStringList shown;
    for (int r = 0; r < model->rowCount(); ++r)
        shown << model->index(r, 0).data().toString();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Schroef"), QStringLiteral("Bout")}));
    EXPECT_EQ(view.currentIndex().row(), art->recNo());
}

// Cancelling a row still being inserted throws it away, whatever the grid does while the row
// leaves it: an editor open on the row, the grid moving its current row. Nothing is posted.
TEST_P(DbWidgetsTest, CancellingANewRowInAGridNeverPostsIt)
{
    QTableView view;
    ZelkTableModel *model =
        bindGrid(&view, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS")});
    view.show();
    // The first pass appends at the end and the second inserts at the current row 1, so the new
    // row leaves either from the end or from the middle of the model.
    for (const bool achteraan : {true, false}) {
        SCOPED_TRACE(achteraan ? "appended" : "inserted in the middle");
        view.setCurrentIndex(model->index(1, 0));
        ASSERT_TRUE(achteraan ? art->append() : art->insert());
        const int nieuw = art->recNo();
        // A free key such as 99 means a wrongly posted row would be accepted by the server and
        // raise the count above 2.
        art->fieldByName(QStringLiteral("NR")).setValue(99);
        view.setCurrentIndex(model->index(nieuw, 1));
        view.edit(model->index(nieuw, 1));
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(nieuw, 1)));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("Nieuw"));

        art->cancel();
        // Lets any commit queued by the still-open editor run. The row must already be gone by
        // then, so nothing is written.
        QCoreApplication::processEvents();
        EXPECT_EQ(stored(QStringLiteral("select count(*) from ART")), QStringLiteral("2"));
        EXPECT_EQ(art->state(), ZelkDataset::State::Browse);
        EXPECT_EQ(model->rowCount(), 2);
        EXPECT_EQ(view.currentIndex().row(), art->recNo());
    }
}

// A value typed that its column cannot hold is refused, naming the field, and nothing changes.
TEST_P(DbWidgetsTest, TypedValuesTheColumnCannotHoldAreRefused)
{
    // SMALLINT holds -32768 to 32767, INTEGER holds up to 2147483647, BIGINT takes 99999999999 but
    // not 1e30, and VARCHAR(5) takes "vijf5" but not the six-character "zesje6".
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE MAAT (NR INTEGER NOT NULL PRIMARY KEY, "
                                           "KLEIN SMALLINT, GROOT BIGINT, TEKST VARCHAR(5))")),
              QString());
    ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO MAAT VALUES (1, 7, 7, 'abc')")), QString());
    auto maat = open(QStringLiteral("select * from MAAT"), false);
    struct Case
    {
        const char *veld;
        const char *getypt;
        bool geweigerd;
    };
    const Case cases[] = {
        {"KLEIN", "32767", false},       {"KLEIN", "-32768", false}, {"KLEIN", "32768", true},
        {"KLEIN", "99999999999", true},  {"KLEIN", "1e30", true},    {"KLEIN", "abc", true},
        {"NR", "2147483647", false},     {"NR", "2147483648", true}, {"NR", "-2147483649", true},
        {"GROOT", "99999999999", false}, {"GROOT", "1e30", true},    {"TEKST", "vijf5", false},
        {"TEKST", "zesje6", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.veld) + " " + c.getypt);
        ZelkField &veld = maat->fieldByName(QString::fromLatin1(c.veld));
        const QVariant voor = veld.value();
        // setAsString reports success. A refusal must leave the field's value as it was and put
        // the field name into lastError.
        const bool gelukt = veld.setAsString(QString::fromLatin1(c.getypt));
        EXPECT_EQ(gelukt, !c.geweigerd);
        if (c.geweigerd) {
            EXPECT_EQ(veld.value(), voor);
            EXPECT_TRUE(maat->lastError().contains(QString::fromLatin1(c.veld)))
                << maat->lastError().toStdString();
        }
        // Cancelling after every case, accepted ones included, keeps each case independent and
        // leaves KLEIN at 7 on the server.
        maat->cancel();
    }
    EXPECT_EQ(stored(QStringLiteral("select KLEIN from MAAT")), QStringLiteral("7"));

    // Typed into a grid cell, the refusal reaches the user once, as a message naming the field;
    // a grid's text editor takes no more characters than its field holds.
    QStringList gemeld;
    // Collects every report's text regardless of kind. The count is cumulative across the grid
    // part and the bound-edit part below.
    setEditReporter([&gemeld](EditReport, const QString &tekst) { gemeld << tekst; });
    QTableView view;
    ZelkTableModel *model =
        bindGrid(&view, maat.get(), {QStringLiteral("KLEIN"), QStringLiteral("TEKST")});
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("99999999999")));
    // The refusal is reported after queued events run, so the count is checked only after
    // processing them.
    QCoreApplication::processEvents();
    ASSERT_EQ(gemeld.size(), 1);
    EXPECT_TRUE(gemeld.first().contains(QStringLiteral("KLEIN")));
    // A refused cell leaves the dataset in Browse, so no half-edited row remains.
    EXPECT_EQ(maat->state(), ZelkDataset::State::Browse);
    view.show();
    view.edit(model->index(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(0, 1)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("zesje6"));
    // The five-character field caps the editor, so the sixth typed character is dropped.
    EXPECT_EQ(editor->text(), QStringLiteral("zesje"));
    QTest::keyClick(editor, Qt::Key_Escape);

    // Typed into a bound edit: said once, and the edit shows the stored value again.
    ZelkDbEdit edit;
    edit.bind(maat.get(), QStringLiteral("KLEIN"));
    // setText, setModified and the two signals stand in for typing and then leaving the edit.
    edit.setText(QStringLiteral("99999"));
    edit.setModified(true);
    emit edit.textEdited(edit.text());
    emit edit.editingFinished();
    QCoreApplication::processEvents();
    ASSERT_EQ(gemeld.size(), 2);
    EXPECT_TRUE(gemeld.last().contains(QStringLiteral("KLEIN")));
    // After the refusal, the edit shows the stored 7 again, not the rejected 99999.
    EXPECT_EQ(edit.text(), QStringLiteral("7"));
    maat->cancel();
    EXPECT_EQ(stored(QStringLiteral("select KLEIN from MAAT")), QStringLiteral("7"));
    setEditReporter(nullptr);
}

// Numbers and texts typed into cells are stored exactly as typed, or refused naming the field:
// one well-formed number, whole in a whole-number column, within the column's range and the
// program's amount limit; texts counted in characters as the column counts them.
TEST_P(DbWidgetsTest, TypedValuesAreStoredAsTypedOrRefused)
{
    // BYTE is an unsigned TINYINT on MySQL and a SMALLINT otherwise, so its out-of-range cases are
    // only meaningful on MySQL and carry the alleenMariaDB flag.
    ASSERT_EQ(
        scratch->exec(
            QStringLiteral("CREATE TABLE INVOER (NR INTEGER NOT NULL PRIMARY KEY, GETAL INTEGER, "
                           "BEDRAG DOUBLE PRECISION, VAST NUMERIC(15,2), KLEIN NUMERIC(5,2), "
                           "HEEL DECIMAL(12,0), BYTE %1, TEKST VARCHAR(5), GROOT BIGINT)")
                .arg(scratch->isMySQL() ? "TINYINT UNSIGNED" : "SMALLINT")),
        QString());
    ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO INVOER (NR) VALUES (1)")), QString());
    auto invoer = open(QStringLiteral("select * from INVOER"), false);
    // An invalid QVariant stands for "refused" in the table below.
    const QVariant geweigerd;
    struct Case
    {
        const char *veld;
        const char *getypt;
        QVariant opgeslagen; // invalid: refused
        bool alleenMariaDB = false;
    };
    // Dots are thousands separators: "1.234.567" gives 1234567, while "1.5" with a single digit
    // after the dot reads as 1.5. "12,5" is refused in INTEGER and DECIMAL(12,0). "999,99" fits
    // NUMERIC(5,2) but "1000" does not. "1,50" fits VAST because its trailing zero is dropped,
    // while "1,005" has three decimals and is refused.
    const Case cases[] = {
        {"GETAL", "12", 12},
        {"GETAL", "1.234.567", 1234567},
        {"GETAL", "12,5", geweigerd},
        {"GETAL", "1.234,5", geweigerd},
        {"GETAL", "12,345,67", geweigerd},
        {"BEDRAG", "-1.234,5", -1234.5},
        {"BEDRAG", "999999999,99", 999999999.99},
        {"BEDRAG", "12,345,67", geweigerd},
        {"BEDRAG", "99999999999", geweigerd},
        {"BEDRAG", "1e308", geweigerd},
        {"VAST", "12,25", 12.25},
        {"VAST", "92233720368547758", geweigerd},
        {"KLEIN", "999,99", 999.99},
        {"KLEIN", "1000", geweigerd},
        {"HEEL", "12", 12},
        {"HEEL", "12,5", geweigerd},
        {"BYTE", "255", 255},
        {"BYTE", "abc", geweigerd},
        {"BYTE", "300", geweigerd, true},
        {"BYTE", "-1", geweigerd, true},
        // "1.000" is one thousand to a Dutch reader; a space glues no two numbers together.
        {"GETAL", "1.000", 1000},
        {"BEDRAG", "1.000", 1000},
        {"BEDRAG", "-1.000", -1000},
        {"BEDRAG", "1.5", 1.5},
        {"BEDRAG", "1 234,5", 1234.5},
        {"GETAL", "305000 2793144", geweigerd},
        {"BEDRAG", "1,5 25", geweigerd},
        // Whole numbers are read digit for digit, never through a double.
        {"GROOT", "9007199254740993", "9007199254740993"},
        {"GROOT", "1234567890123456789", "1234567890123456789"},
        {"GROOT", "-1.234.567.890.123.456.789", "-1234567890123456789"},
        {"GROOT", "9223372036854775807", "9223372036854775807"},
        {"GROOT", "9223372036854775808", geweigerd},
        // A NUMERIC column takes no more decimals than it keeps, rather than each server
        // rounding them its own way; its range holds either way.
        {"VAST", "1,005", geweigerd},
        {"VAST", "1,50", 1.5},
        {"KLEIN", "-999,99", -999.99},
        {"KLEIN", "-1000", geweigerd},
        {"KLEIN", "-999,991", geweigerd},
        {"TEKST", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
        {"TEKST", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", geweigerd},
    };
    for (const Case &c : cases) {
        if (c.alleenMariaDB && !scratch->isMySQL())
            continue;
        SCOPED_TRACE(std::string(c.veld) + " " + c.getypt);
        const QString veld = QString::fromLatin1(c.veld);
        ZelkField &f = invoer->fieldByName(veld);
        // fromUtf8 is used here, unlike the Latin-1 conversions elsewhere, because some typed
        // cases hold multi-byte text.
        const bool gelukt = f.setAsString(QString::fromUtf8(c.getypt));
        EXPECT_EQ(gelukt, c.opgeslagen.isValid()) << invoer->lastError().toStdString();
        if (!gelukt) {
            EXPECT_TRUE(invoer->lastError().contains(veld)) << invoer->lastError().toStdString();
            // The message names the field and must not fall back on the word "range".
            EXPECT_FALSE(invoer->lastError().contains(QLatin1String("range"), Qt::CaseInsensitive));
            invoer->cancel();
            continue;
        }
        ASSERT_TRUE(invoer->post()) << invoer->lastError().toStdString();
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QStringLiteral("select %1 from INVOER").arg(veld)) && q.next());
        // Expected strings are compared as text so that values beyond a double's exact range, such
        // as 9007199254740993, are checked digit for digit; the rest are compared as doubles.
        if (c.opgeslagen.typeId() == QMetaType::QString)
            EXPECT_EQ(q.value(0).toString(), c.opgeslagen.toString());
        else
            EXPECT_EQ(q.value(0).toDouble(), c.opgeslagen.toDouble());
    }

    // Typed key by key into a grid cell of five characters, three emoji fit.
    QTableView view;
    ZelkTableModel *model = bindGrid(&view, invoer.get(), {QStringLiteral("TEKST")});
    view.show();
    view.setCurrentIndex(model->index(0, 0));
    view.edit(model->index(0, 0));
    auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(0, 0)));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\x8E");
    for (const QString &toets :
         {emoji, emoji, emoji, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        // Key code 0 with text delivers each character as text alone, so a multi-unit character
        // arrives in one event.
        QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, toets);
        QCoreApplication::sendEvent(editor, &druk);
    }
    // Three emoji and "ab" make five characters, so the final "c" is dropped by the editor's
    // limit.
    EXPECT_EQ(editor->text(), emoji + emoji + emoji + QStringLiteral("ab"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    QCoreApplication::processEvents();
    ASSERT_TRUE(invoer->post()) << invoer->lastError().toStdString();
    EXPECT_EQ(stored(QStringLiteral("select TEKST from INVOER")), emoji + emoji + emoji + "ab");
}

// A save on a navigator that the server refuses is said, as when a page posts the row; a key that
// another workstation stored first is said to exist, never a failed connection.
TEST_P(DbWidgetsTest, NavigatorSaysWhenASaveFails)
{
    QStringList gemeld;
    // Keeps only the reasons of failed posts, so other reports cannot satisfy the check.
    setEditReporter([&gemeld](EditReport soort, const QString &, const QString &reden) {
        if (soort == EditReport::FailedPost)
            gemeld << reden;
    });
    ZelkDbNavigator nav;
    nav.bind(art.get());
    ASSERT_TRUE(art->append());
    // NR 10 already exists on the server, so the post fails on the duplicate key.
    art->fieldByName(QStringLiteral("NR")).setValue(10); // the key exists
    nav.button(ZelkDbNavigator::Post)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(gemeld, QStringList{QStringLiteral("Dit nummer of deze code bestaat al")});
    // The failed row stays in Insert so that the user can correct it, and it is cancelled here to
    // clean up.
    EXPECT_EQ(art->state(), ZelkDataset::State::Insert);
    art->cancel();
    setEditReporter(nullptr);
}

// A delete on a navigator that finds no row (another workstation removed it) is said; one the
// page's own check refused is not said again.
TEST_P(DbWidgetsTest, NavigatorSaysWhenADeleteFindsNoRow)
{
    QStringList gemeld;
    setEditReporter([&gemeld](EditReport soort, const QString &) {
        if (soort == EditReport::FailedDelete)
            gemeld << QStringLiteral("delete");
    });
    ZelkDbNavigator nav;
    nav.bind(art.get());
    art->first();
    const int nr = art->fieldByName(QStringLiteral("NR")).asInteger();
    // A beforeDelete returning false vetoes the delete; since the page's check already decided, no
    // FailedDelete is expected.
    art->beforeDelete = [] { return false; };
    nav.button(ZelkDbNavigator::Delete)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(gemeld.isEmpty());
    art->beforeDelete = nullptr;
    // Removing the row behind the dataset's back makes the next Delete find nothing on the server,
    // which must be reported once.
    ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM ART WHERE NR = %1").arg(nr)), QString());
    nav.button(ZelkDbNavigator::Delete)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(gemeld, QStringList{QStringLiteral("delete")});
    setEditReporter(nullptr);
}

// A row the user leaves that can't be stored (another workstation removed it meanwhile) is said
// once with its reason; the grid or card list stays on it with what was typed, leaving again is
// refused without a word, and Escape takes the edit back to what the server holds.
TEST_P(DbWidgetsTest, ALeftRowThatCannotBeStoredIsSaidOnceAndTheViewStaysOnIt)
{
    struct Case
    {
        const char *naam;
        bool kaarten; // a card list with a bound edit beside it, else a grid
    };
    const Case cases[] = {{"grid", false}, {"card list", true}};
    // Each pass inserts rows nr and nr + 1, so stepping by 2 keeps keys unique across passes.
    int nr = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.naam);
        QStringList redenen;
        setEditReporter([&redenen](EditReport soort, const QString &, const QString &reden) {
            // Any report other than a failed post is recorded as "anders" and so still raises the
            // count.
            redenen << (soort == EditReport::FailedPost ? reden : QStringLiteral("anders"));
        });
        for (const int n : {nr, nr + 1})
            ASSERT_EQ(scratch->exec(
                          QStringLiteral("INSERT INTO ART VALUES (%1, 'Bout ', 2, 'T', 1)").arg(n)),
                      QString());
        ASSERT_TRUE(art->refresh());
        QWidget venster;
        QTableView grid(&venster);
        ZelkDbCtrlGrid kaarten(&venster);
        ZelkDbEdit oms(&venster);
        QAbstractItemView *view = &grid;
        if (c.kaarten) {
            // The card list shows column 1 (OMS) of each row, and the bound edit beside it carries
            // the typed text and receives Escape.
            kaarten.bind(art.get(), [](const ZelkDataset &ds, int rij) {
                return ds.valueAt(rij, 1).toString();
            });
            oms.bind(art.get(), QStringLiteral("OMS"));
            view = &kaarten;
        } else {
            bindGrid(&grid, art.get(), {QStringLiteral("NR"), QStringLiteral("OMS")});
        }
        venster.show();
        // Edit row nr, then delete it on the server, so posting the edit while leaving the row
        // finds nothing to update.
        ASSERT_TRUE(art->locate(QStringLiteral("NR"), {nr}));
        const int rij = art->recNo();
        const int rijen = art->recordCount();
        ASSERT_TRUE(art->fieldByName(QStringLiteral("OMS")).setValue(QStringLiteral("Moertje")));
        ASSERT_EQ(scratch->exec(QStringLiteral("DELETE FROM ART WHERE NR = %1").arg(nr)),
                  QString());
        // Leaving is a change of the view's current index. Events are processed twice, first for
        // the queued commit and then for the report it raises.
        const auto verlaat = [&] {
            view->setCurrentIndex(view->model()->index(rij + 1, 0)); // as Down or a click does
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        verlaat();
        ASSERT_EQ(redenen.size(), 1);
        EXPECT_TRUE(redenen.first().startsWith(
            "Het record is intussen gewijzigd of verwijderd door een andere gebruiker"))
            << redenen.first().toStdString();
        // After the failed post, the dataset is still editing the same row with "Moertje", and the
        // view has been held on that row.
        EXPECT_TRUE(art->isEditing());
        EXPECT_EQ(art->recNo(), rij);
        EXPECT_EQ(view->currentIndex().row(), rij);
        EXPECT_EQ(art->fieldByName(QStringLiteral("OMS")).asString(), QStringLiteral("Moertje"));
        verlaat();
        EXPECT_EQ(redenen.size(), 1) << "said once";
        EXPECT_EQ(view->currentIndex().row(), rij);

        QWidget *waar = c.kaarten ? static_cast<QWidget *>(&oms) : view;
        waar->setFocus();
        // Escape in the edit (card list) or in the view (grid) cancels the edit; the dataset then
        // matches the server, one row fewer and without nr.
        QTest::keyClick(waar, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(art->isEditing());
        EXPECT_EQ(art->recordCount(), rijen - 1) << "the rows as the server holds them";
        EXPECT_FALSE(art->locate(QStringLiteral("NR"), {nr}));
        verlaat();
        EXPECT_EQ(redenen.size(), 1);
        setEditReporter(nullptr);
        nr += 2;
    }
}

// Every grid's date cells, whatever the date they hold.
TEST_P(DbWidgetsTest, DateCellTakesAWholeDateTypedFromTheStart)
{
    ASSERT_EQ(
        scratch->exec(QStringLiteral("CREATE TABLE AFSPRAAK (NR INTEGER NOT NULL PRIMARY KEY, "
                                     "WANNEER %1, DAG DATE)")
                          .arg(scratch->isMySQL() ? "DATETIME" : "TIMESTAMP")),
        QString());
    ASSERT_EQ(scratch->exec(QStringLiteral(
                  "INSERT INTO AFSPRAAK VALUES (1, '2026-12-01 09:30:00', '1900-12-14')")),
              QString());
    auto afspraak = open(QStringLiteral("select * from AFSPRAAK"), false);
    QTableView view;
    ZelkTableModel *model =
        bindGrid(&view, afspraak.get(), {QStringLiteral("WANNEER"), QStringLiteral("DAG")});
    view.show();
    // A date alone changes the day and keeps the time; a time typed with it is taken too.
    struct Case
    {
        int kolom;
        const char *getypt;
        QVariant verwacht;
    };
    const Case cases[] = {
        {0, "13-12-2026", QDateTime(QDate(2026, 12, 13), QTime(9, 30))},
        {0, "1-1-2027 9:05", QDateTime(QDate(2027, 1, 1), QTime(9, 5))},
        {1, "15-12-2026", QDate(2026, 12, 15)},
    };
    // The editor is not cleared first, so the typed keys must replace the text it opens with for
    // the expected value to come out.
    for (const auto &[kolom, getypt, verwacht] : cases) {
        SCOPED_TRACE(getypt);
        view.setCurrentIndex(model->index(0, kolom));
        view.edit(model->index(0, kolom));
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(0, kolom)));
        ASSERT_NE(editor, nullptr);
        for (const QChar c : QString::fromLatin1(getypt)) {
            QKeyEvent toets(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(editor, &toets);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &enter);
        QCoreApplication::processEvents();
        ASSERT_TRUE(afspraak->post());
        // fieldIndex maps the view column to the dataset field, because the grid shows only two of
        // the three fields.
        EXPECT_EQ(afspraak->field(model->fieldIndex(kolom))->value(), verwacht);
    }
}

// A date cell holds a date of the calendar both servers keep, years 1 to 9999, and an empty one
// stays empty until a date is typed into it.
TEST_P(DbWidgetsTest, DateCellsTakeCalendarYearsAndNothingUntyped)
{
    ASSERT_EQ(scratch->exec(QStringLiteral("CREATE TABLE DAGEN (NR INTEGER NOT NULL PRIMARY KEY, "
                                           "DAG DATE, WANNEER %1)")
                                .arg(scratch->isMySQL() ? "DATETIME" : "TIMESTAMP")),
              QString());
    ASSERT_EQ(scratch->exec(QStringLiteral("INSERT INTO DAGEN (NR) VALUES (1)")), QString());
    auto dagen = open(QStringLiteral("select * from DAGEN"), false);
    QStringList gemeld;
    setEditReporter([&gemeld](EditReport, const QString &tekst) { gemeld << tekst; });
    QTableView view;
    ZelkTableModel *model =
        bindGrid(&view, dagen.get(), {QStringLiteral("DAG"), QStringLiteral("WANNEER")});
    view.show();
    // Returns the text the editor showed on opening. It types, presses Return and processes events
    // twice, once for the queued commit and once for the refusal report.
    const auto typ = [&](int kolom, const QString &tekst) {
        view.setCurrentIndex(model->index(0, kolom));
        view.edit(model->index(0, kolom));
        auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(model->index(0, kolom)));
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return QStringLiteral("<geen editor>");
        const QString getoond = editor->text();
        QTest::keyClicks(editor, tekst);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits queued
        QCoreApplication::processEvents(); // and a refusal is said after that
        return getoond;
    };
    // Opened and left without typing, an empty cell shows nothing and keeps nothing.
    for (const int kolom : {0, 1}) {
        // Opening and confirming an empty cell must leave it null. Writing an empty value would
        // mark the row modified, as the next check rules out.
        EXPECT_EQ(typ(kolom, QString()), QString()) << kolom;
        EXPECT_TRUE(dagen->field(model->fieldIndex(kolom))->value().isNull()) << kolom;
    }
    EXPECT_FALSE(dagen->isModified());
    dagen->cancel();
    EXPECT_EQ(stored(QStringLiteral("select count(*) from DAGEN where DAG is null and WANNEER "
                                    "is null")),
              QStringLiteral("1"));

    struct Case
    {
        const char *getypt;
        QDate opgeslagen; // invalid: refused
    };
    // Only years 1 to 9999 are taken. Signed years, year zero and year 10000 are refused, each
    // with one report naming DAG.
    const Case cases[] = {
        {"-0044-03-15", {}},
        {"-1582-10-10", {}},
        {"15-03--044", {}},
        {"0000-01-01", {}},
        {"15-03-0000", {}},
        {"15-03-10000", {}},
        {"15-03-0044", QDate(44, 3, 15)},
        {"31-12-9999", QDate(9999, 12, 31)},
        {"01-01-0001", QDate(1, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.getypt);
        gemeld.clear();
        typ(0, QString::fromLatin1(c.getypt));
        if (!c.opgeslagen.isValid()) {
            EXPECT_EQ(gemeld.size(), 1);
            EXPECT_TRUE(gemeld.value(0).contains(QStringLiteral("DAG")));
            // Cancelling after a refusal empties the cell again for the next case.
            dagen->cancel();
            continue;
        }
        EXPECT_TRUE(gemeld.isEmpty()) << gemeld.value(0).toStdString();
        ASSERT_TRUE(dagen->post()) << dagen->lastError().toStdString();
        QSqlQuery q(scratch->db());
        ASSERT_TRUE(q.exec(QStringLiteral("select DAG from DAGEN")) && q.next());
        EXPECT_EQ(q.value(0).toDate(), c.opgeslagen);
        // Year 44 is shown padded as "15-03-0044", matching the dd-MM-yyyy read-back.
        EXPECT_EQ(model->index(0, 0).data().toString(),
                  c.opgeslagen.toString(QStringLiteral("dd-MM-yyyy")))
            << "shown as it reads back";
    }
    setEditReporter(nullptr);
}

TEST_P(DbWidgetsTest, MemoFollowsTheRecordWithoutEditingIt)
{
    QSqlQuery update(scratch->db());
    update.prepare(QStringLiteral("UPDATE ART SET OMS = ? WHERE NR = 11"));
    // The bound value is used so that the stored text keeps its CR LF line break exactly.
    update.addBindValue(QStringLiteral("regel 1\r\nregel 2"));
    ASSERT_TRUE(update.exec());
    art = open(QStringLiteral("select * from ART order by NR"), false);
    ZelkDbMemo memo;
    memo.bind(art.get(), QStringLiteral("OMS"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Schroef"));
    // A new text shown, also one with stored line breaks, is no edit of the user's.
    art->next();
    // The memo shows the stored CR LF as a single line break. Showing it, or moving away and back,
    // must not put the dataset into edit.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("regel 1\nregel 2"));
    EXPECT_FALSE(art->isEditing());
    art->prior();
    art->next();
    EXPECT_FALSE(art->isEditing());
    memo.selectAll();
    memo.insertPlainText(QStringLiteral("getypt")); // as typing does
    EXPECT_TRUE(art->isEditing());
    // write pushes the memo's text into the field before post stores it.
    memo.write();
    ASSERT_TRUE(art->post());
    EXPECT_EQ(stored(QStringLiteral("select OMS from ART where NR = 11")),
              QStringLiteral("getypt"));
}

TEST_P(DbWidgetsTest, BoundControlsFollowAndEditTheCurrentRecord)
{
    ZelkDbEdit edit;
    ZelkDbCheckBox check;
    ZelkDbLookupCombo combo;
    ZelkDbNavigator nav;
    // The field is bound by the lower-case name "oms" and still shows Schroef, so the lookup
    // ignores case.
    edit.bind(art.get(), QStringLiteral("oms"));
    check.bind(art.get(), QStringLiteral("ACTIEF"));
    combo.setList(lev.get(), QStringLiteral("NR"), QStringLiteral("NAAM"));
    combo.bind(art.get(), QStringLiteral("LEVNR"));
    nav.bind(art.get());

    EXPECT_EQ(edit.text(), QStringLiteral("Schroef"));
    // ACTIEF 'T' shows checked and 'F' unchecked. The combo shows NAAM from LEV for the row's
    // LEVNR.
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Aap"));
    // On the first row in Browse, Prior and Post are disabled.
    EXPECT_FALSE(nav.button(ZelkDbNavigator::Prior)->isEnabled());
    EXPECT_FALSE(nav.button(ZelkDbNavigator::Post)->isEnabled());

    nav.button(ZelkDbNavigator::Next)->click();
    EXPECT_EQ(edit.text(), QStringLiteral("Moer"));
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(combo.currentText(), QStringLiteral("Noot"));

    edit.setText(QStringLiteral("Moertje")); // as typing does
    edit.setModified(true);
    emit edit.textEdited(edit.text());
    emit edit.editingFinished();
    check.setChecked(true);
    // activated(0) picks the first list entry, so LEVNR becomes 1 (Aap).
    emit combo.activated(0);
    EXPECT_TRUE(nav.button(ZelkDbNavigator::Post)->isEnabled());
    nav.button(ZelkDbNavigator::Post)->click();
    EXPECT_EQ(stored(QStringLiteral("select OMS from ART where NR = 11")),
              QStringLiteral("Moertje"));
    EXPECT_EQ(stored(QStringLiteral("select ACTIEF from ART where NR = 11")), QStringLiteral("T"));
    EXPECT_EQ(stored(QStringLiteral("select LEVNR from ART where NR = 11")), QStringLiteral("1"));

    // Text typed in one row never lands in the row the dataset moved to meanwhile.
    edit.setText(QStringLiteral("Bout"));
    edit.setModified(true);
    emit edit.textEdited(edit.text());
    // The dataset moves before editingFinished arrives. The pending "Bout" must then be dropped,
    // and the edit must show row 0's Schroef with the dataset still in Browse.
    art->first();
    emit edit.editingFinished();
    EXPECT_EQ(edit.text(), QStringLiteral("Schroef"));
    EXPECT_EQ(art->state(), ZelkDataset::State::Browse);
}

// Instantiates this fixture's TEST_P tests with their server parameters; the cases that differ per
// server check scratch->isMySQL().
ZELK_ON_BOTH_SERVERS(DbWidgetsTest);

} // namespace
