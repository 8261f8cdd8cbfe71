/*
 * Builds and runs the debtors page: a searchable card list of debtor records and, for rights '2'
 * and up, the current invoice's customer, invoice fields, text image and line grid. Its query
 * slots, search text and remembered invoice live in file-scope variables that outlast the frame,
 * so Openen, toonHuidige and Sluiten keep them consistent. Openen closes any open list, opens the
 * list and customer detail and binds the controls; toonHuidige reopens the lines slot on each row
 * change; Sluiten posts a pending edit, remembers the current invoice and releases every slot.
 * Deletes and the week close run as Sluiten, the work, then Openen.
 */
#include "trade/debiteuren/framedebiteuren.h"

#include "core/algemeen/meldingen.h"
#include "core/database/postboeking.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/kaartkleuren.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbcheckbox.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbtext.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/report/boldfont.h"
#include "trade/debiteuren/debiteurenwerk.h"
#include "trade/debiteuren/onbetaaldefakturen.h"
#include "trade/debiteuren/verdichttelijst.h"
#include "trade/documenten/dlgfaktuur.h"
#include "trade/gedeeld/regelbedragtekst.h"

#include <QAction>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int QryZoeken = 59;
constexpr int QryAlles = 60;
constexpr int QryKlant = 62;
constexpr int QryFaktuurRegels = 63;
// The live variants are chosen in Openen when the user may write (right '3' and up), the others
// otherwise.
constexpr int QryAllesLive = 166;
constexpr int QryZoekenLive = 167;

// Kept for the whole run: the page is freed on a tab change.
int LijstSlot = -1;
// -1 means closed; every test below treats only values above 0 as open.
int RegelSlot = -1;
int KlantSlot = -1;
QString Zoektekst;
// Set by Sluiten and consumed once by the next Openen to return to the same invoice; -1 otherwise.
int OnthoudenFaktnr = -1;

// Key under which the line grid's column widths are restored in InitFrame and saved in Sluiten.
constexpr int GridFaktuurRegels = 14;
// A longer order number on a card becomes its first 29 characters plus an ellipsis, 30 in all.
constexpr int KaartOrderLengte = 30;

// The result is kept only so the registration call runs during static initialisation.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameDebiteuren>(TabDebiteuren);

// Renders row rij through valueAt rather than the current record, so every card is drawn without
// moving the cursor; a field missing from the dataset shows as empty.
QString KaartTekst(const ZelkDataset &lijst, int rij)
{
    const auto veld = [&lijst, rij](const char *naam) {
        const ZelkField *f = lijst.findField(QString::fromLatin1(naam));
        return f ? ZelkField::displayTextOf(lijst.valueAt(rij, f->index()),
                                            lijst.displayFormat(f->name()))
                       .trimmed()
                 : QString();
    };
    // A long order number would widen every card; the details show it whole.
    QString order = veld("ORDERNR");
    if (order.size() > KaartOrderLengte)
        order = order.left(KaartOrderLengte - 1) + QChar(0x2026);
    // Three card lines: number and name, the order, the amount incl. VAT.
    return veld("FAKTNR") + QStringLiteral("   ") + veld("NAAM") + QStringLiteral("\nOrder: ") +
           order + QStringLiteral("\nBedrag incl: ") + veld("BEDRAGINC");
}

// Goes ahead without asking when that confirmation is switched off for the position; otherwise
// only a yes goes ahead.
bool Vraag(int positie, const QString &vraag)
{
    return !BevestigingGevraagd(positie) ||
           meldingen().vraagJaNee(vraag, QStringLiteral("Bevestigen"));
}
} // namespace

