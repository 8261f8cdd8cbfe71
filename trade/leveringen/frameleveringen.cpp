/*
 * Drives the deliveries page: a card list of orders, filtered by the search box, beside a grid of
 * the chosen order's lines. The list and the lines live in numbered database slots kept in the
 * global Leveringen state, so the open query, the search text and the last order outlive each
 * visit. Openen closes any open slots, runs the list query and then the line query tied to it as
 * detail. Sluiten saves the current order, the grid columns and the panel width before closing
 * both. The buttons hand their work to the booking and delete functions of leveringwerk or to the
 * label dialog, then refresh the lines.
 */
#include "trade/leveringen/frameleveringen.h"

#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/printopdrachten.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/kaartkleuren.h"
#include "core/venster/paginaregister.h"
#include "core/venster/paneelmaten.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "trade/etiketten/dlglabel.h"
#include "trade/gedeeld/bewerkbarekolommen.h"
#include "trade/leveringen/leveringwerk.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Shared by every call on the page. A slot of 0 means that query is not open, and an
// onthoudenOrder of -1 means there is no order to return to.
LeveringenToestand Leveringen;

namespace {
// Passed to both ZetGridKolommen and BewaarGridKolommen, so the layout saved on closing is the one
// restored in InitFrame.
constexpr int GridNrRegels = 10;
// Numbers of the stored statements this page runs itself; the order list statements come from
// OrderLijstQuery.
constexpr int QryOrderRegels = 100;
constexpr int QryVpe = 332;
constexpr int QryEtiketVolledig = 245;
constexpr int QryEtiketBeperkt = 246;
// Print job whose printer is checked before a label dialog opens, and which is handed to the
// dialog as its report number.
constexpr int PrintopdrachtBarcode = 22;

// Null for slot 0, a negative slot or a missing database module, so callers test the result rather
// than the slot.
ZelkDataset *Ds(int slot)
{
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

// The button is parented to ouder, which owns it under Qt's object tree.
QPushButton *Knop(const QString &tekst, const QString &hint, QWidget *ouder)
{
    auto *k = new QPushButton(tekst, ouder);
    k->setToolTip(hint);
    return k;
}

} // namespace

// Only builds the widgets and wires the buttons. Fonts, colours and the saved toolbar state are
// applied in InitFrame, and no query runs until Openen.
TFrameLeveringen::TFrameLeveringen(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameLeveringen"));
    auto *hoofd = new QVBoxLayout(this);
    ToolBar2 = new QToolBar(this);
    hoofd->addWidget(ToolBar2);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    QSplitter *splitter = m_splitter;
    hoofd->addWidget(splitter, 1);
    // The split is restored from the saved percentage Kolbreedte.Leveringen, converted to pixels
    // against the frame's current width; Sluiten stores it back as Panel3's share of the width.
    m_maten = new PaneelMaten(this, splitter,
                              [this] { return PaneelPixels(Kolbreedte.Leveringen, width(), 40); });

    Panel3 = new QWidget(splitter);
    auto *links = new QVBoxLayout(Panel3);
    links->setContentsMargins(0, 0, 0, 0);
    auto *zoek = new QGroupBox(QStringLiteral("&Zoek:"), Panel3);
    auto *zoekLayout = new QVBoxLayout(zoek);
    EdZoek = new QLineEdit(zoek);
    EdZoek->setToolTip(QStringLiteral("Leverancier, Leverkode of ordernummer"));
    // eventFilter takes Enter, Up and Down from this box before the line edit sees them.
    EdZoek->installEventFilter(this);
    zoekLayout->addWidget(EdZoek);
    links->addWidget(zoek);
    DBCtrlGrid2 = new ZelkDbCtrlGrid(Panel3);
    DBCtrlGrid2->setOneColumn(4);
    links->addWidget(DBCtrlGrid2, 1);

    auto *details = new QGroupBox(QStringLiteral("Leveringen Details:"), splitter);
    auto *rechts = new QVBoxLayout(details);
    Panel2 = new QLabel(details);
    rechts->addWidget(Panel2);
    auto *knoppen = new QHBoxLayout;
    Button1 =
        Knop(QStringLiteral("Alles geleverd"), QStringLiteral("Zet geleverd=aantal "), details);
    Button2 =
        Knop(QStringLiteral("Niets geleverd"), QStringLiteral("Zet geleverd op nul"), details);
    OKBtn = Knop(QStringLiteral("Verwerken"), QStringLiteral("Verwerk in artikelbestand"), details);
    Button3 = Knop(QStringLiteral("Verwijder regel"), QStringLiteral("Verwijder de huidige regel"),
                   details);
    Button4 = Knop(QStringLiteral("Uitg Etiket"),
                   QStringLiteral("Uitgebreid etiket van dit artikel"), details);
    Button5 = Knop(QStringLiteral("Bep Etiket"), QStringLiteral("Beperkt etiket van dit artikel"),
                   details);
    for (QPushButton *k : {Button1, Button2, OKBtn, Button3, Button4, Button5})
        knoppen->addWidget(k);
    knoppen->addStretch();
    rechts->addLayout(knoppen);
    auto *let = new QHBoxLayout;
    let->addWidget(
        new QLabel(QStringLiteral("  Let op: controleer aantallen en prijzen"), details));
    Label2 = new QLabel(QStringLiteral(" Controleer aantallen en prijzen "), details);
    let->addWidget(Label2);
    let->addStretch();
    rechts->addLayout(let);
    DBGrid1 = new QTableView(details);
    // The delegate gets columns 5 and 6, which in the column order bindGrid sets in Openen are
    // GELEVERD and PRIJS.
    DBGrid1->setItemDelegate(new BewerkbareKolommen({5, 6}, DBGrid1));
    rechts->addWidget(DBGrid1, 1);
    // Only the details side grows when the frame widens; the order list keeps its width.
    splitter->setStretchFactor(1, 1);

    VerwijderBestelling = new QAction(QStringLiteral("Verwijder deze bestelling..."), this);
    KnoppenbalkAanUit = new QAction(QStringLiteral("Knoppenbalk"), this);
    // The checked state is set from Toolbar.Leveringen in InitFrame and written back in
    // KnoppenbalkAanUitExecute.
    KnoppenbalkAanUit->setCheckable(true);
    ToolBar2->addAction(VerwijderBestelling);
    m_menu = new QMenu(QStringLiteral("Leveringen"), this);
    m_menu->addAction(VerwijderBestelling);
    m_menu->addSeparator();
    m_menu->addAction(KnoppenbalkAanUit);

    connect(Button1, &QPushButton::clicked, this, &TFrameLeveringen::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFrameLeveringen::Button2Click);
    connect(OKBtn, &QPushButton::clicked, this, &TFrameLeveringen::OKBtnClick);
    connect(Button3, &QPushButton::clicked, this, &TFrameLeveringen::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TFrameLeveringen::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFrameLeveringen::Button5Click);
    connect(VerwijderBestelling, &QAction::triggered, this,
            &TFrameLeveringen::VerwijderBestellingExecute);
    connect(KnoppenbalkAanUit, &QAction::triggered, this,
            &TFrameLeveringen::KnoppenbalkAanUitExecute);
}

TFrameLeveringen::~TFrameLeveringen() = default;

void TFrameLeveringen::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Leveringen");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    // The bold and red fonts are derived after the base font has been set on the frame, so they
    // follow it.
    QFont vet = OKBtn->font();
    vet.setBold(true);
    OKBtn->setFont(vet);
    Panel2->setFont(vet);
    QFont rood = vet;
    rood.setPointSize(rood.pointSize() + 1);
    Label2->setFont(rood);
    Label2->setStyleSheet(QStringLiteral("color: red;"));
    ZetKaartKleuren(DBCtrlGrid2);
    ToolBar2->setVisible(Toolbar.Leveringen);
    KnoppenbalkAanUit->setChecked(Toolbar.Leveringen);
    ZetGridKolommen(DBGrid1, GridNrRegels);
    ZetFocusKleur(EdZoek);
    ZetFocusKleur(DBGrid1);
}

