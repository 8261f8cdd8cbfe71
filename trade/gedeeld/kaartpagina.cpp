/*
 * A card page: a search box and a card list over the list query on the left, and on the right a
 * detail box with field controls, an extra-data detail and a contact grid. The constructor builds
 * the frame, the Maak and Met helpers add controls, InitFrame applies fonts, rights and grid
 * columns, and Starten opens the list. Openen runs the list query, opens the details for a right
 * of 2 or higher, and binds everything. Sluiten stores the splitter percentages and grid columns,
 * posts edits and closes the slots. Slot numbers and the remembered key live in the shared
 * TKaartPaginaToestand, so reopening returns to the same record.
 */
#include "trade/gedeeld/kaartpagina.h"

#include "core/admin/mail/mailnaar.h"
#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/gridinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/kaartkleuren.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelkdbedit.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "platform/dbwidgets/zelkdbnavigator.h"
#include "platform/dbwidgets/gridediting.h"
#include "platform/dbwidgets/zelktablemodel.h"
#include "platform/links/linkopener.h"
#include "trade/gedeeld/kaartwerk.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
// The first value of this statement becomes a new contact's ID in contactKlaar.
constexpr int QryVolgendContactId = 385;

// Bolds a widget's font; extraPunten enlarges it, for example 1 turns a 9-point font into 10.
void MaakVet(QWidget *w, int extraPunten = 0)
{
    QFont f = w->font();
    f.setBold(true);
    if (extraPunten)
        f.setPointSize(f.pointSize() + extraPunten);
    w->setFont(f);
}

// Percent of a whole, rounded to a whole number with halves to even, as the settings keep it.
int Procent(int deel, int geheel)
{
    // For example, 1 of 8 is 12.5, which rounds to 12; a whole of zero or below gives 0.
    return geheel > 0 ? int(std::nearbyint(100.0 * deel / geheel)) : 0;
}

ZelkDataset *SlotDataset(int slot)
{
    // Slot 0, the -1 that closed slots hold, or no database all give nullptr, which the page reads
    // as not open.
    return slot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(slot) : nullptr;
}

} // namespace

TKaartPagina::TKaartPagina(const TKaartPaginaOpzet &opzet, QWidget *ouder)
    : TZelkFrame(ouder), m_opzet(opzet)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(2, 2, 2, 2);
    Knoppenbalk = new QToolBar(this);
    // Stays hidden until InitFrame applies the stored setting.
    Knoppenbalk->setVisible(false);
    hoofd->addWidget(Knoppenbalk);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    hoofd->addWidget(m_splitter, 1);

    auto *links = new QWidget(m_splitter);
    auto *linksLayout = new QVBoxLayout(links);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    auto *zoekGroep = new QGroupBox(QStringLiteral("&Zoek:"), links);
    zoekGroep->setObjectName(QStringLiteral("GroupBoxZoek"));
    m_zoekLayout = new QHBoxLayout(zoekGroep);
    EdZoek = new QLineEdit(zoekGroep);
    EdZoek->setObjectName(QStringLiteral("EdZoek"));
    EdZoek->setToolTip(QStringLiteral("Type zoektekst en tik Enter"));
    // The filter turns Enter into a search and Up/Down into moves of the list record.
    EdZoek->installEventFilter(this);
    ZetFocusKleur(EdZoek);
    m_zoekLayout->addWidget(EdZoek);
    linksLayout->addWidget(zoekGroep);
    Kaarten = new ZelkDbCtrlGrid(links);
    Kaarten->setOneColumn(m_opzet.kaartRegels);
    Kaarten->setObjectName(QStringLiteral("Kaarten"));
    // The wheel over the cards moves the list record instead of scrolling; see eventFilter.
    Kaarten->viewport()->installEventFilter(this);
    linksLayout->addWidget(Kaarten, 1);

    Details = new QGroupBox(QStringLiteral("Details"), m_splitter);
    Details->setObjectName(QStringLiteral("GroupBox1"));
    // Shown by InitFrame only for a right of 2 or higher.
    Details->setVisible(false);
    m_detailLayout = new QVBoxLayout(Details);
    RechtLabel = new QLabel(QStringLiteral(" Alleen lezen "), Details);
    m_detailLayout->addWidget(RechtLabel, 0, Qt::AlignRight);
    // Any extra width goes to the detail side.
    m_splitter->setStretchFactor(1, 1);

    m_menu = new QMenu(this);
    m_knoppenbalkActie = new QAction(QStringLiteral("Knoppenbalk"), this);
    m_knoppenbalkActie->setCheckable(true);
    m_knoppenbalkActie->setToolTip(QStringLiteral("Zet knoppenbalk aan/uit"));
    // The toggle writes straight into the setting the opzet points to, so Sluiten need not store
    // it.
    connect(m_knoppenbalkActie, &QAction::triggered, this, [this](bool aan) {
        Knoppenbalk->setVisible(aan);
        *m_opzet.knoppenbalk = aan;
    });
}

