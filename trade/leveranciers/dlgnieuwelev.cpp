/*
 * Dialog that asks for a new supplier code. A validator upper-cases the typing, OK is enabled only
 * while IsLeverancierCode accepts the text, and OKBtnClick adds the supplier through
 * VoegLeverancierToe. On failure it shows the message and stays open.
 */
#include "trade/leveranciers/dlgnieuwelev.h"

#include "core/algemeen/meldingen.h"
#include "trade/gedeeld/hoofdletters.h"
#include "trade/leveranciers/leverancierswerk.h"

#include "ui_dlgnieuwelev.h"

TdlgNieuweLev::TdlgNieuweLev(QWidget *ouder) : QDialog(ouder), ui(std::make_unique<Ui::TdlgNieuweLev>())
{
    ui->setupUi(this);
    ui->Edit1->setValidator(new HoofdletterValidator(ui->Edit1));
    connect(ui->Edit1, &QLineEdit::textChanged, this,
            [this] { ui->OKBtn->setEnabled(IsLeverancierCode(ui->Edit1->text())); });
    connect(ui->OKBtn, &QPushButton::clicked, this, &TdlgNieuweLev::OKBtnClick);
}

TdlgNieuweLev::~TdlgNieuweLev() = default;

QString TdlgNieuweLev::Code() const { return ui->Edit1->text().toUpper(); }
void TdlgNieuweLev::ZetCode(const QString &code) { ui->Edit1->setText(code.toUpper()); }
bool TdlgNieuweLev::OkMogelijk() const { return ui->OKBtn->isEnabled(); }

void TdlgNieuweLev::OKBtnClick()
{
    // The method is public, so it checks the button's state itself.
    if (!OkMogelijk())
        return;
    // The check and the rows go together, so a code can't be taken between them.
    if (const QString fout = VoegLeverancierToe(Code()); !fout.isEmpty()) {
        meldingen().toon(fout);
        // Focus and selection let the user type over the rejected code at once.
        ui->Edit1->setFocus();
        ui->Edit1->selectAll();
        return;
    }
    accept();
}
