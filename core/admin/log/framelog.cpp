/*
 * Shows the log table in a grid, for everybody or for one user chosen in a filter combo. InitFrame
 * fills the combo with the everyone entry and each login name from the users query. Starten,
 * Openen or a choice in the combo then run one of two log queries with the chosen text as
 * parameter and bind the grid to the resulting dataset. The open query's slot is kept in the
 * global LogSlot, so it outlives a single call. Sluiten saves the column widths, unbinds the grid
 * and closes that query, and ComboBox1Change calls it before opening a new list.
 */
#include "core/admin/log/framelog.h"

#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/daynumber.h"
#include "platform/text/dutchdates.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

// -1 marks no list open; every test treats any value of 0 or less as closed.
int LogSlot = -1;

namespace {
// The grid-settings index under which the log grid's columns are saved, and the query numbers
// passed to DoeDbQuery.
constexpr int GridNrLog = 5;
constexpr int QryUsers = 90;
constexpr int QryLogIedereen = 39;
constexpr int QryLogVanGebruiker = 40;
} // namespace

QString LogDatumTijdTekst(const QVariant &dagnummer)
{
    bool ok = false;
    const double dag = dagnummer.toDouble(&ok);
    // A null field is tested apart from the conversion so that it is never read as day zero; a
    // value that doesn't convert gives an invalid QDateTime and so an empty text.
    const QDateTime moment = ok && !dagnummer.isNull() ? fromDayNumber(dag) : QDateTime();
    return moment.isValid() ? formatDateTime(QStringLiteral("ddd, dd-mm-yyyy  hh:nn"), moment)
                            : QString();
}

TLogFrame::TLogFrame(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("LogFrame"));
    auto *hoofd = new QVBoxLayout(this);
    auto *boven = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Filter:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    ComboBox1->setMinimumContentsLength(20);
    label->setBuddy(ComboBox1);
    boven->addWidget(label);
    boven->addWidget(ComboBox1);
    boven->addStretch();
    hoofd->addLayout(boven);
    DBGrid3 = makeListGrid(this, QStringLiteral("DBGrid3"));
    hoofd->addWidget(DBGrid3, 1);
    connect(ComboBox1, &QComboBox::activated, this, &TLogFrame::ComboBox1Change);
}

void TLogFrame::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Log");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    QFont vet = DBGrid3->horizontalHeader()->font();
    vet.setBold(true);
    DBGrid3->horizontalHeader()->setFont(vet);
    ZetFocusKleur(DBGrid3);
    ZetGridKolommen(DBGrid3, GridNrLog);

    ComboBox1->clear();
    // Without a database the combo stays empty, so ComboBox1Change stops at its index check and no
    // list opens.
    if (!dmZelkDatabase)
        return;
    const int slot = dmZelkDatabase->DoeDbQuery(QryUsers, {});
    // The everyone entry is added only after the users query succeeds; on failure the combo stays
    // empty as well.
    if (slot <= 0)
        return;
    ComboBox1->addItem(QString::fromLatin1(LogIedereen));
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    for (ds->first(); !ds->eof(); ds->next())
        ComboBox1->addItem(ds->fieldByName(QStringLiteral("LOGINNAME")).asString());
    ComboBox1->setCurrentIndex(0);
    // The users query is closed at once; only the log list keeps a pool slot open between calls.
    dmZelkDatabase->Sluitquery(slot);
}

void TLogFrame::Starten()
{
    // A list that is already open is kept, so coming back to the page does not rerun the query or
    // reset the filter.
    if (LogSlot <= 0)
        Openen();
}

void TLogFrame::Openen()
{
    ComboBox1Change();
}

void TLogFrame::Sluiten()
{
    // Widths are saved even when no list is open; the 5 matches the five bound columns and the
    // column count tested in ComboBox1Change.
    BewaarGridKolommen(DBGrid3, GridNrLog, 5);
    if (LogSlot > 0 && dmZelkDatabase) {
        // The grid is unbound before the query closes, so it no longer shows the dataset that is
        // being released.
        DBGrid3->setModel(nullptr);
        dmZelkDatabase->Sluitquery(LogSlot);
        LogSlot = -1;
    }
}

void TLogFrame::ComboBox1Change()
{
    // Index -1 means the combo is empty because InitFrame found no database or no users.
    if (ComboBox1->currentIndex() < 0 || !dmZelkDatabase)
        return;
    const QString keuze = ComboBox1->currentText();
    ParameterLijst.clear();
    // The chosen text is the query's only parameter; it is passed to both queries, including the
    // everyone query.
    ParameterLijst << keuze;
    // Sluiten also saves the column widths of the list that is being replaced.
    if (LogSlot > 0)
        Sluiten();
    LogSlot = dmZelkDatabase->DoeDbQuery(
        keuze == QLatin1String(LogIedereen) ? QryLogIedereen : QryLogVanGebruiker, ParameterLijst);
    if (LogSlot <= 0)
        return;
    ZelkDataset *ds = dmZelkDatabase->Dataset(LogSlot);
    // The date column is shown through LogDatumTijdTekst, so each day number appears as a
    // formatted date or as an empty cell.
    ds->setDisplayText(QStringLiteral("DATUMTIJD"), LogDatumTijdTekst);
    // Moving to the last record selects the newest entry, because the list runs oldest first.
    ds->last();
    bindGrid(DBGrid3, ds,
             {QStringLiteral("DATUMTIJD"), QStringLiteral("DOOR"), QStringLiteral("COMPUTER"),
              QStringLiteral("BETREFT"), QStringLiteral("ACTIE")},
             {QStringLiteral("Datum Tijd"), QStringLiteral("Gebruiker"), QStringLiteral("Computer"),
              QStringLiteral("Betreft"), QStringLiteral("Actie")},
             {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter, {}});
    // Without a layout of its own the date column is as wide as its text; with one it keeps the
    // width the user gave it.
    if (GridInstellingen[GridNrLog].kolommen != 5)
        DBGrid3->resizeColumnToContents(0);
    DBGrid3->setFocus();
}

namespace {
// Registers the frame for the TabLog page during static initialisation; the flag only exists to
// force that call.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TLogFrame>(TabLog);
} // namespace