TKaartPagina::~TKaartPagina() = default;

void TKaartPagina::ZetKnoppenbalkTekst(const QString &tekst, const QString &hint)
{
    m_knoppenbalkActie->setText(tekst);
    m_knoppenbalkActie->setToolTip(hint);
}

QChar TKaartPagina::Recht() const
{
    // rechtPositie counts from 1 into Rechten; a position outside the string counts as right '0'.
    return m_opzet.rechtPositie >= 1 && m_opzet.rechtPositie <= Rechten.size()
               ? Rechten.at(m_opzet.rechtPositie - 1)
               : QLatin1Char('0');
}

// Each of these returns nullptr while its slot is closed.
ZelkDataset *TKaartPagina::Lijst() const { return SlotDataset(m_opzet.toestand->lijstSlot); }
ZelkDataset *TKaartPagina::Extra() const { return SlotDataset(m_opzet.toestand->extraSlot); }
ZelkDataset *TKaartPagina::Contacten() const { return SlotDataset(m_opzet.toestand->contactSlot); }

QString TKaartPagina::HuidigeSleutel() const
{
    const ZelkDataset *lijst = Lijst();
    // No open list, or an empty one, gives an empty key; maakExtraRij and the new-contact key rely
    // on that.
    if (!lijst || lijst->isEmpty())
        return {};
    return lijst->fieldByName(m_opzet.sleutel).asString().trimmed();
}

void TKaartPagina::ZetMenuTitel(const QString &titel) { m_menu->setTitle(titel); }

// Every action goes into the page menu, and with inKnoppenbalk also onto the toolbar; the page
// owns it.
QAction *TKaartPagina::Actie(const QString &tekst, const QString &hint, bool inKnoppenbalk)
{
    auto *actie = new QAction(tekst, this);
    actie->setToolTip(hint);
    actie->setStatusTip(hint);
    m_menu->addAction(actie);
    if (inKnoppenbalk)
        Knoppenbalk->addAction(actie);
    return actie;
}

ZelkDbEdit *TKaartPagina::MaakEdit(Bron bron, const QString &veld, QWidget *ouder)
{
    auto *edit = new ZelkDbEdit(ouder);
    edit->setObjectName(QStringLiteral("DBEdit") + veld);
    edit->installEventFilter(this);
    ZetFocusKleur(edit);
    // Recorded so that bindVelden binds the edit to the list or extra dataset when the list opens
    // and unbinds it when it closes.
    m_bindingen.append({edit, bron, veld});
    return edit;
}

ZelkDbMemo *TKaartPagina::MaakMemo(const QString &veld, QWidget *ouder)
{
    auto *memo = new ZelkDbMemo(ouder);
    memo->setObjectName(QStringLiteral("DBMemo1"));
    memo->installEventFilter(this);
    ZetFocusKleur(memo);
    // Memos are bound to the list dataset only.
    m_bindingen.append({memo, Bron::Lijst, veld});
    return memo;
}

