/*
 * Lets the user choose this workstation's mail program, set the default SMTP fields and open the
 * printer dialog. The fields start from the globals Mailprog, smtpserver, afzender and CC. Any
 * edit, mail choice or accepted printer dialog enables Opslaan, which writes the fields back to
 * those globals and the local settings file. The button starts disabled and is disabled again
 * after a successful write.
 */
#include "core/admin/instellingen/lokaalblad.h"

#include "core/admin/instellingen/uitleglabel.h"
#include "core/algemeen/bezigpomp.h"

#include "core/admin/printers/dlgprinterinstellingen.h"
#include "core/algemeen/meldingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TLokaalBlad::TLokaalBlad(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(
        UitlegLabel(QStringLiteral("Label1"),
                    QStringLiteral("  Lokale instellingen gelden alleen voor deze PC en "
                                   "worden lokaal opgeslagen in Zelk.INI."),
                    this));
    Button27 = new QPushButton(QStringLiteral("Printers..."), this);
    Button27->setToolTip(QStringLiteral("Stel de printers en pagina-instellingen in..."));
    hoofd->addWidget(Button27, 0, Qt::AlignLeft);

    auto *mail = new QGroupBox(QStringLiteral("E-mail:"), this);
    auto *mailLayout = new QVBoxLayout(mail);
    auto *keuze = new QGroupBox(QStringLiteral("Gebruik mailprogramma:"), mail);
    auto *keuzeLayout = new QVBoxLayout(keuze);
    // Button ids 0 and 1 are the values stored in Mailprog.
    rgMail = new QButtonGroup(this);
    const char *items[] = {"Standaardmailprogramma (MAPI)", "Zelk SMTP-mailer"};
    for (int i = 0; i < 2; ++i) {
        auto *knop = new QRadioButton(QString::fromUtf8(items[i]), keuze);
        rgMail->addButton(knop, i);
        keuzeLayout->addWidget(knop);
    }
    mailLayout->addWidget(keuze);
    GroupBox8 = new QGroupBox(QStringLiteral("Default SMTP instellingen:"), mail);
    auto *form = new QFormLayout(GroupBox8);
    EdSmtp = new QLineEdit(smtpserver, GroupBox8);
    EdAfzender = new QLineEdit(afzender, GroupBox8);
    EdCC = new QLineEdit(CC, GroupBox8);
    form->addRow(QStringLiteral("Smtp server:"), EdSmtp);
    form->addRow(QStringLiteral("Afzender (e-mail adres):"), EdAfzender);
    form->addRow(QStringLiteral("CC naar (e-mail adres):"), EdCC);
    mailLayout->addWidget(GroupBox8);
    hoofd->addWidget(mail);

    LokaleInstOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    LokaleInstOpslaan->setToolTip(
        QStringLiteral("Sla de instellingen op, hoeft niet te herstarten"));
    hoofd->addWidget(LokaleInstOpslaan, 0, Qt::AlignRight);
    hoofd->addStretch();

    // Mailprog 1 selects the SMTP mailer and any other value the standard mail program; the SMTP
    // fields are enabled only with the SMTP mailer.
    if (QAbstractButton *knop = rgMail->button(Mailprog == 1 ? 1 : 0))
        knop->setChecked(true);
    GroupBox8->setEnabled(Mailprog == 1);
    for (QLineEdit *e : {EdSmtp, EdAfzender, EdCC}) {
        ZetFocusKleur(e);
        // textEdited fires only for user typing, so filling the fields from the globals above does
        // not enable saving.
        connect(e, &QLineEdit::textEdited, this, [this] { LokaleInstOpslaan->setEnabled(true); });
    }
    connect(rgMail, &QButtonGroup::idClicked, this, &TLokaalBlad::rgMailClick);
    connect(Button27, &QPushButton::clicked, this, &TLokaalBlad::Button27Click);
    connect(LokaleInstOpslaan, &QPushButton::clicked, this, &TLokaalBlad::LokaleInstOpslaanClick);
    // Button27Click checks that this is set before calling it.
    toonPrinterinstellingen = [this] {
        TdlgPrinterinstellingen dialoog(this);
        return dialoog.exec() == QDialog::Accepted;
    };
    // Nothing has changed yet when the sheet opens.
    LokaleInstOpslaan->setEnabled(false);
}

void TLokaalBlad::Button27Click()
{
    // Only an accepted printer dialog counts as a change.
    if (toonPrinterinstellingen && toonPrinterinstellingen())
        LokaleInstOpslaan->setEnabled(true);
}

void TLokaalBlad::rgMailClick()
{
    // Id 1 is the SMTP mailer; the SMTP group is enabled only for that choice.
    GroupBox8->setEnabled(rgMail->checkedId() == 1);
    LokaleInstOpslaan->setEnabled(true);
}

void TLokaalBlad::LokaleInstOpslaanClick()
{
    // Disabled first, so the button can't be clicked again while the save runs; it is enabled
    // again below if the write fails.
    LokaleInstOpslaan->setEnabled(false);
    LaatWachtendeBerichtenToe();
    // checkedId is -1 when no button is checked; max turns that into 0, the standard mail program.
    Mailprog = std::max(0, rgMail->checkedId());
    smtpserver = EdSmtp->text();
    afzender = EdAfzender->text();
    CC = EdCC->text();
    // On a failed write the globals keep the new values, the path from IniPad is shown, and the
    // button is enabled again so the user can retry.
    if (!SchrijfIni()) {
        meldingen().toon(
            QStringLiteral("De lokale instellingen konden niet worden opgeslagen:\n\r") + IniPad(),
            MeldingSoort::Fout);
        LokaleInstOpslaan->setEnabled(true);
    }
}
