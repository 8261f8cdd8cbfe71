/*
 * Builds and runs the counter-sale page. An article is found by number (Enter in the number field)
 * or by description (Enter, then Up/Down through the hits), then priced and accepted as a pending
 * line in the dataset of TempVerkSlot; those lines fill the grid and the totals. State that
 * outlives a page instance sits in this unit's globals: the open query slots, the last description
 * searched, the cost price of the article shown and the totals, which btAcceptClick checks
 * against. Starten must run before any entry, because it opens the pending lines and fills the BTW
 * choices; Sluiten gives the queries back. "Verwerk" hands the page to a replaceable processor and
 * then clears the sale or blocks further runs, and a sale whose outcome was unknown is looked up
 * again first.
 */
#include "trade/verkoop/frameverkoop.h"

#include "core/algemeen/bezigpomp.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"

#include "core/venster/directesneltoets.h"
#include "core/venster/focuskleur.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/text/dutchnumbers.h"
#include "trade/gedeeld/invoergetal.h"
#include "trade/gedeeld/regelbedragtekst.h"
#include "trade/kassa/kassabon.h"
#include "trade/gedeeld/lijstgrid.h"
#include "core/instellingen/bevestigingen.h"
#include "trade/verkoop/verkoopinstellingen.h"
#include "trade/verkoop/openverkoop.h"
#include "trade/verkoop/verkoopverwerker.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

int TempVerkSlot = 0;
int ArtNrSlot = 0;
int OmschrSlot = 0;
QString ZoekOmschr;
double Kostprijs = 0;
// Written in this file only by BepaalTotalen; btAcceptClick passes VerkoopTotaalInc to the line
// check, so it must be recomputed after every change to the lines.
double VerkoopTotaalEx = 0;
double VerkoopTotaalBTW = 0;
double VerkoopTotaalInc = 0;

namespace {
// Number under which the grid's column widths are restored in InitFrame and saved in Sluiten.
constexpr int GridNrVerkoop = 1;
// Index in cbBTW of the default rate; because each item index equals its BTW code (see Starten),
// this is also code 2.
constexpr int StandaardBTW = 2;
// Placeholder shown in the article labels when no value applies.
const QString Streep = QStringLiteral("-");

// Created on first call, so ZetVerkoopVerwerker also works when another unit calls it during its
// own static initialisation; it starts as VerwerkVerkoopVanPagina.
TVerkoopVerwerker &verwerker()
{
    static TVerkoopVerwerker v = VerwerkVerkoopVanPagina;
    return v;
}

void MaakVet(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Two decimals in a field of eight; trimmed drops the padding, so the right-aligned label does the
// placing.
QString Totaal(double bedrag) { return formatSpec(QStringLiteral("%8.2n"), bedrag).trimmed(); }

// One grid column: the dataset field, the header title and the alignment.
struct GridKolom
{
    const char *veld;
    const char *titel;
    Qt::Alignment uitlijning; // of the column and its title; none: as designed
};
// Eight columns in grid order; Sluiten saves the widths of exactly this many.
const GridKolom GridKolommenVerkoop[] = {
    {"ARTNR", "ArtikelNr", Qt::AlignHCenter},  {"GROEP", "Groep", Qt::AlignHCenter},
    {"OMSCHR", "Omschrijving", {}},            {"AANTAL", "Aantal", Qt::AlignHCenter},
    {"VERKOOP", "Verkoop", Qt::AlignRight},    {"BTW", "BTW %", Qt::AlignRight},
    {"KORTING", "Korting %", Qt::AlignRight},  {"VERKTOTEX", "Totaal Ex", Qt::AlignRight}};
} // namespace

// Replaces the processor behind Verwerk; an empty function makes btVerwerkClick return without
// doing anything.
void ZetVerkoopVerwerker(TVerkoopVerwerker v) { verwerker() = std::move(v); }

// One shared set for the process, filled by the units that own the reports and read both when a
// menu action fires and by VoerWeekActieUit.
TVerkoopRapportActies &VerkoopRapportActies()
{
    static TVerkoopRapportActies acties;
    return acties;
}

// Builds the widget tree in code: the article entry and totals on top, the line buttons below
// them, then the grid; afterwards it connects the buttons, menu actions, Esc and the key filters.
TFrameVerkoop::TFrameVerkoop(QWidget *ouder) : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameVerkoop"));
    auto *hoofd = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->hide();
    hoofd->addWidget(ToolBar1);