QWidget *TKaartPagina::MaakWachtwoord(ZelkDbEdit *edit, QWidget *ouder)
{
    auto *vak = new QWidget(ouder);
    auto *layout = new QHBoxLayout(vak);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit is moved into the box but keeps its entry in m_bindingen, so it stays bound.
    edit->setParent(vak);
    edit->setEchoMode(QLineEdit::Password);
    auto *toon = new QToolButton(vak);
    toon->setObjectName(QStringLiteral("Onthul") + edit->objectName());
    toon->setText(QStringLiteral("Toon"));
    toon->setToolTip(QStringLiteral("Wachtwoord tonen zolang de knop is ingedrukt"));
    // The edit is the connection context, so both connections go when the edit is destroyed.
    connect(toon, &QToolButton::pressed, edit, [edit] { edit->setEchoMode(QLineEdit::Normal); });
    connect(toon, &QToolButton::released, edit, [edit] { edit->setEchoMode(QLineEdit::Password); });
    layout->addWidget(edit, 1);
    layout->addWidget(toon);
    return vak;
}

QSplitter *TKaartPagina::MaakPaneel(QWidget *boven, QWidget *onder)
{
    // One panel per page: a later call replaces m_paneel, which zetMaten and Sluiten use for the
    // height percentage.
    m_paneel = new QSplitter(Qt::Vertical, Details);
    m_paneel->addWidget(boven);
    m_paneel->addWidget(onder);
    m_detailLayout->addWidget(m_paneel, 1);
    return m_paneel;
}

namespace {
QHBoxLayout *VeldMetKnop(ZelkDbEdit *veld, QToolButton *knop)
{
    auto *rij = new QHBoxLayout;
    rij->addWidget(veld, 1);
    rij->addWidget(knop);
    return rij;
}
} // namespace

QHBoxLayout *TKaartPagina::MetMailKnop(ZelkDbEdit *adres, const QString &knopNaam)
{
    // The button shares the field's parent; the returned row layout still has to be placed by the
    // caller.
    auto *knop = new QToolButton(adres->parentWidget());
    knop->setObjectName(knopNaam);
    knop->setText(QStringLiteral("@"));
    knop->setToolTip(QStringLiteral("Stuur een mail"));
    connect(knop, &QToolButton::clicked, this, [this, adres] {
        // Pending edits are saved before the mail is started.
        BewaarWijzigingen();
        MailNaar(adres->text(), this);
    });
    return VeldMetKnop(adres, knop);
}

QHBoxLayout *TKaartPagina::MetWebKnop(ZelkDbEdit *url, const QString &knopNaam, const QString &hint)
{
    auto *knop = new QToolButton(url->parentWidget());
    knop->setObjectName(knopNaam);
    knop->setText(QStringLiteral("www"));
    knop->setToolTip(hint);
    connect(knop, &QToolButton::clicked, this, [this, url] {
        BewaarWijzigingen();
        openLink(url->text());
    });
    return VeldMetKnop(url, knop);
}

void TKaartPagina::VoegLabelKnopToe(QMenu *labels, const QStringList &knopTeksten)
{
    auto *knop = new QToolButton(Knoppenbalk);
    knop->setText(QStringLiteral("Label"));
    // The drop-down names the actions in full ("Label naar straat"); the page menu's
    // "Label afdrukken" entries say it shorter.
    auto *keuzes = new QMenu(knop);
    const QList<QAction *> acties = labels->actions();
    for (int i = 0; i < acties.size(); ++i) {
        QAction *actie = acties.at(i);
        QAction *keuze = keuzes->addAction(knopTeksten.value(i, actie->text()));
        keuze->setToolTip(actie->toolTip());
        connect(keuze, &QAction::triggered, actie, &QAction::trigger);
    }
    knop->setMenu(keuzes);
    knop->setPopupMode(QToolButton::InstantPopup);
    Knoppenbalk->addWidget(knop);
}

