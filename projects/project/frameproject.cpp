/*
 * Builds the Projects tab page: a searchable card list of projects on the left and, on the right,
 * the selected project's header fields, its lines grid and its notes memo, all bound to database
 * query slots. Openen runs the list query, filtered by the search box when it has text, then opens
 * the customer, remarks and lines queries as details of the list and binds the widgets. Sluiten
 * posts pending changes, unbinds the widgets and closes the slots, so several actions that change
 * data on the server end with Sluiten followed by Openen. The slot numbers, the search text and
 * the remembered project live in file-level variables that outlive the page. The lines grid
 * switches between cell typing and read-only row selection by the project's booked kind, its keys
 * look up articles, and kind changes and line deletions go through ProjectRegelBoeker, which books
 * the lines' stock.
 */
#include "projects/project/frameproject.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/kaartkleuren.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "core/zoeken/zoekscherm.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelkdbcombobox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkkeuzelijstcel.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "projects/facturering/dlgfaktuurproject.h"
#include "projects/facturering/openprojectfaktuur.h"
#include "projects/facturering/projectfacturering.h"
#include "projects/gedeeld/gridkolommen.h"
#include "projects/project/dlghistory.h"
#include "projects/project/projectafdruk.h"
#include "projects/project/projectvoorraad.h"
#include "projects/project/projectwerk.h"
#include "projects/service/dlgservicedb.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTextStream>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {
// Numbers of the stored queries passed to DoeDbQuery and QuerySlot; QryRegels is also used as the
// detail link key of the lines, where the other details use 0.
constexpr int QryZonderZoekwoord = 79;
constexpr int QryMetZoekwoord = 80;
constexpr int QryArtikelBijNr = 83;
constexpr int QrySoorten = 89;
constexpr int QryGebruikers = 90;
constexpr int QryStatussen = 169;
constexpr int QryKlantBijProject = 173;
constexpr int QryRegels = 174;
constexpr int QryOpmerkingen = 380;
constexpr int QryKlantOpNaam = 175;
constexpr int QryArtikelZoeken = 220;
constexpr int QryProjectOpKlantnaam = 234;
// Number under which the lines grid's column layout is stored by BewaarGridKolommen and read back
// by ZetGridKolommen.
constexpr int GridRegels = 3;
// Right checked through RechtOp; its character is compared with '0' for the history actions and
// with '2' for the service-database text.
constexpr int RechtProjecten = 6;

// Kept for the whole run: the page is freed on every tab change.
QString Zoektekst;
// Project number to select on the next Openen, used once and then reset; -1 makes Openen select
// the last row. Sluiten fills it from the current row, so reopening comes back to the same
// project.
int Onthouden = -1;
// A slot above 0 is open; 0 (never opened) and -1 (closed by Sluiten or SluitSlot) both mean none,
// and SlotDataset treats them alike.
int LijstSlot = 0;
int KlantSlot = 0;
int OpmerkingSlot = 0;
int RegelSlot = 0;
// Slot of the last article search by description; gridToets steps through its rows with the arrow
// keys, and each new search closes it before opening the next.
int ArtZoekSlot = 0;

