/*
 * Shows one edit per line of KopRegel, FaktuurVoetRegel, OrderVoetRegel and KassabonVoetRegel,
 * grouped per text. On OK the edits are copied back into the same arrays and the company settings
 * are stored. Both the constructor and accept walk the four arrays in the same order with one
 * running counter, so Edit[nr] always belongs to the same line.
 */
#include "core/admin/administratief/dlgfaktorder.h"

#include "core/admin/administratief/dialoogknoppen.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TdlgFaktOrder::TdlgFaktOrder(QWidget *parent)
    : QDialog(parent)
{
    // Named after the button that opens it: a bare "Dialog" tells the user nothing.
    setWindowTitle(QStringLiteral("Fakt/Order/Kassabon"));
    auto *hoofd = new QVBoxLayout(this);
    int nr = 0;
    // nr keeps counting across the groups while i restarts in each group. If the header had three
    // lines, the first footer line would be labelled Regel1 but named Edit4.
    auto groep = [&](const char *titel, auto &regels) {
        auto *box = new QGroupBox(QString::fromUtf8(titel), this);
        auto *form = new QFormLayout(box);
        for (size_t i = 0; i < regels.size(); ++i, ++nr) {
            auto *e = new QLineEdit(regels[i], box);
            e->setObjectName(QStringLiteral("Edit%1").arg(nr + 1));
            ZetFocusKleur(e);
            Edit[size_t(nr)] = e;
            form->addRow(QStringLiteral("Regel%1:").arg(i + 1), e);
        }
        hoofd->addWidget(box);
    };
    groep("Koptekst Order en Faktuur", KopRegel);
    groep("Voettekst Faktuur", FaktuurVoetRegel);
    groep("Voettekst Order", OrderVoetRegel);
    groep("Voettekst Kassabon", KassabonVoetRegel);
    setMinimumWidth(520);
    VoegOkAnnulerenToe(this, hoofd);
}

void TdlgFaktOrder::accept()
{
    if (!ControleerBeheerder())
        return;
    size_t nr = 0;
    // This walk must follow the constructor's group order exactly. Edit has twelve slots, so
    // together the arrays must not hold more lines.
    auto neem = [&](auto &regels) {
        for (QString &regel : regels)
            regel = Edit[nr++]->text();
    };
    neem(KopRegel);
    neem(FaktuurVoetRegel);
    neem(OrderVoetRegel);
    neem(KassabonVoetRegel);
    BewaarBedrijfsinstellingen();
    QDialog::accept();
}
