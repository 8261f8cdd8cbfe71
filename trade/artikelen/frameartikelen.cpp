/*
 * The articles page: a search box over a list of article cards on the left, and the detail form of
 * the current article on the right. Openen opens the read or write articles query, chosen by the
 * user's right and filtered by the search text. With the write right it also links the ARTIKELX
 * detail, hooks up the price calculation and stock booking, binds every widget, and returns to the
 * remembered article. Sluiten undoes this in reverse and records the splitter share. The slots and
 * the remembered number live at file level, so a new page instance reuses a list that is still
 * open. Most actions first post pending edits through Opslaan.
 */
#include "trade/artikelen/frameartikelen.h"

#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "core/database/postboeking.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/printopdrachten.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/kaartkleuren.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "core/zoeken/tableview.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbcombobox.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdblookupcombo.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "trade/artikelen/artikelwerk.h"
#include "trade/artikelen/balanslijst.h"
#include "trade/artikelen/dlgnieuwartikel.h"
#include "trade/artikelen/dlgomzettellernulstellen.h"
#include "trade/artikelen/dlgsetartikelen.h"
#include "trade/etiketten/dlglabel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int QryZoekLezen = 27;
constexpr int QryAllesLezen = 28;
constexpr int QryAllesSchrijven = 163;
constexpr int QryZoekSchrijven = 164;
constexpr int QryArtikelX = 32;
constexpr int QryLeveranciers = 33;
constexpr int QryGroepen = 34;
constexpr int QryEtiketVolledig = 245;
constexpr int QryEtiketBeperkt = 246;
constexpr int QryKopers = 315;
constexpr int PrintopdrachtBarcode = 22;

// Kept for the whole run: the page itself is freed when its tab is left.
int ArtikelSlot = -1;
// The ARTIKELX detail slot; it stays -1 without the write right, or when the query or its link
// fails.
int ArtikelXSlot = -1;
int GroepSlot = -1;
int LeverSlot = -1;
// Set by Sluiten to the current NR and used once by Openen to return to that article; -1 means
// there is nothing to return to.
int OnthoudenNr = -1;
// The search text the open list was opened with; NieuwArtikel compares it, along with the box, to
// see whether the list is filtered.
QString ZoekTekst;