ZelkDataset *SlotDataset(int slot)
{
    // Gives null for any slot not above 0 or without the database module, so every dataset
    // accessor of the page returns null between Sluiten and the next successful Openen.
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

QString Veld(const ZelkDataset &ds, int rij, const char *naam)
{
    // Reads a field of the given row without moving the dataset's cursor, trimmed; an unknown
    // field name gives an empty string instead of failing. Used to build each card's four lines.
    const ZelkField *veld = ds.findField(QString::fromLatin1(naam));
    return veld ? ds.valueAt(rij, veld->index()).toString().trimmed() : QString();
}

QStringList Kolom(int nr, const QString &veld)
{
    // Collects one trimmed field from every row of a query, for the combo-box choices; a query
    // that does not open gives an empty list. The QuerySlot lasts only for this call.
    QStringList uit;
    const QuerySlot slot(nr);
    if (!slot.ok())
        return uit;
    for (slot.ds().first(); !slot.ds().eof(); slot.ds().next())
        uit << slot.ds().fieldByName(veld).asString().trimmed();
    return uit;
}

bool MagHistory()
{
    // Compares the right's single character with '0', so any code above '0' allows the history
    // actions.
    return RechtOp(RechtProjecten) > QLatin1Char('0');
}

int Procent(int deel, int geheel)
{
    // Rounds deel as a share of geheel to whole percent: 350 of 1000 gives 35, 333 of 1000 gives
    // 33. A zero or negative whole gives 0 instead of dividing.
    return geheel > 0 ? int(std::nearbyint(100.0 * deel / geheel)) : 0;
}

void SluitSlot(int &slot)
{
    // The variable is always set to -1 afterwards, so a second call, or a call on a slot that
    // never opened, closes nothing.
    if (slot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(slot);
    slot = -1;
}

// The page's own work on the lines of a collective project (its delete button, a change of kind)
// is no typing: it may write them while the grid may not.
class Schrijfbaar
{
public:
    // Remembers whether the dataset was read-only and lifts that for the object's scope; a null
    // dataset is accepted and left alone.
    explicit Schrijfbaar(ZelkDataset *ds)
        : m_ds(ds)
        , m_alleenLezen(ds && ds->isReadOnly())
    {
        if (m_ds)
            m_ds->setReadOnly(false);
    }
    // Puts back the read-only state as it was found, so a collective project's lines are read-only
    // again after the page's own write, on every way out of the scope.
    ~Schrijfbaar()
    {
        if (m_ds)
            m_ds->setReadOnly(m_alleenLezen);
    }
    // Not copyable: a copy would restore the flag a second time.
    Schrijfbaar(const Schrijfbaar &) = delete;
    Schrijfbaar &operator=(const Schrijfbaar &) = delete;

private:
    ZelkDataset *m_ds;
    bool m_alleenLezen;
};

// Choices of the VAT-code cell editor in the lines grid; onNewRecord gives each new line the code
// "2" from this list.
const QStringList BtwCodes{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3")};
} // namespace

TFrameProject::TFrameProject(QWidget *ouder)
    : TZelkFrame(ouder)
{
    // Builds the widget tree once and binds nothing to data; Openen does that. Actions made
    // through actie appear both in the menu and on ToolBar9, in the order they are made.
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(2, 2, 2, 2);
    ToolBar9 = new QToolBar(this);
    ToolBar9->setObjectName(QStringLiteral("ToolBar9"));
    hoofd->addWidget(ToolBar9);
    m_menu = new QMenu(QStringLiteral("Projecten"), this);

    ActNieuwProject =
        actie(QStringLiteral("Nieuw project"), QStringLiteral("Maak een nieuw project"));
    ActVerwijderProject =
        actie(QStringLiteral("Verwijder project..."), QStringLiteral("Verwijder een project..."));
    m_menu->addSeparator();
    ActBrengNaarHistory =
        actie(QStringLiteral("Breng naar History..."), QStringLiteral("Verplaats naar history..."));
    ActOpenHistory = actie(QStringLiteral("Open History..."), QStringLiteral("Open de history..."));
    m_menu->addSeparator();
    ActDrukProjectAf =
        actie(QStringLiteral("Druk project af"), QStringLiteral("Druk dit project af"));
    ActDrukProjectenLijst = actie(QStringLiteral("Druk projectenLijst af"),
                                  QStringLiteral("Druk de projectenlijst af"));
    m_menu->addSeparator();
    ActFaktuur =
        actie(QStringLiteral("Maak faktuur, pro-forma, offerte"),
              QStringLiteral("Maak faktuur, pro forma, Offerte of verplaats naar verzamelfaktuur"));
    ActFaktuur->setIconText(QStringLiteral("Maak Faktuur, ProForma, Offerte"));
    ActPakbon = actie(QStringLiteral("Maak Pakbon"), QStringLiteral("Maak Pakbon"));
    ActPakbon->setIconText(QStringLiteral("Pakbon"));
    m_menu->addSeparator();
    ActKnoppenbalk = new QAction(QStringLiteral("Knoppenbalk"), this);
    ActKnoppenbalk->setCheckable(true);
    m_menu->addAction(ActKnoppenbalk);
    ActNogTeFactureren =
        actie(QStringLiteral("Nog te factureren..."), QStringLiteral("Nog te fakturenen..."));
    // Saves what is pending first, so the list of what is still to invoice counts the latest
    // edits, then shows it as a message.
    connect(ActNogTeFactureren, &QAction::triggered, this, [] {
        if (dmZelkDatabase)
            dmZelkDatabase->SaveChanges();
        meldingen().toon(NogTeFacturerenTekst());
    });
    // Not made through actie: it is placed only on the notes toolbar further down, not in the menu
    // or on ToolBar9.
    ActInvoegenServiceDB = new QAction(QStringLiteral("InvoegenServiceDB"), this);
    ActInvoegenServiceDB->setToolTip(QStringLiteral("Voeg tekst in uit Service-database"));

    connect(ActNieuwProject, &QAction::triggered, this, &TFrameProject::NieuwProject);
    connect(ActVerwijderProject, &QAction::triggered, this, &TFrameProject::VerwijderProject);
    connect(ActBrengNaarHistory, &QAction::triggered, this, &TFrameProject::BrengNaarHistory);
    connect(ActOpenHistory, &QAction::triggered, this, &TFrameProject::OpenHistory);
    connect(ActDrukProjectAf, &QAction::triggered, this, &TFrameProject::DrukProjectAf);
    connect(ActDrukProjectenLijst, &QAction::triggered, this, &TFrameProject::DrukProjectenLijst);
    connect(ActFaktuur, &QAction::triggered, this, &TFrameProject::MaakFaktuurProFormaOfOfferte);
    // Gets the open-invoice test and a callback to KijkOpenFaktuurNa; the invoice action and
    // KijkOpenFaktuurNa both call its volg after each attempt.
    m_naKijker = new NaKijker(
        ProjectFaktuurOpen, [this] { KijkOpenFaktuurNa(); }, this);
    connect(ActPakbon, &QAction::triggered, this, &TFrameProject::MaakPakbon);
    connect(ActInvoegenServiceDB, &QAction::triggered, this, &TFrameProject::InvoegenServiceDB);
    // Showing or hiding the toolbar also stores the choice in Toolbar.Projecten, which InitFrame
    // reads back when the page is next set up.
    connect(ActKnoppenbalk, &QAction::triggered, this, [this](bool aan) {
        ToolBar9->setVisible(aan);
        Toolbar.Projecten = aan;
    });

    // Left pane holds the search and the project cards, the right pane the header above the lines
    // and notes; stretch factor 1 on the right gives it any extra width.
    m_splitter = new QSplitter(Qt::Horizontal, this);
    hoofd->addWidget(m_splitter, 1);

    Panel9 = new QWidget(m_splitter);
    auto *links = new QVBoxLayout(Panel9);
    links->setContentsMargins(0, 0, 0, 0);
    auto *zoekGroep = new QGroupBox(QStringLiteral("&Zoek:"), Panel9);
    auto *zoekRij = new QHBoxLayout(zoekGroep);
    EdZoek = new QLineEdit(zoekGroep);
    EdZoek->setObjectName(QStringLiteral("EdZoek"));
    EdZoek->setToolTip(QStringLiteral("Typ de eerste tekens"));
    // Enter in the search box reopens the list with the typed text; Up and Down move through the
    // projects (see eventFilter).
    EdZoek->installEventFilter(this);
    SpeedButton1 = new QToolButton(zoekGroep);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Zoek naar project..."));
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrameProject::ZoekOpKlantnaam);
    zoekRij->addWidget(EdZoek, 1);
    zoekRij->addWidget(SpeedButton1);
    links->addWidget(zoekGroep);
    DBCtrlGrid6 = new ZelkDbCtrlGrid(Panel9);
    DBCtrlGrid6->setOneColumn(4);
    DBCtrlGrid6->setObjectName(QStringLiteral("DBCtrlGrid6"));
    // Wheel turns over the cards move the current project instead of scrolling the view.
    DBCtrlGrid6->viewport()->installEventFilter(this);
    links->addWidget(DBCtrlGrid6, 1);

    m_paneel = new QSplitter(Qt::Vertical, m_splitter);
    m_splitter->setStretchFactor(1, 1);

    GroupBox16 = new QGroupBox(QStringLiteral("Project"), m_paneel);
    auto *kop = new QGridLayout(GroupBox16);
    const auto label = [this](const QString &t) { return new QLabel(t, GroupBox16); };
    NUMMER = new ZelkDbEdit(GroupBox16);
    // Number and customer fields are not typed: the customer is chosen through SpeedButton4, which
    // calls KiesKlant.
    NUMMER->setReadOnly(true);
    DBComboBox2 = new ZelkDbComboBox(GroupBox16);
    DBComboBox1 = new ZelkDbComboBox(GroupBox16);
    DBComboBox3 = new ZelkDbComboBox(GroupBox16);
    DBEdit55 = new ZelkDbEdit(GroupBox16);
    DBEdit56 = new ZelkDbEdit(GroupBox16);
    KLANTNR = new ZelkDbEdit(GroupBox16);
    KLANTNR->setReadOnly(true);
    KlantNaam = new ZelkDbEdit(GroupBox16);
    KlantNaam->setReadOnly(true);
    KlantTel = new ZelkDbEdit(GroupBox16);
    KlantTel->setReadOnly(true);
    SpeedButton4 = new QToolButton(GroupBox16);
    SpeedButton4->setText(QStringLiteral("..."));
    SpeedButton4->setToolTip(QStringLiteral("Zoek naar klantnaam..."));
    connect(SpeedButton4, &QToolButton::clicked, this, &TFrameProject::KiesKlant);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox2->setObjectName(QStringLiteral("DBComboBox2"));
    DBComboBox3->setObjectName(QStringLiteral("DBComboBox3"));
    DBEdit55->setObjectName(QStringLiteral("DBEdit55"));
    DBEdit56->setObjectName(QStringLiteral("DBEdit56"));
    kop->addWidget(label(QStringLiteral("Nr:")), 0, 0);
    kop->addWidget(NUMMER, 0, 1);
    kop->addWidget(label(QStringLiteral("Soort:")), 0, 2);
    kop->addWidget(DBComboBox2, 0, 3);
    kop->addWidget(label(QStringLiteral("Door:")), 0, 4);
    kop->addWidget(DBComboBox1, 0, 5);
    kop->addWidget(label(QStringLiteral("Omschr:")), 1, 0);
    kop->addWidget(DBEdit55, 1, 1, 1, 3);
    kop->addWidget(label(QStringLiteral("Status:")), 1, 4);
    kop->addWidget(DBComboBox3, 1, 5);
    kop->addWidget(label(QStringLiteral("KlantNr:")), 2, 0);
    kop->addWidget(KLANTNR, 2, 1);
    kop->addWidget(label(QStringLiteral("Ordernr:")), 2, 2);
    kop->addWidget(DBEdit56, 2, 3, 1, 3);
    kop->addWidget(label(QStringLiteral("KlantNaam:")), 3, 0);
    auto *klantRij = new QHBoxLayout;
    klantRij->addWidget(KlantNaam, 1);
    klantRij->addWidget(SpeedButton4);
    kop->addLayout(klantRij, 3, 1, 1, 3);
    kop->addWidget(label(QStringLiteral("Tel:")), 3, 4);
    kop->addWidget(KlantTel, 3, 5);
    // Column 3 takes the spare width, so the description, order number and customer name fields
    // widen with the page.
    kop->setColumnStretch(3, 1);

    auto *onder = new QSplitter(Qt::Vertical, m_paneel);
    auto *posten = new QGroupBox(QStringLiteral("Posten"), onder);
    auto *postenLayout = new QVBoxLayout(posten);
    auto *regelBalk = new QToolBar(posten);
    // Adding is disabled for collective projects by regelsModus; RegelToevoegen checks the kind as
    // well.
    ToolButton53 =
        regelBalk->addAction(QStringLiteral("Toevoegen"), this, &TFrameProject::RegelToevoegen);
    ToolButton53->setToolTip(QStringLiteral("Toevoegen projectregel"));
    ToolButton52 =
        regelBalk->addAction(QStringLiteral("Verwijderen"), this, &TFrameProject::RegelVerwijderen);
    ToolButton52->setToolTip(QStringLiteral("Verwijder projectregel"));
    DBGrid4 = new QTableView(posten);
    DBGrid4->setObjectName(QStringLiteral("DBGrid4"));
    // Combo editor for the VAT column; plaatsBtwKeuzelijst places it on whichever column shows
    // BTWCODE.
    m_btwCel = new ZelkKeuzelijstCel(BtwCodes, DBGrid4);
    // The grid's own edit triggers, kept so regelsModus can restore them after a collective
    // project turned typing off.
    m_bewerken = DBGrid4->editTriggers();
    // The grid's own keys come after the page's: made first, its filter runs last.
    GridEditing *bewerking = GridEditing::of(DBGrid4);
    // A row appended at the grid's end goes through RegelToevoegen, so its checks and the
    // new-record defaults apply to it too.
    bewerking->setAppends(true);
    bewerking->setAddRow([this] { RegelToevoegen(); });
    // Focus entering and leaving the grid drive gridBinnen (save elsewhere, reapply the mode) and
    // gridVerlaten (post the line).
    connect(bewerking, &GridEditing::entered, this, &TFrameProject::gridBinnen);
    connect(bewerking, &GridEditing::left, this, &TFrameProject::gridVerlaten);
    // Key presses on the grid go to gridToets; the viewport filter turns the wheel into row moves.
    DBGrid4->installEventFilter(this);
    DBGrid4->viewport()->installEventFilter(this);
    postenLayout->addWidget(regelBalk);
    postenLayout->addWidget(DBGrid4, 1);

    auto *notities = new QGroupBox(QStringLiteral("Klachten / notities / afspraken enz."), onder);
    auto *notitieLayout = new QVBoxLayout(notities);
    auto *memoBalk = new QToolBar(notities);
    memoBalk->addAction(QStringLiteral("Afdruk notities"), this, &TFrameProject::DrukNotities);
    memoBalk->addAction(QStringLiteral("Datum invullen"), this, &TFrameProject::DatumInvullen);
    memoBalk->addAction(QStringLiteral("Tijd invoegen"), this, &TFrameProject::TijdInvoegen);
    // A tool button drops the "..." that says a dialog follows unless its icon text keeps it.
    const auto metPuntjes = [](QAction *a) { a->setIconText(a->text()); };
    metPuntjes(memoBalk->addAction(QStringLiteral("Opslaan als text-file..."), this,
                                   &TFrameProject::OpslaanAlsTekst));
    metPuntjes(memoBalk->addAction(QStringLiteral("Importeer een tekstbestand..."), this,
                                   &TFrameProject::ImporteerTekst));
    memoBalk->addAction(ActInvoegenServiceDB);
    DBMemo5 = new ZelkDbMemo(notities);
    DBMemo5->setObjectName(QStringLiteral("DBMemo5"));
    notitieLayout->addWidget(memoBalk);
    notitieLayout->addWidget(DBMemo5, 1);
    // Lines get two thirds of the lower part's height, notes one third.
    onder->setStretchFactor(0, 2);
    onder->setStretchFactor(1, 1);

    for (QWidget *w : std::initializer_list<QWidget *>{EdZoek, DBMemo5, DBEdit55, DBEdit56,
                                                       DBComboBox1, DBComboBox2, DBComboBox3})
        ZetFocusKleur(w);
    // This page's eventFilter has no branch for these widgets, so their events go on to
    // TZelkFrame::eventFilter.
    for (QWidget *w : std::initializer_list<QWidget *>{DBMemo5, DBEdit55, DBEdit56, DBComboBox1,
                                                       DBComboBox2, DBComboBox3})
        w->installEventFilter(this);
    // activated fires only on a user's choice, so binding a row that shows another kind does not
    // start a kind switch.
    connect(DBComboBox2, &QComboBox::activated, this, &TFrameProject::soortGekozen);
}

TFrameProject::~TFrameProject()
{
    // The grid is deleted after this, maybe with the focus: that is no leaving for the page.
    disconnect(GridEditing::of(DBGrid4), nullptr, this, nullptr);
}

QAction *TFrameProject::actie(const QString &tekst, const QString &hint)
{
    // Text and icon text are the same and the hint serves as both tooltip and status tip; icon
    // text is overridden afterwards where the toolbar needs a shorter or dotted label.
    auto *a = new QAction(tekst, this);
    a->setIconText(tekst);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    m_menu->addAction(a);
    ToolBar9->addAction(a);
    return a;
}

ZelkDataset *TFrameProject::Lijst() const
{
    // Each accessor looks its slot up again on every call, so none of them keeps a dataset pointer
    // that outlives a Sluiten.
    return SlotDataset(LijstSlot);
}

ZelkDataset *TFrameProject::Klant() const
{
    return SlotDataset(KlantSlot);
}

ZelkDataset *TFrameProject::Opmerkingen() const
{
    return SlotDataset(OpmerkingSlot);
}

ZelkDataset *TFrameProject::Regels() const
{
    return SlotDataset(RegelSlot);
}

int TFrameProject::HuidigNummer() const
{
    // -1 means there is no project: the list is closed or empty. Callers test for a negative value
    // before acting on a project.
    const ZelkDataset *lijst = Lijst();
    return lijst && !lijst->isEmpty() ? lijst->fieldByName(QStringLiteral("NUMMER")).asInteger()
                                      : -1;
}

bool TFrameProject::offerte() const
{
    // Uses the kind as last booked, not the combo's current text, ignoring case and surrounding
    // spaces: " offerte " counts.
    return m_soortGeboekt.trimmed().toUpper() == QLatin1String("OFFERTE");
}

bool TFrameProject::verzamel() const
{
    return m_soortGeboekt.trimmed().toUpper() == QLatin1String("VERZAMEL");
}

void TFrameProject::InitFrame()
{
    // Setup that depends on settings and rights: font, bold data fields, card colours, which
    // actions show, the toolbar state and the combo choices.
    HelpOnderwerp = QStringLiteral("Tabblad Projecten");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    for (QWidget *w :
         std::initializer_list<QWidget *>{NUMMER, KLANTNR, KlantNaam, KlantTel, DBComboBox1,
                                          DBComboBox2, DBComboBox3, DBEdit55, DBEdit56, DBMemo5}) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    ZetKaartKleuren(DBCtrlGrid6);
    ActBrengNaarHistory->setVisible(MagHistory());
    ActOpenHistory->setVisible(MagHistory());
    // Same test InvoegenServiceDB repeats itself: the right's character must be above '2'.
    ActInvoegenServiceDB->setVisible(RechtOp(RechtProjecten) > QLatin1Char('2'));
    ToolBar9->setVisible(Toolbar.Projecten);
    ActKnoppenbalk->setChecked(Toolbar.Projecten);
    vulKeuzes();
}

void TFrameProject::vulKeuzes()
{
    // Each combo is filled only while it is empty, so a second call neither reloads nor duplicates
    // its choices.
    if (DBComboBox1->count() == 0)
        DBComboBox1->setItems(Kolom(QryGebruikers, QStringLiteral("Loginname")));
    if (DBComboBox2->count() == 0)
        DBComboBox2->setItems(Kolom(QrySoorten, QStringLiteral("Naam")));
    if (DBComboBox3->count() == 0)
        DBComboBox3->setItems(Kolom(QryStatussen, QStringLiteral("tekst")));
}

void TFrameProject::Starten()
{
    // Keeps the stored header height between 20 and 80 percent before it is used: a stored 95
    // becomes 80, a stored 5 becomes 20.
    Paneelhoogte.Projecten = std::clamp(Paneelhoogte.Projecten, 20, 80);
    m_maatGezet = false;
    // Sizing waits for the event loop, since the page may not have its final size yet; resizeEvent
    // tries again as well.
    QTimer::singleShot(0, this, &TFrameProject::zetMaten);
    // An already open list is kept as it is; otherwise the list is opened and the search box gets
    // the focus with its text selected.
    if (Lijst())
        return;
    Openen();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

// The panel sizes are percentages of the page as laid out, so they wait for its real size.
void TFrameProject::zetMaten()
{
    // Sizes are set once per Starten, and only when the page is at least 200 by 200, so a page not
    // yet laid out is skipped until a later resize.
    if (m_maatGezet || width() < 200 || height() < 200)
        return;
    m_maatGezet = true;
    // Width 1000 with Kolbreedte 30 gives 300 to the cards and 700 to the right pane; max(1, ...)
    // keeps the right pane above zero.
    const int breedte = int(std::nearbyint(width() * Kolbreedte.Projecten / 100.0));
    m_splitter->setSizes({breedte, std::max(1, width() - breedte)});
    // The header gets no more than its fields need: what it cannot use goes to the lines.
    GroupBox16->setMaximumHeight(GroupBox16->sizeHint().height());
    // The header share is capped by the header's size hint: at height 800 and 40 percent it would
    // be 320, but a header that needs 180 gets 180.
    const int hoogte = std::min(int(std::nearbyint(height() * Paneelhoogte.Projecten / 100.0)),
                                GroupBox16->maximumHeight());
    m_paneel->setSizes({hoogte, std::max(1, height() - hoogte)});
}

void TFrameProject::resizeEvent(QResizeEvent *event)
{
    TZelkFrame::resizeEvent(event);
    zetMaten();
}

void TFrameProject::Openen()
{
    // Always starts from a closed state, so no slot of an earlier list stays open.
    if (Lijst())
        Sluiten();
    if (!dmZelkDatabase)
        return;
    Zoektekst = EdZoek->text();
    const QString patroon = TdmZelkDatabase::ZoekPatroon(Zoektekst);
    QStringList par;
    // The search pattern is adapted once per parameter of the filtered query, each to its own
    // width, giving six parameters.
    for (const int breedte : {30, 10, 30, 10, 10, 60})
        par << TdmZelkDatabase::PasZoektekstAan(patroon, breedte);
    // An empty search box runs the unfiltered list query; any text runs the filtered one. A failed
    // query disables the toolbar and card panel and leaves LijstSlot unchanged.
    const int slot = Zoektekst.isEmpty() ? dmZelkDatabase->DoeDbQuery(QryZonderZoekwoord, {})
                                         : dmZelkDatabase->DoeDbQuery(QryMetZoekwoord, par);
    ToolBar9->setEnabled(slot > 0);
    Panel9->setEnabled(slot > 0);
    if (slot <= 0)
        return;
    LijstSlot = slot;

    // Customer, remarks and lines are opened as details of the list, so they follow its current
    // row; a detail that fails to open stays unconnected and its widgets get null.
    KlantSlot = dmZelkDatabase->DoeDbQuery(QryKlantBijProject, {});
    if (KlantSlot > 0)
        dmZelkDatabase->ConnectDetail(LijstSlot, KlantSlot, 0);
    OpmerkingSlot = dmZelkDatabase->DoeDbQuery(QryOpmerkingen, {});
    if (OpmerkingSlot > 0)
        dmZelkDatabase->ConnectDetail(LijstSlot, OpmerkingSlot, 0);
    RegelSlot = dmZelkDatabase->DoeDbQuery(QryRegels, {});
    if (RegelSlot > 0) {
        // The lines are linked with QryRegels as key, and Sluiten passes the same key to
        // DisconnectDetail.
        dmZelkDatabase->ConnectDetail(LijstSlot, RegelSlot, QryRegels);
        Regels()->setDisplayFormat(QStringLiteral("VERKPREX"), QStringLiteral("#,##0.00"));
        Regels()->setDisplayFormat(QStringLiteral("DATUM"), QStringLiteral("dd-mm"));
        // Each new line gets the current project's number, quantity 1, VAT code "2", the current
        // time and OUDAANTAL 0; HuidigNummer is read at the time of the append, so it follows the
        // selected project.
        Regels()->onNewRecord = [this] {
            ZelkDataset *r = Regels();
            r->fieldByName(QStringLiteral("NUMMER")).setValue(HuidigNummer());
            r->fieldByName(QStringLiteral("AANTAL")).setValue(1);
            r->fieldByName(QStringLiteral("BTWCODE")).setValue(QStringLiteral("2"));
            r->fieldByName(QStringLiteral("DATUM")).setValue(Nu());
            r->fieldByName(QStringLiteral("OUDAANTAL")).setValue(0);
        };
        // The booker exists only while the lines slot is open; it gets offerte as a callback
        // rather than a value, so it sees the kind as booked when it asks.
        m_boeker = std::make_unique<ProjectRegelBoeker>(*Regels(), [this] { return offerte(); });
    }
    // Each card shows number, customer name, description and order number, one per line, read from
    // its own row.
    DBCtrlGrid6->bind(Lijst(), [](const ZelkDataset &lijst, int rij) {
        return QStringLiteral("%1\n%2\n%3\n%4")
            .arg(Veld(lijst, rij, "NUMMER"), Veld(lijst, rij, "KLANTNAAM"),
                 Veld(lijst, rij, "OMSCHR"), Veld(lijst, rij, "ORDERNR"));
    });
    bind(true);
    // Kind and lines mode follow each move of the list; Sluiten removes this connection before it
    // unbinds.
    connect(Lijst(), &ZelkDataset::currentChanged, this, &TFrameProject::huidigeWijzigt);
    // A remembered number selects that project once and is then cleared; without one the last row
    // becomes current.
    if (Onthouden >= 0) {
        Lijst()->locate(QStringLiteral("NUMMER"), {Onthouden});
        Onthouden = -1;
    } else {
        Lijst()->last();
    }
    // Reads the kind of whatever row is current now, whether or not the moves above signalled a
    // change.
    huidigeWijzigt();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

void TFrameProject::bind(bool aan)
{
    // bind(true) ties each widget to its field in the list, customer or remarks dataset;
    // bind(false) gives every widget null, so nothing refers to a slot that Sluiten is about to
    // close.
    ZelkDataset *lijst = aan ? Lijst() : nullptr;
    ZelkDataset *klant = aan ? Klant() : nullptr;
    NUMMER->bind(lijst, QStringLiteral("NUMMER"));
    DBComboBox1->bind(lijst, QStringLiteral("DOOR"));
    DBComboBox2->bind(lijst, QStringLiteral("SOORT"));
    DBComboBox3->bind(lijst, QStringLiteral("STATUS"));
    DBEdit55->bind(lijst, QStringLiteral("OMSCHR"));
    DBEdit56->bind(lijst, QStringLiteral("ORDERNR"));
    KLANTNR->bind(lijst, QStringLiteral("KLANTNR"));
    DBMemo5->bind(aan ? Opmerkingen() : nullptr, QStringLiteral("OPM"));
    KlantNaam->bind(klant, QStringLiteral("NAAM"));
    KlantTel->bind(klant, QStringLiteral("TELNR"));
    if (aan && Regels()) {
        // Columns are set only when the lines slot is open: these fields in this order, then the
        // layout stored under GridRegels is applied over them.
        ToonKolommen(DBGrid4, Regels(),
                     {{"DATUM", "Datum", Qt::AlignLeft},
                      {"ARTNR", "ArtikelNr", Qt::AlignHCenter},
                      {"OMSCHR", "Omschrijving", Qt::AlignLeft},
                      {"AANTAL", "Aantal", Qt::AlignHCenter},
                      {"VERKPREX", "VerkPrEx", Qt::AlignRight},
                      {"BTWCODE", "BTWCode", Qt::AlignHCenter},
                      {"FAKTUURNR", "FaktuurNr", Qt::AlignHCenter},
                      {"EXTRA", "Extra", Qt::AlignLeft}});
        ZetGridKolommen(DBGrid4, GridRegels);
        plaatsBtwKeuzelijst();
        // A stored layout may put the columns in another order.
        connect(DBGrid4->model(), &QAbstractItemModel::modelReset, this,
                &TFrameProject::plaatsBtwKeuzelijst);
    } else if (!aan) {
        // Unbinding drops the grid's model, which also makes kolomVan and kolomVeld fall back to
        // their defaults.
        DBGrid4->setModel(nullptr);
    }
}

void TFrameProject::huidigeWijzigt()
{
    const ZelkDataset *lijst = Lijst();
    // A closed or empty list clears the booked kind, so offerte and verzamel are then both false.
    m_soortGeboekt = lijst && !lijst->isEmpty()
                         ? lijst->fieldByName(QStringLiteral("SOORT")).asString()
                         : QString();
    regelsModus();
}

// A collective project's lines stand for the projects moved into it, by their number and open
// amount: they are read and selected as whole rows, never typed, and none is added. Other lines
// are typed cell by cell, and the cell being typed shows.
void TFrameProject::regelsModus()
{
    // Add button, edit triggers, selection behaviour and the dataset's read-only flag switch
    // together; Schrijfbaar lifts the last one for the page's own writes.
    const bool verzamelProject = verzamel();
    ToolButton53->setEnabled(!verzamelProject);
    DBGrid4->setEditTriggers(verzamelProject ? QAbstractItemView::NoEditTriggers : m_bewerken);
    DBGrid4->setSelectionBehavior(verzamelProject ? QAbstractItemView::SelectRows
                                                  : QAbstractItemView::SelectItems);
    if (ZelkDataset *r = Regels())
        r->setReadOnly(verzamelProject);
}

void TFrameProject::plaatsBtwKeuzelijst()
{
    const QAbstractItemModel *model = DBGrid4->model();
    if (!model)
        return;
    // Takes the combo off any column it was on, then puts it on the column that now shows BTWCODE,
    // or column 5 when that is not found, so it sits on one column at a time.
    for (int k = 0; k < model->columnCount(); ++k)
        if (DBGrid4->itemDelegateForColumn(k) == m_btwCel)
            DBGrid4->setItemDelegateForColumn(k, nullptr);
    DBGrid4->setItemDelegateForColumn(kolomVan("BTWCODE", 5), m_btwCel);
}

void TFrameProject::Sluiten()
{
    // Remembers the current project, the grid layout and the pane shares before anything is torn
    // down, so the next Openen and Starten restore them.
    if (Lijst())
        Onthouden = HuidigNummer();
    if (DBGrid4->model())
        BewaarGridKolommen(DBGrid4, GridRegels, 8);
    // Only sizes that zetMaten has set and that are measured on a visible page are stored: a left
    // pane of 300 in a width of 1000 is stored as 30.
    if (m_maatGezet && isVisible() && width() > 0 && height() > 0) {
        Kolbreedte.Projecten = Procent(m_splitter->sizes().value(0), width());
        Paneelhoogte.Projecten = Procent(m_paneel->sizes().value(0), height());
    }
    if (!dmZelkDatabase)
        return;
    // Order matters: stop following the list, write the memo into its dataset, unbind the widgets,
    // then post and disconnect each detail, and close the list last.
    if (Lijst())
        disconnect(Lijst(), &ZelkDataset::currentChanged, this, &TFrameProject::huidigeWijzigt);
    DBMemo5->write();
    bind(false);
    if (KlantSlot > 0)
        dmZelkDatabase->DisconnectDetail(KlantSlot, 0);
    KlantSlot = -1;
    if (OpmerkingSlot > 0) {
        dmZelkDatabase->PostIndienChanged(OpmerkingSlot);
        dmZelkDatabase->DisconnectDetail(OpmerkingSlot, 0);
    }
    OpmerkingSlot = -1;
    if (RegelSlot > 0) {
        dmZelkDatabase->PostIndienChanged(RegelSlot);
        // The booker and the new-record hook both refer to the lines dataset, so they go before it
        // is disconnected.
        m_boeker.reset();
        Regels()->onNewRecord = nullptr;
        dmZelkDatabase->DisconnectDetail(RegelSlot, QryRegels);
    }
    RegelSlot = -1;
    if (LijstSlot > 0) {
        dmZelkDatabase->PostIndienChanged(LijstSlot);
        // The cards let go of the list before its slot is closed just below.
        DBCtrlGrid6->bind(nullptr, {});
    }
    SluitSlot(LijstSlot);
    // The article search is closed with the page's data, so no hits from another project stay
    // behind.
    SluitSlot(ArtZoekSlot);
}

void TFrameProject::bewaar()
{
    // Writes the memo into the remarks dataset and saves all pending changes; actions that read or
    // change project data on the server call this first.
    DBMemo5->write();
    if (dmZelkDatabase)
        dmZelkDatabase->SaveChanges();
}

bool TFrameProject::KijkOpenFaktuurNa()
{
    // True only when an outcome was found; then it is shown and the page is reopened so the lines
    // and remarks show what the invoice wrote.
    const QString uitkomst = KijkOpenProjectFaktuurNa();
    m_naKijker->volg();
    if (uitkomst.isEmpty())
        return false;
    meldingen().toon(uitkomst);
    // Made, its lines carry the number and the remarks the note: read them again.
    Sluiten();
    Openen();
    return true;
}

void TFrameProject::MaakFaktuurProFormaOfOfferte()
{
    // Saves first, so the invoice dialog reads the project as it is on screen.
    bewaar();
    // An invoice waiting for its outcome is heard first; nothing is invoiced until it is known.
    if (ProjectFaktuurOpen()) {
        if (!KijkOpenFaktuurNa())
            meldingen().toon(OpenProjectFaktuurMelding(), MeldingSoort::Fout);
        return;
    }
    const int nummer = HuidigNummer();
    if (nummer < 0)
        return;
    const QString soort =
        Lijst()->fieldByName(QStringLiteral("SOORT")).asString().trimmed().toUpper();
    int resultaat = ResultaatGesloten;
    int faktNr = 0;
    {
        TdlgFaktuurProject dialoog(this);
        dialoog.ProjectNr = nummer;
        dialoog.KlantSlot = KlantSlot;
        // The kind is read from the stored row; any kind other than these two leaves both flags
        // false.
        dialoog.IsVerzamelProject = soort == QLatin1String("VERZAMEL");
        dialoog.IsOfferteProject = soort == QLatin1String("OFFERTE");
        // An installed hook shows the dialog in its place; otherwise it runs modally here.
        if (ToonFaktuurDialoog)
            ToonFaktuurDialoog(dialoog);
        else
            dialoog.exec();
        resultaat = dialoog.result();
        faktNr = dialoog.Faktnr;
    }
    m_naKijker->volg();
    // The result is a set of bits: without Gemaakt or Verzameld nothing changed and the page stays
    // as it is. Gemaakt with ZonderNummer and Geprint also gets a note.
    if (!(resultaat & (ResultaatGemaakt | ResultaatVerzameld)))
        return;
    // An invoice and a move wrote their remark with their booking; a printed document without a
    // number leaves one too.
    if ((resultaat & ResultaatZonderNummer) && (resultaat & ResultaatGeprint))
        NoteerBijProject(nummer, FaktuurNotitie(faktNr));
    // The remarks and the lines changed under the page: read them again.
    Sluiten();
    Openen();
    // After a move into a collective project the lines grid goes to its last line.
    if ((resultaat & ResultaatVerzameld) && Regels())
        Regels()->last();
}

void TFrameProject::MaakPakbon()
{
    // Saves first; the customer number passed on is the text shown in the KLANTNR field.
    bewaar();
    const int nummer = HuidigNummer();
    if (nummer >= 0)
        DrukProjectPakbon(nummer, KLANTNR->text(), this, ToonPakbonDialoog);
}

void TFrameProject::GaNaar(int nummer)
{
    // Clears the search so the project is in the unfiltered list, and sets Onthouden so Openen
    // selects it.
    if (Lijst())
        Sluiten();
    EdZoek->clear();
    Onthouden = nummer;
    Openen();
}

void TFrameProject::NieuwProject()
{
    bewaar();
    const QDate dag = Nu().date();
    const int nummer = MaakProject(dag, Loginnaam);
    if (nummer <= 0) {
        if (VrijProjectNummer(dag) == 0)
            meldingen().toon(QStringLiteral("Alle projectnummers van vandaag zijn in gebruik."),
                             MeldingSoort::Waarschuwing);
        else
            meldingen().toon(QStringLiteral("Kon geen nieuw project maken."), MeldingSoort::Fout);
        return;
    }
    GaNaar(nummer);
    DBEdit55->setFocus();
}

void TFrameProject::VerwijderProject()
{
    const int nummer = HuidigNummer();
    if (nummer < 0)
        return;
    // The question is asked only when the confirmation setting asks for it; otherwise the project
    // is deleted straight away.
    if (BevestigingGevraagd(Bevestig::ProjectWissen) &&
        !meldingen().vraagJaNee(QStringLiteral("Project Wissen?"), QStringLiteral("Bevestigen")))
        return;
    // A line still being typed goes with the project: posted later, it would take stock for a
    // project that no longer exists and turn up under the next project given this number.
    if (RegelSlot > 0 && dmZelkDatabase)
        dmZelkDatabase->CancelIndienChanged(RegelSlot);
    // Pending edits of the project row are dropped as well before the delete.
    if (Lijst())
        Lijst()->cancel();
    // The global VerwijderProject does the delete in the database; this member only handles the
    // page.
    if (!::VerwijderProject(nummer)) {
        meldingen().toon(QStringLiteral("Project %1 is niet verwijderd.").arg(nummer),
                         MeldingSoort::Fout);
        return;
    }
    // Onthouden is reset after Sluiten stored the deleted number, so Openen selects the last row
    // instead.
    Sluiten();
    Onthouden = -1;
    Openen();
}

void TFrameProject::BrengNaarHistory()
{
    const int nummer = HuidigNummer();
    // Checks the right again besides hiding the action, so the move is refused without it.
    if (nummer < 0 || !MagHistory())
        return;
    bewaar();
    if (BevestigingGevraagd(Bevestig::ProjectNaarHistory) &&
        !meldingen().vraagJaNee(QStringLiteral("Project naar history verplaatsen?"),
                                QStringLiteral("Bevestigen")))
        return;
    if (!::BrengNaarHistory(nummer)) {
        meldingen().toon(
            QStringLiteral("Project %1 is niet naar de history verplaatst.").arg(nummer),
            MeldingSoort::Fout);
        return;
    }
    // Same reopening as after a delete: the moved project is no longer in the list, so the last
    // row is selected.
    Sluiten();
    Onthouden = -1;
    Openen();
}

void TFrameProject::OpenHistory()
{
    if (!MagHistory())
        return;
    bewaar();
    int teruggezet = -1;
    {
        // Teruggezet is read before the dialog is destroyed at the end of the block; a project put
        // back is then opened on the page.
        TdlgHistory dlg(this);
        dlg.exec();
        teruggezet = dlg.Teruggezet;
    }
    if (teruggezet >= 0)
        GaNaar(teruggezet);
}

static ProjectKop KopVan(const TFrameProject &p)
{
    // Collects the printed header: number, description, order and customer number from the stored
    // row, but status, customer name, phone and notes as the widgets show them. A closed or empty
    // list gives an empty header.
    ProjectKop kop;
    const ZelkDataset *lijst = p.Lijst();
    if (!lijst || lijst->isEmpty())
        return kop;
    const auto veld = [lijst](const char *naam) {
        return lijst->fieldByName(QString::fromLatin1(naam)).asString().trimmed();
    };
    kop.nummer = veld("NUMMER");
    kop.status = p.DBComboBox3->currentText();
    kop.omschr = veld("OMSCHR");
    kop.ordernr = veld("ORDERNR");
    kop.klantnr = veld("KLANTNR");
    kop.naam = p.KlantNaam->text();
    kop.telnr = p.KlantTel->text();
    kop.opm = p.DBMemo5->toPlainText();
    return kop;
}

void TFrameProject::DrukProjectAf()
{
    bewaar();
    if (HuidigNummer() >= 0)
        ::DrukProjectAf(KopVan(*this), Regels(), this);
}

void TFrameProject::DrukNotities()
{
    if (HuidigNummer() >= 0)
        DrukProjectNotities(KopVan(*this), this);
}

void TFrameProject::DrukProjectenLijst()
{
    bewaar();
    // The action stays disabled while the list is printed and is enabled again afterwards.
    ActDrukProjectenLijst->setEnabled(false);
    ::DrukProjectenLijst(this);
    ActDrukProjectenLijst->setEnabled(true);
}

void TFrameProject::InvoegenServiceDB()
{
    const int nummer = HuidigNummer();
    // Same right test as the action's visibility in InitFrame.
    if (nummer < 0 || RechtOp(RechtProjecten) <= QLatin1Char('2'))
        return;
    DBMemo5->write();
    TdlgServiceDB dlg(this);
    dlg.IniPad = ServiceDatabasePad;
    dlg.SelectKleur = SelectBG;
    dlg.ProjectNr = nummer;
    // An installed hook shows the dialog in its place; a refused dialog or one without chosen
    // lines changes nothing.
    const int uitkomst = ToonServiceDialoog ? ToonServiceDialoog(dlg) : dlg.exec();
    if (uitkomst != QDialog::Accepted || dlg.Regels.isEmpty())
        return;
    // The reports are already claimed for this project in the service database: their text is
    // saved at once, or it would be lost with the next crash and never be listed again.
    if (!voegToeAanOpmerkingen(dlg.Regels.join(QLatin1Char('\n'))))
        meldingen().toon(QStringLiteral("De meldingen uit de servicedatabase zijn niet bij het "
                                        "project opgeslagen:\n\r") +
                             (Opmerkingen() ? Opmerkingen()->lastError() : QString()),
                         MeldingSoort::Fout);
}

void TFrameProject::KiesKlant()
{
    if (HuidigNummer() < 0)
        return;
    // A project must be current; a cancelled search or an empty name leaves the project as it is.
    TDlgZoek zoek(this);
    zoek.setWindowTitle(QStringLiteral("Zoeken in klantenbestand op NAAM"));
    zoek.QueryNr = QryKlantOpNaam;
    zoek.ZoekVeld = QStringLiteral("Naam");
    zoek.ExtraVeld = QStringLiteral("KlantNr");
    if (zoek.exec() != QDialog::Accepted || zoek.ZoekWaarde.isEmpty())
        return;
    ZelkDataset *lijst = Lijst();
    // Name and number are written to the project row and posted at once, and the customer detail
    // is refreshed so name and phone follow.
    lijst->fieldByName(QStringLiteral("KLANTNAAM")).setValue(zoek.ZoekWaarde);
    lijst->fieldByName(QStringLiteral("KLANTNR")).setValue(zoek.ExtraWaarde.toInt());
    lijst->post();
    if (Klant())
        Klant()->refresh();
}

void TFrameProject::ZoekOpKlantnaam()
{
    // Finds a project by customer name and moves the list to its number; nothing moves when the
    // list is closed or no number comes back.
    TDlgZoek zoek(this);
    zoek.setWindowTitle(QStringLiteral("Zoeken in projectenbestand op Klantnaam"));
    zoek.QueryNr = QryProjectOpKlantnaam;
    zoek.ZoekVeld = QStringLiteral("Klantnaam");
    zoek.ExtraVeld = QStringLiteral("Nummer");
    if (zoek.exec() == QDialog::Accepted && !zoek.ExtraWaarde.isEmpty() && Lijst())
        Lijst()->locate(QStringLiteral("NUMMER"), {zoek.ExtraWaarde});
}

void TFrameProject::voegInMemo(const QString &tekst)
{
    if (HuidigNummer() < 0)
        return;
    // Inserts at the memo's cursor, then writes and posts the remarks, so the text is stored at
    // once.
    DBMemo5->setFocus();
    DBMemo5->insertPlainText(tekst);
    DBMemo5->write();
    if (Opmerkingen())
        Opmerkingen()->post();
}

void TFrameProject::DatumInvullen()
{
    // Day-month-year with four-digit year, followed by a space so typing can go on after it.
    voegInMemo(Nu().toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char(' '));
}

void TFrameProject::TijdInvoegen()
{
    // Hours and minutes on the 24-hour clock, followed by a space.
    voegInMemo(Nu().toString(QStringLiteral("hh:mm")) + QLatin1Char(' '));
}

void TFrameProject::OpslaanAlsTekst()
{
    const int nummer = HuidigNummer();
    if (nummer < 0)
        return;
    // The suggested name carries the project number: project 12 gives "Notities - 12.txt".
    QString pad = QFileDialog::getSaveFileName(this, QString(),
                                               QStringLiteral("Notities - %1.txt").arg(nummer),
                                               QStringLiteral("text-files (*.txt)"));
    if (pad.isEmpty())
        return;
    // Adds .txt when the chosen name lacks it; an extension in any case counts as present.
    if (!pad.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        pad += QStringLiteral(".txt");
    QFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly | QIODevice::Text)) {
        meldingen().toon(QStringLiteral("Kan %1 niet schrijven.").arg(pad), MeldingSoort::Fout);
        return;
    }
    // The file is written as text and closed when QFile goes out of scope.
    QTextStream(&bestand) << DBMemo5->toPlainText();
}

void TFrameProject::ImporteerTekst()
{
    if (HuidigNummer() < 0)
        return;
    const QString pad = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                     QStringLiteral("text-files (*.txt)"));
    if (pad.isEmpty())
        return;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly | QIODevice::Text)) {
        meldingen().toon(QStringLiteral("Kan %1 niet lezen.").arg(pad), MeldingSoort::Fout);
        return;
    }
    // An empty file changes nothing.
    const QString tekst = QTextStream(&bestand).readAll();
    if (tekst.isEmpty())
        return;
    // The memo is written first so the appended text follows what was typed.
    DBMemo5->write();
    voegToeAanOpmerkingen(tekst);
}

