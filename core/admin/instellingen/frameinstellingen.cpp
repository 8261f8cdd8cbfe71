/*
 * Hosts the five settings sheets in a tab widget with its tab bar hidden, so the options dialog
 * picks the visible sheet with ToonBlad before InitFrame and Starten. InitFrame sets the help
 * topic and font and loads the logo when a database is connected. Starten and Sluiten pass on to
 * the company sheet only; Sluiten can first post pending changes.
 */
#include "core/admin/instellingen/frameinstellingen.h"

#include "core/admin/instellingen/administratiefblad.h"
#include "core/admin/instellingen/bedrijfsblad.h"
#include "core/admin/instellingen/databaseblad.h"
#include "core/admin/instellingen/lokaalblad.h"
#include "core/admin/instellingen/persoonlijkblad.h"
#include "core/database/zelkblob.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/zelkframe.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

TFrameInstellingen::TFrameInstellingen(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    RzPageControl1 = new QTabWidget(this);
    TabSheet7 = new TDatabaseBlad(RzPageControl1);
    TabSheet1 = new TBedrijfBlad(RzPageControl1);
    TabSheet8 = new TAdministratiefBlad(RzPageControl1);
    TabSheet9 = new TLokaalBlad(RzPageControl1);
    TabSheet2 = new TPersoonlijkBlad(RzPageControl1);
    // In the order of Blad.
    RzPageControl1->addTab(TabSheet7, QStringLiteral("&Database-instellingen"));
    RzPageControl1->addTab(TabSheet1, QStringLiteral("&Bedrijfsgegevens"));
    RzPageControl1->addTab(TabSheet8, QStringLiteral("&Administratie"));
    RzPageControl1->addTab(TabSheet9, QStringLiteral("&Lokale instellingen"));
    RzPageControl1->addTab(TabSheet2, QStringLiteral("&Persoonlijke instellingen"));
    // With the tab bar hidden, the sheet changes only through ToonBlad.
    RzPageControl1->tabBar()->hide();
    // Leaving a sheet posts what was typed on it.
    connect(RzPageControl1, &QTabWidget::currentChanged, this, [] {
        // This also fires on the first addTab and when ToonBlad moves away from index 0; without a
        // database module nothing is posted.
        if (dmZelkDatabase)
            dmZelkDatabase->SaveChanges();
    });
    hoofd->addWidget(RzPageControl1);
}

void TFrameInstellingen::ToonBlad(Blad blad)
{
    // A Blad's int value is its tab index because the tabs were added in enum order; for example,
    // Lokaal is index 3.
    RzPageControl1->setCurrentIndex(int(blad));
}

void TFrameInstellingen::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Menu Extra");
    QFont f = font();
    f.setFamily(basisfont);
    setFont(f);
    // The logo is read only with a connected database; ToonLogo runs in either case.
    if (dmZelkDatabase && dmZelkDatabase->Verbonden)
        LeesLogo();
    TabSheet1->ToonLogo();
}

void TFrameInstellingen::Starten()
{
    TabSheet1->Starten();
}

void TFrameInstellingen::Sluiten()
{
    // Changes are posted only when BedrijfsdataSlot is above zero, and before the company sheet is
    // closed.
    if (dmZelkDatabase && BedrijfsdataSlot > 0)
        dmZelkDatabase->SaveChanges();
    TabSheet1->Sluiten();
}