// Null when the slot is not open or there is no database, so callers test one pointer.
ZelkDataset *dataset(int slot)
{
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

void sluit(int &slot)
{
    // The slot is reset to -1 even when there was nothing to close, so a slot of zero or less is
    // never kept.
    if (slot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(slot);
    slot = -1;
}

QString tekst(const ZelkDataset &ds, int rij, const char *veld)
{
    // An unknown field gives an empty string, so the card keeps its caption with no value.
    const ZelkField *f = ds.findField(QLatin1String(veld));
    return f ? ZelkField::displayTextOf(ds.valueAt(rij, f->index()), ds.displayFormat(f->name()))
             : QString();
}

// One card of DBCtrlGrid3, drawn for row rij from its number, description, stock, both prices,
// location and group.
QString kaartTekst(const ZelkDataset &ds, int rij)
{
    return tekst(ds, rij, "NR") + QStringLiteral("  ") + tekst(ds, rij, "OMSCHR") +
           QStringLiteral("\nVoorraad: ") + tekst(ds, rij, "VOORRAAD") +
           QStringLiteral("\nPrijs Ex: ") + tekst(ds, rij, "VERKOOP") +
           QStringLiteral("\nPrijs Incl: ") + tekst(ds, rij, "VERKOOPINC") +
           QStringLiteral("\nLokatie: ") + tekst(ds, rij, "LOKATIE") + QStringLiteral("\nGroep: ") +
           tekst(ds, rij, "GROEP");
}

} // namespace

TFrameArtikelen::TFrameArtikelen(QWidget *ouder)
    : TZelkFrame(ouder)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    ToolBar3 = new QToolBar(this);
    hoofd->addWidget(ToolBar3);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    hoofd->addWidget(splitter, 1);

    Panel4 = new QWidget(splitter);
    auto *links = new QVBoxLayout(Panel4);
    links->setContentsMargins(2, 2, 2, 2);
    auto *zoekGroep = new QGroupBox(QStringLiteral("&Zoek:"), Panel4);
    auto *zoekLayout = new QHBoxLayout(zoekGroep);
    EdZoek = new QLineEdit(zoekGroep);
    EdZoek->setToolTip(
        QStringLiteral("Typ een deel van het nummer, de omschrijving of de barcode"));
    zoekLayout->addWidget(EdZoek);
    links->addWidget(zoekGroep);
    DBCtrlGrid3 = new ZelkDbCtrlGrid(Panel4);
    links->addWidget(DBCtrlGrid3, 1);
    splitter->addWidget(Panel4);

    GroupBox1 = new QGroupBox(QStringLiteral("Artikel Details:"), splitter);
    auto *details = new QVBoxLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("Alleen lezen "), GroupBox1);
    details->addWidget(Label1);
    PageControl1 = new QTabWidget(GroupBox1);
    PageControl1->addTab(maakGegevens(), QStringLiteral("Gegevens"));
    PageControl1->addTab(maakExtra(), QStringLiteral("Extra"));
    // Hidden here; InitFrame shows the tab bar only at right '4' or above, so other users cannot
    // reach the "Extra" page.
    PageControl1->tabBar()->hide();
    details->addWidget(PageControl1, 1);
    splitter->addWidget(GroupBox1);
    // The detail side takes the extra width; zetKaartBreedte later sets both factors from the
    // saved share.
    splitter->setStretchFactor(1, 1);

    const auto actie = [this](const QString &titel, auto slot) {
        auto *a = new QAction(titel, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    ArtikelToevoegen = actie(QStringLiteral("Toevoegen..."), &TFrameArtikelen::NieuwArtikel);
    // Posts pending edits first; it asks for confirmation only when that confirmation is switched
    // on.
    ArtikelVerwijderen = actie(QStringLiteral("Verwijderen..."), [this] {
        Opslaan();
        VerwijderArtikel(BevestigingGevraagd(Bevestig::ArtikelVerwijderen));
    });
    KnoppenbalkAanUit =
        actie(QStringLiteral("Knoppenbalk"), &TFrameArtikelen::KnoppenbalkAanUitExecute);
    KnoppenbalkAanUit->setCheckable(true);
    OmzettellerNulStellen1 = actie(QStringLiteral("Omzetteller Nulstellen..."),
                                   &TFrameArtikelen::OmzettellerNulStellenExecute);
    BalansLijstAfDrukken = actie(QStringLiteral("Balanslijst afdrukken..."),
                                 &TFrameArtikelen::BalansLijstAfDrukkenExecute);
    EtiketVolledigBarcode =
        actie(QStringLiteral("Uitgebreid etiket met barcode"), [this] { Etiket(true); });
    EtiketBeperktBarcode =
        actie(QStringLiteral("Beperkt etiket met barcode"), [this] { Etiket(false); });
    KopersBijArtikel = actie(QStringLiteral("Zoek in history klanten bij artikel..."),
                             &TFrameArtikelen::KopersBijArtikelExecute);

    m_menu = new QMenu(QStringLiteral("Artikel"), this);
    m_menu->addAction(ArtikelToevoegen);
    m_menu->addAction(ArtikelVerwijderen);
    m_menu->addSeparator();
    QMenu *etiketten = m_menu->addMenu(QStringLiteral("Etiket afdrukken"));
    etiketten->addAction(EtiketBeperktBarcode);
    etiketten->addAction(EtiketVolledigBarcode);
    m_menu->addSeparator();
    m_menu->addAction(OmzettellerNulStellen1);
    m_menu->addAction(BalansLijstAfDrukken);
    m_menu->addSeparator();
    m_menu->addAction(KopersBijArtikel);
    m_menu->addSeparator();
    m_menu->addAction(KnoppenbalkAanUit);

    ToolBar3->addAction(ArtikelToevoegen);
    ToolBar3->addAction(ArtikelVerwijderen);
    ToolBar3->addSeparator();
    ToolBar3->addAction(OmzettellerNulStellen1);
    ToolBar3->addAction(BalansLijstAfDrukken);
    auto *etiketKnop = new QToolButton(ToolBar3);
    etiketKnop->setText(QStringLiteral("Etiket"));
    etiketKnop->setToolTip(QStringLiteral("Print etiket(ten) van dit artikel"));
    etiketKnop->setPopupMode(QToolButton::InstantPopup);
    etiketKnop->setMenu(etiketten);
    ToolBar3->addWidget(etiketKnop);

    // Both filters go to eventFilter: keys in the search box, and wheel turns over the card list.
    EdZoek->installEventFilter(this);
    DBCtrlGrid3->viewport()->installEventFilter(this);
}

TFrameArtikelen::~TFrameArtikelen() = default;

QWidget *TFrameArtikelen::maakGegevens()
{
    auto *blad = new QWidget;
    auto *rooster = new QGridLayout(blad);
    // Each edit is named after its field; bindDetails binds every edit in m_edits to the field of
    // its object name.
    const auto edit = [this, blad](const char *veld) {
        auto *e = new ZelkDbEdit(blad);
        e->setObjectName(QLatin1String(veld));
        m_edits << e;
        return e;
    };
    int rij = 0;
    // Puts a label at kolom and its field at kolom + 1 in the current row; kolom 2 fills the right
    // half of that row.
    const auto regel = [&](const QString &titel, QWidget *w, int kolom = 0) {
        rooster->addWidget(new QLabel(titel, blad), rij, kolom);
        rooster->addWidget(w, rij, kolom + 1);
    };
    EdNr = edit("NR");
    regel(QStringLiteral("Nummer:"), EdNr);
    EdOmschr = edit("OMSCHR");
    regel(QStringLiteral("Omschrijving:"), EdOmschr, 2);
    ++rij;
    DBLookupComboBox4 = new ZelkDbLookupCombo(blad);
    regel(QStringLiteral("Groep:"), DBLookupComboBox4);
    regel(QStringLiteral("Lokatie:"), edit("LOKATIE"), 2);
    ++rij;
    regel(QStringLiteral("Barcode:"), edit("BARCODE"));
    regel(QStringLiteral("Sinds:"), edit("SINDS"), 2);
    ++rij;
    const struct
    {
        const char *titel;
        const char *veld;
        const char *hint;
    } aantallen[] = {{"Voorraad:", "VOORRAAD", "stuks-eenheid"},
                     {"Min. voorraad:", "MINVOORR", "stuks-eenheid"},
                     {"Omzetteller:", "OMZETTEL", "stuks-eenheid"},
                     {"Totaal verkocht:", "TOTAALVERK", "stuks-eenheid"},
                     {"Bestelhoeveelheid:", "BESTELHV", "VPE"},
                     {"Besteld:", "BESTELD", "VPE"},
                     {"Direct bestellen:", "BESTELDIRECT", "VPE"},
                     {"VPE:", "VPE", "stuks per verpakkingseenheid"}};
    // The fields go in pairs: (k % 2) * 2 gives column 0, then column 2, and the row moves on
    // after every second field. For example, VOORRAAD and MINVOORR share one row, then OMZETTEL
    // and TOTAALVERK share the next.
    int k = 0;
    for (const auto &a : aantallen) {
        ZelkDbEdit *e = edit(a.veld);
        e->setToolTip(QString::fromLatin1(a.hint));
        regel(QString::fromLatin1(a.titel), e, (k % 2) * 2);
        if (++k % 2 == 0)
            ++rij;
    }
    auto *vinkjes = new QHBoxLayout;
    for (const auto &[titel, veld] :
         {std::pair{"Sticker", "STICKER"}, std::pair{"BalansTel", "BALANS"},
          std::pair{"Set-Artikel", "MULTIART"}}) {
        auto *c = new ZelkDbCheckBox(blad);
        c->setText(QString::fromLatin1(titel));
        c->setObjectName(QLatin1String(veld));
        // The checkboxes store "T" when checked and "F" when unchecked in their fields.
        c->setValues(QStringLiteral("T"), QStringLiteral("F"));
        vinkjes->addWidget(c);
        m_vinkjes << c;
    }
    Button1 = new QPushButton(QStringLiteral("Tonen/wijzigen set-artikelen"), blad);
    connect(Button1, &QPushButton::clicked, this, &TFrameArtikelen::ToonSetArtikelen);
    vinkjes->addWidget(Button1);
    vinkjes->addStretch();
    rooster->addLayout(vinkjes, rij++, 0, 1, 4);

    for (int n = 1; n <= 3; ++n) {
        auto *lever = new ZelkDbLookupCombo(blad);
        lever->setObjectName(QStringLiteral("LEVER%1").arg(n));
        lever->view()->setMinimumWidth(200);
        Leveranciers << lever;
        auto *wis = new QToolButton(blad);
        wis->setText(QStringLiteral("X"));
        wis->setToolTip(QStringLiteral("Verwijder deze leveranciersgegevens"));
        // n is captured by value, so each X button clears only its own supplier's fields.
        connect(wis, &QToolButton::clicked, this, [this, n] { WisLeverancier(n); });
        auto *regelLayout = new QHBoxLayout;
        regelLayout->addWidget(lever, 2);
        regelLayout->addWidget(edit(QStringLiteral("ARTNR%1").arg(n).toLatin1().constData()), 2);
        regelLayout->addWidget(edit(QStringLiteral("PRIJS%1").arg(n).toLatin1().constData()), 1);
        regelLayout->addWidget(wis);
        rooster->addWidget(new QLabel(QStringLiteral("Leverancier %1:").arg(n), blad), rij, 0);
        rooster->addLayout(regelLayout, rij++, 1, 1, 3);
    }
    for (ZelkDbEdit *e : std::as_const(m_edits))
        if (e->objectName().startsWith(QLatin1String("ARTNR")) ||
            e->objectName().startsWith(QLatin1String("PRIJS")))
            e->setObjectName(e->objectName()); // names are their fields

    auto *prijzen = new QGroupBox(QStringLiteral("Prijzen"), blad);
    prijzen->setStyleSheet(
        QStringLiteral("QGroupBox { background: #3a6ea5; } QLabel { color: white; }"));
    auto *p = new QGridLayout(prijzen);
    cbValuta = new ZelkDbComboBox(prijzen);
    EdInkoop = edit("INKOOP");
    EdMarge = edit("MARGE");
    DBComboBox1 = new ZelkDbComboBox(prijzen);
    DBComboBox1->setItems({"0", "1", "2", "3"});
    EdVerkoop = edit("VERKOOP");
    EdVerkoopInc = edit("VERKOOPINC");
    DBComboBox2 = new ZelkDbComboBox(prijzen);
    DBComboBox2->setItems({"0", "1"});
    ZelkDbEdit *datum = edit("PRIJSDATUM");
    const auto bij = [prijzen, p](const QString &titel, QWidget *veld, int rij, int kolom,
                                  QWidget *buddy = nullptr) {
        auto *label = new QLabel(titel, prijzen);
        label->setBuddy(buddy ? buddy : veld);
        p->addWidget(label, rij, kolom);
        p->addWidget(veld, rij, kolom + 1);
    };
    bij(QStringLiteral("&Valuta:"), cbValuta, 0, 0);
    bij(QStringLiteral("&Inkoop:"), EdInkoop, 0, 2);
    // The per cent sign beside the margin, so that the labels and fields of both halves stay
    // in their own columns.
    auto *marge = new QWidget(prijzen);
    auto *margeRegel = new QHBoxLayout(marge);
    margeRegel->setContentsMargins(0, 0, 0, 0);
    margeRegel->addWidget(EdMarge, 1);
    margeRegel->addWidget(new QLabel(QStringLiteral("%"), marge));
    bij(QStringLiteral("&Marge:"), marge, 1, 0, EdMarge);
    bij(QStringLiteral("&BTWCode:"), DBComboBox1, 1, 2);
    bij(QStringLiteral("Verkoop &Ex:"), EdVerkoop, 2, 0);
    bij(QStringLiteral("Verkoop I&ncl:"), EdVerkoopInc, 2, 2);
    bij(QStringLiteral("Laatst:"), datum, 3, 0);
    bij(QStringLiteral("Prijsberekening:"), DBComboBox2, 3, 2);
    cbValuta->setStyleSheet(QStringLiteral("color: yellow;"));
    EdInkoop->setStyleSheet(QStringLiteral("color: #b8860b;"));
    rooster->addWidget(prijzen, rij++, 0, 1, 4);
    p->setColumnStretch(1, 1);
    p->setColumnStretch(3, 1);

    m_memo = new ZelkDbMemo(blad);
    // Room for at least three lines of text at the current font.
    m_memo->setMinimumHeight(3 * m_memo->fontMetrics().lineSpacing());
    rooster->addWidget(new QLabel(QStringLiteral("Memo:"), blad), rij, 0);
    rooster->addWidget(m_memo, rij++, 1, 1, 3);
    rooster->setRowStretch(rij - 1, 1);
    // Close rows, so the whole card fits on a screen 800 pixels high; on a smaller screen or
    // with a larger font it scrolls rather than squeezing its fields.
    rooster->setVerticalSpacing(2);
    p->setVerticalSpacing(2);
    // The scroll area, not the form, goes into the tab; the form scrolls when the page is shorter
    // than it.
    auto *rol = new QScrollArea;
    rol->setWidgetResizable(true);
    rol->setFrameShape(QFrame::NoFrame);
    rol->setWidget(blad);
    return rol;
}

QWidget *TFrameArtikelen::maakExtra()
{
    auto *blad = new QWidget;
    auto *form = new QFormLayout(blad);
    LbIngevoerd = new QLabel(blad);
    LbLevering = new QLabel(blad);
    form->addRow(QStringLiteral("Nieuw ingevoerd door:"), LbIngevoerd);
    form->addRow(QStringLiteral("Laatste levering ingevoerd door:"), LbLevering);
    return blad;
}

QChar TFrameArtikelen::recht() const
{
    return RechtOp(RechtPositie::Artikel);
}

ZelkDataset *TFrameArtikelen::Lijst() const
{
    return dataset(ArtikelSlot);
}

ZelkDataset *TFrameArtikelen::Extra() const
{
    return dataset(ArtikelXSlot);
}

void TFrameArtikelen::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Artikel");
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    ZetKaartKleuren(DBCtrlGrid3);
    for (ZelkDbEdit *e : std::as_const(m_edits)) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        if (e != EdInkoop)
            ZetFocusKleur(e);
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{EdZoek, cbValuta, DBComboBox1, DBComboBox2, m_memo})
        ZetFocusKleur(w);
    for (ZelkDbLookupCombo *c : std::as_const(Leveranciers))
        ZetFocusKleur(c);

    // Rights are single characters compared in order: below '2' the details are hidden, '2' reads
    // only, '3' and up write, and '4' and up also get the tab bar, the counter reset and the
    // balance list.
    const QChar r = recht();
    GroupBox1->setVisible(r >= QLatin1Char('2'));
    const bool schrijven = r > QLatin1Char('2');
    if (schrijven) {
        Label1->setText(QStringLiteral("  Lezen / schrijven "));
    } else {
        Label1->setText(QStringLiteral("Alleen lezen "));
        QFont f = font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 1);
        Label1->setFont(f);
        Label1->setStyleSheet(QStringLiteral("color: red;"));
    }
    ArtikelToevoegen->setVisible(schrijven);
    ArtikelVerwijderen->setVisible(schrijven);
    const bool beheer = r >= QLatin1Char('4');
    PageControl1->tabBar()->setVisible(beheer);
    OmzettellerNulStellen1->setVisible(beheer);
    BalansLijstAfDrukken->setVisible(beheer);

    // The toolbar setting is applied on every init, and the checkable action mirrors it.
    ToolBar3->setVisible(Toolbar.Artikel);
    KnoppenbalkAanUit->setChecked(Toolbar.Artikel);
}

