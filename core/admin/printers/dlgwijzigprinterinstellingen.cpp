/*
 * Edits one print job, RapportNr, which the caller sets before showing the dialog. showEvent loads
 * that job's record into the frame, and OK writes the frame's record back into
 * PrinterInstellingen. A number outside 1..AantalPrintopdrachten leaves the frame as it was and
 * stores nothing.
 */
#include "core/admin/printers/dlgwijzigprinterinstellingen.h"

#include "core/instellingen/printerinstelling.h"
#include "ui_dlgwijzigprinterinstellingen.h"

TdlgWijzigPrinterinstellingen::TdlgWijzigPrinterinstellingen(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TdlgWijzigPrinterinstellingen>())
{
    ui->setupUi(this);
}

TdlgWijzigPrinterinstellingen::~TdlgWijzigPrinterinstellingen() = default;

void TdlgWijzigPrinterinstellingen::showEvent(QShowEvent *event)
{
    if (RapportNr >= 1 && RapportNr <= AantalPrintopdrachten)
        ui->frame->LaadInstelling(PrinterInstellingen[size_t(RapportNr)]);
    QDialog::showEvent(event);
}

void TdlgWijzigPrinterinstellingen::done(int result)
{
    // A cancel leaves the stored job untouched.
    if (result == Accepted && RapportNr >= 1 && RapportNr <= AantalPrintopdrachten)
        PrinterInstellingen[size_t(RapportNr)] = ui->frame->Instelling();
    QDialog::done(result);
}