QGroupBox *TKaartPagina::MaakContactgroep(QWidget *ouder)
{
    auto *groep = new QGroupBox(QStringLiteral("Contactpersonen:"), ouder);
    auto *layout = new QVBoxLayout(groep);
    DBNavigator1 = new ZelkDbNavigator(groep);
    DBGrid1 = new QTableView(groep);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Lets the contact grid append rows past the last one.
    GridEditing::of(DBGrid1)->setAppends(true);
    DBNavigator1->setEditControl(DBGrid1);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid1, 1);
    return groep;
}

// Call this after every bound control has been made: it bolds only the controls in m_bindingen at
// that moment, and it puts the toolbar toggle last in the menu.
void TKaartPagina::InitFrame()
{
    HelpOnderwerp = m_opzet.help;
    if (!basisfont.isEmpty())
        setFont(QFont(basisfont));
    for (const Binding &b : std::as_const(m_bindingen))
        MaakVet(b.control);
    MaakVet(RechtLabel, 1);
    RechtLabel->setStyleSheet(QStringLiteral("color: red;"));
    ZetKaartKleuren(Kaarten);
    Knoppenbalk->setVisible(*m_opzet.knoppenbalk);
    m_knoppenbalkActie->setChecked(*m_opzet.knoppenbalk);
    m_menu->addSeparator();
    m_menu->addAction(m_knoppenbalkActie);
    // A right of '2' or higher shows the details; MagSchrijven then also switches the label from
    // read-only to read/write.
    const bool details = Recht() >= QLatin1Char('2');
    Details->setVisible(details);
    if (MagSchrijven())
        RechtLabel->setText(QStringLiteral("  Lezen / schrijven "));
    // Restores the contact grid's stored column layout under gridNr.
    if (DBGrid1)
        ZetGridKolommen(DBGrid1, m_opzet.gridNr);
}

// Arms the panel sizing. A list still open from before, with its slot kept in the shared toestand,
// is left as it stands; otherwise the list is opened with focus in the search box.
void TKaartPagina::Starten()
{
    m_matenZetten = true;
    zetMaten();
    if (Lijst())
        return;
    Openen();
    Focus(EdZoek);
}

// The panel sizes are percentages of the page as it is laid out: applied once the page shows
// at its size, which may only be after Starten.
void TKaartPagina::zetMaten()
{
    // Runs once for each Starten, and only when the page is visible and at least 100 pixels wide,
    // so percentages are not applied to a page that is not laid out yet.
    if (!m_matenZetten || !isVisible() || width() < 100)
        return;
    m_matenZetten = false;
    // For example, a width of 800 at kolbreedte 30 gives 240 on the left and 560 on the right.
    const int breedte = int(std::nearbyint(width() * *m_opzet.kolbreedte / 100.0));
    m_splitter->setSizes({breedte, std::max(1, width() - breedte)});
    if (m_paneel) {
        const int hoogte = int(std::nearbyint(height() * *m_opzet.paneelhoogte / 100.0));
        // The upper part comes from the page height, as Sluiten stores it; the lower part gets the
        // rest of the panel's own height, at least 1 pixel.
        m_paneel->setSizes({hoogte, std::max(1, m_paneel->height() - hoogte)});
    }
}

void TKaartPagina::resizeEvent(QResizeEvent *event)
{
    TZelkFrame::resizeEvent(event);
    zetMaten();
}

void TKaartPagina::showEvent(QShowEvent *event)
{
    TZelkFrame::showEvent(event);
    zetMaten();
}

