/*
 * A dialog for browsing projects in the history. A search text and the key chosen in ComboBox1
 * pick the list statement; its current row shows its remarks and, through a connected detail
 * query, its lines. The current project can be put back with ZetTerugUitHistory or removed with
 * WisUitHistory. Two unit-level slots hold the list and detail queries. Openen closes what is open
 * before opening, and Sluiten releases the detail before the list. The lists open on the first
 * show and close in done and in the destructor.
 */
#include "projects/project/dlghistory.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/gedeeld/gridkolommen.h"
#include "projects/project/historiezoeken.h"
#include "projects/project/projectwerk.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int QryHistoryRegels = 197;
constexpr int GridHistory = 15;
constexpr int RechtProjecten = 6;

// Held at unit level like every slot of a page; -1 while closed.
int LijstSlot = -1;
// The detail query's slot; it is set only after LijstSlot opened and is tied to it by
// ConnectDetail.
int RegelSlot = -1;

// A slot counts only when positive and the database module exists; otherwise the answer is null.
ZelkDataset *SlotDataset(int slot)
{
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}
} // namespace

TdlgHistory::TdlgHistory(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Project history"));
    resize(900, 640);
    auto *hoofd = new QVBoxLayout(this);
    auto *zoekRij = new QHBoxLayout;
    auto *zoekLabel = new QLabel(QStringLiteral("&Zoeken:"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    zoekLabel->setBuddy(Edit1);
    auto *opLabel = new QLabel(QStringLiteral("&Op:"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(HistorySleutels());
    // The dialog opens with the customer-name key chosen.
    ComboBox1->setCurrentIndex(HistoryKlantNaam);
    opLabel->setBuddy(ComboBox1);
    DBNavigator1 = new ZelkDbNavigator(this);
    // Hides every navigator button from Insert up to ButtonCount, leaving only those before
    // Insert.
    for (int b = ZelkDbNavigator::Insert; b < ZelkDbNavigator::ButtonCount; ++b)
        DBNavigator1->setButtonVisible(ZelkDbNavigator::Button(b), false);
    zoekRij->addWidget(zoekLabel);
    zoekRij->addWidget(Edit1, 1);
    zoekRij->addWidget(opLabel);
    zoekRij->addWidget(ComboBox1);
    zoekRij->addWidget(DBNavigator1);
    hoofd->addLayout(zoekRij);

    // Wraps a widget in a titled group box and moves the widget into the group.
    const auto groep = [this](const QString &titel, QWidget *inhoud) {
        auto *g = new QGroupBox(titel, this);
        auto *l = new QVBoxLayout(g);
        inhoud->setParent(g);
        l->addWidget(inhoud);
        return g;
    };
    // The grids are read-only and select whole rows. They are made without a parent and are
    // parented by groep.
    const auto maakGrid = [](const QString &naam) {
        auto *grid = new QTableView;
        grid->setObjectName(naam);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        return grid;
    };
    DBGrid1 = maakGrid(QStringLiteral("DBGrid1"));
    DBGrid2 = maakGrid(QStringLiteral("DBGrid2"));
    DBMemo1 = new ZelkDbMemo;
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    auto *midden = new QHBoxLayout;
    midden->addWidget(groep(QStringLiteral("Project:"), DBGrid1), 3);
    midden->addWidget(groep(QStringLiteral("Notities:"), DBMemo1), 2);
    hoofd->addLayout(midden, 1);
    hoofd->addWidget(groep(QStringLiteral("Details:"), DBGrid2), 1);

    auto *knoppen = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Terugzetten..."), this);
    BitBtn1->setToolTip(QStringLiteral("Project terugzetten naar Projecten-bestand"));
    Button1 = new QPushButton(QStringLiteral("Definitief verwijderen..."), this);
    Button1->setToolTip(QStringLiteral("Project definitief verwijderen uit history..."));
    auto *sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    knoppen->addWidget(BitBtn1);
    knoppen->addWidget(Button1);
    knoppen->addStretch(1);
    knoppen->addWidget(sluiten);
    hoofd->addLayout(knoppen);

    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(ComboBox1),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(DBGrid2),
                       static_cast<QWidget *>(DBMemo1)})
        ZetFocusKleur(w);
    Edit1->installEventFilter(this);
    // Changing the key reopens the list at once; the search text is applied only on Return or
    // Enter in Edit1.
    connect(ComboBox1, &QComboBox::activated, this, [this] { Openen(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TdlgHistory::Terugzetten);
    connect(Button1, &QPushButton::clicked, this, &TdlgHistory::DefinitiefVerwijderen);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgHistory::~TdlgHistory()
{
    Sluiten();
}

ZelkDataset *TdlgHistory::Lijst() const
{
    return SlotDataset(LijstSlot);
}

ZelkDataset *TdlgHistory::Regels() const
{
    return SlotDataset(RegelSlot);
}

// The NUMMER of the current list row, or -1 when no list is open or it is empty. Terugzetten and
// DefinitiefVerwijderen do nothing on -1.
int TdlgHistory::HuidigNummer() const
{
    const ZelkDataset *lijst = Lijst();
    return lijst && !lijst->isEmpty() ? lijst->fieldByName(QStringLiteral("NUMMER")).asInteger()
                                      : -1;
}

void TdlgHistory::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show opens the lists. Teruggezet starts at -1 and is set to a project's
    // number when that project is put back.
    if (getoond)
        return;
    getoond = true;
    Teruggezet = -1;
    Openen();
    // The stored column set-up of the detail grid is applied after Openen has bound its columns.
    ZetGridKolommen(DBGrid2, GridHistory);
    Edit1->setFocus();
}

void TdlgHistory::done(int resultaat)
{
    // Stores the detail grid's set-up for its eight columns before the slots close.
    BewaarGridKolommen(DBGrid2, GridHistory, 8);
    Sluiten();
    QDialog::done(resultaat);
}

void TdlgHistory::Openen()
{
    if (Lijst())
        Sluiten();
    if (!dmZelkDatabase)
        return;
    // The key's index and the search text choose the statement number and its parameters.
    const HistoryZoekopdracht zoek = HistoryZoek(ComboBox1->currentIndex(), Edit1->text());
    const int slot = dmZelkDatabase->DoeDbQuery(zoek.nr, zoek.parameters);
    // On failure both slots stay -1 and the grids stay unbound.
    if (slot <= 0)
        return;
    LijstSlot = slot;
    bindGrid(DBGrid1, Lijst());
    DBNavigator1->bind(Lijst());
    DBMemo1->bind(Lijst(), QStringLiteral("OPM"));
    // The detail statement takes no parameters; ConnectDetail ties it to LijstSlot.
    const int regels = dmZelkDatabase->DoeDbQuery(QryHistoryRegels, {});
    if (regels > 0) {
        RegelSlot = regels;
        dmZelkDatabase->ConnectDetail(LijstSlot, RegelSlot, 0);
        Regels()->setDisplayFormat(QStringLiteral("VERKPREX"), QStringLiteral("#,##0.00"));
        ToonKolommen(DBGrid2, Regels(),
                     {{"DATUM", "Datum"},
                      {"ARTNR", "ArtNr"},
                      {"OMSCHR", "Omschr"},
                      {"AANTAL", "Aantal"}, // a number under a centred title
                      {"VERKPREX", "VerkPrex", Qt::AlignRight},
                      {"BTWCODE", "BTWCode", Qt::AlignHCenter},
                      {"FAKTUURNR", "FaktuurNr"},
                      {"EXTRA", "Extra"}});
    }
    // An empty result sends the focus back to the search text, selected so that typing replaces
    // it.
    if (Lijst()->isEmpty()) {
        Edit1->selectAll();
        Edit1->setFocus();
    } else {
        DBGrid1->setFocus();
    }
}

void TdlgHistory::Sluiten()
{
    // The detail is unbound and disconnected before its master closes. Both slots are reset to -1
    // even without a database, so Lijst() and Regels() answer null.
    if (RegelSlot > 0 && dmZelkDatabase) {
        DBGrid2->setModel(nullptr);
        dmZelkDatabase->DisconnectDetail(RegelSlot, 0);
    }
    RegelSlot = -1;
    if (LijstSlot > 0 && dmZelkDatabase) {
        DBMemo1->bind(nullptr, {});
        DBGrid1->setModel(nullptr);
        DBNavigator1->bind(nullptr);
        dmZelkDatabase->Sluitquery(LijstSlot);
    }
    LijstSlot = -1;
}

void TdlgHistory::Zoeken()
{
    Openen();
}

void TdlgHistory::Terugzetten()
{
    const int nummer = HuidigNummer();
    // Needs a current project and a projects right above '0'; otherwise nothing happens and
    // nothing is shown.
    if (nummer < 0 || RechtOp(RechtProjecten) <= QLatin1Char('0'))
        return;
    if (!ZetTerugUitHistory(nummer)) {
        meldingen().toon(QStringLiteral("Project %1 is niet teruggezet.").arg(nummer),
                         MeldingSoort::Fout);
        return;
    }
    // The list is reread after the change, and Teruggezet records the last project put back.
    Openen();
    meldingen().toon(QStringLiteral("Project %1 teruggezet.").arg(nummer));
    Teruggezet = nummer;
}

void TdlgHistory::DefinitiefVerwijderen()
{
    const int nummer = HuidigNummer();
    if (nummer < 0 || RechtOp(RechtProjecten) <= QLatin1Char('0'))
        return;
    // Asks only when this confirmation is switched on; a no stops here.
    if (BevestigingGevraagd(Bevestig::ProjectWissen) &&
        !meldingen().vraagJaNee(QStringLiteral("Project definitief wissen?"),
                                QStringLiteral("Bevestigen")))
        return;
    if (!WisUitHistory(nummer)) {
        meldingen().toon(QStringLiteral("Project %1 is niet verwijderd.").arg(nummer),
                         MeldingSoort::Fout);
        return;
    }
    Openen();
}

bool TdlgHistory::eventFilter(QObject *object, QEvent *event)
{
    if (object == Edit1 && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        // Return and Enter in the search box run the search and are consumed, so they don't reach
        // the dialog.
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            Zoeken();
            return true;
        }
    }
    return QDialog::eventFilter(object, event);
}