void TFrameLeveringen::Starten()
{
    m_maten->vraag();
    // Because Leveringen is global, the query stays open between visits; only the first start, or
    // one after a failed open, runs it.
    if (Leveringen.lijstSlot <= 0)
        Openen();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

void TFrameLeveringen::Openen()
{
    // Reopening always starts from closed slots; Sluiten also remembers the current order so it
    // can be found again below.
    if (Leveringen.lijstSlot > 0)
        Sluiten();
    if (!dmZelkDatabase)
        return;
    // A disabled toolbar marks a failed or missing list, so the box's text becomes the search.
    // Otherwise the stored zoektekst is reused, which eventFilter sets before it calls Openen.
    if (!ToolBar2->isEnabled())
        Leveringen.zoektekst = EdZoek->text().trimmed();
    // Empty search text runs the full order list and any other text runs the search statement. Its
    // parameters are the text patterns plus the text read as an order number.
    Leveringen.lijstSlot = dmZelkDatabase->DoeDbQuery(OrderLijstQuery(Leveringen.zoektekst),
                                                      OrderZoekParameters(Leveringen.zoektekst));
    const bool open = Leveringen.lijstSlot > 0;
    ToolBar2->setEnabled(open);
    Panel3->setEnabled(open);
    // A non-positive result is stored as 0 so the rest of the page sees the list as closed, with
    // the toolbar and the list disabled.
    if (!open) {
        Leveringen.lijstSlot = 0;
        return;
    }
    ZelkDataset *lijst = Ds(Leveringen.lijstSlot);
    // The order that was current when the list was last closed is located once; the remembered
    // number is cleared either way.
    if (Leveringen.onthoudenOrder >= 0) {
        lijst->locate(QStringLiteral("bestelnr"), {Leveringen.onthoudenOrder});
        Leveringen.onthoudenOrder = -1;
    }
    // Every statement runs before the orders are shown: the runner handles the window's events
    // around a statement, and with the cards already bound each of those passes laid them all
    // out again.
    Leveringen.regelSlot = dmZelkDatabase->DoeDbQuery(QryOrderRegels, {});
    // The lines follow the list as its detail. If the line query or the link fails, the line grid
    // stays unbound, but a line slot that did open is still closed by Sluiten.
    const bool regelsOpen =
        Leveringen.regelSlot > 0 &&
        dmZelkDatabase->ConnectDetail(Leveringen.lijstSlot, Leveringen.regelSlot, 0);
    // Each card shows four fields of its row, looked up by name; a field missing from the result
    // shows as empty text.
    DBCtrlGrid2->bind(lijst, [](const ZelkDataset &ds, int rij) {
        const auto veld = [&](const char *naam) {
            const ZelkField *f = ds.findField(QLatin1String(naam));
            return f ? ZelkField::displayTextOf(ds.valueAt(rij, f->index()), f->displayFormat())
                           .trimmed()
                     : QString();
        };
        return QStringLiteral("Ordernr: %1\nNaam: %2\nLeverkode: %3\nDatum: %4")
            .arg(veld("BESTELNR"), veld("LANG"), veld("LEVERKODE"), veld("DATUM"));
    });
    // UniqueConnection keeps repeated Openen calls on the same dataset object from stacking
    // toonKop connections.
    connect(lijst, &ZelkDataset::currentChanged, this, &TFrameLeveringen::toonKop,
            Qt::UniqueConnection);
    if (regelsOpen) {
        ZelkDataset *regels = Ds(Leveringen.regelSlot);
        // The price column's currency format is set again after each scroll through the lines, and
        // once right away. The callback reads the slot from Leveringen, so Sluiten clears it
        // before the slot closes.
        regels->afterScroll = [] {
            dmZelkDatabase->ZetValutaFormaat(Leveringen.regelSlot, QStringLiteral("PRIJS"));
        };
        regels->afterScroll();
        bindGrid(DBGrid1, regels,
                 {QStringLiteral("ITEM"), QStringLiteral("LEVNR"), QStringLiteral("BRIMONR"),
                  QStringLiteral("OMSCHR"), QStringLiteral("AANTAL"), QStringLiteral("GELEVERD"),
                  QStringLiteral("PRIJS")},
                 {QStringLiteral("Item"), QStringLiteral("BestelNr"), QStringLiteral("ArtikelNr"),
                  QStringLiteral("Omschrijving"), QStringLiteral("Aantal VPE"),
                  QStringLiteral("Geleverd VPE"), QStringLiteral("Prijs/VPE")},
                 {Qt::AlignHCenter,
                  {},
                  Qt::AlignHCenter,
                  {},
                  Qt::AlignHCenter,
                  Qt::AlignHCenter,
                  Qt::AlignRight});
    }
    // Fills the header for the current row now, instead of waiting for the first cursor change.
    toonKop();
}

// Reads the list's current row on every call, so the header matches wherever the cursor moved;
// with no list or no rows it is cleared.
void TFrameLeveringen::toonKop()
{
    ZelkDataset *lijst = Ds(Leveringen.lijstSlot);
    if (!lijst || lijst->isEmpty()) {
        Panel2->clear();
        return;
    }
    Panel2->setText(QStringLiteral("Ordernr: %1    Bij: %2    Datum: %3")
                        .arg(lijst->fieldByName(QStringLiteral("BESTELNR")).asString(),
                             lijst->fieldByName(QStringLiteral("LANG")).asString().trimmed(),
                             lijst->fieldByName(QStringLiteral("DATUM")).displayText()));
}

void TFrameLeveringen::Sluiten()
{
    // The current order number is kept for the next Openen, which locates it and then resets it to
    // -1.
    if (ZelkDataset *lijst = Ds(Leveringen.lijstSlot); lijst && !lijst->isEmpty())
        Leveringen.onthoudenOrder = lijst->fieldByName(QStringLiteral("BESTELNR")).asInteger();
    // 7 is the line grid's column count, matching the seven fields bound in Openen.
    BewaarGridKolommen(DBGrid1, GridNrRegels, 7);
    // Saved only when the stored split has been applied and the frame is showing, so a hidden
    // frame's widths are not stored.
    if (m_maten->toegepast() && isVisible())
        Kolbreedte.Leveringen = PaneelProcent(Panel3->width(), width());
    if (Leveringen.regelSlot > 0) {
        // Typed edits are posted first. The grid is detached and the detail link dropped before
        // the line query itself closes.
        dmZelkDatabase->PostIndienChanged(Leveringen.regelSlot);
        if (ZelkDataset *regels = Ds(Leveringen.regelSlot))
            regels->afterScroll = nullptr;
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->DisconnectDetail(Leveringen.regelSlot, 0);
        dmZelkDatabase->Sluitquery(Leveringen.regelSlot);
        Leveringen.regelSlot = 0;
    }
    if (Leveringen.lijstSlot > 0) {
        // The cards are unbound before the list query closes, so they no longer read its rows.
        DBCtrlGrid2->bind(nullptr, {});
        dmZelkDatabase->Sluitquery(Leveringen.lijstSlot);
        Leveringen.lijstSlot = 0;
    }
}

bool TFrameLeveringen::eventFilter(QObject *object, QEvent *event)
{
    // Enter takes the box's text as the new search and reopens the list. Up and Down move the
    // order list and hand focus to the cards. These keys are consumed, and all others go to the
    // base filter.
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        auto *toets = static_cast<QKeyEvent *>(event);
        ZelkDataset *lijst = Ds(Leveringen.lijstSlot);
        switch (toets->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Leveringen.zoektekst = EdZoek->text().trimmed();
            Openen();
            return true;
        case Qt::Key_Down:
            if (lijst)
                lijst->next();
            DBCtrlGrid2->setFocus();
            return true;
        case Qt::Key_Up:
            if (lijst)
                lijst->prior();
            DBCtrlGrid2->setFocus();
            return true;
        default:
            break;
        }
    }
    return TZelkFrame::eventFilter(object, event);
}

