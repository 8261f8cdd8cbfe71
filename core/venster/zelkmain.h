#pragma once

#include "core/venster/paginaregister.h"

#include "core/toegang/aanwezigheid.h"
#include "core/venster/tabbladen.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>

class QAction;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTimer;
class TZelkFrame;
class TStatusLamp;

// Sent by the presence timer to the window itself.
constexpr QEvent::Type WM_ZELK_ONLINE = QEvent::Type(QEvent::User + 1004);

// Program-wide values of start-up and the presence poll.
extern int
    StartFout; // 0 none, 1 no connection file, 2 file damaged, 4 no connection, 8 no core tables
extern bool Ingelogd;
extern bool Ontwikkelmodus;
extern int OntwerpBreedte; // screen width the pages are laid out for
// The application title: "Zelk" until login, then the company name.
extern QString ApplicatieTitel;
// Captions a window with a fixed part before the application title; the window keeps following
// the title when the company name changes.
void ZetTitelMetApplicatie(QWidget *venster, const QString &voorvoegsel);

// Builds the page of a tab; nullptr when the tab has no page class yet.
using TPaginaMaker = std::function<TZelkFrame *(int tab, QWidget *ouder)>;

// The main window: tab bar with the pages, menus, toolbar with the status lamp, status bar, the
// week-close panel, and the program's start-up, login, presence poll and shutdown.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *ouder = nullptr);
    ~TForm1() override;

    // Reads the connection file, fills the catalogue, connects and checks the core tables.
    void FormCreate();
    // Runs once, when first shown: reports a start-up error, or logs in and sets up the window.
    void FormShow();

    void ZetPaginaMaker(TPaginaMaker maker) { m_paginaMaker = std::move(maker); }
    TVensterKoppelingen &Koppelingen() { return m_koppelingen; }
    // Login routine; returns true when a user logged in (sets Loginnaam and Rechten).
    void ZetInlogRoutine(std::function<bool()> routine) { m_inloggen = std::move(routine); }
    // Command line for developer mode (the program's arguments; tests set their own).
    void ZetArgumenten(const QStringList &argumenten) { m_argumenten = argumenten; }

    // Closes the window through the orderly shutdown without asking first (after new connection
    // settings were saved the program must end).
    void BeeindigZonderVraag();

    // Page switching.
    void KiesTab(int tab);
    int HuidigeTab() const { return m_huidigeTab; }
    TZelkFrame *HuidigePagina() const { return m_pagina; }
    void ZetFrame(int tab, QWidget *host);
    void VerwijderFrame(int tab);
    void MergeMenu(int tab);
    void SetCaption();
    // The company name may have changed: the application title and every window captioned
    // with it follow.
    void WerkApplicatieTitelBij();
    void ZetTabsPositie(int tabsPos);
    void ToonWhatsNew();
    void ToonTabsVolgensRechten();

    // Busy and ready notices of the query runner turn the lamp.
    void Bezig();
    void Gereed();

    // Presence poll and the status-bar refresh of the timers.
    void Timer1Timer();
    void Timer2Timer();
    void OnlinePeiling();

    // Sets Ingelogd and, on success, Loginnaam and Rechten.
    void Inloggen();

    // The orderly shutdown without the exit question.
    void SluitZonderVraag();
    // A signal from the system ends the program: the boxes open now are closed, none is shown any
    // more, and the orderly shutdown runs (or, already under way, goes on) without them.
    void BeeindigVanBuiten();
    bool IsGesloten() const { return m_gesloten; }

    // Week close, step 1 (print all lists) and step 3 (reset the files).
    void BitBtn1Click();
    void BitBtn2Click();

    // Parts tests look at.
    QTabBar *TabBar() const { return m_tabs; }
    QWidget *PanelA() const { return m_panelA; }
    QWidget *PanelB() const { return m_panelB; }
    QWidget *PanelActies() const;
    QWidget *VoorstePaneel() const;
    QPushButton *StapDrieKnop() const { return m_bitBtn2; }
    QString StatusPaneel(int nr) const; // 1-based as the status bar shows them
    QColor LampKleur() const;
    QAction *Actie(const QString &naam) const;

signals:
    // The window has closed: the program ends, whatever other windows are still open.
    void Gesloten();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void maakActies();
    void maakMenus();
    void maakWerkvlak();
    void maakStatusbalk();
    void maakWeekPaneel();
    void tabGewijzigd(int tab);
    bool FormCloseQuery();
    void FormClose();
    void maximaliseer();
    void meldStartFout();
    void naInloggen();
    void toonHelp();
    void toonInfo();
    void toonWijzigingen();
    void zetPaneel(int nr, const QString &tekst);
    void debugRegel(const QString &tekst) const;
    int eersteZichtbareTab() const;
    TZelkFrame *kiesWeekTab(int tab);

    QTabBar *m_tabs = nullptr;
    QBoxLayout *m_werkLayout = nullptr;
    QStackedWidget *m_hosts = nullptr;
    QWidget *m_panelA = nullptr;
    QWidget *m_panelB = nullptr;
    QGroupBox *m_panelActies = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    QPushButton *m_bitBtn2 = nullptr;
    TStatusLamp *m_lamp = nullptr;
    std::array<QLabel *, 6> m_panelen{};
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_gemergdMenu = nullptr;

    TZelkFrame *m_pagina = nullptr; // the page of m_huidigeTab, if it has one
    int m_huidigeTab = -1;
    bool m_volgendeIsA = true;
    bool m_wisselBezig = false;
    bool m_getoond = false;
    bool m_formShowGedaan = false;
    bool m_gesloten = false;
    bool m_zonderVraag = false;
    QStringList m_nietAfgedrukt; // the lists of step 1 of the week close that did not print
    TAanwezigheid m_aanwezigheid;

    TPaginaMaker m_paginaMaker;
    TVensterKoppelingen m_koppelingen;
    std::function<bool()> m_inloggen;
    QStringList m_argumenten;
};

extern TForm1 *Form1;
