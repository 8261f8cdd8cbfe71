/*
 * Shows one combo box per editable rights area, filled with that area's choices, and turns a
 * rights string into selected indices and back again. zetRechten must run before exec. OKBtnClick
 * writes a digit back only for areas whose selection changed, so untouched positions keep their
 * stored characters. Every per-area array is indexed from 1 and leaves slot 0 unused.
 */
#include "core/admin/gebruikers/dlgrechten.h"

#include "core/venster/focuskleur.h"
#include "core/toegang/rechten.h"
#include "ui_dlgrechten.h"

#include <QLabel>

TdlgRechten::TdlgRechten(QWidget *parent, bool ontwikkelmodus)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TdlgRechten>())
{
    ui->setupUi(this);
    // Slot 0 is null so that index p matches rights area p in every array.
    m_lijsten = {nullptr,         ui->ComboBox1,  ui->ComboBox2,  ui->ComboBox3,  ui->ComboBox4,
                 ui->ComboBox5,  ui->ComboBox6,  ui->ComboBox7,  ui->ComboBox8,  ui->ComboBox9,
                 ui->ComboBox10, ui->ComboBox11, ui->ComboBox12, ui->ComboBox13, ui->ComboBox14,
                 ui->ComboBox15, ui->ComboBox16, ui->ComboBox17, ui->ComboBox18};
    for (int p = 1; p <= AantalBewerkbareRechten; ++p) {
        m_lijsten[p]->addItems(RechtGebied(p).keuzes);
        ZetFocusKleur(m_lijsten[p]);
    }
    // This extra choice is added after the area's own choices, so the count taken below includes
    // it, and NiveauVanCijfer treats area 6 as having one more level.
    ui->ComboBox6->addItem(QStringLiteral("Beheer + ServiceDB"));
    for (int p = 1; p <= AantalBewerkbareRechten; ++p)
        m_keuzes[p] = m_lijsten[p]->count();

    // Onderhoud and Instellingen are kept but not offered; Agenda only to developers.
    for (QWidget *w : {static_cast<QWidget *>(ui->ComboBox10), static_cast<QWidget *>(ui->Label10),
                       static_cast<QWidget *>(ui->ComboBox13), static_cast<QWidget *>(ui->Label13)})
        w->setVisible(false);
    ui->ComboBox14->setVisible(ontwikkelmodus);
    ui->Label14->setVisible(ontwikkelmodus);

    connect(ui->OKBtn, &QPushButton::clicked, this, &TdlgRechten::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgRechten::~TdlgRechten() = default;

QComboBox *TdlgRechten::lijst(int positie) const
{
    return positie >= 1 && positie <= AantalBewerkbareRechten ? m_lijsten[positie] : nullptr;
}

void TdlgRechten::zetRechten(const QString &rechten)
{
    m_rechten = VulRechtenAan(rechten);
    for (int p = 1; p <= AantalBewerkbareRechten; ++p) {
        // The shown index is remembered so that OK can tell which lists the user changed.
        m_getoond[p] = NiveauVanCijfer(RechtOp(m_rechten, p), m_keuzes[p]);
        m_lijsten[p]->setCurrentIndex(m_getoond[p]);
    }
}

void TdlgRechten::OKBtnClick()
{
    for (int p = 1; p <= AantalBewerkbareRechten; ++p) {
        const int keuze = m_lijsten[p]->currentIndex();
        // A list left alone keeps its stored digit, also one beyond the list's choices.
        if (keuze >= 0 && keuze != m_getoond[p])
            m_rechten[p - 1] = QChar(u'0' + keuze);
    }
    accept();
}