// 0 stands for no order, meaning no list or an empty one; VerwijderBestellingExecute relies on
// this.
int TFrameLeveringen::huidigeOrder() const
{
    ZelkDataset *lijst = Ds(Leveringen.lijstSlot);
    return lijst && !lijst->isEmpty() ? lijst->fieldByName(QStringLiteral("BESTELNR")).asInteger()
                                      : 0;
}

// Walks every line from the first and sets delivered to the ordered quantity, or to zero. A line
// that cannot be edited or posted stops the loop, leaving the lines before it changed and posted;
// a failed post is cancelled.
void TFrameLeveringen::zetGeleverd(bool alles)
{
    ZelkDataset *regels = Ds(Leveringen.regelSlot);
    if (!regels)
        return;
    for (regels->first(); !regels->eof(); regels->next()) {
        if (!regels->edit())
            return;
        regels->fieldByName(QStringLiteral("GELEVERD"))
            .setValue(alles ? regels->fieldByName(QStringLiteral("AANTAL")).value() : QVariant(0));
        if (!regels->post()) {
            regels->cancel();
            return;
        }
    }
}

void TFrameLeveringen::Button1Click()
{
    zetGeleverd(true);
}

void TFrameLeveringen::Button2Click()
{
    zetGeleverd(false);
}