void TKaartPagina::Openen()
{
    TKaartPaginaToestand &t = *m_opzet.toestand;
    // An open list is closed first, so its slots and bindings go before new ones are made.
    if (Lijst())
        Sluiten();
    if (!dmZelkDatabase)
        return;
    t.zoektekst = EdZoek->text();
    // The query is run with the search text and the write right; a slot of 0 or less means it
    // failed and the page stays closed.
    const int slot = dmZelkDatabase->DoeDbQuery(LijstQuery(t.zoektekst, MagSchrijven()),
                                                ZoekParameters(t.zoektekst));
    if (slot <= 0)
        return;
    t.lijstSlot = slot;
    NaOpenen();
    // Details link to t.lijstSlot, so they are opened only after it is set.
    if (Recht() >= QLatin1Char('2'))
        openDetails();
    Knoppenbalk->setEnabled(true);
    // Each card's text comes from KaartTekst for its row.
    Kaarten->bind(Lijst(), [this](const ZelkDataset &lijst, int rij) { return KaartTekst(lijst, rij); });
    // Done after openDetails, so controls on the extra dataset find it open.
    bindVelden(true);
    // A key remembered by Sluiten or set by GaNaar is located once and then forgotten.
    if (!t.onthouden.isEmpty()) {
        Lijst()->locate(m_opzet.sleutel, {t.onthouden});
        t.onthouden.clear();
    }
    Focus(EdZoek);
}

void TKaartPagina::openDetails()
{
    TKaartPaginaToestand &t = *m_opzet.toestand;
    const bool schrijven = MagSchrijven();
    // The extra query runs with no parameters; ConnectDetail ties it to the list slot.
    t.extraSlot = dmZelkDatabase->DoeDbQuery(schrijven ? m_opzet.extraSchrijven : m_opzet.extraLezen, {});
    if (t.extraSlot > 0) {
        dmZelkDatabase->ConnectDetail(t.lijstSlot, t.extraSlot, 0);
        // The current record's row is made now; the reset connection repeats it for later records.
        maakExtraRij();
        // The detail is read again for every record the list moves to.
        connect(Extra(), &ZelkDataset::reset, this, &TKaartPagina::maakExtraRij);
    } else {
        // -1 marks the slot closed for SlotDataset and sluitDetails.
        t.extraSlot = -1;
    }
    t.contactSlot = dmZelkDatabase->DoeDbQuery(schrijven ? m_opzet.contactSchrijven : m_opzet.contactLezen, {});
    if (t.contactSlot > 0) {
        dmZelkDatabase->ConnectDetail(t.lijstSlot, t.contactSlot, 0);
        if (schrijven) {
            // A new contact gets the current list key. Clearing m_contactGeweigerd allows one
            // refusal message for this row.
            Contacten()->onNewRecord = [this] {
                m_contactGeweigerd = false;
                Contacten()->fieldByName(m_opzet.contactSleutel).setValue(HuidigeSleutel());
            };
            Contacten()->beforePost = [this] { return contactKlaar(); };
            // Before a write, ContactBijRecord gets the row with houdVast, the contact key field
            // and soort, and its answer decides.
            Contacten()->beforeWrite = [this] {
                return ContactBijRecord(*Contacten(), m_opzet.houdVast, m_opzet.contactSleutel,
                                        m_opzet.soort);
            };
        }
        if (DBGrid1) {
            // Binds the seven contact fields under their headings.
            bindGrid(DBGrid1,
                     Contacten(),
                     {QStringLiteral("NAAM"), QStringLiteral("ROEPNAAM"), QStringLiteral("TEL"),
                      QStringLiteral("FAX"), QStringLiteral("GSM"), QStringLiteral("EMAIL"),
                      QStringLiteral("OPM")},
                     {QStringLiteral("Naam"), QStringLiteral("Roepnaam"), QStringLiteral("Tel"),
                      QStringLiteral("Fax"), QStringLiteral("GSM"), QStringLiteral("Email"),
                      QStringLiteral("Opm")});
            DBNavigator1->bind(Contacten());
        }
    } else {
        t.contactSlot = -1;
    }
}