bool TFrameProject::voegToeAanOpmerkingen(const QString &tekst)
{
    // Appends to the remarks field, adding a newline only when the old text is not empty and does
    // not end in one: "a" plus "b" gives "a\nb", "a\n" plus "b" also gives "a\nb". Returns false
    // without remarks, otherwise the result of the post.
    ZelkDataset *opmerkingen = Opmerkingen();
    if (!opmerkingen || opmerkingen->isEmpty())
        return false;
    ZelkField &opm = opmerkingen->fieldByName(QStringLiteral("OPM"));
    const QString oud = opm.asString();
    opm.setValue(
        oud +
        (oud.isEmpty() || oud.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) +
        tekst);
    return opmerkingen->post();
}

void TFrameProject::soortGekozen()
{
    // Only a switch into or out of OFFERTE needs a stock booking; any other change of kind is just
    // posted below.
    ZelkDataset *lijst = Lijst();
    if (!lijst || lijst->isEmpty())
        return;
    const QString nieuw = DBComboBox2->currentText();
    if (dmZelkDatabase)
        dmZelkDatabase->DebugRegel(
            QStringLiteral("soort wijzigt van %1 in %2").arg(m_soortGeboekt, nieuw));
    const bool wasOfferte = offerte();
    const bool wordtOfferte = nieuw.trimmed().toUpper() == QLatin1String("OFFERTE");
    if (wasOfferte != wordtOfferte && Regels() && m_boeker) {
        // The booker may write the lines even when they are read-only for a collective project.
        const Schrijfbaar schrijf(Regels());
        // The project's kind is written in one booking with the lines' stock.
        const BoekUitkomst uitkomst = m_boeker->zetSoortOm(
            wordtOfferte, [lijst] { return lijst->post(); },
            [this](BoekUitkomst gevonden) { soortNagekeken(gevonden); });
        // A booking that was not made shows an error and then cancels and rereads the row through
        // soortNagekeken; any other outcome that is not Gemaakt cancels the row here.
        if (uitkomst == BoekUitkomst::NietGemaakt)
            meldingen().toon(
                QStringLiteral("De voorraad van de projectregels kon niet worden bijgewerkt."),
                MeldingSoort::Fout);
        if (uitkomst != BoekUitkomst::Gemaakt) {
            // Not known: the page shows the kind as written until the look-up says.
            if (uitkomst == BoekUitkomst::NietGemaakt)
                soortNagekeken(uitkomst);
            else
                lijst->cancel();
            return;
        }
    }
    // Without a booking, or with one that was made, the new kind becomes the booked one and the
    // lines' mode follows it.
    m_soortGeboekt = nieuw;
    lijst->post();
    regelsModus();
}

