/*
 * Builds two small order dialogs in code. The order-method dialog puts bold supplier and article
 * labels above three radio items whose texts come from one shared table, so an item's index is the
 * choice Keuze returns. ZetAantallen rebuilds those texts from the same table, so calling it again
 * replaces earlier amounts instead of piling them up. The removal dialog offers two radio items
 * above an OK/Cancel box.
 */
#include "trade/bestellingen/bestellingdialogen.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Index 0 is rush only, 1 normal only and 2 both; Keuze and ZetAantallen both rely on this order.
const char *const Bestelwijzen[3] = {"Alleen de spoedbestelling", "Alleen de normale bestelling",
                                     "Beide"};
}

TdlgBestelwijze::TdlgBestelwijze(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Bestelling"));
    auto *hoofd = new QVBoxLayout(this);
    auto *kop = new QGridLayout;
    kop->addWidget(new QLabel(QStringLiteral("Bestelling bij:"), this), 0, 0);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    for (QLabel *l : {Label2, Label3, Label4}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    kop->addWidget(Label2, 0, 1);
    kop->addWidget(Label3, 0, 2);
    kop->addWidget(Label4, 1, 1, 1, 2);
    hoofd->addLayout(kop);
    auto *groep = new QGroupBox(QStringLiteral("Bestellen:"), this);
    auto *items = new QVBoxLayout(groep);
    for (int i = 0; i < 3; ++i) {
        Items[i] = new QRadioButton(QString::fromUtf8(Bestelwijzen[i]), groep);
        items->addWidget(Items[i]);
    }
    // Both is preselected, which matches Keuze's fallback of 2.
    Items[2]->setChecked(true);
    hoofd->addWidget(groep);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    hoofd->addWidget(OKBtn, 0, Qt::AlignRight);
    // Only OK is connected, to accept, and there is no cancel button, so callers read Keuze
    // whatever result exec returns.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

int TdlgBestelwijze::Keuze() const
{
    for (int i = 0; i < 3; ++i)
        if (Items[i]->isChecked())
            return i;
    return 2;
}

void TdlgBestelwijze::ZetAantallen(double spoed, double tekort)
{
    // Indexes follow Bestelwijzen: spoed 3 and tekort 5 give 3, 5 and 8.
    const double aantallen[3] = {spoed, tekort, spoed + tekort};
    for (int i = 0; i < 3; ++i)
        Items[i]->setText(QString::fromUtf8(Bestelwijzen[i]) + QStringLiteral("(") +
                          QLocale().toString(aantallen[i], 'f', 0).rightJustified(5) +
                          QStringLiteral(" VPE)"));
}

TdlgVerwijderBestelling::TdlgVerwijderBestelling(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Bevestig verwijderen uit Bestellijst"));
    auto *hoofd = new QVBoxLayout(this);
    auto *groep = new QGroupBox(QStringLiteral("Dit Artikel"), this);
    auto *items = new QVBoxLayout(groep);
    NuNiet = new QRadioButton(QStringLiteral("NU niet bestellen"), groep);
    Nooit = new QRadioButton(QStringLiteral("NOOIT meer bestellen"), groep);
    // Not now is the default, so pressing OK alone never excludes an article for good.
    NuNiet->setChecked(true);
    items->addWidget(NuNiet);
    items->addWidget(Nooit);
    hoofd->addWidget(groep);
    auto *knoppen = new QDialogButtonBox(this);
    OKBtn = knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelBtn = knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    OKBtn->setDefault(true);
    hoofd->addWidget(knoppen);
    // The box's signals map onto the dialog's accept and reject, so callers tell OK from Annuleren
    // by the result of exec.
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TdlgVerwijderBestelling::NooitMeer() const
{
    return Nooit->isChecked();
}