TFrameDebiteuren::TFrameDebiteuren(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameDebiteuren"));
    auto *hoofd = new QVBoxLayout(this);
    ToolBar6 = new QToolBar(this);
    hoofd->addWidget(ToolBar6);
    auto *splitser = new QSplitter(this);
    hoofd->addWidget(splitser, 1);

    auto *links = new QWidget(splitser);
    links->setObjectName(QStringLiteral("Panel7"));
    auto *linksIndeling = new QVBoxLayout(links);
    linksIndeling->setContentsMargins(0, 0, 0, 0);
    auto *zoek = new QGroupBox(QStringLiteral("&Zoek:"), links);
    zoek->setObjectName(QStringLiteral("GroupBox13"));
    auto *zoekIndeling = new QVBoxLayout(zoek);
    EdZoek = new QLineEdit(zoek);
    EdZoek->setObjectName(QStringLiteral("EdZoek"));
    EdZoek->setToolTip(QStringLiteral("Zoekt op (deel van) faktuurnummer, naam, ordernummer"));
    // The filter lets Enter rerun the search and Up/Down move the list, see eventFilter.
    EdZoek->installEventFilter(this);
    ZetFocusKleur(EdZoek);
    zoekIndeling->addWidget(EdZoek);
    linksIndeling->addWidget(zoek);
    DBCtrlGrid4 = new ZelkDbCtrlGrid(links);
    DBCtrlGrid4->setOneColumn(3);
    DBCtrlGrid4->setObjectName(QStringLiteral("DBCtrlGrid4"));
    // Wheel events over the cards are caught by eventFilter to step the current record.
    DBCtrlGrid4->viewport()->installEventFilter(this);
    linksIndeling->addWidget(DBCtrlGrid4, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("Debiteuren Details:"), splitser);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Stays hidden until InitFrame finds rights '2' or higher.
    GroupBox1->setVisible(false);
    auto *details = new QVBoxLayout(GroupBox1);
    // Starts as read-only; InitFrame changes the label for users who may write.
    Label2 = new QLabel(QStringLiteral(" Alleen lezen  "), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    details->addWidget(Label2, 0, Qt::AlignRight);
    auto *groepen = new QHBoxLayout;
    groepen->addWidget(maakKlantGroep(GroupBox1), 1);
    groepen->addWidget(maakFaktuurGroep(GroupBox1), 1);
    details->addLayout(groepen);
    DBMemo4 = new QPlainTextEdit(GroupBox1);
    DBMemo4->setObjectName(QStringLiteral("DBMemo4"));
    DBMemo4->setReadOnly(true);
    // A fixed font without wrapping keeps the text image's columns aligned, as they are read back
    // by column position.
    DBMemo4->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    DBMemo4->setLineWrapMode(QPlainTextEdit::NoWrap);
    DBGrid1 = makeListGrid(GroupBox1, QStringLiteral("DBGrid1"));
    // Wheel events here step the lines dataset, see eventFilter.
    DBGrid1->viewport()->installEventFilter(this);
    details->addWidget(DBMemo4, 1);
    details->addWidget(DBGrid1, 1);
    // The details side gets twice the list side's stretch; Starten then sets the actual sizes.
    splitser->setStretchFactor(1, 2);

    const auto actie = [this](const QString &titel, const QString &hint) {
        auto *a = new QAction(titel, this);
        a->setToolTip(hint);
        a->setStatusTip(hint);
        return a;
    };
    DrukFactuurAf = actie(QStringLiteral("Druk factuur (nogmaals) af"),
                          QStringLiteral("Druk deze factuur (nogmaals) af"));
    AfdrukVerdichttelijst = actie(QStringLiteral("Afdruk verdichtte lijst"),
                                  QStringLiteral("Druk de verdichtte lijst af"));
    AfdrukLijstFacturen =
        actie(QStringLiteral("Afdruk lijst facturen"), QStringLiteral("Druk de facturenlijst af"));
    WeekAfsluiten = actie(QStringLiteral("Week afsluiten..."),
                          QStringLiteral("Sluit de week af, markeer alles als verwerkt"));
    TotaalbedragDebiteuren = actie(QStringLiteral("Totaalbedrag debiteuren..."),
                                   QStringLiteral("Geef totaalbedrag debiteuren"));
    VerwijderBetaaldeDebiteuren =
        actie(QStringLiteral("BETAALDE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als BETAALD"));
    VerwijderVERWERKTEdebiteuren =
        actie(QStringLiteral("VERWERKTE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als VERWERKT"));
    VerwijderGEPRINTEdebiteuren =
        actie(QStringLiteral("GEPRINTE debiteuren..."),
              QStringLiteral("Verwijder alle debiteuren gemarkeerd als GEPRINT"));
    VerwijderDEZEdebiteur =
        actie(QStringLiteral("DEZE debiteur..."), QStringLiteral("Verwijder DEZE debiteur"));
    KnoppenbalkAanUit =
        actie(QStringLiteral("Knoppenbalk"), QStringLiteral("Tonen/verbergen knoppenbalk"));
    KnoppenbalkAanUit->setCheckable(true);

    m_menu = new QMenu(QStringLiteral("Debiteuren"), this);
    m_menu->addAction(DrukFactuurAf);
    m_menu->addAction(AfdrukVerdichttelijst);
    m_menu->addAction(AfdrukLijstFacturen);
    m_menu->addSeparator();
    m_menu->addAction(WeekAfsluiten);
    m_menu->addSeparator();
    m_menu->addAction(TotaalbedragDebiteuren);
    QMenu *verwijderen = m_menu->addMenu(QStringLiteral("Verwijderen"));
    for (QAction *a : {VerwijderBetaaldeDebiteuren, VerwijderGEPRINTEdebiteuren,
                       VerwijderVERWERKTEdebiteuren, VerwijderDEZEdebiteur})
        verwijderen->addAction(a);
    m_menu->addSeparator();
    m_menu->addAction(KnoppenbalkAanUit);

    for (QAction *a : {DrukFactuurAf, AfdrukVerdichttelijst, AfdrukLijstFacturen, WeekAfsluiten,
                       TotaalbedragDebiteuren})
        ToolBar6->addAction(a);
    // The delete entries sit in a popup tool button; InitFrame finds it again by the object name
    // ToolButton37, so that name must stay.
    auto *knop = new QToolButton(ToolBar6);
    knop->setObjectName(QStringLiteral("ToolButton37"));
    knop->setText(QStringLiteral("Verwijderen"));
    knop->setToolTip(QStringLiteral("Verwijderen..."));
    auto *popup = new QMenu(knop);
    // Each popup entry triggers the shared action, so confirmation and visibility behave as from
    // the menu.
    popup->addAction(QStringLiteral("Verwijder BETAALDE debiteuren..."),
                     VerwijderBetaaldeDebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder VERWERKTE debiteuren..."),
                     VerwijderVERWERKTEdebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder GEPRINTE debiteuren..."),
                     VerwijderGEPRINTEdebiteuren, &QAction::trigger);
    popup->addAction(QStringLiteral("Verwijder DEZE debiteur..."), VerwijderDEZEdebiteur,
                     &QAction::trigger);
    knop->setMenu(popup);
    knop->setPopupMode(QToolButton::InstantPopup);
    ToolBar6->addWidget(knop);

    connect(DrukFactuurAf, &QAction::triggered, this, [this] {
        // Reprints only when PrinterAkkoord accepts that print job.
        if (PrinterAkkoord(PrintopdrachtFaktuurNogmaals))
            PrintFaktuur(1, PrintopdrachtFaktuurNogmaals);
    });
    connect(AfdrukVerdichttelijst, &QAction::triggered, this,
            [this] { AfdrukVerdichttelijstExecute(); });
    connect(AfdrukLijstFacturen, &QAction::triggered, this,
            [this] { DrukOnbetaaldeFakturen(this); });
    connect(WeekAfsluiten, &QAction::triggered, this, [this] { WeekAfsluitenExecute(); });
    connect(TotaalbedragDebiteuren, &QAction::triggered, this,
            &TFrameDebiteuren::TotaalbedragDebiteurenExecute);
    connect(VerwijderBetaaldeDebiteuren, &QAction::triggered, this, [this] {
        verwijder(QStringLiteral("Alle fakturen gemarkeerd als BETAALD worden verwijderd.\n\r"
                                 "Doorgaan?"),
                  VerwijderBetaaldeFakturen);
    });
    connect(VerwijderVERWERKTEdebiteuren, &QAction::triggered, this,
            [this] { VerwijderVERWERKTEdebiteurenExecute(); });
    connect(VerwijderGEPRINTEdebiteuren, &QAction::triggered, this, [this] {
        verwijder(QStringLiteral("Alle fakturen gemarkeerd als GEPRINT worden verwijderd.\n\r"
                                 "Doorgaan?"),
                  VerwijderGeprinteFakturen);
    });
    connect(VerwijderDEZEdebiteur, &QAction::triggered, this, [this] {
        // Captured before verwijder runs Sluiten, after which no list is open and HuidigFaktnr
        // would give 0. With no current invoice nothing is asked or deleted.
        const int faktNr = HuidigFaktnr();
        if (faktNr > 0)
            verwijder(QStringLiteral("Deze faktuur wordt verwijderd.\n\rDoorgaan?"),
                      [faktNr] { return VerwijderDezeFaktuur(faktNr); });
    });
    // The choice is also kept in Toolbar.Debiteuren, which InitFrame reads back for the next page.
    connect(KnoppenbalkAanUit, &QAction::triggered, this, [this](bool aan) {
        ToolBar6->setVisible(aan);
        Toolbar.Debiteuren = aan;
    });
}

TFrameDebiteuren::~TFrameDebiteuren() = default;

// Each text is recorded with its field and whether it reads from the customer dataset, so
// bindVelden can bind or unbind all of them; with an empty title the caller places the widget
// itself.
ZelkDbText *TFrameDebiteuren::veldTekst(QFormLayout *groep, const QString &titel,
                                        const QString &veld, bool klant)
{
    auto *tekst = new ZelkDbText(groep->parentWidget());
    tekst->setObjectName(QStringLiteral("DBText") + veld);
    m_teksten.append({tekst, veld, klant});
    if (!titel.isEmpty())
        groep->addRow(titel, tekst);
    return tekst;
}

QGroupBox *TFrameDebiteuren::maakKlantGroep(QWidget *ouder)
{
    auto *groep = new QGroupBox(QStringLiteral("Klant:"), ouder);
    auto *indeling = new QFormLayout(groep);
    // Postcode and town share one form row; the town takes the spare width.
    const auto plaats = [this, indeling](const QString &titel, const QString &postcode,
                                         const QString &woonplaats) {
        auto *rij = new QHBoxLayout;
        rij->addWidget(veldTekst(indeling, {}, postcode, true));
        rij->addWidget(veldTekst(indeling, {}, woonplaats, true), 1);
        indeling->addRow(titel, rij);
    };
    // KLANTNR comes from the debtor list (klant false); the rest of this group reads from the
    // customer detail.
    veldTekst(indeling, QStringLiteral("Klantnr:"), QStringLiteral("KLANTNR"), false);
    veldTekst(indeling, QStringLiteral("Naam:"), QStringLiteral("NAAM"), true);
    veldTekst(indeling, QStringLiteral("T.a.v.:"), QStringLiteral("TAV"), true);
    veldTekst(indeling, QStringLiteral("Adres:"), QStringLiteral("STRAAT"), true);
    plaats(QStringLiteral("Plaats:"), QStringLiteral("POSTCODE"), QStringLiteral("WOONPLAATS"));
    indeling->addRow(new QLabel(QStringLiteral("Faktuuradres:"), groep));
    veldTekst(indeling, QStringLiteral("T.a.v.:"), QStringLiteral("FAKTTAV"), true);
    veldTekst(indeling, QStringLiteral("Adres:"), QStringLiteral("FAKTSTRAAT"), true);
    plaats(QStringLiteral("Plaats:"), QStringLiteral("FAKTPOSTCO"), QStringLiteral("FAKTPLAATS"));
    return groep;
}

QGroupBox *TFrameDebiteuren::maakFaktuurGroep(QWidget *ouder)
{
    auto *groep = new QGroupBox(QStringLiteral("Faktuur:"), ouder);
    auto *indeling = new QFormLayout(groep);
    // Every field of this group reads from the debtor list.
    for (const auto &[titel, veld] : {std::pair{"Faktuurnr:", "FAKTNR"},
                                      std::pair{"Datum:", "DATUM"},
                                      std::pair{"Bedrag excl:", "BEDRAGEX"},
                                      std::pair{"Bedrag incl:", "BEDRAGINC"},
                                      std::pair{"Aanmaning:", "AANMANING"},
                                      std::pair{"Aanm. datum:", "AANMDATUM"},
                                      std::pair{"Projectnr:", "PROJECTNUMMER"}})
        veldTekst(indeling, QString::fromLatin1(titel), QString::fromLatin1(veld), false);
    DBEdit1 = new ZelkDbEdit(groep);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // Typing is limited to the length that ControleerDebiteurWijziging checks before a write.
    DBEdit1->setMaxLength(DebiteurOrdernrLengte);
    ZetFocusKleur(DBEdit1);
    indeling->addRow(QStringLiteral("Ordernr:"), DBEdit1);
    // Only Betaald may be ticked by the user; Geprint and Verwerkt are shown read-only.
    const auto vlag = [groep, indeling](const char *naam, const QString &titel,
                                        const QString &hint, bool alleenLezen) {
        auto *vak = new ZelkDbCheckBox(groep);
        vak->setObjectName(QString::fromLatin1(naam));
        vak->setText(titel);
        vak->setToolTip(hint);
        vak->setReadOnly(alleenLezen);
        indeling->addRow(QString(), vak);
        return vak;
    };
    DBCheckBox4 = vlag("DBCheckBox4", QStringLiteral("Geprint"),
                       QStringLiteral("Wordt gemarkeerd indien faktuur is afgedrukt"), true);
    DBCheckBox5 = vlag("DBCheckBox5", QStringLiteral("Betaald"), {}, false);
    DBCheckBox6 = vlag("DBCheckBox6", QStringLiteral("Verwerkt"),
                       QStringLiteral("Wordt gemarkeerd bij weekafsluiting"), true);
    return groep;
}

QChar TFrameDebiteuren::recht() const
{
    // Rights come as a character; the checks below compare it by character order against '2', '3'
    // and '4'.
    return RechtOp(RechtPositie::Debiteuren);
}

void TFrameDebiteuren::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Debiteuren");
    // An empty basisfont leaves the inherited font.
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    ZetKaartKleuren(DBCtrlGrid4);
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit1, DBCheckBox5})
        w->setFont(boldFont(w->font()));
    for (const Binding &b : std::as_const(m_teksten))
        b.tekst->setFont(boldFont(b.tekst->font()));
    Label2->setFont(boldFont(Label2->font(), Label2->font().pointSize() + 1));
    Label2->setStyleSheet(QStringLiteral("color: red"));
    ZetGridKolommen(DBGrid1, GridFaktuurRegels);
    DBGrid1->horizontalHeader()->setFont(boldFont(DBGrid1->horizontalHeader()->font()));
    // '2' shows the details and the reprint, '3' labels the details as writable, '4' shows the
    // lists, week close, totals and deletes.
    const QChar r = recht();
    DrukFactuurAf->setVisible(r >= QLatin1Char('2'));
    GroupBox1->setVisible(r >= QLatin1Char('2'));
    if (r >= QLatin1Char('3'))
        Label2->setText(QStringLiteral("  Lezen / schrijven "));
    const bool beheer = r >= QLatin1Char('4');
    for (QAction *a :
         {AfdrukVerdichttelijst, AfdrukLijstFacturen, WeekAfsluiten, TotaalbedragDebiteuren,
          VerwijderBetaaldeDebiteuren, VerwijderVERWERKTEdebiteuren, VerwijderGEPRINTEdebiteuren,
          VerwijderDEZEdebiteur})
        a->setVisible(beheer);
    if (auto *knop = ToolBar6->findChild<QToolButton *>(QStringLiteral("ToolButton37")))
        knop->setVisible(beheer);
    // The toolbar's visibility and its menu tick both follow the stored choice.
    ToolBar6->setVisible(Toolbar.Debiteuren);
    KnoppenbalkAanUit->setChecked(Toolbar.Debiteuren);
}