void TFrameArtikelen::Starten()
{
    // Runs on every start, but returns once the list is open, possibly still open from an earlier
    // page instance because the slots outlive the page.
    zetKaartBreedte();
    if (ArtikelSlot > 0)
        return;
    // The currency list is filled only once per page, and empty codes are skipped.
    if (cbValuta->count() == 0) {
        QStringList codes;
        for (const QString &code : Valuta)
            if (!code.isEmpty())
                codes << code;
        cbValuta->setItems(codes);
    }
    LaatWachtendeBerichtenToe();
    // For methods 0 and 1 the margin and the incl. price can be edited, and the ex price is
    // read-only; other methods leave these widgets as they were built.
    if (PrijsberekeningMethode == 0 || PrijsberekeningMethode == 1) {
        EdMarge->setReadOnly(false);
        EdVerkoopInc->setReadOnly(false);
        EdVerkoop->setReadOnly(true);
    }
    Openen();
}

void TFrameArtikelen::Openen()
{
    if (!dmZelkDatabase)
        return;
    // Closing first makes Sluiten remember the current NR, so the reopened list comes back on that
    // article if it is still in the result.
    if (ArtikelSlot > 0)
        Sluiten();
    ZoekTekst = EdZoek->text();
    const bool schrijven = recht() > QLatin1Char('2');
    if (ZoekTekst.isEmpty())
        ArtikelSlot = dmZelkDatabase->DoeDbQuery(schrijven ? QryAllesSchrijven : QryAllesLezen, {});
    else
        ArtikelSlot = dmZelkDatabase->DoeDbQuery(schrijven ? QryZoekSchrijven : QryZoekLezen,
                                                 ArtikelZoekParameters(ZoekTekst));
    // A failed query disables the toolbar and the search panel, and leaves the slot at -1.
    ToolBar3->setEnabled(ArtikelSlot > 0);
    Panel4->setEnabled(ArtikelSlot > 0);
    if (ArtikelSlot <= 0) {
        ArtikelSlot = -1;
        return;
    }
    // Gives each money field of the list the currency format.
    for (const char *geld :
         {"Verkoop", "VerkoopInc", "Inkoop", "Prijs1", "Prijs2", "Prijs3", "Marge"})
        dmZelkDatabase->ZetValutaFormaat(ArtikelSlot, QLatin1String(geld));
    ZelkDataset *lijst = Lijst();

    if (schrijven) {
        ArtikelXSlot = dmZelkDatabase->DoeDbQuery(QryArtikelX, {});
        // The link uses index 0; Sluiten disconnects the same index.
        if (ArtikelXSlot > 0 && dmZelkDatabase->ConnectDetail(ArtikelSlot, ArtikelXSlot, 0)) {
            ZelkDataset *extra = Extra();
            const QString nr = lijst->fieldByName(QStringLiteral("NR")).asString();
            // When the current article has no ARTIKELX row, one is appended with its NR, so the
            // detail labels have a row. An empty list, with no NR, gets none.
            if (extra->isEmpty() && !nr.isEmpty() && extra->append()) {
                extra->fieldByName(QStringLiteral("NR")).setAsString(nr);
                extra->post();
            }
        } else {
            // If the query or the link fails, the slot is closed; Extra then returns null and the
            // page works without the detail.
            sluit(ArtikelXSlot);
        }
        // The price calculation and stock booking are hooked up only with the write right; a
        // read-only list gets neither.
        KoppelPrijsberekening(*lijst);
        // A stock typed here books stock: its outcome is said as the server holds it.
        BoekPosts(*lijst);
    }
    // extra is null without the write right; bindDetails then shows empty detail labels.
    bindDetails(lijst, Extra());

    if (OnthoudenNr >= 0) {
        // Returns to the article shown before the last close; if that article is not in the new
        // result, the list stays where locate leaves it.
        lijst->locate(QStringLiteral("nr"), {OnthoudenNr});
        OnthoudenNr = -1;
    }
    openLookups();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

void TFrameArtikelen::bindDetails(ZelkDataset *lijst, ZelkDataset *extra)
{
    DBCtrlGrid3->bind(lijst, kaartTekst);
    for (ZelkDbEdit *e : std::as_const(m_edits))
        e->bind(lijst, e->objectName());
    for (QCheckBox *c : std::as_const(m_vinkjes))
        static_cast<ZelkDbCheckBox *>(c)->bind(lijst, c->objectName());
    m_memo->bind(lijst, QStringLiteral("MEMO"));
    cbValuta->bind(lijst, QStringLiteral("INKVALUTA"));
    DBComboBox1->bind(lijst, QStringLiteral("BTWCODE"));
    DBComboBox2->bind(lijst, QStringLiteral("PRIJSBER"));
    DBLookupComboBox4->bind(lijst, QStringLiteral("GROEP"));
    for (ZelkDbLookupCombo *c : std::as_const(Leveranciers))
        c->bind(lijst, c->objectName());
    // The labels are emptied when there is no detail row. Their connections use LbIngevoerd as
    // context, so Sluiten can cut them by receiver.
    const auto toonExtra = [this, extra] {
        const bool open = extra && extra->isOpen() && !extra->isEmpty();
        LbIngevoerd->setText(open ? extra->fieldByName(QStringLiteral("INGEVOERD")).asString()
                                  : QString());
        LbLevering->setText(open ? extra->fieldByName(QStringLiteral("LEVERING")).asString()
                                 : QString());
    };
    if (extra) {
        connect(extra, &ZelkDataset::reset, LbIngevoerd, toonExtra);
        connect(extra, &ZelkDataset::rowChanged, LbIngevoerd, toonExtra);
    }
    toonExtra();
}

void TFrameArtikelen::openLookups()
{
    // Each lookup is opened only while closed. Sluiten closes both, so every Openen that follows a
    // Sluiten reads them again.
    if (GroepSlot <= 0)
        GroepSlot = dmZelkDatabase->DoeDbQuery(QryGroepen, {});
    if (LeverSlot <= 0)
        LeverSlot = dmZelkDatabase->DoeDbQuery(QryLeveranciers, {});
    if (GroepSlot <= 0)
        GroepSlot = -1;
    if (LeverSlot <= 0)
        LeverSlot = -1;
    // The group combo shows "Kort" and stores "Nummer"; the supplier combos use KORT and LANG of
    // the suppliers query.
    DBLookupComboBox4->setList(dataset(GroepSlot), QStringLiteral("Nummer"),
                               QStringLiteral("Kort"));
    for (ZelkDbLookupCombo *c : std::as_const(Leveranciers))
        c->setList(dataset(LeverSlot), QStringLiteral("KORT"), QStringLiteral("LANG"));
}

void TFrameArtikelen::Sluiten()
{
    ZelkDataset *lijst = Lijst();
    // Remembers the current article for the next Openen; an empty list leaves the earlier value in
    // place.
    if (lijst && !lijst->isEmpty())
        OnthoudenNr = lijst->fieldByName(QStringLiteral("NR")).asInteger();
    // The combos drop their lists before the slots behind them are closed.
    DBLookupComboBox4->setList(nullptr, {}, {});
    for (ZelkDbLookupCombo *c : std::as_const(Leveranciers))
        c->setList(nullptr, {}, {});
    sluit(GroepSlot);
    sluit(LeverSlot);
    if (ZelkDataset *extra = Extra()) {
        dmZelkDatabase->PostIndienChanged(ArtikelXSlot);
        // The hook is cleared and the label connections are cut before the detail is unlinked, so
        // neither runs on a closed dataset.
        extra->onNewRecord = nullptr;
        disconnect(extra, nullptr, LbIngevoerd, nullptr);
        dmZelkDatabase->DisconnectDetail(ArtikelXSlot, 0);
        ArtikelXSlot = -1;
    }
    if (lijst) {
        lijst->onNewRecord = nullptr;
        lijst->onFieldChange = nullptr;
        dmZelkDatabase->PostIndienChanged(ArtikelSlot);
        // Every widget is unbound before the list's slot closes; with a null extra, bindDetails
        // makes no new connections.
        bindDetails(nullptr, nullptr);
        sluit(ArtikelSlot);
    }
    // Stores the card panel's share as a percentage, only after it was once set from a real width.
    // For example, 300 of 1000 pixels gives 30.
    if (m_breedteGezet && width() > 0)
        Kolbreedte.Artikel = qRound(Panel4->width() * 100.0 / Panel4->parentWidget()->width());
}

void TFrameArtikelen::Opslaan()
{
    if (!dmZelkDatabase)
        return;
    if (ArtikelXSlot > 0)
        dmZelkDatabase->PostIndienChanged(ArtikelXSlot);
    // ARTIKELX is posted before the articles list, the same order Sluiten uses.
    if (ArtikelSlot > 0)
        dmZelkDatabase->PostIndienChanged(ArtikelSlot);
}

void TFrameArtikelen::NieuwArtikel()
{
    Opslaan();
    if (!HeeftRecht(RechtPositie::Artikel, QLatin1Char('3')))
        return;
    // A filtered list is cleared and reopened unfiltered before the dialog, so the article is
    // added to the full list.
    if (!ZoekTekst.isEmpty() || !EdZoek->text().isEmpty()) {
        EdZoek->clear();
        Openen();
    }
    TdlgNieuwArtikel dialoog(this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    const std::optional<int> nr = dialoog.Nummer();
    const std::optional<int> groep = dialoog.Groep();
    ZelkDataset *lijst = Lijst();
    // A missing number or group, or a list that is not open, ends here silently; the dialog has
    // already refused bad input.
    if (!nr || !groep || !lijst)
        return;
    switch (VoegArtikelToe(*lijst, Extra(), *nr, *groep)) {
    case NieuwArtikelUitkomst::Toegevoegd:
        // After the dialog has given the focus back to where it came from.
        QTimer::singleShot(0, EdOmschr, [this] {
            EdOmschr->setFocus();
            EdOmschr->selectAll();
        });
        break;
    case NieuwArtikelUitkomst::BestaatAl:
        meldingen().toon(QString::number(*nr) + QStringLiteral(" bestaat al"));
        break;
    case NieuwArtikelUitkomst::Mislukt:
        break;
    }
}

void TFrameArtikelen::VerwijderArtikel(bool vragen)
{
    ZelkDataset *lijst = Lijst();
    // Needs right '3'; an empty or closed list gives nothing to delete.
    if (!lijst || lijst->isEmpty() || !HeeftRecht(RechtPositie::Artikel, QLatin1Char('3')))
        return;
    const QString nr = lijst->fieldByName(QStringLiteral("NR")).asString();
    if (vragen && !meldingen().vraagJaNee(QStringLiteral("Verwijderen ") + nr +
                                              QStringLiteral("\n\r\n\rDoorgaan?"),
                                          QStringLiteral("Bevestig")))
        return;
    // VerwijderHuidigArtikel reports its own outcome; the page does not check it.
    VerwijderHuidigArtikel(*lijst, Extra());
}

void TFrameArtikelen::OmzettellerNulStellenExecute()
{
    Opslaan();
    TdlgOmzettellerNulStellen dialoog(this);
    if (dialoog.exec() != QDialog::Accepted)
        return;
    const std::optional<int> groep = dialoog.Groep();
    // Only a typed group that is not a whole number gets here; "all groups" is always -1.
    if (!groep) {
        meldingen().toon(QStringLiteral("'") + dialoog.Edit1()->text() +
                             QStringLiteral("' is geen geldig groepnummer"),
                         MeldingSoort::Fout);
        return;
    }
    NulstellenOmzetteller(*groep);
}

void TFrameArtikelen::NulstellenOmzetteller(int groep)
{
    if (!HeeftRecht(RechtPositie::Artikel, QLatin1Char('4')))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LaatWachtendeBerichtenToe();
    const std::optional<int> aantal = TelArtikelen(groep);
    QApplication::restoreOverrideCursor();
    if (!aantal)
        return;
    // With no articles nothing is changed, and the message names the group unless all groups were
    // chosen.
    if (*aantal == 0) {
        meldingen().toon(groep < 0 ? QStringLiteral("Er zijn geen artikelen")
                                   : QStringLiteral("Er zijn geen artikelen in groep ") +
                                         QString::number(groep));
        return;
    }
    if (!meldingen().vraagJaNee(QStringLiteral("Bij ") + QString::number(*aantal) +
                                    QStringLiteral(" artikelen wordt de omzetteller nulgesteld,") +
                                    QStringLiteral("\n\r\n\rDoorgaan?"),
                                QStringLiteral("Bevestig")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    NulstellenOmzettellers(groep);
    // The list is reopened to show the zeroed counters; Openen closes first, so it returns to the
    // same article.
    Openen();
    QApplication::restoreOverrideCursor();
}

void TFrameArtikelen::BalansLijstAfDrukkenExecute()
{
    Opslaan();
    if (HeeftRecht(RechtPositie::Artikel, QLatin1Char('4')))
        BalansLijstAfdrukken(this);
}

void TFrameArtikelen::Etiket(bool volledig)
{
    Opslaan();
    ZelkDataset *lijst = Lijst();
    if (!lijst || lijst->isEmpty() || !dmZelkDatabase)
        return;
    if (!PrinterAkkoord(PrintopdrachtBarcode))
        return;
    // QuerySlot keeps the label query open for the whole function, so the slot handed to the
    // dialog stays valid while it runs.
    QuerySlot bron(volledig ? QryEtiketVolledig : QryEtiketBeperkt,
                   {lijst->fieldByName(QStringLiteral("NR")).asString()});
    if (!bron.ok())
        return;
    // Only the full label formats its fifth field (index 4) as an incl. price, and only when that
    // field exists.
    if (volledig && bron.ds().fieldCount() > 4)
        dmZelkDatabase->ZetPrijsInclFormaat(bron.nummer(), bron.ds().field(4)->name());
    TdlgLabel dialoog(this);
    dialoog.setWindowTitle(volledig ? QStringLiteral("Uitgebreid etiket afdrukken")
                                    : QStringLiteral("Beperkt etiket afdrukken"));
    dialoog.BronSlot = bron.nummer();
    dialoog.RapportNr = PrintopdrachtBarcode;
    // The full label puts one space between company name and phone, the limited label two.
    dialoog.VasteTekst[0] = dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Firmanaam")) +
                            (volledig ? QStringLiteral(" ") : QStringLiteral("  ")) +
                            dmZelkDatabase->GeefBedrijfsdata(QStringLiteral("Telefoon"));
    dialoog.exec();
}

void TFrameArtikelen::KopersBijArtikelExecute()
{
    ZelkDataset *lijst = Lijst();
    if (!lijst || lijst->isEmpty())
        return;
    TdlgTableView kopers(this);
    kopers.setWindowTitle(QStringLiteral("Klanten bij artikel: ") +
                          lijst->fieldByName(QStringLiteral("OMSCHR")).asString());
    kopers.QueryNr = QryKopers;
    kopers.Parameter = lijst->fieldByName(QStringLiteral("NR")).asString();
    kopers.exec();
}

void TFrameArtikelen::KnoppenbalkAanUitExecute()
{
    ToolBar3->setVisible(KnoppenbalkAanUit->isChecked());
    Toolbar.Artikel = KnoppenbalkAanUit->isChecked();
}

void TFrameArtikelen::WisLeverancier(int n)
{
    ZelkDataset *lijst = Lijst();
    // A read-only or empty list is left alone, without asking.
    if (!lijst || lijst->isEmpty() || lijst->isReadOnly())
        return;
    if (!meldingen().vraagJaNee(QStringLiteral("Leveranciersgegevens wissen?"),
                                QStringLiteral("Bevestigen")))
        return;
    // Clears the three fields of supplier n; for example, n = 2 clears LEVER2, ARTNR2 and PRIJS2.
    for (const QString &veld :
         {QStringLiteral("LEVER%1"), QStringLiteral("ARTNR%1"), QStringLiteral("PRIJS%1")})
        lijst->fieldByName(veld.arg(n)).clear();
    // Said once: a post whose outcome is not known has been said by its booking.
    dmZelkDatabase->PostIndienChanged(ArtikelSlot);
}

void TFrameArtikelen::ToonSetArtikelen()
{
    Opslaan();
    TdlgSetArtikelen dialoog(this);
    dialoog.ZetOmschrijving(EdOmschr->text());
    dialoog.SetArtikelNr = EdNr->text();
    // Users below right '3' get the set rows read-only.
    dialoog.AlleenLezen = !HeeftRecht(RechtPositie::Artikel, QLatin1Char('3'));
    dialoog.exec();
}

bool TFrameArtikelen::eventFilter(QObject *object, QEvent *event)
{
    ZelkDataset *lijst = Lijst();
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        const auto *toets = static_cast<QKeyEvent *>(event);
        // Enter in the search box reopens the list with the typed text.
        if (toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter) {
            Openen();
            return true;
        }
        // Up and Down move through the list from the search box and give the focus to the cards;
        // without an open list the key goes on as usual.
        if ((toets->key() == Qt::Key_Down || toets->key() == Qt::Key_Up) && lijst) {
            toets->key() == Qt::Key_Down ? lijst->next() : lijst->prior();
            DBCtrlGrid3->setFocus();
            return true;
        }
    }
    if (object == DBCtrlGrid3->viewport() && event->type() == QEvent::Wheel && lijst) {
        // Towards the user: the next article.
        static_cast<QWheelEvent *>(event)->angleDelta().y() < 0 ? lijst->next() : lijst->prior();
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
}

void TFrameArtikelen::resizeEvent(QResizeEvent *event)
{
    TZelkFrame::resizeEvent(event);
    // The card panel's share of the width holds once the page has its real size.
    if (!m_breedteGezet)
        zetKaartBreedte();
}

void TFrameArtikelen::zetKaartBreedte()
{
    auto *splitter = qobject_cast<QSplitter *>(Panel4->parentWidget());
    if (!splitter)
        return;
    // Until the page is on screen with its real width the splitter has none to share out.
    splitter->setStretchFactor(0, Kolbreedte.Artikel);
    splitter->setStretchFactor(1, 100 - Kolbreedte.Artikel);
    const int totaal = splitter->width();
    if (!isVisible() || totaal < 200)
        return;
    const int breedte = qRound(totaal * Kolbreedte.Artikel / 100.0);
    splitter->setSizes({breedte, totaal - breedte});
    m_breedteGezet = true;
}

namespace {
// Registers the page for TabArtikelen during static initialization; the value itself is never
// read.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameArtikelen>(TabArtikelen);
} // namespace
