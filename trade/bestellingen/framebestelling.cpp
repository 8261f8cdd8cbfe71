/*
 * Runs the Bestellingen tab, which guides the user through numbered buttons from finding suppliers
 * to booking an order. The upper panel shows the suppliers with something to order (query 192)
 * beside the editable extra orders (query 194). The lower panel shows the chosen supplier's
 * pending order list (query 193). All pages share the global Bestelling, which holds the open
 * dataset slots, the current supplier code, the order method, and the drawn order number with the
 * code it was drawn for. Buttons unlock step by step: 2a and 2b after a search, the total, print
 * and mail buttons once the list has rows, and processing only after a print or a successful mail.
 */
#include "trade/bestellingen/framebestelling.h"

#include "core/admin/mail/dlgmysmtpmailer.h"
#include "core/admin/mail/stuurmail.h"
#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/paginaregister.h"
#include "core/venster/paneelmaten.h"
#include "core/venster/tabbladen.h"
#include "core/venster/voortgangdialoog.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchnumbers.h"
#include "trade/bestellingen/bestellingdialogen.h"
#include "trade/bestellingen/bestelwerk.h"
#include "trade/bestellingen/dlgorder.h"
#include "trade/bestellingen/orderdocument.h"
#include "trade/gedeeld/bewerkbarekolommen.h"
#include "trade/gedeeld/lijstgrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

// A slot above 0 counts as open. Every close and every failed open resets the slot to 0, and the
// checks in Starten and Openen rely on that.
BestellingToestand Bestelling;