// The kind as the server holds it, once a switch is known.
void TFrameProject::soortNagekeken(BoekUitkomst uitkomst)
{
    ZelkDataset *lijst = Lijst();
    if (!lijst)
        return;
    // A failed booking cancels and rereads the row, so the combo shows the kind as stored; any
    // outcome then reloads the booked kind and the lines' mode.
    if (uitkomst == BoekUitkomst::NietGemaakt) {
        lijst->cancel();
        lijst->refresh();
    }
    huidigeWijzigt();
}

void TFrameProject::RegelToevoegen()
{
    ZelkDataset *r = Regels();
    // Needs an open lines slot and a current project; collective projects get a message instead of
    // a line.
    if (!r || HuidigNummer() < 0)
        return;
    if (verzamel()) {
        meldingen().toon(QStringLiteral("Kan niet toevoegen aan verzamelproject"));
        return;
    }
    // What is pending is saved before the line comes (entering the grid saves it too); the new
    // line itself waits for its post.
    bewaar();
    DBGrid4->setFocus();
    // A refused append leaves everything as it was; otherwise the article number column becomes
    // current, column 1 when its place is not found.
    if (!r->append())
        return;
    kiesKolom("ARTNR", 1);
}

void TFrameProject::RegelVerwijderen()
{
    ZelkDataset *r = Regels();
    if (!r)
        return;
    // A line not yet posted is only cancelled. A stored line is kept while the booker is busy,
    // when RegelVerwijderBezwaar objects, or when the user says no.
    if (r->isEditing()) {
        r->cancel();
        return;
    }
    if (r->isEmpty())
        return;
    if (m_boeker && m_boeker->wacht())
        return;
    const QString bezwaar = RegelVerwijderBezwaar(*r);
    if (!bezwaar.isEmpty()) {
        meldingen().toon(bezwaar, MeldingSoort::Waarschuwing);
        return;
    }
    if (!meldingen().vraagJaNee(QStringLiteral("Regel verwijderen....\n\rDoorgaan?"),
                                QStringLiteral("Bevestigen")))
        return;
    // Keeps the lines writable for the booker's delete, also for a collective project.
    const Schrijfbaar schrijf(r);
    // Not known: the booker has said so.
    if (m_boeker && m_boeker->verwijderRegel() == BoekUitkomst::NietGemaakt)
        meldingen().toon(QStringLiteral("Kon record niet verwijderen..."), MeldingSoort::Fout);
}

