/*
 * Edits a working copy of PrinterInstellingen, one entry per print job. The list picks a job, and
 * the frame and the Nee/Ja group show its settings. Choosing another job first writes the frame
 * and radio choice back into werk_ at huidig_, then loads the new job. Entries are 1-based: row r
 * is entry r + 1, and huidig_ 0 means no job is loaded yet. Only OK copies werk_ over
 * PrinterInstellingen, while the test button stores the current job at once and prints a test
 * page.
 */
#include "core/admin/dlgprinterinstellingen.h"

#include "core/admin/frameprinterwijzigingen.h"
#include "core/admin/printertest.h"
#include "core/printopdrachten.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TdlgPrinterinstellingen::TdlgPrinterinstellingen(QWidget *parent)
    : QDialog(parent), drukTestpagina(&TdlgPrinterTest::Druk)
{
    setWindowTitle(QStringLiteral("Default Printer-instellingen"));
    auto *layout = new QHBoxLayout(this);
    auto *links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Afdruktaak:"), this));
    ListBox1 = new QListWidget(this);
    ListBox1->addItems(Afdruktaak);
    links->addWidget(ListBox1);
    auto *gbDialoog = new QGroupBox(QStringLiteral("Dialoog tonen:"), this);
    auto *rg = new QHBoxLayout(gbDialoog);
    RgDialoogTonen = new QButtonGroup(gbDialoog);
    const QStringList keuzes = {QStringLiteral("Nee"), QStringLiteral("Ja")};
    for (int i = 0; i < keuzes.size(); ++i) {
        auto *b = new QRadioButton(keuzes.at(i), gbDialoog);
        // The button ids are the DialoogTonen values: Nee is 0, Ja is 1.
        RgDialoogTonen->addButton(b, i);
        rg->addWidget(b);
    }
    links->addWidget(gbDialoog);
    layout->addLayout(links);

    auto *rechts = new QVBoxLayout;
    gbInstellingen = new QGroupBox(QStringLiteral("Instellingen:"), this);
    auto *gbLayout = new QVBoxLayout(gbInstellingen);
    frame = new TframePrinterwijzigingen(gbInstellingen);
    gbLayout->addWidget(frame);
    rechts->addWidget(gbInstellingen);
    auto *knoppen = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *annuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    btTest = new QPushButton(QStringLiteral("Test deze printer..."), this);
    knoppen->addWidget(btTest);
    knoppen->addStretch();
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleren);
    rechts->addLayout(knoppen);
    layout->addLayout(rechts);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(annuleren, &QPushButton::clicked, this, &QDialog::reject);
    connect(btTest, &QPushButton::clicked, this, &TdlgPrinterinstellingen::TestClick);
    // Every row change runs KiesTaak, which saves the job being left before loading the new one.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TdlgPrinterinstellingen::KiesTaak);
}

void TdlgPrinterinstellingen::showEvent(QShowEvent *event)
{
    // Each show starts from a fresh copy, dropping edits from an earlier cancelled showing.
    // huidig_ 0 keeps the first KiesTaak from writing stale frame contents into a job.
    werk_ = PrinterInstellingen;
    huidig_ = 0;
    // setCurrentRow(0) on a row that is already 0 emits no currentRowChanged, so KiesTaak is
    // called directly to load job 1.
    if (ListBox1->currentRow() == 0)
        KiesTaak(0);
    else
        ListBox1->setCurrentRow(0);
    QDialog::showEvent(event);
}

void TdlgPrinterinstellingen::bewaarHuidige()
{
    if (huidig_ < 1)
        return;
    TPrinterInstelling r = frame->Instelling();
    // checkedId() is -1 when no button is checked, and DialoogTonen then keeps what
    // frame->Instelling() returned.
    if (RgDialoogTonen->checkedId() >= 0)
        r.DialoogTonen = RgDialoogTonen->checkedId();
    werk_[size_t(huidig_)] = r;
}

void TdlgPrinterinstellingen::KiesTaak(int rij)
{
    // Row -1, as on a cleared list, and rows beyond the job count are ignored.
    if (rij < 0 || rij >= AantalAfdruktaken)
        return;
    bewaarHuidige();
    huidig_ = rij + 1;
    gbInstellingen->setTitle(QStringLiteral("Instellingen def. %1:").arg(huidig_));
    frame->LaadInstelling(werk_[size_t(huidig_)]);
    // Any nonzero DialoogTonen selects Ja, so a stored 2 shows as Ja and is saved back as 1.
    if (auto *b = RgDialoogTonen->button(werk_[size_t(huidig_)].DialoogTonen != 0 ? 1 : 0))
        b->setChecked(true);
}

void TdlgPrinterinstellingen::done(int result)
{
    // Rejecting also passes through here, but only Accepted copies werk_ back.
    if (result == Accepted) {
        bewaarHuidige();
        // Row i names entry i + 1, bounded by both the list's row count and AantalPrintopdrachten.
        for (int i = 0; i < ListBox1->count() && i < AantalPrintopdrachten; ++i)
            werk_[size_t(i + 1)].toepassing = ListBox1->item(i)->text();
        PrinterInstellingen = werk_;
    }
    QDialog::done(result);
}

void TdlgPrinterinstellingen::TestClick()
{
    if (huidig_ < 1)
        return;
    // Saving first means the test page uses the values now in the frame, not the ones last loaded.
    bewaarHuidige();
    // The tested job is kept even when the dialog is cancelled afterwards.
    PrinterInstellingen[size_t(huidig_)] = werk_[size_t(huidig_)];
    if (drukTestpagina)
        drukTestpagina(huidig_);
}
