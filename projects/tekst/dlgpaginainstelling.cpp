/*
 * Lets the user choose paper, orientation and margins for a RichTextPage, and turns those choices
 * back into a page. ZetPagina fills the controls from a page, working in millimetres and
 * centimetres. Pagina rebuilds a page in twips from the controls. The constructor runs ZetPagina
 * on a default page, so the controls start filled. A page size that matches none of the listed
 * papers is kept in m_eigenFormaat behind one extra list item whose data is -1; Pagina reads that
 * size back in place of a QPageSize.
 */
#include "projects/tekst/dlgpaginainstelling.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>

namespace {

constexpr double MmPerTwip = 25.4 / 1440;

// The papers the list offers, in this order; each item carries its PageSizeId as int data.
const QPageSize::PageSizeId Papieren[] = {QPageSize::A4, QPageSize::A5, QPageSize::A3,
                                          QPageSize::Letter, QPageSize::Legal};

// Margin field in centimetres, from 0 to 10 in steps of 0.25, with two decimals.
QDoubleSpinBox *Marge(QWidget *ouder)
{
    auto *s = new QDoubleSpinBox(ouder);
    s->setRange(0, 10);
    s->setDecimals(2);
    s->setSingleStep(0.25);
    s->setSuffix(QStringLiteral(" cm"));
    return s;
}

// Centimetres to twips, rounded to the nearest: 2.5 cm is 25 mm, and 25 / 0.017639 = 1417.3,
// stored as 1417.
int Twips(const QDoubleSpinBox *cm)
{
    return int(cm->value() * 10 / MmPerTwip + 0.5);
}

} // namespace

TdlgPaginaInstelling::TdlgPaginaInstelling(QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Pagina-instelling"));
    auto *vorm = new QFormLayout(this);
    cbPapier = new QComboBox(this);
    for (QPageSize::PageSizeId id : Papieren)
        cbPapier->addItem(QPageSize::name(id), int(id));
    vorm->addRow(QStringLiteral("Papier:"), cbPapier);
    auto *stand = new QHBoxLayout;
    rbStaand = new QRadioButton(QStringLiteral("Staand"), this);
    rbLiggend = new QRadioButton(QStringLiteral("Liggend"), this);
    rbStaand->setChecked(true);
    stand->addWidget(rbStaand);
    stand->addWidget(rbLiggend);
    stand->addStretch();
    vorm->addRow(QStringLiteral("Afdrukstand:"), stand);
    spLinks = Marge(this);
    spRechts = Marge(this);
    spBoven = Marge(this);
    spOnder = Marge(this);
    vorm->addRow(QStringLiteral("Marge links:"), spLinks);
    vorm->addRow(QStringLiteral("Marge rechts:"), spRechts);
    vorm->addRow(QStringLiteral("Marge boven:"), spBoven);
    vorm->addRow(QStringLiteral("Marge onder:"), spOnder);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    vorm->addRow(knoppen);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Fills the controls from a default page, so the dialog never opens with empty fields.
    ZetPagina(RichTextPage());
}

void TdlgPaginaInstelling::ZetPagina(const RichTextPage &pagina)
{
    // Reads the page through sane(), the same form that Pagina returns.
    const RichTextPage p = pagina.sane();
    const bool liggend = p.landscape();
    // Puts the short side first, so either orientation matches the same paper: a landscape A4 of
    // 16838 x 11906 twips becomes 210 x 297 mm, which QPageSize::id recognises as A4, while the
    // orientation comes from landscape() instead.
    const QSizeF mm(std::min(p.widthTwips, p.heightTwips) * MmPerTwip,
                    std::max(p.widthTwips, p.heightTwips) * MmPerTwip);
    const QPageSize::PageSizeId id = QPageSize::id(mm, QPageSize::Millimeter);
    int index = cbPapier->findData(int(id));
    // Sizes outside the list, and sizes that QPageSize cannot name, go to the own-size item.
    if (index < 0 || id == QPageSize::Custom) {
        // A size of its own (from a file) stays as it is, as the last item.
        m_eigenFormaat = mm;
        const QString naam = QStringLiteral("Eigen formaat (%1 x %2 mm)")
                                 .arg(qRound(mm.width()))
                                 .arg(qRound(mm.height()));
        // At most one own-size item exists: a later call relabels it instead of adding a second
        // one.
        index = cbPapier->findData(-1);
        if (index < 0) {
            cbPapier->addItem(naam, -1);
            index = cbPapier->count() - 1;
        } else {
            cbPapier->setItemText(index, naam);
        }
    }
    cbPapier->setCurrentIndex(index);
    (liggend ? rbLiggend : rbStaand)->setChecked(true);
    // Twips to centimetres: 1417 twips is 24.99 mm, shown as 2.50 cm.
    spLinks->setValue(p.leftTwips * MmPerTwip / 10);
    spRechts->setValue(p.rightTwips * MmPerTwip / 10);
    spBoven->setValue(p.topTwips * MmPerTwip / 10);
    spOnder->setValue(p.bottomTwips * MmPerTwip / 10);
}

RichTextPage TdlgPaginaInstelling::Pagina() const
{
    const int id = cbPapier->currentData().toInt();
    // Data -1 marks the own-size item; every other item's data is a PageSizeId, whose size
    // QPageSize gives in portrait.
    const QSizeF mm = id < 0 ? m_eigenFormaat
                             : QPageSize(QPageSize::PageSizeId(id)).size(QPageSize::Millimeter);
    // Both sides are rounded to whole twips: 210 mm gives 11906 and 297 mm gives 16838.
    const int kort = int(mm.width() / MmPerTwip + 0.5);
    const int lang = int(mm.height() / MmPerTwip + 0.5);
    RichTextPage p;
    // Landscape swaps the sides, so the width becomes the long side.
    p.widthTwips = rbLiggend->isChecked() ? lang : kort;
    p.heightTwips = rbLiggend->isChecked() ? kort : lang;
    p.leftTwips = Twips(spLinks);
    p.rightTwips = Twips(spRechts);
    p.topTwips = Twips(spBoven);
    p.bottomTwips = Twips(spOnder);
    // Passed through sane(), like the page that ZetPagina shows.
    return p.sane();
}