QString TFrameProject::kolomVeld() const
{
    // Upper-case name of the field under the grid's current cell; empty without a grid model or
    // lines.
    const auto *model = qobject_cast<const ZelkTableModel *>(DBGrid4->model());
    const ZelkDataset *r = Regels();
    if (!model || !r)
        return {};
    const ZelkField *veld = r->field(model->fieldIndex(DBGrid4->currentIndex().column()));
    return veld ? veld->name().toUpper() : QString();
}

// The grid column that shows the field; a stored layout may have moved it.
int TFrameProject::kolomVan(const char *veld, int standaard) const
{
    // Compares field names case-insensitively and gives standaard when there is no model, no lines
    // or no match.
    const auto *model = qobject_cast<const ZelkTableModel *>(DBGrid4->model());
    const ZelkDataset *r = Regels();
    if (!model || !r)
        return standaard;
    for (int k = 0; k < model->columnCount(); ++k) {
        const ZelkField *f = r->field(model->fieldIndex(k));
        if (f && f->name().compare(QLatin1String(veld), Qt::CaseInsensitive) == 0)
            return k;
    }
    return standaard;
}

void TFrameProject::kiesKolom(const char *veld, int standaard)
{
    const ZelkDataset *r = Regels();
    if (!DBGrid4->model() || !r)
        return;
    // A record number below 0, such as on an empty dataset, becomes row 0.
    const int rij = std::max(0, r->recNo());
    DBGrid4->setCurrentIndex(DBGrid4->model()->index(rij, kolomVan(veld, standaard)));
}