namespace {
const QString AlleLeveranciersTitel =
    QStringLiteral("Alle leveranciers bij wie iets moet worden besteld:");
// Access level needed for the print, mail and processing buttons; InitFrame compares it against
// '1'.
constexpr int RechtBestellingen = 15;
// Numbers under which the column layouts of the three grids are loaded in InitFrame and saved in
// Sluiten.
constexpr int GridNrLeveranciers = 7;
constexpr int GridNrExtra = 8;
constexpr int GridNrLijst = 9;
// Query numbers for the supplier list, the pending list (which takes the supplier code as its
// parameter) and the extra orders.
constexpr int QryLeveranciers = 192;
constexpr int QryBestellijst = 193;
constexpr int QryExtra = 194;
const QString OverbrengenTitel = QStringLiteral("Overbrengen records...");

void MaakVet(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QPushButton *Knop(const QString &tekst, const QString &hint, QWidget *ouder)
{
    auto *k = new QPushButton(tekst, ouder);
    k->setToolTip(hint);
    MaakVet(k);
    return k;
}

// Returns null for slot 0, for a negative slot and when no database is open.
ZelkDataset *Ds(int slot)
{
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

// The slot is set to 0 even when nothing was open, so a second call does nothing.
void Sluit(int &slot)
{
    if (slot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(slot);
    slot = 0;
}

// Called before any step that reads the same rows back from the database (total, print, mail,
// processing) or closes the dataset, so that edits still in the grid are included.
void Post(int slot)
{
    if (slot > 0 && dmZelkDatabase)
        dmZelkDatabase->PostIndienChanged(slot);
}
} // namespace

TFrameBestelling::TFrameBestelling(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameBestelling"));
    auto *hoofd = new QVBoxLayout(this);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setChildrenCollapsible(false);
    hoofd->addWidget(Splitter);

    Panel11 = new QWidget(Splitter);
    Panel11->setMinimumHeight(50);
    auto *boven = new QHBoxLayout(Panel11);
    boven->setContentsMargins(0, 0, 0, 0);
    GroupBox19 = new QGroupBox(AlleLeveranciersTitel, Panel11);
    auto *g19 = new QVBoxLayout(GroupBox19);
    DBGrid5 = MaakLijstGrid(GroupBox19);
    g19->addWidget(DBGrid5, 1);
    auto *k19 = new QHBoxLayout;
    Button4 = Knop(
        QStringLiteral("1. Zoek leverancier"),
        QStringLiteral("Zoekt naar alle leveranciers bij wie iets moet worden besteld en toont het "
                       "aantal mogelijke bestellingen"),
        GroupBox19);
    Button5 =
        Knop(QStringLiteral("2a. Maak lijst"),
             QStringLiteral("Maak een lijst van de te bestellen artikelen bij deze leverancier"),
             GroupBox19);
    k19->addWidget(Button4);
    k19->addWidget(Button5);
    k19->addStretch();
    g19->addLayout(k19);
    boven->addWidget(GroupBox19, 1);

    GroupBox21 = new QGroupBox(QStringLiteral("Extra bestellingen"), Panel11);
    auto *g21 = new QVBoxLayout(GroupBox21);
    DBNavigator10 = new ZelkDbNavigator(GroupBox21);
    DBNavigator10->setButtonVisible(ZelkDbNavigator::Refresh, false);
    g21->addWidget(DBNavigator10);
    DBGrid6 = new QTableView(GroupBox21);
    g21->addWidget(DBGrid6, 1);
    Button8 =
        Knop(QStringLiteral("2b. Maak lijst"),
             QStringLiteral("Maak een bestellijst bij de geselecteerde leverancier"), GroupBox21);
    g21->addWidget(Button8, 0, Qt::AlignLeft);
    boven->addWidget(GroupBox21, 1);

    GroupBox20 = new QGroupBox(QStringLiteral("Bestellingen bij leverancier"), Splitter);
    auto *g20 = new QVBoxLayout(GroupBox20);
    auto *k20 = new QHBoxLayout;
    Label18 = new QLabel(QStringLiteral("3. Wijzig evt. bestellijst >>>"), GroupBox20);
    MaakVet(Label18);
    DBNavigator9 = new ZelkDbNavigator(GroupBox20);
    for (const auto knop :
         {ZelkDbNavigator::Insert, ZelkDbNavigator::Edit, ZelkDbNavigator::Refresh})
        DBNavigator9->setButtonVisible(knop, false);
    Button6 = Knop(QStringLiteral("Geschat totaalbedrag"),
                   QStringLiteral("Geef totaalbedrag  deze bestelling..."), GroupBox20);
    Button7 = Knop(QStringLiteral("4a. Afdruk"), QStringLiteral("Druk order af..."), GroupBox20);
    Button14 = Knop(QStringLiteral("4b. E-mail"), QStringLiteral("Verstuur order als e-mail..."),
                    GroupBox20);
    Button13 = Knop(QStringLiteral("5. Verwerken"),
                    QStringLiteral("Bestelingen overnemen in bestanden"), GroupBox20);
    k20->addWidget(Label18);
    k20->addWidget(DBNavigator9);
    for (QPushButton *k : {Button6, Button7, Button14, Button13})
        k20->addWidget(k);
    k20->addStretch();
    g20->addLayout(k20);
    auto *koptekst =
        new QLabel(QStringLiteral("  Controleer aantallen en inkoopprijzen"), GroupBox20);
    Label1 =
        new QLabel(QStringLiteral(" Controleer prijzen (per VPE) en aantallen   "), GroupBox20);
    auto *k1 = new QHBoxLayout;
    k1->addWidget(koptekst);
    k1->addWidget(Label1);
    k1->addStretch();
    g20->addLayout(k1);
    DBGrid7 = new QTableView(GroupBox20);
    // Columns 3 and 4 are the quantity and price columns in the order bound by openLijst.
    DBGrid7->setItemDelegate(new BewerkbareKolommen({3, 4}, DBGrid7));
    g20->addWidget(DBGrid7, 1);
    Splitter->setStretchFactor(1, 1);
    // The top panel's height comes from the stored Paneelhoogte.Bestellingen and the frame's
    // current height. Sluiten writes it back as a percentage.
    m_maten = new PaneelMaten(this, Splitter,
                              [this] { return PaneelPixels(Paneelhoogte.Bestellingen, height(), 50); });

    // Every button after "1. Zoek leverancier" starts disabled until its earlier step has been
    // done.
    for (QPushButton *k : {Button5, Button8, Button6, Button7, Button14, Button13})
        k->setEnabled(false);

    connect(Button4, &QPushButton::clicked, this, &TFrameBestelling::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TFrameBestelling::Button5Click);
    // Double-clicking a supplier does the same as "2a. Maak lijst".
    connect(DBGrid5, &QTableView::doubleClicked, this, &TFrameBestelling::Button5Click);
    connect(Button8, &QPushButton::clicked, this, &TFrameBestelling::Button8Click);
    connect(Button6, &QPushButton::clicked, this, &TFrameBestelling::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TFrameBestelling::Button7Click);
    connect(Button14, &QPushButton::clicked, this, &TFrameBestelling::Button14Click);
    connect(Button13, &QPushButton::clicked, this, &TFrameBestelling::Button13Click);
}

TFrameBestelling::~TFrameBestelling() = default;

void TFrameBestelling::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Bestellingen");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    ZetGridKolommen(DBGrid5, GridNrLeveranciers);
    ZetGridKolommen(DBGrid6, GridNrExtra);
    ZetGridKolommen(DBGrid7, GridNrLijst);
    QFont rood = Label1->font();
    rood.setBold(true);
    rood.setPointSize(rood.pointSize() + 1);
    Label1->setFont(rood);
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    for (QTableView *g : {DBGrid5, DBGrid6, DBGrid7})
        ZetFocusKleur(g);
    // RechtOp returns a level character; level '2' or higher shows printing, mailing and
    // processing.
    const bool beheer = RechtOp(RechtBestellingen) > QLatin1Char('1');
    for (QPushButton *k : {Button7, Button13, Button14})
        k->setVisible(beheer);
}

void TFrameBestelling::Starten()
{
    // When both the extra orders and the pending list are already open, the page is left as it
    // stands so edits in progress are kept. In every other case everything is reopened.
    if (Bestelling.extraSlot > 0 && Bestelling.lijstSlot > 0)
        return;
    m_maten->vraag();
    Openen();
}

void TFrameBestelling::Openen()
{
    // Sluiten also posts edits, saves the column layouts and closes the supplier list, so the page
    // reopens from a clean state.
    if (Bestelling.extraSlot > 0 || Bestelling.lijstSlot > 0)
        Sluiten();
    if (!dmZelkDatabase)
        return;
    Bestelling.extraSlot = dmZelkDatabase->DoeDbQuery(QryExtra, {});
    // On failure the slot goes back to 0 and the pending list is not opened either.
    if (Bestelling.extraSlot <= 0) {
        Bestelling.extraSlot = 0;
        return;
    }
    ZelkDataset *extra = Ds(Bestelling.extraSlot);
    // LEV is stored in upper case, matching the upper-cased supplier code that Button8Click takes
    // from this field.
    extra->beforePost = [extra] {
        ZelkField &lev = extra->fieldByName(QStringLiteral("LEV"));
        lev.setValue(lev.asString().toUpper());
        return true;
    };
    extra->onNewRecord = [extra] {
        extra->fieldByName(QStringLiteral("DATUM")).setValue(QDate::currentDate());
    };
    dmZelkDatabase->ZetValutaFormaat(Bestelling.extraSlot, QStringLiteral("STUKPR"));
    bindGrid(DBGrid6, extra,
             {QStringLiteral("LEV"), QStringLiteral("OMSCHR"), QStringLiteral("BESTELNR"),
              QStringLiteral("AANTAL"), QStringLiteral("STUKPR"), QStringLiteral("DATUM")},
             {QStringLiteral("Lev"), QStringLiteral("Omschrijving"), QStringLiteral("BestelNr"),
              QStringLiteral("Aantal"), QStringLiteral("Stuksprijs"), QStringLiteral("Datum")},
             {{}, {}, {}, Qt::AlignHCenter, Qt::AlignRight, {}});
    DBNavigator10->bind(extra);
    DBNavigator10->confirmDelete = [] {
        return meldingen().vraagJaNee(QStringLiteral("Record verwijderen?"),
                                      QStringLiteral("Bevestig"));
    };
    // Reopens the pending list of the supplier last worked on, kept in Bestelling across closes.
    if (!Bestelling.code.isEmpty())
        openLijst();
}

void TFrameBestelling::openLijst()
{
    // The current supplier code is the query's only parameter, so the grid shows just that
    // supplier's pending rows.
    Bestelling.lijstSlot = dmZelkDatabase->DoeDbQuery(QryBestellijst, {Bestelling.code});
    if (Bestelling.lijstSlot <= 0) {
        Bestelling.lijstSlot = 0;
        return;
    }
    ZelkDataset *lijst = Ds(Bestelling.lijstSlot);
    // Every delete from the pending list goes through the removal dialog first, and its answer
    // decides whether the row is deleted.
    lijst->beforeDelete = [this] { return bestelvoorverwijderen(); };
    dmZelkDatabase->ZetValutaFormaat(Bestelling.lijstSlot, QStringLiteral("PRIJS"));
    bindGrid(DBGrid7, lijst,
             {QStringLiteral("BRIMONR"), QStringLiteral("LEVNR"), QStringLiteral("OMSCHR"),
              QStringLiteral("AANTAL"), QStringLiteral("PRIJS")},
             {QStringLiteral("ArtikelNr"), QStringLiteral("BestelNr"),
              QStringLiteral("Omschrijving"), QStringLiteral("Aantal VPE"),
              QStringLiteral("Prijs/VPE")},
             {Qt::AlignRight, {}, {}, Qt::AlignHCenter, Qt::AlignRight});
    QFont vet = DBGrid7->horizontalHeader()->font();
    vet.setBold(true);
    DBGrid7->horizontalHeader()->setFont(vet);
    DBNavigator9->bind(lijst);
}

void TFrameBestelling::sluitLijst()
{
    if (Bestelling.lijstSlot <= 0)
        return;
    // The delete hook is removed before the slot closes, so the dataset keeps no callback into
    // this frame.
    if (ZelkDataset *lijst = Ds(Bestelling.lijstSlot))
        lijst->beforeDelete = nullptr;
    // The grid and navigator are unbound before the dataset behind them is closed.
    DBGrid7->setModel(nullptr);
    DBNavigator9->bind(nullptr);
    Sluit(Bestelling.lijstSlot);
}

void TFrameBestelling::sluitLeveranciers()
{
    DBGrid5->setModel(nullptr);
    // No count above a list that is no longer shown.
    GroupBox19->setTitle(AlleLeveranciersTitel);
    Sluit(Bestelling.leveranciersSlot);
    // Both "Maak lijst" buttons need the supplier search, so they are disabled again until
    // Button4Click runs.
    Button5->setEnabled(false);
    Button8->setEnabled(false);
}

void TFrameBestelling::Sluiten()
{
    // The last arguments, 4, 6 and 5, are the number of columns each grid is bound to.
    BewaarGridKolommen(DBGrid5, GridNrLeveranciers, 4);
    BewaarGridKolommen(DBGrid6, GridNrExtra, 6);
    BewaarGridKolommen(DBGrid7, GridNrLijst, 5);
    // The height is saved only when the stored sizes were applied and the frame is visible, so a
    // frame that was never shown does not overwrite the stored value.
    if (m_maten->toegepast() && isVisible())
        Paneelhoogte.Bestellingen = PaneelProcent(Panel11->height(), height());
    if (Bestelling.extraSlot > 0) {
        Post(Bestelling.extraSlot);
        if (ZelkDataset *extra = Ds(Bestelling.extraSlot)) {
            extra->beforePost = nullptr;
            extra->onNewRecord = nullptr;
        }
        DBGrid6->setModel(nullptr);
        DBNavigator10->bind(nullptr);
        Sluit(Bestelling.extraSlot);
    }
    // sluitLijst does not post, so pending-list edits are written here first.
    Post(Bestelling.lijstSlot);
    sluitLijst();
    sluitLeveranciers();
}

void TFrameBestelling::Button4Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Closing the old list also disables 2a and 2b and resets the title, so a failed query leaves
    // nothing stale behind.
    sluitLeveranciers();
    Bestelling.leveranciersSlot =
        dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(QryLeveranciers, {}) : 0;
    QApplication::restoreOverrideCursor();
    if (Bestelling.leveranciersSlot <= 0) {
        Bestelling.leveranciersSlot = 0;
        return;
    }
    ZelkDataset *lev = Ds(Bestelling.leveranciersSlot);
    bindGrid(DBGrid5, lev,
             {QStringLiteral("AFK"), QStringLiteral("LEVERANCIER"), QStringLiteral("POSTEN"),
              QStringLiteral("DIRECT")},
             {QStringLiteral("Afk"), QStringLiteral("Leverancier"), QStringLiteral("Posten"),
              QStringLiteral("Direct")},
             {{}, {}, Qt::AlignHCenter, Qt::AlignHCenter})
        ->setCaptionStyle(3, Qt::red, true); // rush orders catch the eye
    const int n = lev->recordCount();
    // 2a needs a supplier row. 2b is enabled regardless, because it takes its supplier from the
    // extra orders grid.
    Button5->setEnabled(n > 0);
    Button8->setEnabled(true);
    GroupBox19->setTitle(QStringLiteral("Leveranciers bij wie moet worden besteld (%1):").arg(n));
}

int TFrameBestelling::VraagBestelwijze(const QString &naam, const BestelwijzeVraag &vraag)
{
    TdlgBestelwijze dlg(this);
    dlg.Label2->setText(Bestelling.code);
    dlg.Label3->setText(naam);
    dlg.Label4->setText(vraag.omschr);
    dlg.ZetAantallen(vraag.spoed, vraag.tekort);
    dlg.exec();
    // The returned choice becomes the order method for this and later questions inside
    // MakeBestellijst.
    return dlg.Keuze();
}

void TFrameBestelling::Button5Click()
{
    ZelkDataset *lev = Ds(Bestelling.leveranciersSlot);
    if (!lev || lev->isEmpty())
        return;
    LaatWachtendeBerichtenToe();
    // A new list has to be printed or mailed again before it can be processed.
    Button13->setEnabled(false);
    sluitLijst();
    // The code is the first three characters of the trimmed AFK, e.g. " ABCDE" gives "ABC".
    const QString code = lev->fieldByName(QStringLiteral("AFK")).asString().trimmed().left(3);
    const QString naam = lev->fieldByName(QStringLiteral("LEVERANCIER")).asString().trimmed();
    // An order number drawn for another supplier is dropped; the same supplier keeps its number,
    // so printing again draws no new one.
    if (code != Bestelling.ordernrVan)
        Bestelling.ordernr = 0;
    Bestelling.code = code;
    // Extra-order edits are posted first so the count and the adding below see them.
    Post(Bestelling.extraSlot);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int gemaakt = 0;
    {
        // The progress dialog closes at the end of this block, before the question about extra
        // orders is asked.
        const TVoortgangGetoond voortgang(OverbrengenTitel);
        // Bestelling.bestelwijze is passed by reference, so the answers given here are the method
        // later used by VerwerkBestelling.
        gemaakt = MaakBestellijst(
            code, Bestelling.bestelwijze,
            [&](const BestelwijzeVraag &vraag) {
                // The question is not hidden behind the progress dialog, which stays on top.
                QApplication::restoreOverrideCursor();
                dlgVoortgang()->hide();
                const int keuze = VraagBestelwijze(naam, vraag);
                dlgVoortgang()->show();
                QApplication::setOverrideCursor(Qt::WaitCursor);
                return keuze;
            },
            voortgang.Melder());
    }
    QApplication::restoreOverrideCursor();
    // A failed build (-1) skips the offer to add extra orders.
    if (gemaakt >= 0 && AantalExtraBestellingen(code) > 0 &&
        meldingen().vraagJaNee(
            QStringLiteral("Er zijn extra bestellingen voor deze leverancier.\n\rBijvoegen?")))
        VoegExtraBestellingenToe(code);
    openLijst();
    lijstGemaakt();
}

void TFrameBestelling::Button8Click()
{
    LaatWachtendeBerichtenToe();
    Button13->setEnabled(false);
    ZelkDataset *extra = Ds(Bestelling.extraSlot);
    if (!extra || extra->isEmpty())
        return;
    Post(Bestelling.extraSlot);
    // The supplier is the first three characters of the current extra order's LEV, upper-cased,
    // e.g. " abcd" gives "ABC".
    const QString code =
        extra->fieldByName(QStringLiteral("LEV")).asString().trimmed().left(3).toUpper();
    if (code.isEmpty())
        return;
    if (code != Bestelling.ordernrVan)
        Bestelling.ordernr = 0;
    Bestelling.code = code;
    sluitLijst();
    // A list of extra orders books its articles as a normal order.
    Bestelling.bestelwijze = AlleenNormaal;
    // Orders are added only after the list was emptied successfully; otherwise only the existing
    // list is reopened.
    if (LeegBestellijst(code)) {
        VoegExtraBestellingenToe(code);
        ZelkDataset *lev = Ds(Bestelling.leveranciersSlot);
        bool gewone = false;
        // Scans the first column of the supplier list for this code to decide whether normal
        // orders can also be offered. Without a supplier search nothing is found and nothing is
        // asked.
        if (lev)
            for (int rij = 0; rij < lev->recordCount() && !gewone; ++rij)
                gewone = ZelkField::textOf(lev->valueAt(rij, 0)).trimmed().toUpper() == code;
        if (gewone && meldingen().vraagJaNee(QStringLiteral(
                          "Er zijn ook gewone bestellingen voor deze leverancier.\n\rBijvoegen?"))) {
            const TVoortgangGetoond voortgang(OverbrengenTitel);
            VoegGewoneBestellingenToe(code, voortgang.Melder());
        }
    }
    openLijst();
    lijstGemaakt();
}

void TFrameBestelling::lijstGemaakt()
{
    GroupBox20->setTitle(QStringLiteral("Bestellingen bij: ") + Bestelling.code);
    ZelkDataset *lijst = Ds(Bestelling.lijstSlot);
    // Total, print and mail stay disabled for an empty list or one that failed to open.
    const bool rijen = lijst && !lijst->isEmpty();
    for (QPushButton *k : {Button6, Button7, Button14})
        k->setEnabled(rijen);
}

void TFrameBestelling::Button6Click()
{
    // Posting first means edited quantities and prices are included in the total.
    Post(Bestelling.lijstSlot);
    meldingen().toon(QStringLiteral("Totaalbedrag bestellingen = ") +
                     formatSpec(QStringLiteral("%9.2f"), GeschatTotaal(Bestelling.code)));
}

bool TFrameBestelling::bestelvoorverwijderen()
{
    ZelkDataset *lijst = Ds(Bestelling.lijstSlot);
    // The article number is read before the dialog; it is 0 when no list is open.
    const int nr = lijst ? lijst->fieldByName(QStringLiteral("BRIMONR")).asInteger() : 0;
    TdlgVerwijderBestelling dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // "Never again" is applied only for a positive article number, and the row is deleted either
    // way once the dialog is accepted.
    if (dlg.NooitMeer() && nr > 0)
        NooitMeerBestellen(nr);
    return true;
}

int TFrameBestelling::ordernummer()
{
    // A number is drawn only when none is held or the held one belongs to another supplier.
    // Because drawing uses the number up for good, printing and mailing the same list share one
    // number. A failed draw leaves 0, so the next call tries again.
    if (Bestelling.ordernr <= 0 || Bestelling.ordernrVan != Bestelling.code) {
        Bestelling.ordernr = TrekOrderNummer();
        Bestelling.ordernrVan = Bestelling.code;
    }
    return Bestelling.ordernr;
}

void TFrameBestelling::Button7Click()
{
    Post(Bestelling.lijstSlot);
    const int nummer = ordernummer();
    if (nummer <= 0)
        return;
    const OrderLeverancier lev = GeefLeverancierNAWTTF(Bestelling.code);
    TdlgOrder order;
    order.lbNaam = lev.Naam;
    order.lbTAV = lev.Tav;
    order.lbAdres = lev.Adres;
    order.lbPostcodePlaats = lev.Postcode + QStringLiteral("  ") + lev.Plaats;
    order.lbLand = lev.Land;
    order.QRLFax = lev.Fax;
    order.QRLTel = lev.Tel;
    order.lbDatum = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    order.lbOrdernr = QString::number(nummer);
    order.lbKlantnr = lev.Klantnr;
    order.Vul(OrderRegelsVoorAfdruk(Bestelling.code));
    // Processing is enabled when the order was printed from the preview and disabled when it was
    // not, even if it had been enabled before.
    Button13->setEnabled(order.Toon(this));
}

void TFrameBestelling::Button14Click()
{
    Post(Bestelling.lijstSlot);
    const int nummer = ordernummer();
    if (nummer <= 0)
        return;
    const OrderLeverancier lev = GeefLeverancierNAWTTF(Bestelling.code);
    const OrderMail mail = OrderMailTekst(
        nummer, lev, OrderRegelsVoorAfdruk(Bestelling.code),
        dmZelkDatabase ? dmZelkDatabase->VulVeldenIn(QStringLiteral("[Firmanaam]")) : QString(),
        QDate::currentDate());
    bool verstuurd = false;
    // Mailprog 0 sends through StuurMail and 1 through the SMTP dialog; any other value sends
    // nothing and leaves processing unchanged.
    if (Mailprog == 0) {
        // The working directory is saved before StuurMail and restored afterwards.
        const QString map = QDir::currentPath();
        verstuurd = StuurMail(mail.onderwerp, mail.regels.join(QLatin1Char('\n')), {}, {}, {}, {},
                              lev.Email) == 0;
        QDir::setCurrent(map);
    } else if (Mailprog == 1) {
        TdlgMySmtpMailer mailer(this);
        mailer.setWindowTitle(QStringLiteral("E-mail bestelling bij ") + lev.Naam);
        MailerSelectBG = SelectBG;
        mailer.ZetVan(afzender);
        mailer.ZetSmtpServer(smtpserver);
        mailer.ZetCC(CC);
        mailer.ZetAan(lev.Email);
        mailer.ZetOnderwerp(mail.onderwerp);
        mailer.ZetTekst(mail.regels.join(QLatin1Char('\n')));
        // With no supplier address the dialog starts in the recipient field; otherwise it starts
        // in the message text.
        mailer.ZetBeginVeld(lev.Email.trimmed().isEmpty() ? QStringLiteral("MemoAan")
                                                          : QStringLiteral("MemoText"));
        mailer.exec();
        // Success is judged only by this exact status text.
        verstuurd = mailer.Status() == QStringLiteral("Verzenden... OK!");
    }
    if (verstuurd)
        Button13->setEnabled(true);
}

void TFrameBestelling::Button13Click()
{
    LaatWachtendeBerichtenToe();
    Post(Bestelling.lijstSlot);
    // The list is closed while processing runs and reopened afterwards, so the grid shows what
    // processing left behind.
    sluitLijst();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The order number is the one drawn for printing or mailing, which is what enabled this
    // button.
    const bool gelukt =
        VerwerkBestelling(Bestelling.code, Bestelling.ordernr, Bestelling.bestelwijze);
    QApplication::restoreOverrideCursor();
    openLijst();
    if (!gelukt) {
        meldingen().toon(
            QStringLiteral("De bestelling kon niet worden verwerkt; er is niets geboekt."),
            MeldingSoort::Fout);
        return;
    }
    // After a successful booking the number is released so the next order draws a fresh one, and
    // the supplier list is closed because its counts no longer hold.
    Bestelling.ordernr = 0;
    Bestelling.ordernrVan.clear();
    sluitLeveranciers();
    for (QPushButton *k : {Button13, Button6, Button7, Button14})
        k->setEnabled(false);
}

namespace {
// Registers this page for the Bestellingen tab during static initialisation.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameBestelling>(TabBestellingen);
}
