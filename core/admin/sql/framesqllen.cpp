/*
 * Provides the SQL tab. The upper grid, the memo and the navigator are bound to a library of
 * stored statements, and a list of tables and their fields can be inserted into the memo. A lower
 * grid shows the result of a select statement that was run. Openen opens the library, binds the
 * widgets and sets the hooks that number new statements. Sluiten stores column widths, panel
 * heights and the current statement, remembers its ID and closes both slots. The slot numbers and
 * the remembered ID are globals, so they outlast any one frame.
 */
#include "core/admin/sql/framesqllen.h"

#include "core/admin/sql/sqlconsole.h"
#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/database/vasthouden.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelkceldelegate.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/export/exportdialog.h"
#include "platform/export/exportsource.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <memory>

// Only a value above 0 counts as an open slot; Sluiten and GeefResultaatTerug set -1.
int SqlBibliotheekSlot = -1;
int SqlResultaatSlot = -1;
// -1 means no statement is remembered; otherwise Openen moves to this ID.
int SqlOnthoudenID = -1;

namespace {
constexpr int QrySqlBibliotheek = 190;
constexpr int QrySqlHoogsteNummer = 391;
constexpr int GridNrSql = 4;

// The table column of the library offers the table names to pick from, or any text.
class TabelKeuze : public QStyledItemDelegate
{
public:
    // Only a pointer to the list is kept, so the list must outlive the delegate; TabelLijst's
    // static list does.
    TabelKeuze(const QStringList *namen, QObject *ouder)
        : QStyledItemDelegate(ouder)
        , m_namen(namen)
    {}

    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *keuze = new QComboBox(ouder);
        // The combo is editable, so a name that is not in the list can still be typed.
        keuze->setEditable(true);
        keuze->addItems(*m_namen);
        ZelkCelDelegate::limitToField(keuze, index);
        return keuze;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList *m_namen;
};

QStringList &TabelLijst()
{
    // One list is shared by every frame; InitFrame refills it, and the editors read its current
    // contents.
    static QStringList namen;
    return namen;
}

// Percent of a height, rounded with halves to the even number.
int Procent(int deel, int geheel)
{
    // With the default rounding, nearbyint rounds halves to even: 125 of 500 gives 25, 12.5
    // becomes 12, and a height of 0 gives 0.
    return geheel > 0 ? int(std::nearbyint(100.0 * deel / geheel)) : 0;
}

int DeelVan(int procent, int geheel)
{
    // For example, 30 percent of 600 gives 180.
    return int(std::nearbyint(geheel * procent / 100.0));
}

QGroupBox *Groep(const QString &titel, QWidget *ouder, const char *naam)
{
    auto *groep = new QGroupBox(titel, ouder);
    groep->setObjectName(QLatin1String(naam));
    QFont vet = groep->font();
    vet.setBold(true);
    groep->setFont(vet);
    return groep;
}

QToolButton *Knop(const QString &tekst, const QString &hint, QWidget *ouder)
{
    auto *knop = new QToolButton(ouder);
    knop->setText(tekst);
    knop->setToolTip(hint);
    knop->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return knop;
}

void NormaalLettertype(QWidget *w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}
} // namespace