void TFrameDebiteuren::Starten()
{
    // The list panel keeps the user's share of the page.
    if (auto *splitser = findChild<QSplitter *>(); splitser && parentWidget()) {
        const int breedte = parentWidget()->width();
        // A parent 1000 wide with Kolbreedte.Debiteuren 30 gives 300 and 700; the list never drops
        // under 200 nor the details under 100.
        const int links = std::max(200, breedte * Kolbreedte.Debiteuren / 100);
        splitser->setSizes({links, std::max(100, breedte - links)});
    }
    // Opens only when no list slot is held; a slot kept from an earlier page is reused as it
    // stands.
    if (LijstSlot <= 0)
        Openen();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

ZelkDataset *TFrameDebiteuren::Debiteuren() const
{
    // Null whenever no list is open; callers check it.
    return LijstSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(LijstSlot) : nullptr;
}

void TFrameDebiteuren::Openen()
{
    if (!dmZelkDatabase)
        return;
    // An open list is closed first, so its slots are released and its current invoice remembered.
    if (LijstSlot > 0)
        Sluiten();
    // Stored at file scope so the search survives the page being freed.
    Zoektekst = EdZoek->text();
    const QString patroon = TdmZelkDatabase::ZoekPatroon(Zoektekst);
    // The number form first, then the same pattern fitted to 30, 10 and 80 characters; an empty
    // search passes no parameters.
    const QStringList parameters = {TdmZelkDatabase::ZoekNummer(Zoektekst),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 30),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 10),
                                    TdmZelkDatabase::PasZoektekstAan(patroon, 80)};
    const bool schrijven = recht() >= QLatin1Char('3');
    // Four cases: empty search with write rights opens QryAllesLive, without them QryAlles; a
    // search text chooses QryZoekenLive or QryZoeken the same way.
    const int nr = Zoektekst.isEmpty() ? (schrijven ? QryAllesLive : QryAlles)
                                       : (schrijven ? QryZoekenLive : QryZoeken);
    LijstSlot = dmZelkDatabase->DoeDbQuery(nr, Zoektekst.isEmpty() ? QStringList() : parameters);
    // Toolbar and list side are disabled when the query fails.
    ToolBar6->setEnabled(LijstSlot > 0);
    DBCtrlGrid4->parentWidget()->setEnabled(LijstSlot > 0);
    if (LijstSlot <= 0) {
        // Any non-positive slot is normalised to -1.
        LijstSlot = -1;
        return;
    }
    // Both amount columns show as currency on the cards and in the details.
    dmZelkDatabase->ZetValutaFormaat(LijstSlot, QStringLiteral("BEDRAGINC"));
    dmZelkDatabase->ZetValutaFormaat(LijstSlot, QStringLiteral("BEDRAGEX"));
    ZelkDataset *ds = Debiteuren();
    // Checked where the record is written, whatever the controls allowed.
    ds->beforePost = [ds] { return ControleerDebiteurWijziging(*ds); };
    // A payment ticked books money: its outcome is said as the server holds it.
    BoekPosts(*ds);
    // Returns to the invoice remembered by Sluiten, then forgets it so a later Openen does not
    // jump back.
    if (OnthoudenFaktnr > 0)
        ds->locate(QStringLiteral("FAKTNR"), {OnthoudenFaktnr});
    OnthoudenFaktnr = -1;
    DBCtrlGrid4->bind(ds, KaartTekst);
    if (recht() >= QLatin1Char('2')) {
        // The customer detail is only opened for users who see the details, and follows the list
        // as its master.
        KlantSlot = dmZelkDatabase->DoeDbQuery(QryKlant, {});
        if (KlantSlot > 0)
            dmZelkDatabase->ConnectDetail(LijstSlot, KlantSlot, 0);
        else
            KlantSlot = -1;
    }
    // Bound after both slots exist, so the customer texts get their dataset.
    bindVelden(true);
    // UniqueConnection keeps repeated Openen calls from stacking the same handler.
    connect(ds, &ZelkDataset::currentChanged, this, &TFrameDebiteuren::toonHuidige,
            Qt::UniqueConnection);
    // Called once directly, since the locate above moved the row before the connection existed.
    toonHuidige();
    EdZoek->setFocus();
    EdZoek->selectAll();
}

