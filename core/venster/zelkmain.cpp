/*
 * Implements the main window. The constructor builds actions, menus, toolbar, tab bar, page hosts
 * and status bar. Start-up then runs FormCreate (configuration and connection), the first
 * showEvent, FormShow (errors or login) and naInloggen (settings, visible tabs, first page,
 * timers). A tab change closes the current page and builds the next one in alternating hosts,
 * while the Acties tab shows the week-close panel instead. Custom events set the lamp and trigger
 * the presence poll, timers refresh the status panels, and closing goes through FormCloseQuery and
 * a single FormClose that saves settings and logs out.
 */
#include "core/venster/zelkmain.h"

#include "core/admin/info/infodialoog.h"
#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/boekingsmerk.h"
#include "core/database/zelkblob.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkversie.h"
#include "core/toegang/aanwezigheid.h"
#include "core/toegang/dlglogin.h"
#include "core/toegang/rechten.h"
#include "core/toegang/sessie.h"
#include "core/venster/opstart.h"
#include "core/venster/paginaregister.h"
#include "core/venster/statuslamp.h"
#include "core/venster/weekafsluiting.h"
#include "core/venster/wijzigingslijst.h"
#include "core/venster/zelkframe.h"
#include "platform/dbwidgets/rowtakeback.h"
#include "platform/print/pdfbestand.h"
#include "platform/text/windowscolor.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

// 0 after a clean start; otherwise the code of the first start-up step that failed, which
// meldStartFout turns into a message (1, 2, 4 and 8 have one).
int StartFout = 0;
bool Ingelogd = false;
bool Ontwikkelmodus = false;
// Screen width the pages are laid out for: 1024 until naInloggen derives it from the scale factor.
// ZetFrame scales each page's font by the real screen width over this.
int OntwerpBreedte = 1024;
QString HelpOnderwerp;
QString ApplicatieTitel = QStringLiteral("Zelk");
// Set to the first TForm1 built and cleared when that one is destroyed.
TForm1 *Form1 = nullptr;

namespace {

// Windows colour values of the lamp.
constexpr int LampRood = 255;
constexpr int LampGroen = 65280;
constexpr int LampOranje = 4103935;

// Timer1 refreshes the status panels each second; Timer2 runs the presence poll every 30 seconds.
constexpr int Timer1Interval = 1000;
constexpr int Timer2Interval = 30000;

// Shown for a tab whose page has not been built into the program yet.
class TLegePagina : public TZelkFrame
{
public:
    using TZelkFrame::TZelkFrame;
};

// Keeps the tab bar disabled for the length of a page switch, whatever path the switch takes.
class TabBarSlot
{
public:
    // Holds a reference to the caller's busy flag. The flag is set and the bar disabled here, and
    // the destructor undoes both, so every return path of a switch ends with the bar usable again.
    explicit TabBarSlot(QTabBar *tabs, bool &bezig)
        : m_tabs(tabs)
        , m_bezig(bezig)
    {
        m_bezig = true;
        m_tabs->setEnabled(false);
    }
    ~TabBarSlot()
    {
        m_tabs->setEnabled(true);
        m_bezig = false;
    }

private:
    QTabBar *m_tabs;
    bool &m_bezig;
};

} // namespace

TForm1::TForm1(QWidget *ouder)
    : QMainWindow(ouder)
    , m_paginaMaker(MaakPagina)
    , m_koppelingen(GeregistreerdeKoppelingen())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zelk"));
    m_argumenten = QCoreApplication::arguments();
    // Actions come first: maakMenus finds them by object name, and a name not yet created would
    // give a null action.
    maakActies();
    maakMenus();
    maakWerkvlak();
    maakStatusbalk();

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(Timer1Interval);
    connect(m_timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setInterval(Timer2Interval);
    connect(m_timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);

    // F1 works from any window of the program and opens help at the topic in HelpOnderwerp.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, &TForm1::toonHelp);

    // Only the first main window becomes Form1 and takes the status-bar text; a second one leaves
    // both alone.
    if (!Form1) {
        Form1 = this;
        // What housekeeping could not do shows here, never in a box.
        zetStatusbalk([this](const QString &tekst) { zetPaneel(1, tekst); });
    }
}