// A contact belongs to the customer or supplier it was typed for; one typed while the list shows
// none is refused. A new contact gets its number before it is written where the table has no
// counter that draws one as the row is written (Firebird's table has none, and would give every
// contact 0); the number is drawn, so that another workstation adding a contact at the same
// moment never gets the same one.
bool TKaartPagina::contactKlaar()
{
    ZelkDataset *contacten = Contacten();
    const QString sleutel =
        contacten->fieldByName(m_opzet.contactSleutel).asString().trimmed();
    // Both a blank key and "0" count as no customer or supplier.
    if (sleutel.isEmpty() || sleutel == QLatin1String("0")) {
        // Said once for the row: the grid taking the focus back tries to post it again.
        if (!std::exchange(m_contactGeweigerd, true))
            meldingen().toon(
                QStringLiteral("Een contactpersoon hoort bij een %1: kies eerst een %1.")
                    .arg(m_opzet.soort),
                MeldingSoort::Fout);
        return false;
    }
    ZelkField &id = contacten->fieldByName(QStringLiteral("ID"));
    // A number is drawn only for an insert whose ID is non-null and 0; edits, a null ID and an ID
    // already set pass as they are.
    if (contacten->state() != ZelkDataset::State::Insert || id.isNull() || id.asInteger() != 0)
        return true;
    const QuerySlot volgend(QryVolgendContactId);
    if (!volgend.ok())
        return false; // the runner has said why
    // The post goes on only when the drawn value could be set.
    return id.setValue(volgend.eersteWaarde());
}

// A record without its extra-data row (made elsewhere, or before every record had one) gets it as
// soon as it is shown to a user who may write, so its extra fields can be typed in.
void TKaartPagina::maakExtraRij()
{
    ZelkDataset *extra = Extra();
    const QString sleutel = HuidigeSleutel();
    // m_maaktExtraRij stops the append from starting this again through reset. Nothing is made for
    // a reader, with no list key, or when a row is already there.
    if (m_maaktExtraRij || !extra || !MagSchrijven() || !extra->isEmpty() || sleutel.isEmpty())
        return;
    const QScopedValueRollback bezig(m_maaktExtraRij, true);
    if (extra->append()) {
        extra->fieldByName(m_opzet.sleutel).setValue(sleutel);
        // A failed post is cancelled, so no half-made row stays in insert state.
        if (!extra->post())
            extra->cancel();
    }
}

void TKaartPagina::bindVelden(bool aan)
{
    for (const Binding &b : std::as_const(m_bindingen)) {
        // With aan false, every control is bound to nullptr and so let go.
        ZelkDataset *bron = aan ? (b.bron == Bron::Lijst ? Lijst() : Extra()) : nullptr;
        if (auto *edit = qobject_cast<ZelkDbEdit *>(b.control))
            edit->bind(bron, b.veld);
        else if (auto *memo = qobject_cast<ZelkDbMemo *>(b.control))
            memo->bind(bron, b.veld);
    }
}

void TKaartPagina::sluitDetails()
{
    TKaartPaginaToestand &t = *m_opzet.toestand;
    if (t.extraSlot > 0) {
        // Disconnected first, so maakExtraRij can no longer run for this slot while it is closed.
        disconnect(Extra(), &ZelkDataset::reset, this, &TKaartPagina::maakExtraRij);
        dmZelkDatabase->PostIndienChanged(t.extraSlot);
        dmZelkDatabase->DisconnectDetail(t.extraSlot, 0);
    }
    t.extraSlot = -1;
    if (t.contactSlot > 0) {
        dmZelkDatabase->PostIndienChanged(t.contactSlot);
        // These callbacks capture this; they are cleared before the slot is unlinked.
        Contacten()->onNewRecord = nullptr;
        Contacten()->beforePost = nullptr;
        Contacten()->beforeWrite = nullptr;
        if (DBGrid1) {
            // The grid and the navigator drop the dataset before it is unlinked.
            DBGrid1->setModel(nullptr);
            DBNavigator1->bind(nullptr);
        }
        dmZelkDatabase->DisconnectDetail(t.contactSlot, 0);
    }
    t.contactSlot = -1;
}