void TFrameLeveringen::OKBtnClick()
{
    ZelkDataset *lijst = Ds(Leveringen.lijstSlot);
    ZelkDataset *regels = Ds(Leveringen.regelSlot);
    if (!lijst || lijst->isEmpty() || !regels)
        return;
    // An edit still open in the grid is posted, because the booking reads the lines from the
    // server through OrderRegels.
    dmZelkDatabase->PostIndienChanged(Leveringen.regelSlot);
    LaatWachtendeBerichtenToe();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The supplier code is passed whole; VerwerkLevering uses only its first three characters.
    const LeverUitkomst uitkomst = VerwerkLevering(
        huidigeOrder(), lijst->fieldByName(QStringLiteral("LEVERKODE")).asString().trimmed());
    // The lines show what the server holds now: what was booked, and what is left to book.
    if (uitkomst != LeverUitkomst::NietsTeVerwerken && uitkomst != LeverUitkomst::NietGelezen)
        regels->refresh();
    QApplication::restoreOverrideCursor();
}

void TFrameLeveringen::Button3Click()
{
    ZelkDataset *regels = Ds(Leveringen.regelSlot);
    // The question is asked only when the user's settings want this confirmation; answering no
    // ends the action here.
    if (BevestigingGevraagd(Bevestig::LeveringRegelVerwijderen) &&
        !meldingen().vraagJaNee(QStringLiteral("Deze regel wissen?"), QStringLiteral("Bevestigen")))
        return;
    if (!regels || regels->isEmpty())
        return;
    // VerwijderOrderRegel lowers the article's ordered quantity and deletes the line in one
    // transaction; the grid is refreshed only when it succeeds.
    dmZelkDatabase->PostIndienChanged(Leveringen.regelSlot);
    if (VerwijderOrderRegel(huidigeOrder(),
                            regels->fieldByName(QStringLiteral("ITEM")).asInteger()))
        regels->refresh();
}

