/*
 * The notes page: a toolbar with add, delete and page and author filters, above a grid of notes
 * and a memo with the current note's text. Openen runs the notes statement, filtered by both
 * combos, into the shared NotitieSlot and hooks the dataset's new-record, before-post,
 * before-delete and after-scroll handlers. Sluiten stores the grid columns and panel height,
 * unhooks those handlers and closes the slot. EditRecord makes grid and memo editable or read-only
 * by whether the current user may change the current note.
 */
#include "projects/notities/framenotitie.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/paneelmaten.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "projects/gedeeld/gridkolommen.h"
#include "projects/notities/notitieswerk.h"
#include "core/instellingen/bevestigingen.h"
#include "trade/gedeeld/bewerkbarekolommen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The slot of the open notes query; any value of 0 or below counts as closed, and -1 is what
// closing leaves.
int NotitieSlot = -1;

namespace {
constexpr int QryGebruikers = 185;
constexpr int GridNrNotities = 13;
constexpr int KolommenNotities = 5;

// Null while no slot is open or there is no database module.
ZelkDataset *Notities()
{
    return NotitieSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(NotitieSlot) : nullptr;
}

void MaakVet(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

const QString OnvoldoendeRechten = QStringLiteral("Onvoldoende rechten.");
} // namespace

TFrameNotitie::TFrameNotitie(QWidget *ouder) : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameNotitie"));
    auto *layout = new QVBoxLayout(this);
    auto *balk = new QHBoxLayout;
    ToolButton1 = new QToolButton(this);
    ToolButton1->setText(QStringLiteral("+"));
    ToolButton1->setToolTip(QStringLiteral("Toevoegen..."));
    ToolButton4 = new QToolButton(this);
    ToolButton4->setText(QStringLiteral("-"));
    ToolButton4->setToolTip(QStringLiteral("Verwijderen..."));
    ComboBox2 = new QComboBox(this);
    ComboBox2->addItems(NotitiePaginas);
    ComboBox3 = new QComboBox(this);
    auto *pagina = new QLabel(QStringLiteral("  Pagina:  "), this);
    auto *gebruiker = new QLabel(QStringLiteral("  Gebruiker:  "), this);
    MaakVet(pagina);
    MaakVet(gebruiker);
    balk->addWidget(ToolButton1);
    balk->addWidget(ToolButton4);
    balk->addWidget(pagina);
    balk->addWidget(ComboBox2);
    balk->addWidget(gebruiker);
    balk->addWidget(ComboBox3);
    balk->addStretch();
    layout->addLayout(balk);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter"));
    DBGrid1 = new QTableView(splitter);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Date, time and author are the program's stamp; page and description are typed.
    DBGrid1->setItemDelegate(
        new BewerkbareKolommen(QStringList{QStringLiteral("PAGINA"), QStringLiteral("OMSCHR")},
                               DBGrid1));
    GridEditing::of(DBGrid1)->setAppends(true);
    // Lets eventFilter catch Ctrl+Del on the grid.
    DBGrid1->installEventFilter(this);
    auto *tekstVak = new QWidget(splitter);
    auto *tekstLayout = new QVBoxLayout(tekstVak);
    tekstLayout->setContentsMargins(0, 0, 0, 0);
    auto *tekstTitel = new QLabel(QStringLiteral("Tekst:"), tekstVak);
    MaakVet(tekstTitel);
    DBMemo1 = new ZelkDbMemo(tekstVak);
    tekstLayout->addWidget(tekstTitel);
    tekstLayout->addWidget(DBMemo1, 1);
    layout->addWidget(splitter, 1);
    // The splitter's top pane is sized from the stored percentage Paneelhoogte.Notities, reckoned
    // against the frame's height when it is asked.
    m_maten = new PaneelMaten(this, splitter,
                              [this] { return PaneelPixels(Paneelhoogte.Notities, height(), 50); });

    // Picking a page or an author reopens the list with the new filter.
    connect(ComboBox2, &QComboBox::activated, this, &TFrameNotitie::Openen);
    connect(ComboBox3, &QComboBox::activated, this, &TFrameNotitie::Openen);
    connect(ToolButton1, &QToolButton::clicked, this, &TFrameNotitie::NieuweNotitie);
    connect(ToolButton4, &QToolButton::clicked, this, &TFrameNotitie::VerwijderNotitie);
}