void TFrameProject::neemArtikelOver(const ZelkDataset &artikel)
{
    ZelkDataset *r = Regels();
    // An empty article result clears the description and VAT code and sets the price to 0;
    // otherwise OMSCHR and BTWCODE are copied and VERKOOP goes into VERKPREX.
    const bool gevonden = !artikel.isEmpty();
    const auto waarde = [&](const char *naam) {
        return gevonden ? artikel.fieldByName(QString::fromLatin1(naam)).value() : QVariant();
    };
    r->fieldByName(QStringLiteral("OMSCHR")).setValue(waarde("OMSCHR"));
    r->fieldByName(QStringLiteral("BTWCODE")).setValue(waarde("BTWCODE"));
    r->fieldByName(QStringLiteral("VERKPREX")).setValue(gevonden ? waarde("VERKOOP") : QVariant(0));
}

void TFrameProject::zoekArtikel(bool opNummer)
{
    ZelkDataset *r = Regels();
    if (opNummer) {
        // A number that is none (a free line has none) can't be looked up: the line stays as
        // it is and its description is typed next.
        bool getal = false;
        // "00123" reads as 123 and is looked up as "123"; letters or an empty field move to the
        // description instead.
        const qlonglong artnr =
            r->fieldByName(QStringLiteral("ARTNR")).asString().trimmed().toLongLong(&getal);
        if (!getal) {
            kiesKolom("OMSCHR", 2);
            return;
        }
        const QuerySlot artikel(QryArtikelBijNr, {QString::number(artnr)});
        if (!artikel.ok())
            return;
        neemArtikelOver(artikel.ds());
        // After the look-up the description column is chosen when it is still empty, otherwise the
        // quantity column.
        kiesKolom(r->fieldByName(QStringLiteral("OMSCHR")).asString().isEmpty() ? "OMSCHR"
                                                                                : "AANTAL",
                  r->fieldByName(QStringLiteral("OMSCHR")).asString().isEmpty() ? 2 : 3);
        return;
    }
    // The previous search is closed first, so one search slot is open at a time; the description
    // is passed as a pattern adapted to 30 and as plain text adapted to 50.
    SluitSlot(ArtZoekSlot);
    const QString omschr = r->fieldByName(QStringLiteral("OMSCHR")).asString();
    ArtZoekSlot = dmZelkDatabase->DoeDbQuery(
        QryArtikelZoeken, {TdmZelkDatabase::PasZoektekstAan(TdmZelkDatabase::ZoekPatroon(omschr), 30),
                           TdmZelkDatabase::PasZoektekstAan(omschr, 50)});
    ZelkDataset *hits = SlotDataset(ArtZoekSlot);
    if (!hits)
        return;
    neemArtikelOver(*hits);
    // The line takes the first hit's number, or none when nothing was found.
    r->fieldByName(QStringLiteral("ARTNR"))
        .setValue(hits->isEmpty() ? QVariant() : hits->fieldByName(QStringLiteral("NR")).value());
}

