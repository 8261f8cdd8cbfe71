/*
 * Shows one TframePrinterwijzigingen for the print job numbered RapportNr and ties it to the
 * global PrinterInstellingen table. The job's record is loaded into the frame each time the dialog
 * is shown, and it is written back only when the dialog closes with OK. RapportNr must be set
 * before the dialog is shown; a number outside 1..AantalPrintopdrachten loads and stores nothing.
 */
#include "core/admin/dlgwijzigprinterinstellingen.h"

#include "core/admin/frameprinterwijzigingen.h"
#include "core/printerinstelling.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TdlgWijzigPrinterinstellingen::TdlgWijzigPrinterinstellingen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Printerinstellingen"));
    auto *layout = new QVBoxLayout(this);
    frame = new TframePrinterwijzigingen(this);
    layout->addWidget(frame);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuleren"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TdlgWijzigPrinterinstellingen::showEvent(QShowEvent *event)
{
    // Loading here rather than in the constructor picks up a RapportNr set after construction, and
    // any value stored by an earlier OK.
    if (RapportNr >= 1 && RapportNr <= AantalPrintopdrachten)
        frame->LaadInstelling(PrinterInstellingen[size_t(RapportNr)]);
    QDialog::showEvent(event);
}

void TdlgWijzigPrinterinstellingen::done(int result)
{
    // Cancel leaves the table as it was; the frame's edited copy is dropped.
    if (result == Accepted && RapportNr >= 1 && RapportNr <= AantalPrintopdrachten)
        PrinterInstellingen[size_t(RapportNr)] = frame->Instelling();
    QDialog::done(result);
}
