/*
 * Lets the user edit every print job on a copy, werk_, of PrinterInstellingen. showEvent takes a
 * fresh copy and selects the first job. Each change of list row first stores the frame's record
 * for the job being left, then loads the next job. OK writes the list's texts into the jobs'
 * toepassing and copies the whole array back. Job numbers run from 1 and list rows from 0, so row
 * r edits werk_[r + 1].
 */
#include "core/admin/printers/dlgprinterinstellingen.h"

#include "core/admin/printers/printertest.h"
#include "core/instellingen/printopdrachten.h"
#include "ui_dlgprinterinstellingen.h"

TdlgPrinterinstellingen::TdlgPrinterinstellingen(QWidget *parent)
    : QDialog(parent)
    , drukTestpagina(&TdlgPrinterTest::Druk)
    , ui(std::make_unique<Ui::TdlgPrinterinstellingen>())
{
    ui->setupUi(this);
    // The button ids 0 and 1 are the values stored in DialoogTonen.
    ui->RgDialoogTonen->setId(ui->rbDialoogNee, 0);
    ui->RgDialoogTonen->setId(ui->rbDialoogJa, 1);
    ui->ListBox1->addItems(Afdruktaak);
    connect(ui->btTest, &QPushButton::clicked, this, &TdlgPrinterinstellingen::TestClick);
    connect(ui->ListBox1, &QListWidget::currentRowChanged, this,
            &TdlgPrinterinstellingen::ListBox1Click);
}

TdlgPrinterinstellingen::~TdlgPrinterinstellingen() = default;

void TdlgPrinterinstellingen::showEvent(QShowEvent *event)
{
    // Each show starts from the stored records, so the edits of a cancelled earlier showing are
    // gone.
    werk_ = PrinterInstellingen;
    huidig_ = 0;
    // setCurrentRow(0) on a row that is already current emits no change, so the job is loaded
    // directly instead.
    if (ui->ListBox1->currentRow() == 0)
        ListBox1Click(0);
    else
        ui->ListBox1->setCurrentRow(0);
    QDialog::showEvent(event);
}

void TdlgPrinterinstellingen::bewaarHuidige()
{
    // Before any job has been selected there is nothing to store.
    if (huidig_ < 1)
        return;
    TPrinterInstelling r = ui->frame->Instelling();
    // When no button is checked, the frame's own DialoogTonen value is kept.
    if (ui->RgDialoogTonen->checkedId() >= 0)
        r.DialoogTonen = ui->RgDialoogTonen->checkedId();
    werk_[size_t(huidig_)] = r;
}

void TdlgPrinterinstellingen::ListBox1Click(int rij)
{
    // A row of -1, as sent while the list is cleared, is ignored.
    if (rij < 0 || rij >= AantalAfdruktaken)
        return;
    bewaarHuidige();
    huidig_ = rij + 1;
    ui->gbInstellingen->setTitle(QStringLiteral("Instellingen def. %1:").arg(huidig_));
    ui->frame->LaadInstelling(werk_[size_t(huidig_)]);
    (werk_[size_t(huidig_)].DialoogTonen != 0 ? ui->rbDialoogJa : ui->rbDialoogNee)
        ->setChecked(true);
}

void TdlgPrinterinstellingen::done(int result)
{
    if (result == Accepted) {
        bewaarHuidige();
        // The loop is bounded by both counts, so a list longer than the array cannot write past
        // it.
        for (int i = 0; i < ui->ListBox1->count() && i < AantalPrintopdrachten; ++i)
            werk_[size_t(i + 1)].toepassing = ui->ListBox1->item(i)->text();
        PrinterInstellingen = werk_;
    }
    QDialog::done(result);
}

void TdlgPrinterinstellingen::TestClick()
{
    if (huidig_ < 1)
        return;
    bewaarHuidige();
    // The tested job is kept even when the dialog is cancelled afterwards.
    PrinterInstellingen[size_t(huidig_)] = werk_[size_t(huidig_)];
    if (drukTestpagina)
        drukTestpagina(huidig_);
}
