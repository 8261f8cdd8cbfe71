/*
 * Shows the explanation and the stored base of one number series in a digits-only edit. On OK the
 * text goes to ZetBasisnummer, which checks and writes it. A refusal shows the returned reason and
 * reselects the text for retyping. ToonNummerbasisDialoog runs the dialog modally and confirms
 * only an accepted base.
 */
#include "core/admin/administratief/dlgnummerbasis.h"

#include "core/admin/administratief/dialoogknoppen.h"
#include "core/algemeen/meldingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TdlgNummerbasis::TdlgNummerbasis(Nummerreeks reeks, QWidget *parent)
    : QDialog(parent)
    , m_reeks(reeks)
{
    const TNummerreeksTeksten &teksten = NummerreeksTeksten(reeks);
    setWindowTitle(teksten.titel);
    auto *hoofd = new QVBoxLayout(this);
    auto *uitleg = new QLabel(teksten.uitleg, this);
    uitleg->setWordWrap(true);
    hoofd->addWidget(uitleg);
    Edit1 = new QLineEdit(LeesBasisnummer(reeks), this);
    // Only digits reach the edit.
    Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    ZetFocusKleur(Edit1);
    hoofd->addWidget(Edit1);
    VoegOkAnnulerenToe(this, hoofd);
    setMinimumWidth(420);
    // Focus and a full selection let the first keystroke replace the shown number.
    Edit1->setFocus();
    Edit1->selectAll();
}

void TdlgNummerbasis::accept()
{
    if (!ControleerBeheerder())
        return;
    const TBasisUitkomst uitkomst = ZetBasisnummer(m_reeks, Edit1->text());
    if (!uitkomst.opgeslagen) {
        meldingen().toon(uitkomst.melding, MeldingSoort::Waarschuwing);
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    QDialog::accept();
}

void ToonNummerbasisDialoog(Nummerreeks reeks, QWidget *parent)
{
    TdlgNummerbasis dialoog(reeks, parent);
    // Accepted only follows a stored base, since accept() returns early otherwise. Annuleren gives
    // Rejected and no message.
    if (dialoog.exec() == QDialog::Accepted)
        meldingen().toon(NummerreeksTeksten(reeks).bevestiging);
}
