/*
 * Dialog that asks whether to zero the turnover counters of all groups or of one typed group. OK
 * and Cancel only close it. Groep turns the choice into -1 or the typed number.
 */
#include "trade/artikelen/dlgomzettellernulstellen.h"

#include "ui_dlgomzettellernulstellen.h"

#include "core/venster/focuskleur.h"

TdlgOmzettellerNulStellen::TdlgOmzettellerNulStellen(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TdlgOmzettellerNulStellen>())
{
    m_ui->setupUi(this);
    ZetFocusKleur(m_ui->Edit1);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgOmzettellerNulStellen::~TdlgOmzettellerNulStellen() = default;

QRadioButton *TdlgOmzettellerNulStellen::AlleenDeze() const
{
    return m_ui->rbAlleenDeze;
}
QLineEdit *TdlgOmzettellerNulStellen::Edit1() const
{
    return m_ui->Edit1;
}

std::optional<int> TdlgOmzettellerNulStellen::Groep() const
{
    // Any state other than "only this one" checked means all groups. For example, " 7 " gives 7,
    // and "abc" gives nothing.
    if (!m_ui->rbAlleenDeze->isChecked())
        return -1;
    bool ok = false;
    const int groep = m_ui->Edit1->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(groep) : std::nullopt;
}