void TFrameLeveringen::VerwijderBestellingExecute()
{
    const int order = huidigeOrder();
    // 0 means no order is selected.
    if (order == 0)
        return;
    if (BevestigingGevraagd(Bevestig::LeveringBestellingVerwijderen) &&
        !meldingen().vraagJaNee(QStringLiteral("Deze bestelling geheel wissen?"),
                                QStringLiteral("Bevestigen")))
        return;
    // Reopening reruns the list query, so the deleted order leaves the cards.
    if (VerwijderOrder(order))
        Openen();
}

void TFrameLeveringen::KnoppenbalkAanUitExecute()
{
    // The choice is kept in Toolbar.Leveringen, which InitFrame reads back on the next start.
    ToolBar2->setVisible(KnoppenbalkAanUit->isChecked());
    Toolbar.Leveringen = KnoppenbalkAanUit->isChecked();
}

// Hands the current line's article to the label dialog. The dialog's count is the delivered order
// units times the pieces per unit: GELEVERD 2.6 rounds to 3, and a VPE of 6 gives 18. A VPE of 1
// or less, or an empty result, leaves the factor at 1.
void TFrameLeveringen::etiket(bool volledig)
{
    ZelkDataset *regels = Ds(Leveringen.regelSlot);
    if (!regels || !dmZelkDatabase)
        return;
    // An open edit is posted before the line is read.
    dmZelkDatabase->PostIndienChanged(Leveringen.regelSlot);
    const qlonglong nr =
        regels->isEmpty() ? 0 : regels->fieldByName(QStringLiteral("BRIMONR")).value().toLongLong();
    // An empty line list, or a line without an article number, ends here with a message before any
    // printer is asked for.
    if (nr <= 0) {
        meldingen().toon(QStringLiteral("Geen artikelnummer bekend"));
        return;
    }
    if (!PrinterAkkoord(PrintopdrachtBarcode))
        return;
    const QString artikel = QString::number(nr);
    int factor = 1;
    {
        // This query's QuerySlot goes out of scope at the closing brace, before the label query is
        // opened.
        const QuerySlot vpe(QryVpe, {artikel});
        if (vpe.ok() && !vpe.ds().isEmpty() && vpe.ds().value(0).toInt() > 1)
            factor = vpe.ds().value(0).toInt();
    }
    const QuerySlot bron(volledig ? QryEtiketVolledig : QryEtiketBeperkt, {artikel});
    if (!bron.ok())
        return;
    if (bron.ds().isEmpty()) {
        meldingen().toon(QStringLiteral("Artikelnummer onbekend: ") + artikel);
        return;
    }
    // Only the full label's source gets the price-incl format, on its fifth field; a result with
    // four fields or fewer is left as it comes.
    if (volledig && bron.ds().fieldCount() > 4)
        dmZelkDatabase->ZetPrijsInclFormaat(bron.nummer(), bron.ds().field(4)->name());
    TdlgLabel dialoog(this);
    dialoog.setWindowTitle(volledig ? QStringLiteral("Uitgebreid etiket afdrukken")
                                    : QStringLiteral("Beperkt etiket afdrukken"));
    dialoog.BronSlot = bron.nummer();
    dialoog.RapportNr = PrintopdrachtBarcode;
    // The delivered pieces: order units times the pieces in one.
    dialoog.Aantal =
        int(std::nearbyint(regels->fieldByName(QStringLiteral("GELEVERD")).asFloat())) * factor;
    // The first fixed text line is the company name and phone number, separated by two spaces.
    dialoog.VasteTekst[0] = dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Firmanaam")) +
                            QStringLiteral("  ") +
                            dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Telefoon"));
    dialoog.exec();
}

void TFrameLeveringen::Button4Click()
{
    etiket(true);
}

void TFrameLeveringen::Button5Click()
{
    etiket(false);
}

namespace {
// Registers the page under TabLeveringen during static initialisation, before main runs.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameLeveringen>(TabLeveringen);
}