    auto *boven = new QHBoxLayout;
    GroupBox1 = new QGroupBox(QStringLiteral("Artikel:"), this);
    auto *artikel = new QGridLayout(GroupBox1);
    // Puts a label and its widget side by side: label at kolom, widget at kolom + 1, so the pairs
    // fill columns 0/1 and 2/3; the buddy makes the label's & key move focus to the widget.
    const auto veld = [&](int rij, int kolom, const QString &tekst, QWidget *w,
                          const QString &hint = {}) {
        auto *label = new QLabel(tekst, GroupBox1);
        label->setBuddy(w);
        artikel->addWidget(label, rij, kolom);
        artikel->addWidget(w, rij, kolom + 1);
        if (!hint.isEmpty())
            w->setToolTip(hint);
    };
    EdArtNr = new QLineEdit(GroupBox1);
    EdOmschr = new QLineEdit(GroupBox1);
    EdPrijs = new QLineEdit(GroupBox1);
    cbBTW = new QComboBox(GroupBox1);
    cbAantal = new QComboBox(GroupBox1);
    cbAantal->setEditable(true);
    cbAantal->addItems({"1", "2", "3", "4", "5", "10", "20"});
    cbKorting = new QComboBox(GroupBox1);
    cbKorting->setEditable(true);
    // Discount choices 0, 5, ..., 50, eleven items; both combos stay editable, so other values can
    // be typed.
    for (int k = 0; k <= 50; k += 5)
        cbKorting->addItem(QString::number(k));
    lbPrijsIncl = new QLabel(Streep, GroupBox1);
    lbGroep = new QLabel(QStringLiteral("0"), GroupBox1);
    lbLokatie = new QLabel(Streep, GroupBox1);
    lbVoorraad = new QLabel(Streep, GroupBox1);
    lbBesteld = new QLabel(Streep, GroupBox1);
    lbSet = new QLabel(QStringLiteral("Set"), GroupBox1);
    lbSet->hide();
    veld(0, 0, QStringLiteral("Art&Nr:"), EdArtNr, QStringLiteral("Vul het artikelnummer in"));
    veld(1, 0, QStringLiteral("&Omschr:"), EdOmschr,
         QStringLiteral("Vul (een deel van) de omschrijving in [Enter] op/neer"));
    veld(2, 0, QStringLiteral("&Prijs Excl:"), EdPrijs, QStringLiteral("Vul de prijs in (ex BTW)"));
    veld(3, 0, QStringLiteral("BTW%:"), cbBTW, QStringLiteral("Wijzig evt het BTW-percentage"));
    veld(4, 0, QStringLiteral("Aan&tal:"), cbAantal, QStringLiteral("aantal eenheid"));
    veld(5, 0, QStringLiteral("&Korting%:"), cbKorting,
         QStringLiteral("Hanteer een kortingspercentage"));
    veld(0, 2, QStringLiteral("Groep:"), lbGroep);
    veld(1, 2, QStringLiteral("Lokatie:"), lbLokatie);
    veld(2, 2, QStringLiteral("Prijs Incl:"), lbPrijsIncl);
    veld(3, 2, QStringLiteral("Voorraad:"), lbVoorraad);
    veld(4, 2, QStringLiteral("Besteld:"), lbBesteld);
    artikel->addWidget(lbSet, 5, 3);
    // The article box takes three parts of the width, the totals one.
    boven->addWidget(GroupBox1, 3);

    GroupBox2 = new QGroupBox(QStringLiteral("Totalen:"), this);
    GroupBox2->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    auto *totalen = new QGridLayout(GroupBox2);
    lbEx = new QLabel(QStringLiteral("0,00"), GroupBox2);
    lbBTW = new QLabel(QStringLiteral("0,00"), GroupBox2);
    lbTot = new QLabel(QStringLiteral("0,00"), GroupBox2);
    auto *totLabel = new QLabel(QStringLiteral("Tot:"), GroupBox2);
    int rij = 0;
    // Rows Ex, BTW and Tot take rows 0 to 2; rij ends at 3, the row of the Wis and Accept buttons
    // below them.
    for (auto [tekst, label] : {std::pair{new QLabel(QStringLiteral("Ex:"), GroupBox2), lbEx},
                                std::pair{new QLabel(QStringLiteral("BTW:"), GroupBox2), lbBTW},
                                std::pair{totLabel, lbTot}}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalen->addWidget(tekst, rij, 0);
        totalen->addWidget(label, rij++, 1);
    }
    MaakVet(totLabel);
    btWis = new QPushButton(QStringLiteral("&Wis"), GroupBox2);
    btWis->setToolTip(QStringLiteral("Wis de huidige invoer (Esc)"));
    btAccept = new QPushButton(QStringLiteral("&Accept"), GroupBox2);
    btAccept->setToolTip(QStringLiteral("Accepteer de huidige invoer"));
    btAccept->setAutoDefault(true); // Enter after the quantity accepts the line
    totalen->addWidget(btWis, rij, 0);
    totalen->addWidget(btAccept, rij, 1);
    boven->addWidget(GroupBox2, 1);
    hoofd->addLayout(boven);