TFramesql::TFramesql(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("Framesql"));
    auto *hoofd = new QVBoxLayout(this);

    DBNavigator1 = new ZelkDbNavigator(this);
    DBNavigator1->setButtonVisible(ZelkDbNavigator::Refresh, false);
    // hints[b] is indexed by the enum value, so the nine texts follow the navigator's button order
    // from First, taken as 0, to Cancel.
    const char *hints[] = {"Ga naar eerste ",
                           "Ga naar vorige",
                           "Ga naar volgende",
                           "Ga naar laatste",
                           "Invoegen",
                           "Verwijderen",
                           "Wijzigen",
                           "Opslaan wijzigingen",
                           "Annuleer wijzigingen"};
    for (int b = ZelkDbNavigator::First; b <= ZelkDbNavigator::Cancel; ++b)
        DBNavigator1->button(ZelkDbNavigator::Button(b))->setToolTip(QString::fromUtf8(hints[b]));
    hoofd->addWidget(DBNavigator1);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);
    hoofd->addWidget(Splitter, 1);

    GroupBox1 = Groep(QStringLiteral("SQL-database"), Splitter, "GroupBox1");
    DBGrid9 = new QTableView(GroupBox1);
    NormaalLettertype(DBGrid9);
    // Column 1 is the TABEL column of the library.
    DBGrid9->setItemDelegateForColumn(1, new TabelKeuze(&TabelLijst(), DBGrid9));
    GridEditing::of(DBGrid9)->setAppends(true);
    DBNavigator1->setEditControl(DBGrid9);
    (new QVBoxLayout(GroupBox1))->addWidget(DBGrid9);
    Splitter->addWidget(GroupBox1);

    GroupBox9 = Groep(QStringLiteral("Query (tabelnamen zijn case-sensitive op een linux-server):"),
                      Splitter, "GroupBox9");
    auto *queryRij = new QHBoxLayout(GroupBox9);
    DBMemo1 = new ZelkDbMemo(GroupBox9);
    NormaalLettertype(DBMemo1);
    queryRij->addWidget(DBMemo1, 3);
    auto *velden = Groep(QStringLiteral("Tabellen en velden"), GroupBox9, "GroupBoxVelden");
    auto *veldenRij = new QHBoxLayout(velden);
    Tabelnamen = new QListWidget(velden);
    Tabelnamen->setSortingEnabled(true);
    FieldListBox = new QListWidget(velden);
    for (QWidget *w : {static_cast<QWidget *>(Tabelnamen), static_cast<QWidget *>(FieldListBox)})
        NormaalLettertype(w);
    SpeedButton1 =
        Knop(QStringLiteral("Tabelnaam invoegen"), QStringLiteral("Tabelnaam invoegen"), velden);
    SpeedButton2 =
        Knop(QStringLiteral("Veldnaam invoegen"), QStringLiteral("Veldnaam invoegen"), velden);
    auto *lijstTabellen = new QVBoxLayout;
    lijstTabellen->addWidget(Tabelnamen, 1);
    lijstTabellen->addWidget(SpeedButton1);
    auto *lijstVelden = new QVBoxLayout;
    lijstVelden->addWidget(FieldListBox, 1);
    lijstVelden->addWidget(SpeedButton2);
    veldenRij->addLayout(lijstTabellen);
    veldenRij->addLayout(lijstVelden);
    queryRij->addWidget(velden, 2);
    Splitter->addWidget(GroupBox9);

    GroupBoxResultaat = Groep(QStringLiteral("Resultaat:"), Splitter, "GroupBoxResultaat");
    auto *resultaat = new QVBoxLayout(GroupBoxResultaat);
    auto *balk = new QHBoxLayout;
    ToolButton11 =
        Knop(QStringLiteral("Run"), QStringLiteral("Run de select-query"), GroupBoxResultaat);
    ToolButton13 = Knop(QStringLiteral("Execute"), QStringLiteral("Execute de MODIFY-query"),
                        GroupBoxResultaat);
    btnSluiten = Knop(QStringLiteral("Sluiten"), QString(), GroupBoxResultaat);
    // Both stay off until the memo holds a statement of their kind; see DBMemo1Change.
    ToolButton11->setEnabled(false);
    ToolButton13->setEnabled(false);
    auto *lbTekst = new QLabel(QStringLiteral("Aantal records:"), GroupBoxResultaat);
    lbAantal = new QLabel(GroupBoxResultaat);
    lbAantal->setToolTip(QStringLiteral("Aantal gevonden records in resultaat"));
    lbAantal->setMinimumWidth(80);
    btnExport = new QPushButton(QStringLiteral("Exporteren..."), GroupBoxResultaat);
    btnExport->setToolTip(QStringLiteral("Exporteer resultaat naar b.v. Excel"));
    // Export is enabled only once a result has rows.
    btnExport->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ToolButton11, ToolButton13, btnSluiten,
                                                       lbTekst, lbAantal, btnExport})
        balk->addWidget(w);
    balk->addStretch();
    resultaat->addLayout(balk);
    DBGrid1 = new QTableView(GroupBoxResultaat);
    NormaalLettertype(DBGrid1);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    resultaat->addWidget(DBGrid1, 1);
    Splitter->addWidget(GroupBoxResultaat);

    // The wheel filter in eventFilter watches both grids' viewports.
    for (QTableView *grid : {DBGrid9, DBGrid1})
        grid->viewport()->installEventFilter(this);
    // The stored heights decide, not the controls' preferred sizes.
    for (QWidget *w :
         std::initializer_list<QWidget *>{DBGrid9, DBMemo1, Tabelnamen, FieldListBox, DBGrid1})
        w->setMinimumHeight(24);
    for (QWidget *w :
         std::initializer_list<QWidget *>{DBGrid9, DBMemo1, Tabelnamen, FieldListBox, DBGrid1})
        ZetFocusKleur(w);

    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &TFramesql::DBMemo1Change);
    // The post button takes no focus, so the memo would not write its text before the post.
    connect(DBNavigator1->button(ZelkDbNavigator::Post), &QToolButton::pressed, DBMemo1,
            &ZelkDbMemo::write);
    connect(ToolButton11, &QToolButton::clicked, this, &TFramesql::ToolButton11Click);
    connect(ToolButton13, &QToolButton::clicked, this, &TFramesql::ToolButton13Click);
    connect(btnSluiten, &QToolButton::clicked, this, &TFramesql::SluitenClick);
    connect(Tabelnamen, &QListWidget::itemClicked, this, &TFramesql::TabelnamenClick);
    // The field list follows both mouse clicks and keyboard moves in the table list.
    connect(Tabelnamen, &QListWidget::currentRowChanged, this, &TFramesql::TabelnamenClick);
    connect(Tabelnamen, &QListWidget::itemDoubleClicked, this, &TFramesql::SpeedButton1Click);
    connect(FieldListBox, &QListWidget::itemDoubleClicked, this, &TFramesql::SpeedButton2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFramesql::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFramesql::SpeedButton2Click);
    connect(btnExport, &QPushButton::clicked, this, &TFramesql::btnExportClick);
}

