/*
 * Dialog that asks for the number and group of a new article. The number field takes digits only,
 * and OK is enabled only while it holds text. The group list is filled once, on the first show
 * that is not spontaneous, from the groups query, as items like "12: short name". OKBtnClick
 * checks the number, then the group, then whether the article exists. On any failure it shows a
 * message and puts the focus back on the number, leaving the dialog open; otherwise it accepts,
 * and the page reads Nummer and Groep.
 */
#include "trade/artikelen/dlgnieuwartikel.h"

#include "ui_dlgnieuwartikel.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "trade/artikelen/artikelwerk.h"

#include <QRegularExpressionValidator>
#include <QShowEvent>

namespace {

constexpr int QryGroepen = 171;

} // namespace

TdlgNieuwArtikel::TdlgNieuwArtikel(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TdlgNieuwArtikel>())
{
    m_ui->setupUi(this);
    // Digits only: anything else typed is dropped.
    m_ui->Edit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_ui->Edit1));
    ZetFocusKleur(m_ui->Edit1);
    ZetFocusKleur(m_ui->ComboBox1);
    connect(m_ui->Edit1, &QLineEdit::textChanged, this,
            [this](const QString &tekst) { m_ui->OKBtn->setEnabled(!tekst.isEmpty()); });
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &TdlgNieuwArtikel::OKBtnClick);
    connect(m_ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgNieuwArtikel::~TdlgNieuwArtikel() = default;

QLineEdit *TdlgNieuwArtikel::Edit1() const
{
    return m_ui->Edit1;
}
QComboBox *TdlgNieuwArtikel::ComboBox1() const
{
    return m_ui->ComboBox1;
}
QPushButton *TdlgNieuwArtikel::OKBtn() const
{
    return m_ui->OKBtn;
}

void TdlgNieuwArtikel::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows, such as a restore from minimized, do not refill; m_gevuld limits the
    // filling to the first real show.
    if (!event->spontaneous() && !m_gevuld)
        vulGroepen();
}

void TdlgNieuwArtikel::vulGroepen()
{
    // Set before the query, so a failed query is not retried on later shows; the list then stays
    // empty.
    m_gevuld = true;
    m_ui->ComboBox1->clear();
    // Zero when there is no database; like a failed query, it fails the > 0 test.
    const int slot = dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(QryGroepen, {}) : 0;
    if (slot > 0) {
        const ZelkDataset &ds = *dmZelkDatabase->Dataset(slot);
        const ZelkField &nummer = ds.fieldByName(QStringLiteral("Nummer"));
        const ZelkField &kort = ds.fieldByName(QStringLiteral("Kort"));
        // Each item is "Nummer: Kort", the form that Groep parses back. For example, group 12 with
        // short name "Fruit" becomes "12: Fruit".
        for (int r = 0; r < ds.recordCount(); ++r)
            m_ui->ComboBox1->addItem(ZelkField::textOf(ds.valueAt(r, nummer.index())) +
                                     QStringLiteral(": ") +
                                     ZelkField::textOf(ds.valueAt(r, kort.index())));
        dmZelkDatabase->Sluitquery(slot);
    }
    // The first group is preselected, so a valid group is chosen by default. With no groups, Groep
    // returns nothing and OKBtnClick refuses.
    if (m_ui->ComboBox1->count() > 0)
        m_ui->ComboBox1->setCurrentIndex(0);
}

std::optional<int> TdlgNieuwArtikel::Nummer() const
{
    return LeesArtikelnummer(m_ui->Edit1->text());
}

std::optional<int> TdlgNieuwArtikel::Groep() const
{
    const QString item = m_ui->ComboBox1->currentText();
    // Takes the text before the first colon as the group number: "12: Fruit" gives 12. No colon,
    // or a non-number before it, gives nothing.
    const qsizetype dubbelepunt = item.indexOf(u':');
    if (dubbelepunt < 0)
        return std::nullopt;
    bool ok = false;
    const int groep = item.left(dubbelepunt).trimmed().toInt(&ok);
    return ok ? std::optional<int>(groep) : std::nullopt;
}

void TdlgNieuwArtikel::OKBtnClick()
{
    // Shows the reason, then selects the typed number so the user can type over it; the dialog
    // stays open.
    const auto nietNu = [this](const QString &melding) {
        meldingen().toon(melding);
        m_ui->Edit1->setFocus();
        m_ui->Edit1->selectAll();
    };
    QString fout;
    const std::optional<int> nr = LeesArtikelnummer(m_ui->Edit1->text(), &fout);
    if (!nr)
        return nietNu(fout);
    if (!Groep())
        return nietNu(QStringLiteral("Kies eerst een artikelgroep; zonder groepen kan geen "
                                     "artikel worden toegevoegd."));
    // ArtikelBestaat also answers false when it cannot read, so this check can pass;
    // VoegArtikelToe checks again inside its transaction.
    if (ArtikelBestaat(*nr))
        return nietNu(QString::number(*nr) + QStringLiteral(" bestaat al"));
    accept();
}