void TKaartPagina::Sluiten()
{
    // The key and the sizes are taken while the page is still laid out. The controls are then
    // unbound and the details closed, and only then is the list posted and closed.
    TKaartPaginaToestand &t = *m_opzet.toestand;
    if (Lijst())
        t.onthouden = HuidigeSleutel();
    const QList<int> maten = m_splitter->sizes();
    // Sizes are stored only while the page is visible, so a hidden page keeps its earlier
    // percentages; a left part of 240 in 800 stores 30.
    if (!maten.isEmpty() && width() > 0 && isVisible())
        *m_opzet.kolbreedte = Procent(maten.first(), width());
    if (m_paneel && height() > 0 && isVisible())
        *m_opzet.paneelhoogte = Procent(m_paneel->sizes().value(0), height());
    if (DBGrid1)
        BewaarGridKolommen(DBGrid1, m_opzet.gridNr, 7);
    if (!dmZelkDatabase)
        return;
    bindVelden(false);
    sluitDetails();
    if (t.lijstSlot > 0) {
        dmZelkDatabase->PostIndienChanged(t.lijstSlot);
        // The cards let go of the list before Sluitquery frees its slot.
        Kaarten->bind(nullptr, {});
        dmZelkDatabase->Sluitquery(t.lijstSlot);
    }
    t.lijstSlot = -1;
}

void TKaartPagina::BewaarWijzigingen()
{
    if (dmZelkDatabase)
        dmZelkDatabase->SaveChanges();
}

void TKaartPagina::GaNaar(const QString &sleutel)
{
    if (Lijst())
        Sluiten(); // it would remember the record it stands on instead
    // Openen locates this key once the new list is open.
    m_opzet.toestand->onthouden = sleutel;
    Openen();
}

void TKaartPagina::Zoek(const QString &tekst)
{
    EdZoek->setText(tekst);
    zoekToets();
}

void TKaartPagina::zoekToets()
{
    const QString tekst = EdZoek->text().trimmed();
    // The same search text with an open list is not run again, unless zoekAltijd is set.
    if (!m_opzet.zoekAltijd && tekst == m_opzet.toestand->zoektekst && Lijst())
        return;
    m_opzet.toestand->zoektekst = tekst;
    Openen();
}

// Runs the check while errors are collected; an empty answer means no objection. Otherwise the
// reason is shown, with any server error after a line break, and the result is false.
bool TKaartPagina::GeenBezwaar(const std::function<QString()> &bezwaar)
{
    QString waarom;
    const QString fout = dmZelkDatabase->MetFoutmeldingTerug([&] { waarom = bezwaar(); });
    if (waarom.isEmpty())
        return true;
    meldingen().toon(waarom + (fout.isEmpty() ? QString() : QStringLiteral("\n\r") + fout));
    return false;
}

void TKaartPagina::Verwijder(const QString &soort, const QString &sleutel,
                             const std::function<CommitOutcome()> &verwijder,
                             const std::function<int()> &nogOver)
{
    // Only one delete with an unknown outcome is held: a new delete first checks the old one again
    // and stops while it is still open.
    if (m_openVerwijdering) {
        // The page must know what the last delete did before it deletes again.
        KijkVerwijderingNa();
        if (m_openVerwijdering) {
            meldingen().toon(QStringLiteral("Het is nog niet bekend of %1 %2 is verwijderd: de "
                                            "server antwoordt nog niet. Zelk kijkt het na zodra "
                                            "de server weer antwoordt.")
                                 .arg(m_openVerwijdering->soort, m_openVerwijdering->sleutel),
                             MeldingSoort::Fout);
            return;
        }
    }
    // One message says what became of it, with the server's failure when a statement failed.
    CommitOutcome afloop = CommitOutcome::Refused;
    const QString fout = dmZelkDatabase->MetFoutmeldingTerug([&] { afloop = verwijder(); });
    if (afloop == CommitOutcome::Unknown) {
        meldingen().toon(QStringLiteral("Het is niet bekend of %1 %2 is verwijderd: de server gaf "
                                        "geen antwoord. Zelk kijkt het na zodra de server weer "
                                        "antwoordt en meldt dan wat er is gebeurd.")
                             .arg(soort, sleutel),
                         MeldingSoort::Fout);
        // nogOver is kept for the later look-up in KijkVerwijderingNa.
        m_openVerwijdering = OpenVerwijdering{soort, sleutel, nogOver};
        if (!m_naKijker)
            m_naKijker = new NaKijker([this] { return m_openVerwijdering.has_value(); },
                                      [this] { KijkVerwijderingNa(); }, this);
        m_naKijker->volg();
        return; // reading the list again would fail as well
    }
    if (afloop == CommitOutcome::Refused) {
        // The first letter is capitalised, for example "leverancier" becomes "Leverancier".
        const QString wie = soort.left(1).toUpper() + soort.mid(1);
        meldingen().toon(QStringLiteral("%1 %2 kon niet worden verwijderd; er is niets verwijderd.")
                                 .arg(wie, sleutel) +
                             (fout.isEmpty() ? QString() : QStringLiteral("\n\r") + fout),
                         MeldingSoort::Fout);
        return;
    }
    // After a delete that went through, the list is read again.
    Openen();
}

