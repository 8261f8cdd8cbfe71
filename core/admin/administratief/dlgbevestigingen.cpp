/*
 * Lists each confirmation text as a checkable row and ticks it when BevestigingGevraagd reports
 * that confirmation on. On OK the ticks, in row order, are merged into Bevestigingen through
 * ZetZichtbareBevestigingen. The order of BevestigingTeksten ties the rows to the flag numbers in
 * both directions.
 */
#include "core/admin/administratief/dlgbevestigingen.h"

#include "core/admin/administratief/dialoogknoppen.h"
#include "core/instellingen/bevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/focuskleur.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

TdlgBevestigingen::TdlgBevestigingen(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bevestigingen"));
    auto *hoofd = new QVBoxLayout(this);
    auto *groep = new QGroupBox(QStringLiteral("Vragen om bevestiging bij:"), this);
    auto *groepLayout = new QVBoxLayout(groep);
    CheckListBox1 = new QListWidget(groep);
    // Two columns, as the items flow top to bottom and wrap.
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setResizeMode(QListView::Adjust);
    const QStringList &teksten = BevestigingTeksten();
    for (int k = 0; k < teksten.size(); ++k) {
        auto *item = new QListWidgetItem(teksten.at(k), CheckListBox1);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Rows are 0-based and flags 1-based, so the first text (k = 0) reads flag 1.
        item->setCheckState(BevestigingGevraagd(k + 1) ? Qt::Checked : Qt::Unchecked);
    }
    ZetFocusKleur(CheckListBox1);
    groepLayout->addWidget(CheckListBox1);
    hoofd->addWidget(groep);
    resize(520, 400);
    VoegOkAnnulerenToe(this, hoofd);
}

void TdlgBevestigingen::accept()
{
    QList<bool> aan;
    for (int k = 0; k < CheckListBox1->count(); ++k)
        aan << (CheckListBox1->item(k)->checkState() == Qt::Checked);
    // The new value replaces Bevestigingen before the dialog closes. Flags outside the visible
    // rows are left to ZetZichtbareBevestigingen to carry over from the old value.
    Bevestigingen = ZetZichtbareBevestigingen(Bevestigingen, aan);
    QDialog::accept();
}