    auto *paneel = new QHBoxLayout;
    btWisRegel = new QPushButton(QStringLiteral("Wis &regel"), this);
    btWisRegel->setToolTip(QStringLiteral("Wis geselecterde regel"));
    BtWisVerkoop = new QPushButton(QStringLiteral("Wis Ve&rkoop"), this);
    BtWisVerkoop->setToolTip(QStringLiteral("Wis de hele transactie"));
    btVerwerk = new QPushButton(QStringLiteral("&Verwerk"), this);
    btVerwerk->setToolTip(QStringLiteral("Verwerk deze transactie"));
    paneel->addWidget(btWisRegel);
    paneel->addWidget(BtWisVerkoop);
    paneel->addStretch(1);
    paneel->addWidget(btVerwerk);
    hoofd->addLayout(paneel);

    // The grid gets all the remaining height.
    DBGrid1 = MaakLijstGrid(this);
    hoofd->addWidget(DBGrid1, 1);

    AfdrukOmzetEnWinst = new QAction(QStringLiteral("Afdruk omzet en winst"), this);
    VolledigeLijstMetTotalen = new QAction(QStringLiteral("Volledige lijst met totalen"), this);
    NulstellenVerkooplijst = new QAction(QStringLiteral("Nulstellen Verkooplijst..."), this);
    HerstelPinContant = new QAction(QStringLiteral("Herstel Pin-Contant..."), this);
    KnoppenbalkAanUit = new QAction(QStringLiteral("Knoppenbalk"), this);
    KnoppenbalkAanUit->setCheckable(true);
    KnoppenbalkAanUit->setToolTip(QStringLiteral("Knoppenbalk tonen/verbergen"));
    m_menu = new QMenu(QStringLiteral("Verkoop"), this);
    // Adds a report action to both menu and toolbar. The member pointer is resolved at each
    // trigger, so a function registered after this constructor is still the one called, and an
    // unset one does nothing.
    const auto rapportActie = [this](QAction *actie,
                                     std::function<bool(QWidget *)> TVerkoopRapportActies::*lid) {
        m_menu->addAction(actie);
        ToolBar1->addAction(actie);
        connect(actie, &QAction::triggered, this, [this, lid] {
            if (const auto &uitvoer = VerkoopRapportActies().*lid)
                uitvoer(this);
        });
    };
    rapportActie(AfdrukOmzetEnWinst, &TVerkoopRapportActies::AfdrukOmzetEnWinst);
    rapportActie(VolledigeLijstMetTotalen, &TVerkoopRapportActies::VolledigeLijstMetTotalen);
    rapportActie(NulstellenVerkooplijst, &TVerkoopRapportActies::NulstellenVerkooplijst);
    rapportActie(HerstelPinContant, &TVerkoopRapportActies::HerstelPinContant);
    m_menu->addSeparator();
    m_menu->addAction(KnoppenbalkAanUit);

    // A clerk types ahead: Alt+A must have accepted the line before the next scan is handled.
    for (QPushButton *knop : {btWis, btAccept, btWisRegel, BtWisVerkoop, btVerwerk})
        KlikDirectBijSneltoets(knop);
    connect(btWis, &QPushButton::clicked, this, &TFrameVerkoop::btWisClick);
    connect(btAccept, &QPushButton::clicked, this, &TFrameVerkoop::btAcceptClick);
    connect(btWisRegel, &QPushButton::clicked, this, &TFrameVerkoop::btWisRegelClick);
    connect(BtWisVerkoop, &QPushButton::clicked, this, &TFrameVerkoop::BtWisVerkoopClick);
    connect(btVerwerk, &QPushButton::clicked, this, &TFrameVerkoop::btVerwerkClick);
    // Receives VerkoopOpen and this page's KijkOpenVerkoopNa; the page calls volg after a failed
    // run and after each outcome.
    m_naKijker = new NaKijker(
        VerkoopOpen, [this] { KijkOpenVerkoopNa(); }, this);
    connect(KnoppenbalkAanUit, &QAction::triggered, this,
            &TFrameVerkoop::KnoppenbalkAanUitExecute);
    // Esc clears the entry only while focus is inside this page, so it does not take Esc away from
    // other pages.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &TFrameVerkoop::btWisClick);
    // Key presses in these four widgets pass through eventFilter first.
    for (QObject *o : {static_cast<QObject *>(EdArtNr), static_cast<QObject *>(EdOmschr),
                       static_cast<QObject *>(EdPrijs), static_cast<QObject *>(cbAantal)})
        o->installEventFilter(this);
}

TFrameVerkoop::~TFrameVerkoop() = default;

