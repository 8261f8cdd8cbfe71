/*
 * The cash register tab: a form to book a mutation (amount, code, reason), a grid with the
 * register's list, and actions for the total, printing the list and emptying the register. The
 * list stays open in the global KassaSlot; Starten opens it only while no slot is held and Sluiten
 * closes it and sets the slot back to 0, so each change re-reads the list by calling Sluiten and
 * then Starten. A booking goes to BoekKassaInvoer; one whose outcome is unknown starts the
 * NaKijker, whose callback KijkOpenMutatieNa re-reads the list and reports once
 * KijkOpenKassaMutatieNa returns text.
 */
#include "trade/kassa/framekassa.h"

#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"

#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchnumbers.h"
#include "trade/gedeeld/lijstgrid.h"
#include "trade/kassa/kassa.h"
#include "trade/kassa/kassalijst.h"
#include "trade/verkoop/verkoopinstellingen.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

// 0 while no list is open, else the positive slot DoeDbQuery returned.
int KassaSlot = 0;

namespace {
// Number of the grid's stored column layout, read in InitFrame and saved in Sluiten.
constexpr int GridNrKassa = 2;
// Statement numbers passed to DoeDbQuery: the register's list and its codes.
constexpr int QryKassalijst = 103;
constexpr int QryKascodes = 154;

void MaakVet(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The width an edit needs to show a number of wide characters without scrolling.
int BreedteVoorTekens(const QLineEdit *edit, int tekens)
{
    QStyleOptionFrame optie;
    optie.initFrom(edit);
    // Text of that many 'X' characters, as wide as the font's capitals, at the font's line height.
    const QSize tekst(edit->fontMetrics().horizontalAdvance(QString(tekens, QLatin1Char('X'))),
                      edit->fontMetrics().height());
    const QMargins marge = edit->textMargins();
    // The style adds the edit's frame and padding around the text, the text margins and 4 more
    // pixels.
    return edit->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &optie,
                           tekst + QSize(marge.left() + marge.right() + 4, 0), edit)
        .width();
}
} // namespace