void TFrameDebiteuren::bindVelden(bool aan)
{
    // With aan false every control is bound to null, detaching it before Sluiten closes the
    // datasets.
    ZelkDataset *lijst = aan ? Debiteuren() : nullptr;
    // Customer texts get null when no customer slot is open, so they stay empty.
    ZelkDataset *klant = aan && KlantSlot > 0 ? dmZelkDatabase->Dataset(KlantSlot) : nullptr;
    for (const Binding &b : std::as_const(m_teksten))
        b.tekst->bind(b.klant ? klant : lijst, b.veld);
    DBEdit1->bind(lijst, QStringLiteral("ORDERNR"));
    DBCheckBox4->bind(lijst, QStringLiteral("GEPRINT"));
    DBCheckBox5->bind(lijst, QStringLiteral("BETAALD"));
    DBCheckBox6->bind(lijst, QStringLiteral("VERWERKT"));
}

int TFrameDebiteuren::HuidigFaktnr() const
{
    const ZelkDataset *ds = Debiteuren();
    // 0 when no list is open or it is empty; callers treat 0 or below as no invoice.
    return !ds || ds->isEmpty() ? 0 : ds->fieldByName(QStringLiteral("FAKTNR")).asInteger();
}

void TFrameDebiteuren::toonHuidige()
{
    // The previous invoice's lines close on every row change; the grid loses its model first so it
    // never shows a closed dataset.
    if (RegelSlot > 0) {
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(RegelSlot);
        RegelSlot = -1;
    }
    const int faktNr = HuidigFaktnr();
    DBMemo4->clear();
    // A temporary record (number 0 or below) shows neither image nor lines.
    if (faktNr <= 0)
        return;
    DBMemo4->setPlainText(Debiteuren()->fieldByName(QStringLiteral("FAKTUUR")).asString());
    RegelSlot = dmZelkDatabase->DoeDbQuery(QryFaktuurRegels, {QString::number(faktNr)});
    if (RegelSlot <= 0) {
        RegelSlot = -1;
        return;
    }
    ToonRegelBedragInCenten(*dmZelkDatabase->Dataset(RegelSlot), QStringLiteral("TOTAAL"));
    dmZelkDatabase->ZetValutaFormaat(RegelSlot, QStringLiteral("STUKPR"));
    // Nine columns, matching the 9 that Sluiten saves through BewaarGridKolommen.
    bindGrid(DBGrid1, dmZelkDatabase->Dataset(RegelSlot),
             {QStringLiteral("FAKTNR"), QStringLiteral("DATUM"), QStringLiteral("ARTNR"),
              QStringLiteral("OMSCHR"), QStringLiteral("AANTAL"), QStringLiteral("STUKPR"),
              QStringLiteral("BTWPERC"), QStringLiteral("TOTAAL"), QStringLiteral("OMSCHR2")},
             {QStringLiteral("FaktuurNr"), QStringLiteral("Datum"), QStringLiteral("ArtikelNr"),
              QStringLiteral("Omschrijving"), QStringLiteral("Aantal"),
              QStringLiteral("StukPrijs"), QStringLiteral("BTW %"), QStringLiteral("Totaal"),
              QStringLiteral("Omschr 2")},
             {Qt::AlignHCenter,
              Qt::AlignHCenter,
              Qt::AlignHCenter,
              {},
              Qt::AlignHCenter,
              Qt::AlignRight,
              Qt::AlignRight,
              Qt::AlignRight,
              {}});
}