void TFrameNotitie::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Notities");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    for (QWidget *w : {static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(DBMemo1),
                       static_cast<QWidget *>(ComboBox2), static_cast<QWidget *>(ComboBox3)})
        ZetFocusKleur(w);
    ZetGridKolommen(DBGrid1, GridNrNotities);
}

void TFrameNotitie::Starten()
{
    DBGrid1->setFocus();
    // An open list is left as it is; only the focus moves.
    if (NotitieSlot > 0)
        return;
    Vulcombos();
    Openen();
}

void TFrameNotitie::Vulcombos()
{
    // Filled once, so later calls keep the list and the user's choice.
    if (ComboBox3->count() > 0)
        return;
    // Item 0 means every author: Openen passes index 0 or below as "all authors".
    ComboBox3->addItem(QString::fromLatin1(AlleGebruikers));
    const QuerySlot gebruikers(QryGebruikers);
    if (gebruikers.ok())
        for (gebruikers.ds().first(); !gebruikers.ds().eof(); gebruikers.ds().next())
            ComboBox3->addItem(gebruikers.ds().value(0).toString().trimmed());
    ComboBox3->setCurrentIndex(0);
}

void TFrameNotitie::Openen()
{
    // The old slot's handlers are unhooked and it is closed before a new one is taken.
    if (NotitieSlot > 0)
        Sluiten();
    if (!dmZelkDatabase)
        return;
    m_maten->vraag();
    NotitieSlot = dmZelkDatabase->DoeDbQuery(
        QryNotities, NotitieParameters(ComboBox3->currentText(), ComboBox3->currentIndex() <= 0,
                                       ComboBox2->currentText(), ComboBox2->currentIndex() <= 0));
    // On failure the slot is normalised to -1 and the grid stays unbound, as Sluiten left it.
    if (NotitieSlot <= 0) {
        NotitieSlot = -1;
        return;
    }
    ZelkDataset *notities = Notities();
    dmZelkDatabase->ZetDatumFormaat(NotitieSlot, QStringLiteral("DATUM"), QStringLiteral("dd-mm-yyyy"));
    ToonKolommen(DBGrid1, notities,
                 {{"DATUM", "Datum", Qt::AlignRight}, {"TIJD", "Tijd", Qt::AlignRight},
                  {"DOOR", "Gebruiker", Qt::AlignHCenter}, {"PAGINA", "Zelk Tabpagina"},
                  {"OMSCHR", "Omschrijving"}});
    DBMemo1->bind(notities, QStringLiteral("TEKST"));
    // A new note is stamped with the current date, the time as hh:mm and the login name, and filed
    // under the chosen page unless the page filter is "all": with the filter on "Klanten" its
    // PAGINA becomes "Klanten".
    notities->onNewRecord = [this] {
        ZelkDataset *ds = Notities();
        const QDateTime nu = Nu();
        ds->fieldByName(QStringLiteral("DATUM")).setValue(nu.date());
        ds->fieldByName(QStringLiteral("TIJD")).setValue(nu.toString(QStringLiteral("hh:mm")));
        ds->fieldByName(QStringLiteral("DOOR")).setValue(Loginnaam);
        if (ComboBox2->currentIndex() > 0)
            ds->fieldByName(QStringLiteral("PAGINA")).setValue(ComboBox2->currentText());
        DBGrid1->setFocus();
    };
    // Ownership is checked where a change is written, not only by what the grid allows: a new
    // note is always its writer's own.
    notities->beforePost = [] {
        ZelkDataset *ds = Notities();
        // On insert DOOR is set once more, so a new note always belongs to its writer.
        if (ds->state() == ZelkDataset::State::Insert) {
            ds->fieldByName(QStringLiteral("DOOR")).setValue(Loginnaam);
            return true;
        }
        // An edited note is saved only by its author or by a user with notes right '2' or higher;
        // false stops the post.
        if (MagNotitieWijzigen(ds->fieldByName(QStringLiteral("DOOR")).asString()))
            return true;
        meldingen().toon(OnvoldoendeRechten);
        return false;
    };
    // Deleting needs the same right, and a yes when this confirmation is switched on.
    notities->beforeDelete = [] {
        if (!MagNotitieWijzigen(Notities()->fieldByName(QStringLiteral("DOOR")).asString())) {
            meldingen().toon(OnvoldoendeRechten);
            return false;
        }
        return !BevestigingGevraagd(Bevestig::NotitieVerwijderen)
               || meldingen().vraagJaNee(QStringLiteral("Notitie verwijderen?"), QStringLiteral("Bevestig"));
    };
    // Each move to another note decides editability again.
    notities->afterScroll = [this] { EditRecord(); };
    EditRecord();
}