TFrameKassa::TFrameKassa(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameKassa"));
    auto *hoofd = new QVBoxLayout(this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { background: #c0c0c0; }"));
    hoofd->addWidget(ToolBar1);

    auto *groep = new QGroupBox(QStringLiteral("Mutatie:"), this);
    groep->setObjectName(QStringLiteral("GroupBox1"));
    auto *rooster = new QGridLayout(groep);
    Label5 = new QLabel(groep);
    Edit2 = new QLineEdit(groep);
    ComboBox2 = new QComboBox(groep);
    // Not editable, so only the codes loaded in InitFrame can be chosen.
    ComboBox2->setEditable(false);
    EditWegens = new QLineEdit(groep);
    EditWegens->setMaxLength(25);
    Button1 = new QPushButton(QStringLiteral("OK"), groep);
    Button2 = new QPushButton(QStringLiteral("Wis"), groep);
    rooster->addWidget(new QLabel(QStringLiteral("Door:"), groep), 0, 0);
    rooster->addWidget(Label5, 0, 1);
    rooster->addWidget(new QLabel(QStringLiteral("Bedrag:"), groep), 1, 0);
    rooster->addWidget(Edit2, 1, 1);
    rooster->addWidget(new QLabel(QStringLiteral("Code:"), groep), 2, 0);
    rooster->addWidget(ComboBox2, 2, 1);
    rooster->addWidget(new QLabel(QStringLiteral("Wegens:"), groep), 3, 0);
    rooster->addWidget(EditWegens, 3, 1);
    // The buttons stand beside the amount and the code; column 3 takes the spare width so the
    // fields keep theirs.
    rooster->addWidget(Button1, 1, 2);
    rooster->addWidget(Button2, 2, 2);
    rooster->setColumnStretch(3, 1);
    hoofd->addWidget(groep);

    DBGrid1 = MaakLijstGrid(this);
    hoofd->addWidget(DBGrid1, 1);

    TotaalInKassa = new QAction(QStringLiteral("Totaal in kassa"), this);
    AfdrukkenKassalijst = new QAction(QStringLiteral("Afdrukken Kassalijst"), this);
    NulstellenKassa = new QAction(QStringLiteral("Nulstellen Kassa..."), this);
    // Only in the menu, so the toolbar can be shown again after it was hidden.
    KnoppenbalkAanUit = new QAction(QStringLiteral("Knoppenbalk"), this);
    KnoppenbalkAanUit->setCheckable(true);
    ToolBar1->addAction(TotaalInKassa);
    ToolBar1->addAction(AfdrukkenKassalijst);
    ToolBar1->addAction(NulstellenKassa);
    m_menu = new QMenu(QStringLiteral("Kassa"), this);
    m_menu->addAction(AfdrukkenKassalijst);
    m_menu->addAction(NulstellenKassa);
    m_menu->addAction(TotaalInKassa);
    m_menu->addAction(KnoppenbalkAanUit);

    m_naKijker = new NaKijker(
        KassaMutatieOpen, [this] { KijkOpenMutatieNa(); }, this);

    connect(Button1, &QPushButton::clicked, this, &TFrameKassa::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrameKassa::Button2Click);
    // Both texts decide whether OK is the default button.
    connect(Edit2, &QLineEdit::textChanged, this, &TFrameKassa::Edit2Change);
    connect(EditWegens, &QLineEdit::textChanged, this, &TFrameKassa::Edit2Change);
    // Enter in any of the three inputs is caught in eventFilter.
    for (QWidget *invoer : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(ComboBox2),
                            static_cast<QWidget *>(EditWegens)})
        invoer->installEventFilter(this);
    connect(TotaalInKassa, &QAction::triggered, this, &TFrameKassa::TotaalInKassaExecute);
    // The lambdas drop the result, which only VoerWeekActieUit uses.
    connect(AfdrukkenKassalijst, &QAction::triggered, this,
            [this] { AfdrukkenKassalijstExecute(); });
    connect(NulstellenKassa, &QAction::triggered, this, [this] { NulstellenKassaExecute(); });
    connect(KnoppenbalkAanUit, &QAction::triggered, this, &TFrameKassa::KnoppenbalkAanUitExecute);
}

TFrameKassa::~TFrameKassa() = default;

void TFrameKassa::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Kassa");
    // An empty basisfont keeps the inherited font.
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    // Bold comes before the reason's width is measured, so the width fits the bold text.
    for (QWidget *w : {static_cast<QWidget *>(Label5), static_cast<QWidget *>(EditWegens),
                       static_cast<QWidget *>(Edit2), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2)})
        MaakVet(w);
    for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(EditWegens),
                       static_cast<QWidget *>(ComboBox2)})
        ZetFocusKleur(w);
    // The reason takes 25 characters: all of them stay in view, in the bold font.
    EditWegens->setMinimumWidth(BreedteVoorTekens(EditWegens, EditWegens->maxLength()));

    // A rights digit above '1' shows the total and the print action and enables emptying; at '1'
    // or below they are hidden or disabled.
    const bool beheer = RechtKassa() > QLatin1Char('1');
    TotaalInKassa->setVisible(beheer);
    AfdrukkenKassalijst->setVisible(beheer);
    NulstellenKassa->setEnabled(beheer);

    ToolBar1->setVisible(Toolbar.Kassa);
    KnoppenbalkAanUit->setChecked(Toolbar.Kassa);

    ZetGridKolommen(DBGrid1, GridNrKassa);

    // The codes are loaded once: a second InitFrame adds no duplicates, but one after a query that
    // gave no codes tries again.
    if (ComboBox2->count() == 0 && dmZelkDatabase) {
        const int slot = dmZelkDatabase->DoeDbQuery(QryKascodes, {});
        if (slot > 0) {
            ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
            for (ds->first(); !ds->eof(); ds->next())
                ComboBox2->addItem(ds->fieldByName(QStringLiteral("TEKST")).asString().trimmed());
            dmZelkDatabase->Sluitquery(slot);
        }
    }
}

void TFrameKassa::Starten()
{
    // An open list is kept as it is, so callers close it first to read it again.
    if (KassaSlot > 0 || !dmZelkDatabase)
        return;
    Edit2->clear();
    EditWegens->clear();
    // No code is chosen, so Button1Click passes an empty code.
    ComboBox2->setCurrentIndex(-1);
    KassaSlot = dmZelkDatabase->DoeDbQuery(QryKassalijst, {});
    // A failed query leaves 0, so the next Starten tries again and Sluiten closes nothing.
    if (KassaSlot <= 0) {
        KassaSlot = 0;
        return;
    }
    // BEDRAG gets the currency format before the grid shows it.
    dmZelkDatabase->ZetValutaFormaat(KassaSlot, QStringLiteral("BEDRAG"));
    bindGrid(DBGrid1, dmZelkDatabase->Dataset(KassaSlot),
             {QStringLiteral("DATUMTIJD"), QStringLiteral("CODE"), QStringLiteral("WEGENS"),
              QStringLiteral("BEDRAG")},
             {QStringLiteral("Datum / tijd"), QStringLiteral("Code"), QStringLiteral("Wegens"),
              QStringLiteral("Bedrag")},
             {Qt::AlignHCenter, Qt::AlignHCenter, {}, Qt::AlignRight});
    // The header font is only replaced when it is not bold yet.
    if (QFont f = DBGrid1->horizontalHeader()->font(); !f.bold()) {
        f.setBold(true);
        DBGrid1->horizontalHeader()->setFont(f);
    }
    Label5->setText(Loginnaam);
    Edit2->setFocus();
}

