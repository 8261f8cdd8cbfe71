/*
 * Two radio buttons under one parent, exclusive by Qt's default, mirror PrijsberekeningMethode 0
 * or 1. On OK, after the administrator check, the checked one is stored and the company settings
 * are saved.
 */
#include "core/admin/administratief/dlgprijsberekening.h"

#include "core/admin/administratief/dialoogknoppen.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/toegang/beheerder.h"

#include <QRadioButton>
#include <QVBoxLayout>

TdlgPrijsberekening::TdlgPrijsberekening(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Wijze prijsberekening"));
    auto *hoofd = new QVBoxLayout(this);
    Methode0 =
        new QRadioButton(QStringLiteral("Inkooprijs, Marge en BTW worden ingevoerd, VerkoopprijsEX "
                                        "en VerkoopprijsIncl wordt berekend. (0)"),
                         this);
    Methode1 =
        new QRadioButton(QStringLiteral("Inkoopprijs, BTW en VerkoopprijsIncl worden ingevoerd, "
                                        "Marge en Verkoopprijs worden berekend. (1)"),
                         this);
    // A stored method other than 0 or 1 leaves both buttons unchecked.
    Methode0->setChecked(PrijsberekeningMethode == 0);
    Methode1->setChecked(PrijsberekeningMethode == 1);
    hoofd->addWidget(Methode0);
    hoofd->addWidget(Methode1);
    VoegOkAnnulerenToe(this, hoofd);
}

void TdlgPrijsberekening::accept()
{
    if (!ControleerBeheerder())
        return;
    // With neither button checked the method keeps its value, but the settings are still saved.
    if (Methode0->isChecked())
        PrijsberekeningMethode = 0;
    else if (Methode1->isChecked())
        PrijsberekeningMethode = 1;
    BewaarBedrijfsinstellingen();
    QDialog::accept();
}