void TFrameDebiteuren::Sluiten()
{
    if (!dmZelkDatabase)
        return;
    if (RegelSlot > 0) {
        // Widths are saved while the grid still has its model.
        BewaarGridKolommen(DBGrid1, GridFaktuurRegels, 9);
        DBGrid1->setModel(nullptr);
        dmZelkDatabase->Sluitquery(RegelSlot);
    }
    RegelSlot = -1;
    // The list side's share is stored as a percentage between 10 and 90: 300 of 1000 pixels stores
    // 30, and 50 of 1000 stores 10.
    if (auto *splitser = findChild<QSplitter *>();
        splitser && parentWidget() && parentWidget()->width() > 0 && !splitser->sizes().isEmpty())
        Kolbreedte.Debiteuren =
            std::clamp(splitser->sizes().first() * 100 / parentWidget()->width(), 10, 90);
    if (LijstSlot > 0) {
        // Remembered before the list closes, for the next Openen.
        OnthoudenFaktnr = HuidigFaktnr();
        // While the controls are still bound: the order number being typed is written too.
        dmZelkDatabase->PostIndienChanged(LijstSlot);
    }
    // Controls are unbound before their slots close, so none keeps a closed dataset.
    bindVelden(false);
    if (KlantSlot > 0)
        dmZelkDatabase->DisconnectDetail(KlantSlot, 0);
    KlantSlot = -1;
    if (LijstSlot > 0) {
        // Handlers and the beforePost check are removed before the slot closes, so nothing of this
        // frame stays attached to the dataset.
        disconnect(Debiteuren(), nullptr, this, nullptr);
        Debiteuren()->beforePost = nullptr;
        DBCtrlGrid4->bind(nullptr, {});
        dmZelkDatabase->Sluitquery(LijstSlot);
    }
    LijstSlot = -1;
}