void TFrameVerkoop::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Verkoop");
    // An empty basisfont leaves the inherited font in place.
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    for (QWidget *w :
         std::initializer_list<QWidget *>{btVerwerk, lbSet, EdArtNr, EdOmschr, EdPrijs, cbAantal,
                                          cbBTW, cbKorting, lbPrijsIncl, lbGroep, lbLokatie,
                                          lbVoorraad, lbBesteld, lbTot})
        MaakVet(w);
    lbTot->setStyleSheet(QStringLiteral("color: blue;"));
    for (QWidget *w : std::initializer_list<QWidget *>{EdArtNr, EdOmschr, EdPrijs, cbBTW,
                                                       cbAantal, cbKorting})
        ZetFocusKleur(w);

    // Toolbar visibility comes from the stored setting, which KnoppenbalkAanUitExecute writes
    // back.
    ToolBar1->setVisible(Toolbar.Verkoop);
    KnoppenbalkAanUit->setChecked(Toolbar.Verkoop);

    // RechtVerkoop gives the right as a character, and '2' and above count as management.
    // Enablement is set only here, so a report action registered after InitFrame stays disabled
    // until InitFrame runs again.
    const bool beheer = RechtVerkoop() > QLatin1Char('1');
    const TVerkoopRapportActies &acties = VerkoopRapportActies();
    AfdrukOmzetEnWinst->setEnabled(beheer && bool(acties.AfdrukOmzetEnWinst));
    VolledigeLijstMetTotalen->setEnabled(beheer && bool(acties.VolledigeLijstMetTotalen));
    NulstellenVerkooplijst->setEnabled(beheer && bool(acties.NulstellenVerkooplijst));
    // Correcting the payment method of a sale is the clerk's own work.
    HerstelPinContant->setEnabled(RechtVerkoop() > QLatin1Char('0') &&
                                  bool(acties.HerstelPinContant));

    ZetGridKolommen(DBGrid1, GridNrVerkoop);
}

ZelkDataset *TFrameVerkoop::Regels() const
{
    // Null while the pending lines are closed (slot 0, or -1 after Sluiten) or when there is no
    // database.
    return TempVerkSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(TempVerkSlot) : nullptr;
}

void TFrameVerkoop::Starten()
{
    if (!dmZelkDatabase)
        return;
    // The pending lines are opened once and stay open across calls; a failed open leaves the slot
    // at 0 and the page without lines.
    if (TempVerkSlot <= 0) {
        TempVerkSlot = OpenVerkoopRegels();
        if (TempVerkSlot <= 0) {
            TempVerkSlot = 0;
            return;
        }
        for (const char *geld : {"INKOOP", "VERKOOP"})
            dmZelkDatabase->ZetValutaFormaat(TempVerkSlot, QLatin1String(geld));
        ToonRegelBedragInCenten(*Regels(), QStringLiteral("VERKTOTEX"));
        dmZelkDatabase->ZetDecimalen(TempVerkSlot, QStringLiteral("BTW"), 1);
    }
    // Fields, titles and alignments are collected in the order of GridKolommenVerkoop, which is
    // also the grid's column order.
    QStringList velden, titels;
    QList<Qt::Alignment> uitlijning;
    for (const GridKolom &k : GridKolommenVerkoop) {
        velden << QLatin1String(k.veld);
        titels << QLatin1String(k.titel);
        uitlijning << k.uitlijning;
    }
    bindGrid(DBGrid1, Regels(), velden, titels, uitlijning);
    // What is typed is what the sale stores, never cut off without a word.
    if (const ZelkField *omschr = Regels()->findField(QStringLiteral("OMSCHR"));
        omschr && omschr->length() > 0)
        EdOmschr->setMaxLength(omschr->length());
    // Bold column headers.
    QFont kop = DBGrid1->horizontalHeader()->font();
    kop.setBold(true);
    DBGrid1->horizontalHeader()->setFont(kop);

    // Four rates for codes 0 to 3; the item index is the BTW code, and VulVeldenUitArtikel and
    // btAcceptClick rely on that. A rate of 0.09, for example, is listed as 9 with one decimal.
    cbBTW->clear();
    for (int code = 0; code < 4; ++code)
        cbBTW->addItem(formatSpec(QStringLiteral("%2.1n"), BTWTarief(code) * 100));
    cbBTW->setCurrentIndex(StandaardBTW);
    // The buttons follow the processing block, which may have been set while the page was away.
    ZetVerwerkKnoppen();
    BepaalTotalen();
    EdArtNr->setFocus();
}

void TFrameVerkoop::Sluiten()
{
    // Saves the widths of the eight grid columns while the grid still has its model.
    BewaarGridKolommen(DBGrid1, GridNrVerkoop, 8);
    if (TempVerkSlot > 0 && dmZelkDatabase) {
        // Pending edits are posted so no typed line is lost; the grid drops its model before the
        // query closes, so it holds no model of a closed dataset.
        dmZelkDatabase->PostIndienChanged(TempVerkSlot);
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(TempVerkSlot);
        // -1, like 0, means closed; Starten opens the lines again.
        TempVerkSlot = -1;
    }
    // The hits of a description search belong to this page's entry; they are not kept.
    SluitOmschrSlot();
}

void TFrameVerkoop::ZetVerwerkKnoppen()
{
    // After a run that failed partway the sale waits until it is cleared, also across pages.
    const bool vrij = !VerwerkenGeblokkeerd();
    // Wis and Wis Verkoop stay enabled, so a blocked sale can still be cleared.
    btAccept->setEnabled(vrij);
    btWisRegel->setEnabled(vrij);
    btVerwerk->setEnabled(vrij);
}