void TFrameProject::gridToets(QKeyEvent *toets, bool &verwerkt)
{
    // Sets verwerkt when the key was used, so eventFilter swallows it; keys outside these cases go
    // on to the grid.
    ZelkDataset *r = Regels();
    if (!r)
        return;
    const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
    const bool pijl = toets->key() == Qt::Key_Up || toets->key() == Qt::Key_Down;
    // The key reaches the page before the cell editor has written what was typed, but it acts on
    // the line as typed: the cell is written first. On Enter the editor has already queued that
    // write (and its closing), which then runs now rather than after the key. Written, a typed
    // cell puts a stored line into editing, so Enter acts on it at the first press.
    if (enter && DBGrid4->currentIndex().isValid()) {
        QCoreApplication::sendPostedEvents(DBGrid4->itemDelegateForIndex(DBGrid4->currentIndex()),
                                           QEvent::MetaCall);
        writeOpenCell(DBGrid4);
    }
    // The keys act only on a line in editing; a stored line nobody typed in lets them through.
    if (!r->isEditing())
        return;
    const QString veld = kolomVeld();
    ZelkDataset *hits = SlotDataset(ArtZoekSlot);
    // Arrows on the description write the open cell first, as Enter does above, before stepping
    // through the hits.
    if (pijl && veld == QLatin1String("OMSCHR") && hits && !hits->isEmpty())
        writeOpenCell(DBGrid4);
    // Enter on the article number looks it up; Enter on the description goes to quantity when it
    // equals the current hit and searches otherwise; Enter on quantity adds the next line.
    if (enter && veld == QLatin1String("ARTNR")) {
        zoekArtikel(true);
        verwerkt = true;
    } else if (enter && veld == QLatin1String("OMSCHR")) {
        if (hits && !hits->isEmpty() &&
            hits->fieldByName(QStringLiteral("OMSCHR")).asString() ==
                r->fieldByName(QStringLiteral("OMSCHR")).asString())
            kiesKolom("AANTAL", 3);
        else
            zoekArtikel(false);
        verwerkt = true;
    } else if (pijl && veld == QLatin1String("OMSCHR") && hits && !hits->isEmpty()) {
        // Down takes the next hit and Up the previous one, and the line takes that article's data
        // and number.
        toets->key() == Qt::Key_Down ? hits->next() : hits->prior();
        neemArtikelOver(*hits);
        r->fieldByName(QStringLiteral("ARTNR"))
            .setValue(hits->fieldByName(QStringLiteral("NR")).value());
        verwerkt = true;
    } else if (enter && veld == QLatin1String("AANTAL")) {
        RegelToevoegen();
        verwerkt = true;
    }
}