bool TFrameDebiteuren::eventFilter(QObject *object, QEvent *event)
{
    ZelkDataset *lijst = Debiteuren();
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            // Enter in the search box reruns the search; the key is consumed.
            Openen();
            return true;
        }
        // Up/Down step the list and hand focus to the cards; with no open list the keys reach the
        // edit.
        if ((toets == Qt::Key_Down || toets == Qt::Key_Up) && lijst) {
            toets == Qt::Key_Down ? lijst->next() : lijst->prior();
            DBCtrlGrid4->setFocus();
            return true;
        }
    }
    // GridWheel: the wheel moves the current row of the grid it turns in.
    if (event->type() == QEvent::Wheel &&
        (object == DBGrid1->viewport() || object == DBCtrlGrid4->viewport())) {
        // The cards step the debtor list and the line grid steps the lines. The event is consumed
        // even when no dataset is open, so the views never scroll by the wheel themselves.
        ZelkDataset *ds = object == DBCtrlGrid4->viewport() ? lijst
                          : RegelSlot > 0                   ? dmZelkDatabase->Dataset(RegelSlot)
                                                            : nullptr;
        if (ds)
            static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? ds->prior() : ds->next();
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
}

bool TFrameDebiteuren::PrintFaktuur(int soort, int rapportNr)
{
    const int faktNr = HuidigFaktnr();
    if (faktNr <= 0)
        return false;
    // Posted first so the image and amounts read below are the stored ones.
    dmZelkDatabase->PostIndienChanged(LijstSlot);
    const ZelkDataset *ds = Debiteuren();
    const QString beeld = ds->fieldByName(QStringLiteral("FAKTUUR")).asString();
    // An empty image leaves nothing to rebuild or print: false, with no message.
    if (beeld.trimmed().isEmpty())
        return false;
    const bool verzamel = IsVerzamelBeeld(beeld);
    // Lines are rebuilt from the image for every collective invoice and for any invoice whose
    // lines are gone or not open.
    const bool zonderRegels = RegelSlot <= 0 || dmZelkDatabase->Dataset(RegelSlot)->isEmpty();
    const QVariant klant = ds->fieldByName(QStringLiteral("KLANTNR")).value();
    if (verzamel || zonderRegels) {
        QString fout;
        const ZelkField &ex = ds->fieldByName(QStringLiteral("BEDRAGEX"));
        const ZelkField &inc = ds->fieldByName(QStringLiteral("BEDRAGINC"));
        std::optional<GeboekteBedragen> geboekt;
        // Adjustment needs both booked amounts; one null leaves geboekt empty and the lines are
        // taken as read.
        if (!ex.value().isNull() && !inc.value().isNull())
            geboekt = GeboekteBedragen{ex.asFloat(), inc.asFloat()};
        switch (HerbouwFaktuurRegels(faktNr, beeld, &fout, geboekt)) {
        case Herbouw::Herbouwd:
            // Reloads the line grid to show the rebuilt rows.
            toonHuidige();
            break;
        case Herbouw::NietGeopend:
            // Nothing rebuilt: the invoice prints with the lines it has.
            break;
        case Herbouw::Onleesbaar:
            meldingen().toon(fout, MeldingSoort::Fout);
            return false;
        case Herbouw::Onbekend:
            return false; // said
        case Herbouw::Mislukt:
            meldingen().toon(QStringLiteral("De faktuurregels konden niet worden hersteld; er is "
                                            "niets afgedrukt."),
                             MeldingSoort::Fout);
            return false;
        }
    }
    TdlgFaktuur dlg(this);
    // A null or blank KLANTNR becomes -1, kept apart from customer number 0.
    const int klantNr =
        klant.isNull() || klant.toString().trimmed().isEmpty() ? -1 : klant.toInt();
    dlg.ZetDocument(rapportNr, faktNr, klantNr, soort, verzamel);
    // A walk-in customer has no customer row: the invoice names whom the debtor record names.
    if (klantNr == 0)
        dlg.Naam = ds->fieldByName(QStringLiteral("NAAM")).asString().trimmed();
    // The dialog's result is the print's result.
    return dlg.ToonModaal();
}