void TKaartPagina::KijkVerwijderingNa()
{
    // Not while a statement is under way or inside a booking: the look-up would wait behind it.
    if (!m_openVerwijdering || QueryBezig || !dmZelkDatabase ||
        Transaction::isOpenOn(dmZelkDatabase->Verbindingsnaam()))
        return;
    CommitOutcome afloop = CommitOutcome::Unknown;
    // While the server stays away every look-up fails: that was said when the delete was.
    dmZelkDatabase->MetFoutmeldingTerug(
        [&] { afloop = ZoekVerwijderingOp(m_openVerwijdering->nogOver); });
    // An outcome that is still unknown keeps the delete open for the next try.
    if (afloop == CommitOutcome::Unknown)
        return;
    // Cleared before the message and Openen, so any call made meanwhile finds nothing open.
    const OpenVerwijdering open = *std::exchange(m_openVerwijdering, std::nullopt);
    const QString wie = open.soort.left(1).toUpper() + open.soort.mid(1);
    if (afloop == CommitOutcome::Committed) {
        meldingen().toon(QStringLiteral("%1 %2 is toch verwijderd.").arg(wie, open.sleutel));
        // The list is read again only when one is open.
        if (Lijst())
            Openen();
    } else {
        meldingen().toon(QStringLiteral("%1 %2 is niet verwijderd; u kunt hem opnieuw "
                                        "verwijderen.")
                             .arg(wie, open.sleutel),
                         MeldingSoort::Waarschuwing);
    }
}

void TKaartPagina::Focus(QWidget *w)
{
    if (!w)
        return;
    w->setFocus();
    // Line edits get their text selected, so typing replaces it.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->selectAll();
}

bool TKaartPagina::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        BewaarWijzigingen(); // what was typed elsewhere is posted before this control is used
    if (object == EdZoek && event->type() == QEvent::KeyPress) {
        const int toets = static_cast<QKeyEvent *>(event)->key();
        ZelkDataset *lijst = Lijst();
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
            zoekToets();
            return true;
        }
        // Up and Down in the search box move the list record one step and hand the focus to the
        // cards.
        if ((toets == Qt::Key_Down || toets == Qt::Key_Up) && lijst) {
            toets == Qt::Key_Down ? lijst->next() : lijst->prior();
            Kaarten->setFocus();
            return true;
        }
    }
    // Each wheel event moves the contact or list record one step, up meaning prior; the event is
    // eaten even when no dataset is open, so the view never scrolls.
    if (event->type() == QEvent::Wheel && (object == DBGrid1 || object == Kaarten->viewport())) {
        ZelkDataset *ds = object == DBGrid1 ? Contacten() : Lijst();
        if (ds)
            static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? ds->prior() : ds->next();
        return true;
    }
    return TZelkFrame::eventFilter(object, event);
}
