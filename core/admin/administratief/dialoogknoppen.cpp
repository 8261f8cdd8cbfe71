/*
 * Adds an OK and Annuleren button box to a dialog's layout, with OK as the default button. The box
 * is parented to the dialog, its accepted and rejected signals call accept and reject, and it is
 * returned for further buttons.
 */
#include "core/admin/administratief/dialoogknoppen.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox *VoegOkAnnulerenToe(QDialog *dialoog, QBoxLayout *layout)
{
    auto *knoppen = new QDialogButtonBox(dialoog);
    knoppen->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    knoppen->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, dialoog, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, dialoog, &QDialog::reject);
    layout->addWidget(knoppen);
    return knoppen;
}