bool TFrameDebiteuren::WeekAfsluitenExecute()
{
    if (!Vraag(Bevestig::DebiteurenWeekAfsluiten,
               QStringLiteral("Alle fakturen worden als verwerkt gemarkeerd.\n\rDoorgaan?")))
        return false;
    // A pending edit is written before the marking changes the rows it was read from.
    Sluiten();
    // The list is reopened whatever the outcome, so the page shows the marked state.
    const bool gelukt = MarkeerFakturenVerwerkt();
    Openen();
    return gelukt;
}

// A declined question changes nothing. Otherwise the page's slots are closed before the work and
// the list reopened after it, so the work runs with no dataset of this page open and the list then
// shows what remains.
bool TFrameDebiteuren::verwijder(const QString &vraag, const std::function<bool()> &werk)
{
    if (!Vraag(Bevestig::DebiteurenVerwijderen, vraag))
        return false;
    Sluiten();
    const bool gelukt = werk();
    Openen();
    return gelukt;
}

bool TFrameDebiteuren::VerwijderVERWERKTEdebiteurenExecute()
{
    return verwijder(
        QStringLiteral("Alle fakturen gemarkeerd als VERWERKT worden verwijderd.\n\rDoorgaan?"),
        VerwijderVerwerkteFakturen);
}