void TFrameVerkoop::SluitOmschrSlot()
{
    // Calling this again only resets the slot to 0.
    if (OmschrSlot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(OmschrSlot);
    OmschrSlot = 0;
}

// An empty list when the lines are closed, so the totals and the receipt then cover no lines.
QList<VerkoopRegel> TFrameVerkoop::VerkoopRegels() const
{
    const ZelkDataset *regels = Regels();
    return regels ? LeesVerkoopRegels(*regels) : QList<VerkoopRegel>();
}

void TFrameVerkoop::BepaalTotalen()
{
    const VerkoopTotalen t = BerekenVerkoopTotalen(VerkoopRegels());
    VerkoopTotaalEx = t.ex;
    VerkoopTotaalBTW = t.btw;
    VerkoopTotaalInc = t.inc;
    lbEx->setText(Totaal(t.ex));
    lbBTW->setText(Totaal(t.btw));
    lbTot->setText(Totaal(t.inc));
}

// Fills the entry from the current row of an article dataset; used by both lookups and by stepping
// through the description hits.
void TFrameVerkoop::VulVeldenUitArtikel(const ZelkDataset &artikel)
{
    const auto veld = [&artikel](const char *naam) -> ZelkField & {
        return artikel.fieldByName(QLatin1String(naam));
    };
    EdArtNr->setText(veld("NR").asString().trimmed());
    EdOmschr->setText(veld("OMSCHR").asString().trimmed());
    // The program's own amount format, so the price reads back the same at "Accept".
    EdPrijs->setText(formatAmount(veld("VERKOOP").asFloat()));
    lbPrijsIncl->setText(formatAmount(veld("VERKOOPINC").asFloat()));
    // Taken after the field is set, so it is exactly the text shown; btAcceptClick compares the
    // typed price with it.
    m_getoondePrijs = EdPrijs->text();
    lbLokatie->setText(veld("LOKATIE").asString());
    lbVoorraad->setText(veld("VOORRAAD").asString());
    lbBesteld->setText(veld("BESTELD").asString());
    bool ok = false;
    // A code that fails to parse or has no item keeps the current rate: code 3 selects item 3,
    // while code 7 is ignored.
    const int code = veld("BTWCODE").asString().trimmed().toInt(&ok);
    if (ok && code >= 0 && code < cbBTW->count())
        cbBTW->setCurrentIndex(code);
    // Stored with the rate index after the article's code was applied.
    m_artikelPrijs = ArtikelPrijs{veld("VERKOOP").asFloat(), veld("VERKOOPINC").asFloat(),
                                  cbBTW->currentIndex()};
    lbSet->setVisible(veld("MULTIART").asString().trimmed() == QLatin1String("T"));
    lbGroep->setText(veld("GROEP").asString());
    Kostprijs = KostprijsInBasisvaluta(veld("INKVALUTA").asString().trimmed(),
                                       veld("INKOOP").asFloat());
    // The description shown becomes the search text, so Enter on an unchanged description accepts
    // this article instead of searching again.
    ZoekOmschr = EdOmschr->text();
}

void TFrameVerkoop::ZoekOpArtikelNr()
{
    const QString tekst = EdArtNr->text().trimmed();
    if (tekst.isEmpty() || !dmZelkDatabase)
        return;
    // A scanned barcode or a typo is no article number: say so rather than do nothing.
    const std::optional<int> nr = LeesArtikelNr(tekst);
    if (!nr) {
        meldingen().toon(NietGevondenMelding(tekst));
        EdArtNr->setFocus();
        EdArtNr->selectAll();
        return;
    }
    // The slot of a one-off query; it is closed again below as soon as the fields are read.
    ArtNrSlot = ZoekArtikelOpNummer(*nr);
    if (ArtNrSlot <= 0) {
        ArtNrSlot = 0;
        return;
    }
    // The previous article's fields are cleared first, so a failed lookup leaves no stale price;
    // m_artikelPrijs too, so Accept cannot take the old article's prices.
    EdOmschr->clear();
    EdPrijs->clear();
    lbPrijsIncl->setText(Streep);
    m_artikelPrijs.reset();
    dmZelkDatabase->ZetValutaFormaat(ArtNrSlot, QStringLiteral("VERKOOP"));
    dmZelkDatabase->ZetValutaFormaat(ArtNrSlot, QStringLiteral("VERKOOPINC"));
    const ZelkDataset &artikel = *dmZelkDatabase->Dataset(ArtNrSlot);
    // An empty result, or a row without NR, counts as not found.
    if (!artikel.isEmpty() && !artikel.fieldByName(QStringLiteral("NR")).isNull()) {
        VulVeldenUitArtikel(artikel);
        // Focus moves to the quantity with its text selected, so the next key replaces it.
        cbAantal->setFocus();
        cbAantal->lineEdit()->selectAll();
    } else {
        meldingen().toon(NietGevondenMelding(QString::number(*nr)));
        EdArtNr->setFocus();
        EdArtNr->selectAll();
    }
    dmZelkDatabase->Sluitquery(ArtNrSlot);
    ArtNrSlot = 0;
}

void TFrameVerkoop::ZoekOpOmschrijving()
{
    // Earlier hits are given back before the new search opens its own slot.
    SluitOmschrSlot();
    if (!dmZelkDatabase)
        return;
    OmschrSlot = ZoekArtikelenOpOmschrijving(ZoekOmschr);
    if (OmschrSlot <= 0) {
        OmschrSlot = 0;
        return;
    }
    EdArtNr->clear();
    EdPrijs->clear();
    lbPrijsIncl->setText(Streep);
    m_artikelPrijs.reset();
    dmZelkDatabase->ZetValutaFormaat(OmschrSlot, QStringLiteral("VERKOOP"));
    dmZelkDatabase->ZetValutaFormaat(OmschrSlot, QStringLiteral("VERKOOPINC"));
    LaatWachtendeBerichtenToe();
    ZelkDataset &hits = *dmZelkDatabase->Dataset(OmschrSlot);
    // Starts at the first hit, the one shown.
    hits.first();
    if (!hits.isEmpty() && !hits.fieldByName(QStringLiteral("NR")).isNull()) {
        VulVeldenUitArtikel(hits);
        // A single hit goes straight to the quantity; with more, focus stays on the description so
        // Up and Down can browse them.
        if (hits.recordCount() == 1) {
            cbAantal->setFocus();
            cbAantal->lineEdit()->selectAll();
        } else {
            EdOmschr->setFocus();
            EdOmschr->selectAll();
        }
    } else {
        meldingen().toon(QStringLiteral("Niet gevonden met ") + ZoekOmschr);
        EdOmschr->setFocus();
        EdOmschr->selectAll();
    }
}

bool TFrameVerkoop::EdOmschrEnter()
{
    const QString tekst = EdOmschr->text().trimmed();
    // On empty text it returns false, so the edit handles Enter itself.
    if (tekst.isEmpty())
        return false;
    // The same text with its hits still open accepts the article shown; otherwise (also after
    // the hits were given back) it is searched again.
    if (tekst == ZoekOmschr && OmschrSlot > 0) {
        cbAantal->setFocus();
        cbAantal->lineEdit()->selectAll();
    } else {
        // New text differs from ZoekOmschr: after "lampenkap" was shown, typing "lamp" starts a
        // fresh search.
        ZoekOmschr = tekst;
        ZoekOpOmschrijving();
    }
    return true;
}

bool TFrameVerkoop::EdOmschrOpNeer(bool op)
{
    ZelkDataset *hits = OmschrSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(OmschrSlot)
                                                         : nullptr;
    // With no open hits it returns false, so the edit handles the arrow itself.
    if (!hits || hits->isEmpty())
        return false;
    if (op)
        hits->prior();
    else
        hits->next(); // at either end the row stays where it is
    VulVeldenUitArtikel(*hits);
    EdOmschr->selectAll();
    return true;
}

bool TFrameVerkoop::eventFilter(QObject *object, QEvent *event)
{
    // Only key presses are handled here; every other event goes on to the base class.
    if (event->type() != QEvent::KeyPress)
        return TZelkFrame::eventFilter(object, event);
    const auto *toets = static_cast<QKeyEvent *>(event);
    const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
    // Enter in the number field always starts a lookup and is consumed.
    if (object == EdArtNr && enter) {
        ZoekOpArtikelNr();
        return true;
    }
    if (object == EdOmschr) {
        // The helper's answer decides whether the key is consumed.
        if (enter)
            return EdOmschrEnter();
        if (toets->key() == Qt::Key_Up || toets->key() == Qt::Key_Down)
            return EdOmschrOpNeer(toets->key() == Qt::Key_Up);
    }
    // Every key press in the price field is screened, not only Enter.
    if (object == EdPrijs)
        return EdPrijsKeyPress(*toets);
    // The first Enter only moves focus to Accept; as the auto-default button, Accept then takes
    // the next Enter.
    if (object == cbAantal && enter) {
        btAccept->setFocus();
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
}

bool TFrameVerkoop::EdPrijsKeyPress(const QKeyEvent &toets)
{
    // Only typed characters are filtered, and a point or comma stays as typed: the price is read
    // as every typed number is ("1.000" a thousand, "15.50" fifteen and a half). Tab, Esc,
    // Delete, the arrows and the editing shortcuts (select all, copy, paste) do their usual work.
    const QString tekst = toets.text();
    // With Ctrl, Alt or Meta held, the key passes on, so shortcuts such as Ctrl+A and Ctrl+V keep
    // working.
    const bool metSneltoets =
        toets.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Keys without text, such as Tab and the arrows, give a null character, which is not printable
    // and so passes.
    const QChar teken = tekst.isEmpty() ? QChar() : tekst.at(0);
    // Backspace is not printable either, but it must reset the inclusive price like any other
    // edit.
    const bool backspace = teken == QLatin1Char('\b');
    if (metSneltoets || (!teken.isPrint() && !backspace))
        return false;
    const bool toegestaan = backspace || teken == QLatin1Char(',') || teken == QLatin1Char('.')
                            || (teken >= QLatin1Char('0') && teken <= QLatin1Char('9'));
    // Any change to the price makes the shown inclusive price stale, so the label shows the dash.
    if (toegestaan)
        lbPrijsIncl->setText(Streep);
    // True swallows the key: "a" is dropped, "7" is typed.
    return !toegestaan;
}

void TFrameVerkoop::btWisClick()
{
    for (QLabel *l : {lbBesteld, lbVoorraad, lbLokatie, lbPrijsIncl})
        l->setText(Streep);
    EdArtNr->clear();
    EdOmschr->clear();
    EdPrijs->clear();
    // The combo is empty before Starten, so the default is set only once its items exist.
    if (cbBTW->count() > StandaardBTW)
        cbBTW->setCurrentIndex(StandaardBTW);
    // Quantity back to the first choice, "1".
    cbAantal->setCurrentIndex(0);
    cbAantal->setEditText(cbAantal->itemText(0));
    lbSet->hide();
    lbGroep->setText(QStringLiteral("0"));
    // Cost price and article prices go with the article, so the next line starts without them.
    Kostprijs = 0;
    m_artikelPrijs.reset();
    SluitOmschrSlot();
    EdArtNr->setFocus();
}

void TFrameVerkoop::btAcceptClick()
{
    VerkoopRegelInvoer invoer;
    invoer.artNr = EdArtNr->text().trimmed();
    invoer.groep = lbGroep->text();
    invoer.omschr = EdOmschr->text();
    invoer.prijs = EdPrijs->text();
    invoer.aantal = cbAantal->currentText();
    invoer.korting = cbKorting->currentText();
    invoer.btwCode = cbBTW->currentIndex();
    invoer.kostprijs = Kostprijs;
    // Parsed values are compared, not texts, so a price typed differently but with the same value
    // counts as unchanged; a different or unreadable value leaves artikelPrijs empty.
    const std::optional<double> getypt = LeesInvoerGetal(invoer.prijs);
    if (m_artikelPrijs && getypt && getypt == LeesInvoerGetal(m_getoondePrijs))
        invoer.artikelPrijs = m_artikelPrijs;

    // Checked against the current inclusive total, which BepaalTotalen keeps up to date.
    const AcceptFout controle = ControleerVerkoopRegel(invoer, VerkoopTotaalInc);
    if (controle != AcceptFout::Geen) {
        meldingen().toon(AcceptMelding(controle, invoer.artNr), MeldingSoort::Waarschuwing);
        // Focus goes to the field the error names; any other error lands on the description.
        switch (controle) {
        case AcceptFout::ArtNr:
            EdArtNr->setFocus();
            EdArtNr->selectAll();
            break;
        case AcceptFout::Prijs:
            EdPrijs->setFocus();
            EdPrijs->selectAll();
            break;
        case AcceptFout::Aantal:
            cbAantal->setFocus();
            cbAantal->lineEdit()->selectAll();
            break;
        case AcceptFout::Korting:
            cbKorting->setFocus();
            cbKorting->lineEdit()->selectAll();
            break;
        default:
            EdOmschr->setFocus();
            EdOmschr->selectAll();
            break;
        }
        return;
    }
    ZelkDataset *regels = Regels();
    if (!regels)
        return;
    // A failed save keeps the entry as typed, so the line can be accepted again.
    if (VoegVerkoopRegelToe(*regels, invoer) != AcceptFout::Geen) {
        meldingen().toon(AcceptMelding(AcceptFout::Opslaan), MeldingSoort::Fout);
        return;
    }
    // Totals are refreshed first, then the entry is cleared for the next article.
    BepaalTotalen();
    btWisClick();
}

void TFrameVerkoop::btWisRegelClick()
{
    ZelkDataset *regels = Regels();
    if (!regels)
        return;
    // Asks only when this confirmation is switched on.
    if (BevestigingGevraagd(Bevestig::VerkoopRegelWissen)
        && !meldingen().vraagJaNee(QStringLiteral("De geselecteerde regel wissen?")))
        return;
    // The grid's current row is taken as the dataset row; with no current cell nothing is deleted,
    // but the totals are still refreshed.
    const QModelIndex huidig = DBGrid1->currentIndex();
    if (huidig.isValid())
        VerwijderVerkoopRegel(*regels, huidig.row());
    BepaalTotalen();
}

bool TFrameVerkoop::VerwijderTempVerkoop()
{
    ZelkDataset *regels = Regels();
    bool gewist = false;
    if (regels)
        gewist = VerwijderVerkoopRegels(*regels);
    // Totals and entry are reset even when some lines remain, so the page shows what is left.
    BepaalTotalen();
    btWisClick();
    return gewist;
}

bool TFrameVerkoop::KijkOpenVerkoopNa()
{
    // Not while a statement is under way: the look-up would wait behind it.
    if (!VerkoopOpen() || QueryBezig)
        return false;
    // The leading :: calls the free function of the same name, not this member.
    const std::optional<OpenVerkoopUitkomst> uitkomst = ::KijkOpenVerkoopNa();
    // No outcome yet: the sale stays as it was.
    if (!uitkomst)
        return false;
    m_naKijker->volg();
    // No errors: the run did finish after all, so the pending lines go.
    if (uitkomst->fouten == 0) {
        meldingen().toon(QStringLiteral("De verkoop is toch geheel verwerkt."));
        if (!VerwijderTempVerkoop())
            meldingen().toon(
                QStringLiteral("De verkoopregels konden niet worden gewist.\n\rVerkooptransactie "
                               "moet handmatig worden gewist (Wis Verkoop); verwerk hem niet "
                               "opnieuw."),
                MeldingSoort::Fout);
    } else if (uitkomst->nietsGeboekt) {
        // Nothing was booked, so processing may run again.
        DeblokkeerVerwerken();
        meldingen().toon(QStringLiteral("Van de verkoop is niets geboekt; u kunt hem opnieuw "
                                        "verwerken."));
    } else {
        meldingen().toon(VerwerkMelding(uitkomst->fouten));
    }
    ZetVerwerkKnoppen();
    // True tells btVerwerkClick that an outcome was just shown, so it starts no run.
    return true;
}

void TFrameVerkoop::BtWisVerkoopClick()
{
    if (!Regels())
        return;
    // An outcome that has become known is shown before the clerk is asked to clear.
    KijkOpenVerkoopNa();
    if (BevestigingGevraagd(Bevestig::VerkoopGeheelWissen)
        && !meldingen().vraagJaNee(QStringLiteral("Transactie wissen?")))
        return;
    if (!VerwijderTempVerkoop())
        meldingen().toon(QStringLiteral("De verkoopregels konden niet allemaal worden gewist; "
                                        "probeer het opnieuw."),
                         MeldingSoort::Fout);
    else
        VergeetOpenVerkoop(); // cleared by hand: the clerk has seen to it
    m_naKijker->volg();
    ZetVerwerkKnoppen();
}

bool TFrameVerkoop::PrintKassaBon()
{
    return ::PrintKassaBon(VerkoopRegels(), this);
}

void TFrameVerkoop::btVerwerkClick()
{
    // A sale waiting for its outcome hears it first.
    if (KijkOpenVerkoopNa())
        return;
    const ZelkDataset *regels = Regels();
    // No lines, a blocked sale or no processor set: nothing to do.
    if (!regels || regels->isEmpty() || VerwerkenGeblokkeerd() || !verwerker())
        return;
    switch (verwerker()(*this)) {
    // Cancelled before any booking: the sale stays open for another try.
    case VerwerkUitkomst::NietGestart:
        break;
    case VerwerkUitkomst::Geslaagd:
        // Booked in full: blocked until every pending line is gone, so that a clean-up that
        // fails can be repeated but the sale is never booked again.
        BlokkeerVerwerken();
        if (!VerwijderTempVerkoop())
            meldingen().toon(
                QStringLiteral("De verkoop is geheel verwerkt, maar de verkoopregels konden niet "
                               "worden gewist.\n\rVerkooptransactie moet handmatig worden "
                               "gewist (Wis Verkoop); verwerk hem niet opnieuw."),
                MeldingSoort::Fout);
        break;
    case VerwerkUitkomst::Mislukt:
        // A failed run blocks the sale and starts following its outcome.
        BlokkeerVerwerken();
        m_naKijker->volg();
        break;
    }
    ZetVerwerkKnoppen();
}

void TFrameVerkoop::KnoppenbalkAanUitExecute()
{
    // The checked state is written back to the setting that InitFrame reads.
    ToolBar1->setVisible(KnoppenbalkAanUit->isChecked());
    Toolbar.Verkoop = KnoppenbalkAanUit->isChecked();
}

bool TFrameVerkoop::VoerWeekActieUit(WeekActie actie)
{
    const TVerkoopRapportActies &acties = VerkoopRapportActies();
    // An unset action counts as not done.
    const auto voerUit = [this](const std::function<bool(QWidget *)> &f) {
        return f && f(this);
    };
    switch (actie) {
    case WeekActie::AfdrukOmzetEnWinst:
        return voerUit(acties.AfdrukOmzetEnWinst);
    case WeekActie::VolledigeLijstMetTotalen:
        return voerUit(acties.VolledigeLijstMetTotalen);
    case WeekActie::NulstellenVerkooplijst:
        return voerUit(acties.NulstellenVerkooplijst);
    // Week actions other than these three answer false.
    default:
        return false;
    }
}

namespace {
// Registers the page for TabVerkoop during this unit's static initialisation; the flag itself is
// never read.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameVerkoop>(TabVerkoop);
}