TFramesql::~TFramesql() = default;

ZelkDataset *TFramesql::Bibliotheek() const
{
    // Both an open slot and a database are needed; otherwise callers get null.
    return SqlBibliotheekSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(SqlBibliotheekSlot)
                                                    : nullptr;
}

ZelkDataset *TFramesql::Resultaat() const
{
    return SqlResultaatSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(SqlResultaatSlot)
                                                  : nullptr;
}

void TFramesql::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad SQL");
    if (!basisfont.isEmpty()) {
        QFont f = font();
        f.setFamily(basisfont);
        setFont(f);
    }
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(DBMemo1->font().pointSize());
    courier.setBold(false);
    DBMemo1->setFont(courier);
    // The shared list is rebuilt and sorted without regard to case, for both the list widget and
    // the TABEL editor.
    TabelLijst().clear();
    if (dmZelkDatabase)
        dmZelkDatabase->GeefTabelnamen(TabelLijst());
    TabelLijst().sort(Qt::CaseInsensitive);
    Tabelnamen->clear();
    Tabelnamen->addItems(TabelLijst());
}

void TFramesql::Starten()
{
    DBGrid9->setFocus();
    if (!Bibliotheek())
        Openen();
}

void TFramesql::Openen()
{
    // Reopening runs Sluiten first, so the current statement is saved and its ID remembered.
    if (Bibliotheek())
        Sluiten();
    if (!dmZelkDatabase)
        return;
    // The library query takes no parameters.
    ParameterLijst.clear();
    SqlBibliotheekSlot = dmZelkDatabase->DoeDbQuery(QrySqlBibliotheek, ParameterLijst);
    ZelkDataset *ds = Bibliotheek();
    if (!ds) {
        // A failed open leaves no slot marked open.
        SqlBibliotheekSlot = -1;
        return;
    }
    // Column widths are loaded only on the first binding, so a reopen keeps the widths the user
    // has set.
    const bool eerste = !DBGrid9->model();
    // The number's caption stands right, over its right-aligned values.
    bindGrid(
        DBGrid9, ds, {QStringLiteral("ID"), QStringLiteral("TABEL"), QStringLiteral("OMSCHR")},
        {QStringLiteral("Nr"), QStringLiteral("Betreft tabel"), QStringLiteral("Omschrijving")},
        {Qt::AlignRight | Qt::AlignVCenter, {}, {}});
    if (QFont f = DBGrid9->horizontalHeader()->font(); !f.bold()) {
        f.setBold(true);
        DBGrid9->horizontalHeader()->setFont(f);
    }
    DBGrid9->horizontalHeader()->setStretchLastSection(true);
    if (eerste)
        ZetGridKolommen(DBGrid9, GridNrSql);
    DBMemo1->bind(ds, QStringLiteral("SQLTEKST"));
    DBNavigator1->bind(ds);
    // A new statement gets the next number; MariaDB's table would give every one 0, and rows
    // alike but for their text can't be told apart in the list.
    auto aangeboden = std::make_shared<qlonglong>(-1);
    ds->onNewRecord = [ds, aangeboden] {
        const QuerySlot hoogste(QrySqlHoogsteNummer);
        *aangeboden = hoogste.eersteWaarde().toLongLong() + 1;
        ds->fieldByName(QStringLiteral("ID")).setValue(*aangeboden);
    };
    // Two workstations that add a statement at once are offered the same number: a new statement
    // is written under the library's lock row and takes the next free number when the one it was
    // offered has been taken meanwhile. A number the user typed is stored as typed.
    ds->beforeWrite = [ds, aangeboden] {
        // Edits of existing statements are written without the lock.
        if (ds->state() != ZelkDataset::State::Insert)
            return true;
        // If the lock row cannot be held, the write is refused.
        if (!HoudSlotrijVast(SlotSqlBibliotheek))
            return false;
        ZelkField &id = ds->fieldByName(QStringLiteral("ID"));
        // A number the user cleared or changed is left to the write as it stands.
        if (id.isNull() || id.value().toLongLong() != *aangeboden)
            return true;
        const QuerySlot hoogste(QrySqlHoogsteNummer);
        if (!hoogste.ok())
            return false;
        // If another workstation has stored 42 in the meantime, the highest is now 42, so this row
        // takes 43.
        if (hoogste.eersteWaarde().toLongLong() >= *aangeboden) {
            *aangeboden = hoogste.eersteWaarde().toLongLong() + 1;
            id.setValue(*aangeboden);
        }
        return true;
    };
    // The statement shown when the frame was last closed becomes current again.
    if (SqlOnthoudenID >= 0)
        ds->locate(QStringLiteral("ID"), {SqlOnthoudenID});
    ZetPaneelhoogtes();
}

