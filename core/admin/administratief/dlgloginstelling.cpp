/*
 * Lets an administrator set LogBewaartijd in days through a spin box and store it with the company
 * settings. The list of log categories below is built afresh for every dialog with only the first
 * row ticked. accept does not read that list.
 */
#include "core/admin/administratief/dlgloginstelling.h"

#include "core/admin/administratief/dialoogknoppen.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

TdlgLogInstelling::TdlgLogInstelling(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log-instelling"));
    auto *hoofd = new QVBoxLayout(this);
    auto *regel = new QHBoxLayout;
    regel->addWidget(new QLabel(QStringLiteral("Aantal dagen dat log moet worden bewaard:"), this));
    SpinEdit1 = new QSpinBox(this);
    // A stored 0 appears as 1 and 2000 as 1000. Pressing OK then writes that adjusted value back,
    // even if nothing was touched.
    SpinEdit1->setRange(1, 1000);
    SpinEdit1->setValue(LogBewaartijd); // clamped to the range
    ZetFocusKleur(SpinEdit1);
    regel->addWidget(SpinEdit1);
    hoofd->addLayout(regel);

    // Shown as the program always showed it; it has no effect and nothing of it is stored.
    auto *groep = new QGroupBox(QStringLiteral("Opslaan in log:"), this);
    auto *groepLayout = new QVBoxLayout(groep);
    auto *lijst = new QListWidget(groep);
    lijst->setViewMode(QListView::ListMode);
    lijst->setFlow(QListView::TopToBottom);
    lijst->setWrapping(true);
    const char *items[] = {"Inloggen / uitloggen",
                           "Leveranciers Mutaties",
                           "Klanten Mutaties",
                           "Artikel Mutaties",
                           "Verkoop Mutaties",
                           "Kassa Mutaties",
                           "Projecten Mutaties",
                           "Debiteuren Mutaties",
                           "Acties",
                           "SQL Executes",
                           "Onderhoud",
                           "Inst. Globaal Mutaties",
                           "Rechten Mutaties",
                           "Bestellingen Mutaties",
                           "Leveringen Mutaties"};
    for (const char *tekst : items) {
        auto *item = new QListWidgetItem(QString::fromUtf8(tekst), lijst);
        // Without Qt::ItemIsEnabled, and with the whole list disabled below, the ticks cannot be
        // changed.
        item->setFlags(Qt::ItemIsUserCheckable);
        // count() already includes the item just created, so it equals 1 only for the first row:
        // "Inloggen / uitloggen" is the one ticked.
        item->setCheckState(lijst->count() == 1 ? Qt::Checked : Qt::Unchecked);
    }
    lijst->setEnabled(false);
    groepLayout->addWidget(lijst);
    hoofd->addWidget(groep);
    VoegOkAnnulerenToe(this, hoofd);
}

void TdlgLogInstelling::accept()
{
    // Without the administrator check passing, the dialog stays open and LogBewaartijd is
    // unchanged.
    if (!ControleerBeheerder())
        return;
    LogBewaartijd = SpinEdit1->value();
    BewaarBedrijfsinstellingen();
    QDialog::accept();
}
