/*
 * Dialog that prints label sheets. The first non-spontaneous show applies the print job's printer,
 * page layout and copy count. GetData builds the line plan, fills the ETIKET work rows from the
 * caller's query and binds them to EtiketRapport; print, preview and print-and-close each call it
 * first. Every close path, and the destructor, goes through FormClose, which unbinds the report
 * and deletes the work rows.
 */
#include "trade/etiketten/dlglabel.h"

#include "core/algemeen/bezigpomp.h"
#include "ui_dlglabel.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/printopdrachten.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportpreview.h"
#include "trade/etiketten/etiketrapport.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace {

constexpr int MaxHintLengte = 64;

} // namespace

TdlgLabel::TdlgLabel(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TdlgLabel>())
    , m_etiket(std::make_unique<EtiketRapport>())
{
    m_ui->setupUi(this);
    ZetFocusKleur(m_ui->SpinEdit1);
    connect(m_ui->ToolButton1, &QToolButton::clicked, this, &TdlgLabel::ToolButton1Click);
    connect(m_ui->ToolButton4, &QToolButton::clicked, this, &TdlgLabel::ToolButton4Click);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TdlgLabel::Button1Click);
    // OKBtn closes without printing; done still clears the work rows.
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgLabel::~TdlgLabel()
{
    // A dialog freed without being closed still leaves no work rows behind.
    FormClose();
}

Report &TdlgLabel::Rapport()
{
    return m_etiket->rapport();
}

QSpinBox *TdlgLabel::SpinEdit1() const
{
    return m_ui->SpinEdit1;
}
QToolButton *TdlgLabel::ToolButton1() const
{
    return m_ui->ToolButton1;
}
QPushButton *TdlgLabel::OKBtn() const
{
    return m_ui->OKBtn;
}

void TdlgLabel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs only on the first show the program itself triggers, so restoring a minimized window
    // does not reset the copy count.
    if (!event->spontaneous() && !m_getoond)
        FormShow();
}

void TdlgLabel::FormShow()
{
    m_getoond = true;
    // An out-of-range job skips page setup, but m_getoond is already set, so GetData does not
    // retry it.
    if (RapportNr < 1 || RapportNr > AantalPrintopdrachten)
        return;
    const TPrinterInstelling &r = PrinterInstellingen[size_t(RapportNr)];
    StelPrinterIn(RapportNr, Rapport()); // printer and font
    m_etiket->zetPagina(r);
    m_ui->ToolButton1->setToolTip(
        (QStringLiteral("Afdrukken op\n\r") + r.printernaam).left(MaxHintLengte));
    // Aantal 3 with a job set to 1 copy gives 3 labels per source row.
    m_ui->SpinEdit1->setValue(Aantal > 0 ? Aantal : r.kopieen);
    m_etiket->koppel(nullptr, 0);
    m_etiketSlot = 0;
}

bool TdlgLabel::GetData()
{
    // Lets a caller print without showing the dialog; setup then runs here.
    if (!m_getoond)
        FormShow();
    if (!m_etiket->bezwaar().isEmpty()) {
        meldingen().toon(m_etiket->bezwaar(), MeldingSoort::Waarschuwing);
        return false;
    }
    if (BronSlot <= 0 || !dmZelkDatabase || !dmZelkDatabase->Dataset(BronSlot))
        return true; // an empty sheet
    const ZelkDataset &bron = *dmZelkDatabase->Dataset(BronSlot);
    QStringList namen;
    for (int c = 0; c < bron.fieldCount(); ++c)
        namen << bron.field(c)->name();
    m_plan = EtiketRegelPlan(namen, VasteTekst);
    // Unbinds before VulEtiketten closes and reopens the work slot the report may be reading.
    m_etiket->koppel(nullptr, 0);
    // A slot above 0 means the work query opened; the report then binds it with one field per plan
    // line.
    if (VulEtiketten(bron, m_ui->SpinEdit1->value(), VasteTekst, m_plan, m_etiketSlot) > 0)
        m_etiket->koppel(dmZelkDatabase->Dataset(m_etiketSlot), int(m_plan.size()));
    return true;
}

void TdlgLabel::ToolButton1Click()
{
    if (GetData())
        ReportPrinter::print(Rapport());
}

void TdlgLabel::ToolButton4Click()
{
    if (GetData())
        ReportPreview::run(Rapport(), this);
}

void TdlgLabel::Button1Click()
{
    if (!GetData())
        return;
    ReportPrinter::print(Rapport());
    LaatWachtendeBerichtenToe();
    accept();
}

void TdlgLabel::done(int resultaat)
{
    // Clears the work rows before the base class finishes closing. WisEtiketten zeroes the slot,
    // so the destructor's second call only unbinds again.
    FormClose();
    QDialog::done(resultaat);
}

void TdlgLabel::FormClose()
{
    m_etiket->koppel(nullptr, 0);
    if (m_etiketSlot > 0)
        WisEtiketten(m_etiketSlot);
}