void TFrameNotitie::EditRecord()
{
    ZelkDataset *ds = Notities();
    // Editable when there is nothing to protect (no dataset, an empty list, or a new row) or when
    // the user may change notes by the current note's author.
    const bool eigen = !ds || ds->isEmpty() || ds->state() == ZelkDataset::State::Insert
                       || MagNotitieWijzigen(ds->fieldByName(QStringLiteral("DOOR")).asString());
    DBGrid1->setEditTriggers(eigen ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                         | QAbstractItemView::AnyKeyPressed
                                   : QAbstractItemView::NoEditTriggers);
    // Read-only notes are selected as whole rows, editable ones cell by cell.
    DBGrid1->setSelectionBehavior(eigen ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    DBMemo1->setReadOnly(!eigen);
}

void TFrameNotitie::NieuweNotitie()
{
    ZelkDataset *ds = Notities();
    if (!ds)
        return;
    // When posting pending changes answers 0 and the dataset is still editing, the current row is
    // kept and no new row is appended.
    if (dmZelkDatabase->PostIndienChanged(NotitieSlot) == 0 && ds->isEditing())
        return;
    if (ds->append())
        EditRecord();
}

void TFrameNotitie::VerwijderNotitie()
{
    ZelkDataset *ds = Notities();
    // Does nothing without a slot or on an empty list; a failed delete is reported.
    if (ds && !ds->isEmpty() && !ds->deleteRecord())
        reportFailedDelete(*ds);
}

// The grid's own delete key, Ctrl+Del, deletes the current note after the grid's confirmation.
bool TFrameNotitie::eventFilter(QObject *object, QEvent *event)
{
    if (object == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        ZelkDataset *ds = Notities();
        // Only Ctrl+Del with a note present is taken. The key is consumed whatever the answer.
        if (toets->key() == Qt::Key_Delete && (toets->modifiers() & Qt::ControlModifier) && ds
            && !ds->isEmpty()) {
            if (meldingen().vraagJaNee(QStringLiteral("Record verwijderen?"),
                                       QStringLiteral("Bevestig")))
                VerwijderNotitie();
            return true;
        }
    }
    return TZelkFrame::eventFilter(object, event);
}

void TFrameNotitie::Sluiten()
{
    // Grid columns are stored even without an open slot. The grid's share of the height is stored
    // only when the sizes were applied and the frame is visible.
    BewaarGridKolommen(DBGrid1, GridNrNotities, KolommenNotities);
    if (m_maten->toegepast() && isVisible())
        Paneelhoogte.Notities = PaneelProcent(DBGrid1->height(), height());
    ZelkDataset *ds = Notities();
    if (!ds || !dmZelkDatabase)
        return;
    // Handlers are unhooked and widgets unbound before the pending change is posted. beforePost
    // stays until after PostIndienChanged, so that last post still passes the ownership check.
    ds->onNewRecord = nullptr;
    ds->beforeDelete = nullptr;
    ds->afterScroll = nullptr;
    DBMemo1->bind(nullptr, {});
    DBGrid1->setModel(nullptr);
    dmZelkDatabase->PostIndienChanged(NotitieSlot);
    ds->beforePost = nullptr;
    dmZelkDatabase->Sluitquery(NotitieSlot);
    NotitieSlot = -1;
}

namespace {
// Registers the page under TabNotities during static initialisation.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameNotitie>(TabNotities);
}
