/*
 * Shows one edit per VAT rate, filled from BTWTarieven through BTWPercentageTekst. On OK the texts
 * go to LeesBTWInvoer, which returns either the parsed rates or a reason in fout. BTWTarieven is
 * only replaced and stored when the administrator check passes and every text parses.
 */
#include "core/admin/administratief/dlgbtw.h"

#include "core/admin/administratief/bedrijfsinvoer.h"
#include "core/admin/administratief/dialoogknoppen.h"
#include "core/algemeen/meldingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TDlgBTW::TDlgBTW(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("BTW-instellingen"));
    auto *hoofd = new QVBoxLayout(this);
    auto *rooster = new QGridLayout;
    // This array is indexed by k, like the four-slot Edit array, so AantalBTWTarieven must not
    // exceed four.
    const char *labels[] = {
        "0. Nultarief:", "1. Laag Tarief:", "2. Hoog Tarief:", "3. Overig Tarief:"};
    for (int k = 0; k < AantalBTWTarieven; ++k) {
        Edit[size_t(k)] = new QLineEdit(BTWPercentageTekst(BTWTarieven[size_t(k)]), this);
        Edit[size_t(k)]->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        ZetFocusKleur(Edit[size_t(k)]);
        rooster->addWidget(new QLabel(QString::fromUtf8(labels[k]), this), k, 0);
        rooster->addWidget(Edit[size_t(k)], k, 1);
        rooster->addWidget(new QLabel(QStringLiteral("%"), this), k, 2);
    }
    hoofd->addLayout(rooster);
    VoegOkAnnulerenToe(this, hoofd);
}

void TDlgBTW::accept()
{
    if (!ControleerBeheerder())
        return;
    QStringList teksten;
    for (const QLineEdit *e : Edit)
        teksten << e->text();
    QString fout;
    const auto tarieven = LeesBTWInvoer(teksten, &fout);
    // On a parse failure only the warning is shown. BTWTarieven keeps its old rates, and skipping
    // QDialog::accept keeps the dialog open with the typed text.
    if (!tarieven) {
        meldingen().toon(fout, MeldingSoort::Waarschuwing);
        return;
    }
    BTWTarieven = *tarieven;
    BewaarBedrijfsinstellingen();
    QDialog::accept();
}