void TFrameDebiteuren::TotaalbedragDebiteurenExecute()
{
    // Both sums are read from the database, not from the list on screen, so a search text does not
    // affect them.
    meldingen().toon(
        TotalenDebiteurenTekst(TotaalBedragAlleFakturen(), TotaalBedragOnbetaaldeFakturen()));
}

bool TFrameDebiteuren::VoerWeekActieUit(WeekActie actie)
{
    // Lets other code run the week-end steps through one entry; any other action returns false.
    switch (actie) {
    case WeekActie::WeekAfsluiten:
        return WeekAfsluitenExecute();
    case WeekActie::VerwijderVerwerkteDebiteuren:
        return VerwijderVERWERKTEdebiteurenExecute();
    case WeekActie::AfdrukLijstFacturen:
        return DrukOnbetaaldeFakturen(this);
    case WeekActie::AfdrukVerdichttelijst:
        return AfdrukVerdichttelijstExecute();
    default:
        return false;
    }
}

bool TFrameDebiteuren::AfdrukVerdichttelijstExecute()
{
    // The list reads the records as they are stored: a pending edit is written first.
    if (LijstSlot > 0)
        dmZelkDatabase->PostIndienChanged(LijstSlot);
    // The list prints on its own; the page's slots stay open.
    return DrukVerdichtteLijst(this);
}