void TFrameKassa::Sluiten()
{
    // The four columns' layout is saved whether or not a list is open.
    BewaarGridKolommen(DBGrid1, GridNrKassa, 4);
    if (KassaSlot > 0 && dmZelkDatabase) {
        // The grid is unhooked from the dataset before its slot is closed.
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(KassaSlot);
    }
    KassaSlot = 0;
}

bool TFrameKassa::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        // OK is the default once both the amount and the reason hold text; before that Enter
        // does what the control itself does with it.
        if ((toets == Qt::Key_Return || toets == Qt::Key_Enter) && Button1->isDefault()) {
            Button1Click();
            return true;
        }
    }
    return TZelkFrame::eventFilter(object, event);
}

void TFrameKassa::Edit2Change()
{
    Button1->setDefault(!Edit2->text().isEmpty() && !EditWegens->text().isEmpty());
}

void TFrameKassa::Button1Click()
{
    // With no code chosen (index -1) the code is empty.
    const KassaInvoerFout fout = BoekKassaInvoer(
        {Edit2->text(), ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString(),
         EditWegens->text()});
    switch (fout) {
    // Success re-reads the list and shows nothing; every other case ends in a message.
    case KassaInvoerFout::Geen:
        Sluiten();
        Starten();
        return;
    // An earlier booking that did go through: the list is re-read and the user warned.
    case KassaInvoerFout::AlGeboekt:
        Sluiten();
        Starten();
        break;
    case KassaInvoerFout::Onbekend:
        // Unknown outcome: the NaKijker takes over.
        m_naKijker->volg();
        break;
    case KassaInvoerFout::Bedrag:
    case KassaInvoerFout::MinBijUitCode:
        Edit2->setFocus();
        Edit2->selectAll();
        break;
    case KassaInvoerFout::Code:
        ComboBox2->setFocus();
        break;
    case KassaInvoerFout::Wegens:
        EditWegens->setFocus();
        break;
    // A failed booking leaves the focus where it was.
    case KassaInvoerFout::Boeking:
        break;
    }
    // A failed booking or an unknown outcome is an error; input faults are warnings.
    meldingen().toon(KassaInvoerMelding(fout),
                     fout == KassaInvoerFout::Boeking || fout == KassaInvoerFout::Onbekend
                         ? MeldingSoort::Fout
                         : MeldingSoort::Waarschuwing);
}

void TFrameKassa::KijkOpenMutatieNa()
{
    const QString uitkomst = KijkOpenKassaMutatieNa();
    // Empty text: nothing to report yet.
    if (uitkomst.isEmpty())
        return;
    Sluiten();
    Starten();
    meldingen().toon(uitkomst);
}

void TFrameKassa::Button2Click()
{
    Edit2->clear();
    EditWegens->clear();
    Edit2->setFocus();
}

void TFrameKassa::TotaalInKassaExecute()
{
    // KassaTotaal with two decimals behind the euro sign.
    meldingen().toon(QStringLiteral("Totaal in de kassa : \u20AC ") +
                     formatSpec(QStringLiteral("%10.2n"), KassaTotaal()));
}

bool TFrameKassa::AfdrukkenKassalijstExecute()
{
    // Without an open list DrukKassalijst gets a null list.
    const ZelkDataset *lijst =
        KassaSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(KassaSlot) : nullptr;
    return DrukKassalijst(lijst, this);
}

bool TFrameKassa::NulstellenKassaExecute()
{
    // The question is asked only when this confirmation is switched on; No returns false and
    // leaves the register as it was.
    if (BevestigingGevraagd(Bevestig::KassaNulstellen) &&
        !meldingen().vraagJaNee(QStringLiteral("Kassa bestand nulstellen?")))
        return false;
    // The list is re-read even when emptying failed; the result says whether it was emptied.
    const bool geleegd = MaakKassaLeeg();
    Sluiten();
    Starten();
    return geleegd;
}

void TFrameKassa::KnoppenbalkAanUitExecute()
{
    ToolBar1->setVisible(KnoppenbalkAanUit->isChecked());
    // Stored as the user's setting, which InitFrame applies.
    Toolbar.Kassa = KnoppenbalkAanUit->isChecked();
}

// Only printing the list and emptying the register are week actions here; any other gives false.
bool TFrameKassa::VoerWeekActieUit(WeekActie actie)
{
    switch (actie) {
    case WeekActie::AfdrukkenKassalijst:
        return AfdrukkenKassalijstExecute();
    case WeekActie::NulstellenKassa:
        return NulstellenKassaExecute();
    default:
        return false;
    }
}

namespace {
// Registers the page for TabKassa during static initialisation.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameKassa>(TabKassa);
}