TForm1::~TForm1()
{
    // Only Form1 unhooks the status-bar callback, so the callback never refers to a destroyed
    // window.
    if (Form1 == this) {
        zetStatusbalk({});
        Form1 = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

QAction *TForm1::Actie(const QString &naam) const
{
    // Looks the action up by its object name among the window's children; an unknown name gives
    // nullptr.
    return findChild<QAction *>(naam);
}

void TForm1::maakActies()
{
    const auto actie = [this](const char *naam, const QString &tekst, const QString &hint,
                              const QKeySequence &toets = {}, bool vink = false) {
        auto *a = new QAction(tekst, this);
        a->setObjectName(QLatin1String(naam));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        a->setShortcut(toets);
        a->setCheckable(vink);
        // Added to the window so its shortcut works even for actions in no menu or toolbar.
        addAction(a);
        return a;
    };
    auto *sluiten =
        actie("Sluiten", QStringLiteral("afsluiten (Alt+X)"),
              QStringLiteral("Zelk afsluiten (Alt+X)"), QKeySequence(Qt::ALT | Qt::Key_X));
    connect(sluiten, &QAction::triggered, this, &QWidget::close);

    // The standard edit actions work on whichever control has the focus.
    struct Bewerk
    {
        const char *naam;
        QString tekst;
        QString hint;
        QKeySequence toets;
        const char *slot;
    };
    // The last field is the name of the slot invoked on the focused widget.
    const Bewerk bewerkingen[] = {
        {"EditUndo", QStringLiteral("Ongedaan maken"),
         QStringLiteral("Ongedaan maken laatste wijziging"), QKeySequence::Undo, "undo"},
        {"EditCut", QStringLiteral("Knippen"), QStringLiteral("Knippen"), QKeySequence::Cut, "cut"},
        {"EditCopy", QStringLiteral("Kopiëren"), QStringLiteral("Kopiëren"), QKeySequence::Copy,
         "copy"},
        {"EditPaste", QStringLiteral("Plakken"), QStringLiteral("Plakken"), QKeySequence::Paste,
         "paste"},
        {"EditSelectAll", QStringLiteral("Alles selecteren"), QStringLiteral("Alles selecteren"),
         QKeySequence::SelectAll, "selectAll"},
        {"EditDelete", QStringLiteral("Wissen"), QStringLiteral("Wissen"),
         QKeySequence(Qt::Key_Delete), "del"},
    };
    for (const Bewerk &b : bewerkingen) {
        QAction *a = actie(b.naam, b.tekst, b.hint, b.toets);
        // The shortcuts belong to the focused editor itself; the menu only forwards to it.
        a->setShortcutContext(Qt::WidgetShortcut);
        const QByteArray slot = b.slot;
        connect(a, &QAction::triggered, this, [slot] {
            QWidget *w = QApplication::focusWidget();
            // In a control that edits a record "Ongedaan maken" takes back the record's changes,
            // also those a post could not store.
            if (w && slot == "undo" && takeBackInControl(w))
                return;
            // Invoked by name: a focused widget without a slot of that name is left as it is.
            if (w)
                QMetaObject::invokeMethod(w, slot.constData());
        });
    }

    auto *knoppen = actie("Knoppenbalk", QStringLiteral("Knoppenbalk"),
                          QStringLiteral("Knoppenbalk aan/uit"), {}, true);
    auto *status = actie("Statusbalk", QStringLiteral("Statusbalk"),
                         QStringLiteral("Statusbalk aan/uit"), {}, true);
    // Both stay ticked until naInloggen applies the user's stored choice.
    knoppen->setChecked(true);
    status->setChecked(true);
    connect(status, &QAction::toggled, this, [this](bool aan) { statusBar()->setVisible(aan); });

    auto *kladblok =
        actie("Kladblok", QStringLiteral("Kladblok"), QStringLiteral("Tonen/verbergen kladblok"),
              QKeySequence(Qt::CTRL | Qt::Key_K), true);
    // The notepad is a window of its own: Ctrl+K must hide it again from there too.
    kladblok->setShortcutContext(Qt::ApplicationShortcut);
    connect(kladblok, &QAction::toggled, this, [this](bool aan) {
        // With no notepad hook, or no window from it, there is nothing to show; FormShow disables
        // the entry in the first case.
        QWidget *k = m_koppelingen.kladblok ? m_koppelingen.kladblok() : nullptr;
        if (!k)
            return;
        if (aan) {
            // The tick follows the notepad when the window system closes it.
            k->installEventFilter(this);
            // Shown first: the window frame is only known once the window is on screen.
            k->show();
            const QRect werk = screen()->availableGeometry();
            const QRect rand = k->frameGeometry();
            // Moves the notepad to the bottom-right corner of the work area: for a 1920 by 1040
            // area at 0,0 and a 400 by 300 frame, it goes to 1520,740.
            k->move(werk.x() + werk.width() - rand.width(),
                    werk.y() + werk.height() - rand.height());
        } else {
            k->hide();
        }
    });
    auto *debug = actie("DebugMonitor", QStringLiteral("Debug Monitor"),
                        QStringLiteral("Tonen/verbergen Debugmonitor"),
                        QKeySequence(Qt::CTRL | Qt::Key_D), true);
    // Hidden until ToonTabsVolgensRechten shows it to administrators.
    debug->setVisible(false);
    // The tick drives ZetDebugMonitor; FormClose blocks this signal when it unticks it.
    connect(debug, &QAction::toggled, this, &ZetDebugMonitor);
    auto *opties =
        actie("ExtraOpties", QStringLiteral("Opties..."), QStringLiteral("Opties instellen..."));
    connect(opties, &QAction::triggered, this, [this] {
        if (!m_koppelingen.opties)
            return;
        // The old tab position is kept so the bar is relaid only when the options changed it; the
        // title and font are applied again in any case.
        const int tabsPos = TabsPos;
        m_koppelingen.opties();
        WerkApplicatieTitelBij();
        if (TabsPos != tabsPos)
            ZetTabsPositie(TabsPos);
        QFont f = font();
        f.setFamily(basisfont);
        setFont(f);
    });
    auto *hints = actie("Hints", QStringLiteral("Hints"), QStringLiteral("Tonen hints"), {}, true);
    hints->setChecked(true);
    // Hints off silences the tooltips of the whole program, not only of this window.
    qApp->installEventFilter(this);

    auto *versie = actie("Versie", QStringLiteral("Versie..."), QStringLiteral("Versie..."));
    connect(versie, &QAction::triggered, this, [this] {
        if (m_koppelingen.versie)
            m_koppelingen.versie();
    });
    auto *update = actie("Update", QStringLiteral("Update..."), QStringLiteral("Update..."));
    // Stays disabled until ToonTabsVolgensRechten finds an administrator and an update hook.
    update->setEnabled(false);
    connect(update, &QAction::triggered, this, [this] {
        // AantalOnline comes from the last presence poll; with others logged in, the update is
        // refused with a message.
        if (AantalOnline > 1) {
            meldingen().toon(QStringLiteral("Er zijn momenteel ") + QString::number(AantalOnline) +
                             QStringLiteral(" gebruikers op Zelk ") + ApplicatieTitel +
                             QStringLiteral(" ingelogd.") + QStringLiteral("\n\r") +
                             QStringLiteral("Update werkt alleen als u als enige bent ingelogd."));
        } else if (m_koppelingen.update) {
            m_koppelingen.update();
        }
    });
    auto *wijzigingen =
        actie("Wijzigingen", QStringLiteral("Wijzigingen..."), QStringLiteral("Wijzigingen..."));
    connect(wijzigingen, &QAction::triggered, this, &TForm1::toonWijzigingen);
    auto *help = actie("HelpF1", QStringLiteral("Help (F1)"), QStringLiteral("Help (F1)"));
    connect(help, &QAction::triggered, this, &TForm1::toonHelp);
    auto *info = actie("Info", QStringLiteral("&Info..."), QStringLiteral("Info..."));
    connect(info, &QAction::triggered, this, &TForm1::toonInfo);
}

void TForm1::maakMenus()
{
    QMenuBar *balk = menuBar();
    QMenu *bestand = balk->addMenu(QStringLiteral("&Bestand"));
    bestand->addAction(Actie(QStringLiteral("Sluiten")));
    QMenu *bewerken = balk->addMenu(QStringLiteral("B&ewerken"));
    for (const char *naam : {"EditUndo", "EditCut", "EditCopy", "EditPaste"})
        bewerken->addAction(Actie(QLatin1String(naam)));
    QMenu *beeld = balk->addMenu(QStringLiteral("Bee&ld"));
    beeld->addAction(Actie(QStringLiteral("Knoppenbalk")));
    beeld->addAction(Actie(QStringLiteral("Statusbalk")));
    // Alt+X ends the program, so the Extra menu takes the T.
    QMenu *extra = balk->addMenu(QStringLiteral("Ex&tra"));
    for (const char *naam : {"Kladblok", "DebugMonitor", "ExtraOpties"})
        extra->addAction(Actie(QLatin1String(naam)));
    m_helpMenu = balk->addMenu(QStringLiteral("&Help"));
    for (const char *naam : {"Hints", "Versie", "Update", "Wijzigingen", "HelpF1", "Info"})
        m_helpMenu->addAction(Actie(QLatin1String(naam)));

    auto *toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    // Starts green, the colour TStatusLamp is built with.
    m_lamp = new TStatusLamp(toolBar);
    m_lamp->setObjectName(QStringLiteral("JvLED1"));
    m_lamp->setToolTip(QStringLiteral(
        "Rood = Bezig met database\n\rGroen/Oranje = Gereed\n\rOranje = Trage verbinding"));
    toolBar->addWidget(m_lamp);
    toolBar->addSeparator();
    for (const char *naam : {"Sluiten", "EditCut", "EditCopy", "EditPaste", "EditUndo",
                             "DebugMonitor", "Kladblok", "ExtraOpties", "Hints"})
        toolBar->addAction(Actie(QLatin1String(naam)));
    // The toolbar exists only from here on, so its tie to the Knoppenbalk tick is made here rather
    // than in maakActies.
    connect(Actie(QStringLiteral("Knoppenbalk")), &QAction::toggled, toolBar, &QWidget::setVisible);
}

void TForm1::maakWerkvlak()
{
    auto *centraal = new QWidget(this);
    m_werkLayout = new QBoxLayout(QBoxLayout::TopToBottom, centraal);
    m_werkLayout->setContentsMargins(0, 0, 0, 0);
    m_werkLayout->setSpacing(0);

    m_tabs = new QTabBar(centraal);
    m_tabs->setObjectName(QStringLiteral("RzTabControl1"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    // Bar index equals table index, which the Tab constants rely on.
    for (const TTabblad &t : Tabbladen)
        m_tabs->addTab(QString::fromUtf8(t.titel));
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { background: #d4d4d4; border: 1px solid #a0a0a0; padding: 4px 10px; }"
        "QTabBar::tab:selected { color: red; font-weight: bold; background: #f0f0f0; }"));
    // Hidden and disabled until login: naInloggen shows it and FormShow enables it.
    m_tabs->setVisible(false);
    m_tabs->setEnabled(false);
    // Every index change, including the one KiesTab makes, goes through tabGewijzigd.
    connect(m_tabs, &QTabBar::currentChanged, this, &TForm1::tabGewijzigd);

    m_hosts = new QStackedWidget(centraal);
    m_panelA = new QWidget(m_hosts);
    m_panelA->setObjectName(QStringLiteral("PanelA"));
    m_panelB = new QWidget(m_hosts);
    m_panelB->setObjectName(QStringLiteral("PanelB"));
    // The two hosts are used in turn for successive pages. Stack order: PanelA, PanelB, then the
    // week panel's background.
    for (QWidget *host : {m_panelA, m_panelB}) {
        auto *l = new QVBoxLayout(host);
        l->setContentsMargins(0, 0, 0, 0);
        m_hosts->addWidget(host);
    }
    maakWeekPaneel();

    m_werkLayout->addWidget(m_tabs);
    m_werkLayout->addWidget(m_hosts, 1);
    setCentralWidget(centraal);
}

void TForm1::maakWeekPaneel()
{
    auto *achtergrond = new QWidget(m_hosts);
    auto *buiten = new QVBoxLayout(achtergrond);
    m_panelActies = new QGroupBox(QStringLiteral("Week afsluiten"), achtergrond);
    m_panelActies->setObjectName(QStringLiteral("PanelActies"));
    auto *rooster = new QGridLayout(m_panelActies);
    m_bitBtn1 = new QPushButton(QStringLiteral("Start"), m_panelActies);
    m_bitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    m_bitBtn2 = new QPushButton(QStringLiteral("Start"), m_panelActies);
    m_bitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Step 3 is enabled only once step 1 has run in this session.
    m_bitBtn2->setEnabled(false);
    rooster->addWidget(new QLabel(QStringLiteral("Stap 1: Alle afdrukken maken"), m_panelActies), 0,
                       0);
    rooster->addWidget(m_bitBtn1, 0, 1);
    rooster->addWidget(
        new QLabel(QStringLiteral("Stap 2: Controleren bedragen (handwerk...)"), m_panelActies), 1,
        0);
    rooster->addWidget(new QLabel(QStringLiteral("Stap 3: Bestanden nulstellen"), m_panelActies), 2,
                       0);
    rooster->addWidget(m_bitBtn2, 2, 1);
    rooster->setColumnMinimumWidth(0, 320);
    connect(m_bitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(m_bitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    buiten->addWidget(m_panelActies, 0, Qt::AlignLeft | Qt::AlignTop);
    buiten->addStretch(1);
    m_hosts->addWidget(achtergrond);
}

void TForm1::maakStatusbalk()
{
    QStatusBar *balk = statusBar();
    // Panel 1 is the status bar's own message area, where the hints of the controls appear.
    for (int i = 1; i < 6; ++i) {
        auto *paneel = new QLabel(balk);
        paneel->setAlignment(Qt::AlignCenter);
        // i = 5 becomes panel 6, the online-user count, and is made wider.
        paneel->setMinimumWidth(i == 5 ? 160 : 120);
        paneel->setFrameShape(QFrame::StyledPanel);
        balk->addPermanentWidget(paneel);
        // Stored at index i, so status panel nr n (2 to 6) is m_panelen[n - 1].
        m_panelen[i] = paneel;
    }
    // A job printed to "PDF-bestand" leaves no paper: the user is told where the file went.
    connect(&PdfBestand::notifier(), &PdfNotifier::written, this, [this](const QString &pad) {
        zetPaneel(1, QStringLiteral("Opgeslagen als ") + QDir::toNativeSeparators(pad));
    });
}

QWidget *TForm1::PanelActies() const
{
    return m_panelActies;
}

QWidget *TForm1::VoorstePaneel() const
{
    QWidget *voor = m_hosts->currentWidget();
    // With the week panel up, its group box counts as the front panel, not the plain background
    // around it.
    return voor == m_panelActies->parentWidget() ? m_panelActies : voor;
}

void TForm1::zetPaneel(int nr, const QString &tekst)
{
    // Example: nr 1 goes to the message area and nr 6 to m_panelen[5]; any other number is
    // ignored.
    if (nr == 1)
        statusBar()->showMessage(tekst);
    else if (nr >= 2 && nr <= 6)
        m_panelen[nr - 1]->setText(tekst);
}

QString TForm1::StatusPaneel(int nr) const
{
    if (nr == 1)
        return statusBar()->currentMessage();
    return nr >= 2 && nr <= 6 ? m_panelen[nr - 1]->text() : QString();
}

QColor TForm1::LampKleur() const
{
    return m_lamp->kleur();
}

void TForm1::debugRegel(const QString &tekst) const
{
    DebugRegel(tekst);
}

bool TForm1::eventFilter(QObject *object, QEvent *e)
{
    // Returning true swallows the tooltip event, so with Hints off no tooltip appears anywhere in
    // the program.
    if (e->type() == QEvent::ToolTip && !Actie(QStringLiteral("Hints"))->isChecked())
        return true;
    // Hidden by the program or closed by the window system, not minimised with the program.
    if (e->type() == QEvent::Hide && !e->spontaneous() && m_koppelingen.kladblok &&
        object == m_koppelingen.kladblok())
        Actie(QStringLiteral("Kladblok"))->setChecked(false);
    return QMainWindow::eventFilter(object, e);
}

bool TForm1::event(QEvent *e)
{
    const QEvent::Type soort = e->type();
    // The program's own event types are handled and accepted here; all others go to QMainWindow.
    if (soort == WM_ZELK_BEZIG)
        Bezig();
    else if (soort == WM_ZELK_GEREED)
        Gereed();
    else if (soort == WM_ZELK_ONLINE)
        OnlinePeiling();
    else
        return QMainWindow::event(e);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Pages

void TForm1::KiesTab(int tab)
{
    // Nothing to do when the bar already shows the tab and its page is the current one.
    if (tab == m_tabs->currentIndex() && tab == m_huidigeTab)
        return;
    if (tab == m_tabs->currentIndex())
        tabGewijzigd(tab); // the bar already shows it but its page was never built
    else
        m_tabs->setCurrentIndex(tab);
}

void TForm1::tabGewijzigd(int tab)
{
    // Ignored while a switch runs, for index -1, and before login.
    if (m_wisselBezig || tab < 0 || !Ingelogd)
        return;
    // Disabled from the first step: the events handled below must not start a second switch.
    TabBarSlot slot(m_tabs, m_wisselBezig);
    if (!BewaarWijzigingen()) {
        // The old page stays: its edit could not be posted.
        const QSignalBlocker stil(m_tabs);
        // Signals are blocked so putting the index back does not start another switch.
        m_tabs->setCurrentIndex(m_huidigeTab);
        return;
    }
    LaatWachtendeBerichtenToe();
    const QString streep(22, QLatin1Char('='));
    debugRegel(QString());
    debugRegel(streep);
    debugRegel(QStringLiteral("Ga naar ") + m_tabs->tabText(tab));
    debugRegel(streep);
    LaatWachtendeBerichtenToe();
    // The old page is closed while m_huidigeTab still names it; the Acties tab has no page to
    // close.
    VerwijderFrame(m_huidigeTab);
    if (tab == TabActies) {
        m_hosts->setCurrentWidget(m_panelActies->parentWidget());
    } else {
        QWidget *host = m_volgendeIsA ? m_panelA : m_panelB;
        ZetFrame(tab, host);
        m_hosts->setCurrentWidget(host);
        // The host just filled is skipped for the next page.
        m_volgendeIsA = !m_volgendeIsA;
    }
    m_huidigeTab = tab;
    // The menu is merged once m_huidigeTab and m_pagina name the new page.
    MergeMenu(tab);
    LaatWachtendeBerichtenToe();
}

void TForm1::ZetFrame(int tab, QWidget *host)
{
    // A page that still exists is not rebuilt; only Starten runs again.
    if (!m_pagina) {
        // With no maker, or no page for this tab, an empty page is shown instead.
        TZelkFrame *pagina = m_paginaMaker ? m_paginaMaker(tab, host) : nullptr;
        if (!pagina)
            pagina = new TLegePagina(host);
        pagina->setParent(host);
        // Example: a 1280-pixel screen and a design width of 1024 turn a 10 pt font into 12.5 pt;
        // without a screen the widths match and nothing scales.
        const int schermBreedte = screen() ? screen()->geometry().width() : OntwerpBreedte;
        if (OntwerpBreedte > 0 && schermBreedte != OntwerpBreedte) {
            QFont f = pagina->font();
            f.setPointSizeF(f.pointSizeF() * schermBreedte / OntwerpBreedte);
            pagina->setFont(f);
        }
        // m_pagina is set before InitFrame, so the page is already current while it sets itself
        // up.
        m_pagina = pagina;
        pagina->InitFrame();
        host->layout()->addWidget(pagina);
        pagina->show();
    }
    m_pagina->Starten();
}

void TForm1::VerwijderFrame(int tab)
{
    if (tab < 0 || tab == TabActies || !m_pagina)
        return;
    TZelkFrame *pagina = m_pagina;
    // The page owns its menu and is about to go, so the menu leaves the bar first.
    if (m_gemergdMenu) {
        menuBar()->removeAction(m_gemergdMenu->menuAction());
        m_gemergdMenu = nullptr;
    }
    // Sluiten runs before the page is detached, while it is still m_pagina.
    pagina->Sluiten();
    m_pagina = nullptr;
    pagina->hide();
    // Without a parent, the page leaves the host's layout and is not freed along with the host.
    pagina->setParent(nullptr);
    // The switch may have been started from one of the page's own controls.
    pagina->deleteLater();
}

void TForm1::MergeMenu(int tab)
{
    if (tab < 0 || tab >= AantalTabbladen || !Tabbladen[tab].menu || !m_pagina)
        return;
    QMenu *menu = m_pagina->PaginaMenu();
    // A page without a menu, or one already merged, changes nothing.
    if (!menu || menu == m_gemergdMenu)
        return;
    // Inserted before Help, so Help stays the last menu.
    menuBar()->insertMenu(m_helpMenu->menuAction(), menu);
    m_gemergdMenu = menu;
}

namespace {
const char *const TitelVoorvoegsel = "zelkTitelVoorvoegsel";
}

void ZetTitelMetApplicatie(QWidget *venster, const QString &voorvoegsel)
{
    // The prefix is kept on the window so WerkApplicatieTitelBij can rebuild the title when the
    // company name changes; for example, prefix "Klanten - " and title "X" give "Klanten - X".
    venster->setProperty(TitelVoorvoegsel, voorvoegsel);
    venster->setWindowTitle(voorvoegsel + ApplicatieTitel);
}

void TForm1::WerkApplicatieTitelBij()
{
    // Only when logged in and connected; otherwise the title is left as it is.
    if (!Ingelogd || !dmZelkDatabase || !dmZelkDatabase->Verbonden)
        return;
    ApplicatieTitel = Bedrijfsnaam();
    SetCaption();
    // Only windows titled through ZetTitelMetApplicatie carry the property, so other windows keep
    // their titles.
    for (QWidget *venster : QApplication::topLevelWidgets()) {
        const QVariant voorvoegsel = venster->property(TitelVoorvoegsel);
        if (voorvoegsel.isValid())
            ZetTitelMetApplicatie(venster, voorvoegsel.toString());
    }
}

// Both callers have just read the company name into ApplicatieTitel.
void TForm1::SetCaption()
{
    // The result is the fixed prefix, the company name, then "[User=", the login name and "]".
    setWindowTitle(QStringLiteral("Zelk - ") + ApplicatieTitel + QStringLiteral(" [User=") +
                   Loginnaam + QLatin1Char(']'));
}

void TForm1::ZetTabsPositie(int tabsPos)
{
    // 1 puts the tabs on the left, vertical and 115 wide; any other value puts them on top, 30
    // high. Each branch lifts the other direction's limits, so switching back and forth does not
    // keep an old fixed size.
    if (tabsPos == 1) {
        m_werkLayout->setDirection(QBoxLayout::LeftToRight);
        m_tabs->setShape(QTabBar::RoundedWest);
        m_tabs->setFixedWidth(115);
        m_tabs->setMinimumHeight(0);
        m_tabs->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        m_werkLayout->setDirection(QBoxLayout::TopToBottom);
        m_tabs->setShape(QTabBar::RoundedNorth);
        m_tabs->setFixedHeight(30);
        m_tabs->setMinimumWidth(0);
        m_tabs->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void TForm1::ToonTabsVolgensRechten()
{
    {
        // Hiding the selected tab moves the bar to another one; that is no tab change: the
        // first page is built only once the user's settings are read and the tab is chosen.
        const QSignalBlocker stil(m_tabs);
        for (int tab = 0; tab < AantalTabbladen; ++tab)
            m_tabs->setTabVisible(tab, TabZichtbaar(tab, Rechten, Ontwikkelmodus));
    }
    // Administrator means rights position 11 above '0'.
    const bool beheerder = RechtBovenNul(Rechten, RechtRol);
    // Update needs both an administrator and an update hook; the Debug Monitor entry is shown only
    // to administrators.
    Actie(QStringLiteral("Update"))->setEnabled(beheerder && m_koppelingen.update);
    Actie(QStringLiteral("DebugMonitor"))->setVisible(beheerder);
}

// ---------------------------------------------------------------------------------------------
// Lamp, timers and presence

void TForm1::Bezig()
{
    zetPaneel(5, QStringLiteral("Bezig..."));
    // Red, converted from the Windows colour value.
    m_lamp->zetKleur(colorFromWindows(LampRood));
}

void TForm1::Gereed()
{
    zetPaneel(5, QStringLiteral("Gereed..."));
    // Orange when the last presence poll found the connection slow, else green.
    m_lamp->zetKleur(colorFromWindows(TrageVerbinding ? LampOranje : LampGroen));
}

void TForm1::Timer1Timer()
{
    // Developer statistics and the open-table count appear only in developer mode.
    if (Ontwikkelmodus) {
        zetPaneel(2, OntwikkelStatistiek());
        zetPaneel(6, QString::number(OpenTabellen()));
    }
    zetPaneel(3, IsVerbonden() ? QStringLiteral("Verbonden") : QStringLiteral("Niet verbonden"));
    // Panel 4 names the server kind; it is empty when neither flag is set.
    zetPaneel(4, IsMySQL      ? QStringLiteral("MySQL")
                 : IsFirebird ? QStringLiteral("Firebird")
                              : QString());
}

void TForm1::Timer2Timer()
{
    // While a query runs, the poll is skipped; the timer keeps running and tries again at the next
    // timeout.
    if (QueryLoopt())
        return;
    // Stopped during the poll so a slow poll cannot pile up timeouts. sendEvent delivers the event
    // at once through event(), and start begins a full 30 seconds afterwards.
    m_timer2->stop();
    QEvent peiling(WM_ZELK_ONLINE);
    QCoreApplication::sendEvent(this, &peiling);
    m_timer2->start();
}

void TForm1::OnlinePeiling()
{
    if (!IsVerbonden() || QueryLoopt())
        return;
    const bool gelukt = m_aanwezigheid.Peil();
    // After a good poll only the presence-failure text is cleared; any other message stays.
    if (gelukt && StatusPaneel(1).startsWith(TAanwezigheid::StoringTekst))
        statusBar()->clearMessage();
    // These two globals feed the update check and the lamp colour in Gereed.
    AantalOnline = m_aanwezigheid.aantalOnline();
    TrageVerbinding = m_aanwezigheid.traag();
    zetPaneel(6, QStringLiteral("Online users: ") + QString::number(AantalOnline));
    // In developer mode, a beep signals that others are logged in.
    if (Ontwikkelmodus && AantalOnline > 1)
        meldingen().piep();
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TForm1::FormCreate()
{
    // Each step runs only when the previous one returned 0. The first nonzero code stops the chain
    // and stays in StartFout, and the company settings are read only after all checks passed.
    StartFout = LeesVerbindingsbestand();
    if (StartFout > 0)
        return;
    VulCatalogus();
    StartFout = Verbinden();
    if (StartFout > 0)
        return;
    StartFout = ControleerKerntabellen();
    if (StartFout == 0)
        LeesBedrijfsinstellingen();
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Only on the first show; later shows leave the size and start-up alone.
    if (!m_getoond) {
        m_getoond = true;
        // Sized before it is first mapped, so it does not come up again over the login dialog.
        maximaliseer();
        // After the window is on screen, so the messages and the login dialog stand above it.
        QTimer::singleShot(0, this, &TForm1::FormShow);
    }
}

void TForm1::maximaliseer()
{
    if (const QScreen *s = screen()) {
        const QRect werk = s->availableGeometry();
        // Example: a 1920 by 1040 work area gives a minimum of 960 by 520.
        setMinimumSize(werk.width() / 2, werk.height() / 2);
        // Without a window manager the maximised state alone does not size the window.
        setGeometry(werk);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TForm1::FormShow()
{
    // Runs once; if it is reached without a first show, the window is maximised here.
    if (m_formShowGedaan)
        return;
    m_formShowGedaan = true;
    if (!m_getoond)
        maximaliseer();
    // Entries whose window is not part of the program are shown disabled.
    Actie(QStringLiteral("Kladblok"))->setEnabled(bool(m_koppelingen.kladblok));
    Actie(QStringLiteral("ExtraOpties"))->setEnabled(bool(m_koppelingen.opties));
    Actie(QStringLiteral("Versie"))->setEnabled(bool(m_koppelingen.versie));
    Actie(QStringLiteral("HelpF1"))->setEnabled(bool(m_koppelingen.help));
    if (StartFout > 0) {
        meldingen().piep();
        ZetNietVerbonden();
    }
    // Until login sets the user's rights, Rechten holds thirty '5' digits, so every position
    // counts as above '0'.
    Rechten = QString(30, QLatin1Char('5'));
    meldStartFout();
    // Tabs stay disabled after a failed start; only a clean start enables them before login.
    m_tabs->setEnabled(false);
    if (StartFout > 0)
        return;

    m_tabs->setEnabled(true);
    Inloggen();
    if (!Ingelogd) {
        LogRegel(QStringLiteral("Inloggen Mislukt"), QString());
        // Queued, so the window closes from the event loop after FormShow has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    naInloggen();
}

void TForm1::meldStartFout()
{
    const TVerbindingsInstellingen &v = Verbinding;
    // Each code has its own text; 0 and any code without a case return without a message.
    switch (StartFout) {
    case 1:
        meldingen().toon(QStringLiteral("Configuratiebestand niet gevonden"), MeldingSoort::Fout);
        break;
    case 2:
        if (!CfgLeesfout.isEmpty()) // not damaged: this account may not read it
            meldingen().toon(QStringLiteral("Configuratiebestand ") + CfgPad() +
                                 QStringLiteral(" kan niet worden gelezen:\n\r") + CfgLeesfout,
                             MeldingSoort::Fout);
        else
            meldingen().toon(QStringLiteral("Configuratiebestand beschadigd of ongeldig"),
                             MeldingSoort::Fout);
        break;
    case 4:
        // The password never appears, whatever its length.
        // A failed connection, whatever the cause (wrong settings, server down, a database file
        // in use by another program): the cause itself tells the user what to do.
        meldingen().toon(
            QStringLiteral("Geen verbinding met de database.\n\r") + VerbindFout().trimmed() +
                QStringLiteral("\n\r\n\rHost=") + v.Host + QStringLiteral("\n\rPort=") + v.Port +
                QStringLiteral("\n\rDatabase=") + v.Database + QStringLiteral("\n\rLogin=") +
                v.Login +
                QStringLiteral("\n\rPassword=***************\n\r\n\rControleer de instellingen"),
            MeldingSoort::Fout);
        break;
    case 8:
        meldingen().toon(QStringLiteral("Geen tabelstructuur aangetroffen in database.\n\rHost=") +
                             v.Host + QStringLiteral("\n\rDatabase=") + v.Database +
                             QStringLiteral("\n\r\n\rControleer de instellingen"),
                         MeldingSoort::Fout);
        break;
    default:
        return;
    }
    // The general warning follows codes 1, 2 and 4, because with code 8 a connection was made.
    if (StartFout != 8)
        meldingen().toon(QStringLiteral("Er moet een werkende verbinding zijn met een database\n\r"
                                        "voordat Zelk kan functioneren.\n\r\n\r"
                                        "Vul de gevraagde database-gegevens onder Extra/Opties."),
                         MeldingSoort::Waarschuwing);
}

void TForm1::naInloggen()
{
    LogRegel(QStringLiteral("Inloggen OK"), QString());
    ApplicatieTitel = Bedrijfsnaam();
    m_aanwezigheid.ZetGebruiker(Loginnaam, PCNaam);
    m_aanwezigheid.Registreer();
    SetCaption();
    LeesLogo();
    LeesTekstdocument();
    // Developer mode is decided only now, as it needs the user's rights; the tab visibility set
    // right after depends on it.
    Ontwikkelmodus = OntwikkelmodusToegestaan(m_argumenten, Rechten);
    ToonTabsVolgensRechten();
    // User settings are read here and applied just below: font, tab position, scale factor and the
    // three ticks.
    LeesGebruikersinstellingen();
    RuimVerlatenMerkenOp();
    VoerNaInloggenUit();

    QFont f = font();
    f.setFamily(basisfont);
    setFont(f);
    ZetTabsPositie(TabsPos);
    OntwerpBreedte = OntwerpBreedteVoor(SchaalFactor);
    Actie(QStringLiteral("Hints"))->setChecked(Hints);
    Actie(QStringLiteral("Knoppenbalk"))->setChecked(Knoppenbalk);
    Actie(QStringLiteral("Statusbalk"))->setChecked(Statusbalk);

    m_tabs->setVisible(true);
    m_hosts->setCurrentWidget(m_panelA);
    // Uses the remembered tab if it is valid and visible, else TabStandaard when that is visible,
    // else the first visible tab. For example, a remembered SQL tab the user may no longer see
    // falls back to Leveranciers.
    int tab = Laatst.TabSheet;
    if (tab < 0 || tab >= AantalTabbladen || !m_tabs->isTabVisible(tab))
        tab = m_tabs->isTabVisible(TabStandaard) ? TabStandaard : eersteZichtbareTab();
    KiesTab(tab);

    LaatWachtendeBerichtenToe();
    KoppelHoofdvenster(this);
    // Timers start only after login, and the first poll runs at once so the online count shows
    // without waiting 30 seconds.
    m_timer1->start();
    m_timer2->start();
    OnlinePeiling();
    LaatWachtendeBerichtenToe();
    ToonWhatsNew();
}

int TForm1::eersteZichtbareTab() const
{
    for (int tab = 0; tab < AantalTabbladen; ++tab)
        if (m_tabs->isTabVisible(tab))
            return tab;
    // With no visible tab at all, TabStandaard is returned regardless.
    return TabStandaard;
}

// ---------------------------------------------------------------------------------------------
// Shutdown

void TForm1::closeEvent(QCloseEvent *event)
{
    // A refused close keeps the window open and skips FormClose.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::BeeindigZonderVraag()
{
    // Queued: the close runs from the event loop after the caller has returned.
    QMetaObject::invokeMethod(this, &TForm1::SluitZonderVraag, Qt::QueuedConnection);
}

bool TForm1::FormCloseQuery()
{
    bool magSluiten = true;
    if (Ingelogd && IsVerbonden()) {
        // Confirmation is asked only when the first character of Bevestigingen is '1' and the
        // close was not started without questions.
        if (!m_zonderVraag && Bevestigingen.startsWith(QLatin1Char('1')))
            magSluiten = meldingen().vraagJaNee(QStringLiteral("Zelk beëindigen?"),
                                                QStringLiteral("Bevestigen"));
        // An edit that can't be stored is lost by closing: never without a word.
        if (magSluiten && !BewaarWijzigingen()) {
            const QString verloren = QStringLiteral("Een wijziging kon niet worden opgeslagen en "
                                                    "gaat verloren als Zelk wordt beëindigd.");
            // A close without questions only warns and then closes anyway.
            if (m_zonderVraag)
                meldingen().toon(verloren, MeldingSoort::Waarschuwing);
            else
                magSluiten =
                    meldingen().vraagJaNee(verloren + QStringLiteral("\nZelk toch beëindigen?"),
                                           QStringLiteral("Bevestigen"));
        }
        LaatWachtendeBerichtenToe();
    }
    return magSluiten;
}

void TForm1::BeeindigVanBuiten()
{
    EindigZonderVensters();
    SluitZonderVraag();
}

void TForm1::SluitZonderVraag()
{
    // Set first so FormCloseQuery asks nothing during this close.
    m_zonderVraag = true;
    if (!m_gesloten)
        close();
    // A window that was never shown still ends its run.
    if (!m_gesloten)
        FormClose();
}

void TForm1::FormClose()
{
    // FormClose may be reached from closeEvent and from SluitZonderVraag; the flag makes it run
    // once.
    if (m_gesloten)
        return;
    m_gesloten = true;
    // The current page is closed first, so its Sluiten can still store what it keeps.
    VerwijderFrame(m_huidigeTab);
    m_huidigeTab = -1;
    // Settings, log and presence work happen only when connected and logged in; otherwise only
    // timer 2 stops and Gesloten is emitted.
    if (IsVerbonden() && Ingelogd) {
        // What closing saves and cleans up nobody asked for: a failure goes to the log, and the
        // program ends whatever the server does.
        Huishouding(QStringLiteral("Tekstdocument niet opgeslagen"), &BewaarTekstdocument);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        LaatWachtendeBerichtenToe();
        Huishouding(QStringLiteral("Log niet opgeschoond"),
                    [] { RuimLogOp(Nu().date(), LogBewaartijd); });
        {
            // Blocked so unticking does not fire the toggled connection; ZetDebugMonitor is called
            // directly below instead.
            const QSignalBlocker stil(Actie(QStringLiteral("DebugMonitor")));
            Actie(QStringLiteral("DebugMonitor"))->setChecked(false);
        }
        ZetDebugMonitor(false);
        // Active time in seconds since Starttijd, or 0 when it was never set.
        const QString actief = ActiefTekst(Starttijd.isValid() ? Starttijd.secsTo(Nu()) : 0);
        // The tab and the ticks are copied into the settings before those are saved a few lines
        // below.
        Laatst.TabSheet = m_tabs->currentIndex();
        Hints = Actie(QStringLiteral("Hints"))->isChecked();
        Knoppenbalk = Actie(QStringLiteral("Knoppenbalk"))->isChecked();
        Statusbalk = Actie(QStringLiteral("Statusbalk"))->isChecked();
        m_aanwezigheid.Verwijder();
        Huishouding(QStringLiteral("Instellingen niet opgeslagen"), &BewaarGebruikersinstellingen);
        Huishouding(QStringLiteral("Afmelding niet gelogd"),
                    [&actief] { LogRegel(QStringLiteral("Uitgelogd"), actief); });
        m_timer1->stop();
        QGuiApplication::restoreOverrideCursor();
    }
    m_timer2->stop();
    emit Gesloten();
}

// ---------------------------------------------------------------------------------------------
// Week close

TZelkFrame *TForm1::kiesWeekTab(int tab)
{
    KiesTab(tab);
    // Returns the page only when the switch landed on this tab; a refused switch gives nullptr and
    // the step counts as failed.
    return m_huidigeTab == tab ? m_pagina : nullptr;
}

void TForm1::BitBtn1Click()
{
    // Kept for step 3, which asks before resetting when this list is not empty.
    m_nietAfgedrukt =
        VoerWeekStappenUit(AfdrukStappen(), [this](int tab) { return kiesWeekTab(tab); });
    KiesTab(TabActies);
    meldingen().toon(WeekMelding(QStringLiteral("Gereed met afdrukken lijsten."), m_nietAfgedrukt));
    // A shop that previews, or has no printer, must still be able to close its week; step 3
    // asks first when a list did not print.
    m_bitBtn2->setEnabled(true);
}

void TForm1::BitBtn2Click()
{
    // Asks only when a list did not print; answering No stops step 3 before any reset.
    if (!m_nietAfgedrukt.isEmpty() &&
        !meldingen().vraagJaNee(NulstelVraag(m_nietAfgedrukt), QStringLiteral("Bevestig")))
        return;
    const QStringList mislukt =
        VoerWeekStappenUit(NulstelStappen(), [this](int tab) { return kiesWeekTab(tab); });
    KiesTab(TabActies);
    meldingen().toon(WeekMelding(QStringLiteral("Gereed met week afsluiten."), mislukt));
}

// ---------------------------------------------------------------------------------------------
// Help, Info and the change list

void TForm1::toonHelp()
{
    if (m_koppelingen.help)
        m_koppelingen.help(HelpOnderwerp);
}

void TForm1::toonInfo()
{
    ToonInfo();
}

void TForm1::toonWijzigingen()
{
    // Modal; exec returns when the dialog closes.
    TdlgLaatsteWijzigingen dialoog(this);
    dialoog.exec();
}

void TForm1::ToonWhatsNew()
{
    const QString versie = GeefVersie();
    // Shown only when the last version shown sorts below the current one.
    if (!NieuweVersie(LaatsteVersie, versie))
        return;
    toonWijzigingen();
    // A connection file that can't be written only means the list shows again next time.
    BewaarLaatsteVersie(versie);
}

// ---------------------------------------------------------------------------------------------
// Login

void TForm1::Inloggen()
{
    Ingelogd = false;
    // The m_inloggen hook takes precedence over the standard login dialog; Ingelogd stays false
    // until it returns.
    Ingelogd = m_inloggen ? m_inloggen() : ::Inloggen(this);
}