bool TFrameProject::eventFilter(QObject *object, QEvent *event)
{
    // Enter in the search box reopens the list with the typed text; Up and Down move the list and
    // hand the focus to the cards.
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            Openen();
            return true;
        }
        if ((toets == Qt::Key_Down || toets == Qt::Key_Up) && Lijst()) {
            toets == Qt::Key_Down ? Lijst()->next() : Lijst()->prior();
            DBCtrlGrid6->setFocus();
            return true;
        }
    }
    if (object == DBGrid4 && event->type() == QEvent::KeyPress) {
        bool verwerkt = false;
        gridToets(static_cast<QKeyEvent *>(event), verwerkt);
        if (verwerkt)
            return true;
    }
    // The wheel moves the dataset's current row one step instead of scrolling, up to the previous
    // row and down to the next; the event is swallowed even when no dataset is open.
    if (event->type() == QEvent::Wheel &&
        (object == DBGrid4->viewport() || object == DBCtrlGrid6->viewport())) {
        ZelkDataset *ds = object == DBGrid4->viewport() ? Regels() : Lijst();
        if (ds)
            static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? ds->prior() : ds->next();
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
}

// Entering the line grid from another control saves what is pending elsewhere; leaving it for
// another control posts the line (a line nobody typed in has been dropped by then).
void TFrameProject::gridBinnen()
{
    // Also reapplies the lines' mode, in case the kind changed while the focus was elsewhere.
    ToonFocusKleur(DBGrid4, true);
    bewaar();
    regelsModus();
}

void TFrameProject::gridVerlaten()
{
    ToonFocusKleur(DBGrid4, false);
    // Posts the line only when it has changes.
    if (RegelSlot > 0 && dmZelkDatabase)
        dmZelkDatabase->PostIndienChanged(RegelSlot);
}

namespace {
// Registers the page class for the projects tab during static initialisation; the flag exists only
// so the call runs.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameProject>(TabProjecten);
}