void TFramesql::ZetPaneelhoogtes()
{
    // Percents of the page; the result area gets what the splitter has left.
    const int hoogte = height();
    if (hoogte <= 0 || !isVisible())
        return; // the page is not laid out yet: the first show does it
    const int bieb = DeelVan(Paneelhoogte.SQL1, hoogte);
    const int query = DeelVan(Paneelhoogte.SQL2, hoogte);
    // The room is the splitter's height minus its two handles. With a height of 600, SQL1 30 and
    // SQL2 25, the upper panes get 180 and 150; a splitter of 580 with handles of 5 leaves 570 -
    // 330 = 240 for the result.
    const int ruimte = Splitter->height() - Splitter->handleWidth() * (Splitter->count() - 1);
    Splitter->setSizes({bieb, query, std::max(0, ruimte - bieb - query)});
    // Once the heights are set, later shows keep the sizes the user has dragged.
    m_hoogtesGezet = true;
}

void TFramesql::showEvent(QShowEvent *event)
{
    TZelkFrame::showEvent(event);
    if (!m_hoogtesGezet)
        ZetPaneelhoogtes();
}

void TFramesql::Sluiten()
{
    if (DBGrid9->model())
        BewaarGridKolommen(DBGrid9, GridNrSql, 3);
    // Heights are stored as percents of the frame. Pane sizes of 180 and 150 in a frame of 600
    // give 30 and 25.
    if (m_hoogtesGezet && height() > 0) {
        const QList<int> maten = Splitter->sizes();
        Paneelhoogte.SQL1 = Procent(maten.value(0), height());
        Paneelhoogte.SQL2 = Procent(maten.value(1), height());
    }
    // The result slot is closed first, whether or not the library is open.
    GeefResultaatTerug();
    if (ZelkDataset *ds = Bibliotheek()) {
        // The memo's text is written into the row before the post, so unsaved typing is kept.
        DBMemo1->write();
        if (!ds->isEmpty())
            SqlOnthoudenID = ds->fieldByName(QStringLiteral("ID")).asInteger();
        dmZelkDatabase->PostIndienChanged(SqlBibliotheekSlot);
        // The widgets are unbound before Sluitquery, so none of them still points at the closed
        // dataset.
        DBMemo1->bind(nullptr, {});
        DBNavigator1->bind(nullptr);
        DBGrid9->setModel(nullptr);
        dmZelkDatabase->Sluitquery(SqlBibliotheekSlot);
    }
    SqlBibliotheekSlot = -1;
}

void TFramesql::GeefResultaatTerug()
{
    DBGrid1->setModel(nullptr);
    if (Resultaat())
        dmZelkDatabase->Sluitquery(SqlResultaatSlot);
    SqlResultaatSlot = -1;
}

void TFramesql::DBMemo1Change()
{
    // Run is enabled only for a select-type statement and Execute only for a modifying one; any
    // other text disables both.
    const TSQLSoort soort = SQLSoort(DBMemo1->toPlainText());
    ToolButton11->setEnabled(soort == TSQLSoort::Opvragen);
    ToolButton13->setEnabled(soort == TSQLSoort::Wijzigen);
}

void TFramesql::ToolButton11Click()
{
    GeefResultaatTerug();
    // Run stays off while the statement runs and comes back on only on the paths below.
    ToolButton11->setEnabled(false);
    btnExport->setEnabled(false);
    lbAantal->clear();
    const TSQLResultaat resultaat =
        OpenSQLResultaat(DBMemo1->toPlainText().split(QLatin1Char('\n')));
    if (resultaat.slot <= 0) {
        if (resultaat.geenSlot)
            return; // the runner has beeped; run stays off until the memo changes
        meldingen().toon(resultaat.fout, MeldingSoort::Fout);
        lbAantal->setText(QStringLiteral("0"));
        ToolButton11->setEnabled(true);
        return;
    }
    SqlResultaatSlot = resultaat.slot;
    bindGrid(DBGrid1, Resultaat());
    lbAantal->setText(QString::number(resultaat.aantal));
    // Export is enabled only when the result has rows.
    btnExport->setEnabled(resultaat.aantal > 0);
    ToolButton11->setEnabled(true);
}

void TFramesql::ToolButton13Click()
{
    // The question defaults to no, so only an explicit yes runs the statement.
    if (!meldingen().vraagJaNee(QStringLiteral("Doorgaan?"),
                                QStringLiteral("Deze SQL-opdracht werkt de tabel bij."), false))
        return;
    GeefResultaatTerug();
    btnExport->setEnabled(false);
    ToolButton13->setEnabled(false);
    lbAantal->clear();
    bool gelukt = false;
    const QString fout = VoerSQLUit(DBMemo1->toPlainText().split(QLatin1Char('\n')), gelukt);
    if (!gelukt && fout.isEmpty())
        return; // no free slot
    // An error text is shown even when the statement did not succeed; on success nothing is shown.
    if (!fout.isEmpty())
        meldingen().toon(fout, MeldingSoort::Fout);
    ToolButton13->setEnabled(true);
}

void TFramesql::SluitenClick()
{
    GeefResultaatTerug();
    btnExport->setEnabled(false);
}

void TFramesql::TabelnamenClick()
{
    // The field list is cleared first, so when no table is selected it stays empty.
    FieldListBox->clear();
    const QListWidgetItem *item = Tabelnamen->currentItem();
    if (!item || !dmZelkDatabase)
        return;
    QStringList velden;
    dmZelkDatabase->GeefVeldnamen(item->text(), velden);
    // The field names come back with surrounding spaces, which are trimmed off.
    for (QString &veld : velden)
        veld = veld.trimmed();
    FieldListBox->addItems(velden);
}

void TFramesql::VoegNaamIn(const QListWidget *lijst)
{
    const QListWidgetItem *item = lijst->currentItem();
    if (!item)
        return;
    // The library row is put into edit so the inserted text is saved with it; an empty library
    // gets the text in the memo only.
    if (ZelkDataset *ds = Bibliotheek(); ds && !ds->isEditing() && !ds->isEmpty())
        ds->edit();
    // A leading space keeps the name apart from the text before it.
    DBMemo1->insertPlainText(QLatin1Char(' ') + item->text());
    DBMemo1->setFocus();
}

void TFramesql::SpeedButton1Click()
{
    VoegNaamIn(Tabelnamen);
}

void TFramesql::SpeedButton2Click()
{
    VoegNaamIn(FieldListBox);
}

void TFramesql::btnExportClick()
{
    ZelkDataset *ds = Resultaat();
    // Export needs both an open result and a grid bound to it.
    if (!ds || !DBGrid1->model())
        return;
    const DatasetExportSource bron(ds);
    ExportDialog dialoog(bron, TempMap, this);
    dialoog.report = [](const QString &tekst) { meldingen().toon(tekst); };
    dialoog.exec();
}

bool TFramesql::eventFilter(QObject *object, QEvent *event)
{
    // The wheel moves the grid's dataset one row instead of scrolling the view.
    if (event->type() == QEvent::Wheel) {
        // The dataset is picked by the viewport the wheel event came to.
        ZelkDataset *ds = object == DBGrid9->viewport()   ? Bibliotheek()
                          : object == DBGrid1->viewport() ? Resultaat()
                                                          : nullptr;
        if (ds) {
            // A negative delta, turning toward the user, moves to the next row, and a positive one
            // to the previous row. Every wheel event on these grids is consumed, even one with a
            // y-delta of 0.
            const int stap = static_cast<QWheelEvent *>(event)->angleDelta().y();
            if (stap < 0)
                ds->next();
            else if (stap > 0)
                ds->prior();
            return true;
        }
    }
    return TZelkFrame::eventFilter(object, event);
}

namespace {
// Registers the page for TabSQL while static objects are being initialised.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFramesql>(TabSQL);
}
