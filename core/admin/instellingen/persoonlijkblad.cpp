/*
 * Edits the current user's display settings: text scale, base font, five colours, the SQL
 * hourglass option and the tab position. Each control takes its global's value before the change
 * signals are connected, so building the sheet leaves Opslaan disabled. Colours are shown on
 * sample widgets, and the colour buttons change only a sample's palette. PersInstOpslaanClick
 * reads the samples back into the globals, derives OntwerpBreedte and calls
 * BewaarGebruikersinstellingen. Only the tab position goes to its global at once, on click.
 */
#include "core/admin/instellingen/persoonlijkblad.h"

#include "core/admin/instellingen/uitleglabel.h"
#include "core/algemeen/bezigpomp.h"

#include "core/admin/administratief/dlgbevestigingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/venster/focuskleur.h"
#include "core/venster/tabbladen.h"
#include "core/venster/zelkmain.h"
#include "platform/text/windowscolor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Puts a colour held as a Windows colour value into one palette role of a widget.
void zetKleur(QWidget *w, QPalette::ColorRole rol, std::int32_t windowsKleur)
{
    QPalette palet = w->palette();
    palet.setColor(rol, colorFromWindows(windowsKleur));
    w->setPalette(palet);
    // Without auto-fill a QLabel does not paint its Window colour, so the panel samples would show
    // no background.
    w->setAutoFillBackground(true);
}

// Reverse of zetKleur, so a sample left unchanged writes back the value it was given.
std::int32_t kleurVan(const QWidget *w, QPalette::ColorRole rol)
{
    return windowsFromColor(w->palette().color(rol));
}

} // namespace

TPersoonlijkBlad::TPersoonlijkBlad(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(
        UitlegLabel(QStringLiteral("Label2"),
                    QStringLiteral("Persoonlijke instellingen gelden alleen voor deze gebruiker en "
                                   "worden automatisch opgeslagen in de Zelk-database."),
                    this));

    auto *form = new QFormLayout;
    SpinEdit1 = new QSpinBox(this);
    // QSpinBox clamps SchaalFactor to 50..200, so a stored 300, for example, is shown as 200 and
    // saved as 200.
    SpinEdit1->setRange(50, 200);
    SpinEdit1->setToolTip(QStringLiteral("Vergrotingsfactor voor tekst. Standaard = 100"));
    SpinEdit1->setValue(SchaalFactor);
    form->addRow(QStringLiteral("Schaalfactor def. 100  (50..200):"), SpinEdit1);
    RzFontComboBox1 = new QFontComboBox(this);
    // Set before currentFontChanged is connected, so it does not enable saving.
    RzFontComboBox1->setCurrentFont(QFont(basisfont));
    form->addRow(QStringLiteral("Basislettertype op scherm:"), RzFontComboBox1);
    hoofd->addLayout(form);

    auto *kleuren = new QGroupBox(QStringLiteral("&Kleuren"), this);
    auto *rooster = new QGridLayout(kleuren);
    // Edit6 is a colour sample for input boxes, not a field for data.
    Edit6 = new QLineEdit(QStringLiteral("geselecteerde box"), kleuren);
    SelPanel = new QLabel(QStringLiteral("Geselecteerd paneel"), kleuren);
    UnSelPanel = new QLabel(QStringLiteral("Niet-geselecteerd paneel"), kleuren);
    for (QLabel *p : {SelPanel, UnSelPanel}) {
        p->setFrameShape(QFrame::Panel);
        p->setAlignment(Qt::AlignCenter);
        p->setMinimumHeight(28);
    }
    zetKleur(Edit6, QPalette::Base, SelectBG);
    // In Ontwikkelmodus the sample shows the colour's numeric value instead of its text.
    if (Ontwikkelmodus)
        Edit6->setText(QString::number(SelectBG));
    zetKleur(SelPanel, QPalette::Window, SelPanelColor);
    zetKleur(SelPanel, QPalette::WindowText, SelPanelFontColor);
    zetKleur(UnSelPanel, QPalette::Window, UnSelPanelColor);
    zetKleur(UnSelPanel, QPalette::WindowText, UnSelPanelFontColor);
    // Makes the "..." button for one colour role; only the hint differs between buttons.
    auto knop = [this, kleuren](const QString &hint) {
        auto *b = new QToolButton(kleuren);
        b->setText(QStringLiteral("..."));
        b->setToolTip(hint);
        return b;
    };
    SpeedButton1 = knop(QStringLiteral("Instellen achtergrondkleur invulboxjes"));
    SpeedButton4 = knop(QStringLiteral("Instellen achtergrondkleur geselecteerd paneel"));
    SpeedButton2 = knop(QStringLiteral("Instellen letterkleur geselecteerd paneel"));
    SpeedButton3 = knop(QStringLiteral("Instellen achtergrondkleur niet-geselecteerd paneel"));
    SpeedButton5 = knop(QStringLiteral("Instellen letterkleur niet-geselecteerd paneel"));
    // Column 1 holds the background buttons and column 2 the text-colour buttons.
    rooster->addWidget(Edit6, 0, 0);
    rooster->addWidget(SpeedButton1, 0, 1);
    rooster->addWidget(SelPanel, 1, 0);
    rooster->addWidget(SpeedButton4, 1, 1);
    rooster->addWidget(SpeedButton2, 1, 2);
    rooster->addWidget(UnSelPanel, 2, 0);
    rooster->addWidget(SpeedButton3, 2, 1);
    rooster->addWidget(SpeedButton5, 2, 2);
    hoofd->addWidget(kleuren);

    cbSQLZandloper = new QCheckBox(QStringLiteral("Toon een SQL-zandloper bij dataverkeer"), this);
    cbSQLZandloper->setChecked(SQLZandloper);
    hoofd->addWidget(cbSQLZandloper);

    auto *tabs = new QGroupBox(QStringLiteral("Tabs:"), this);
    auto *tabsLayout = new QHBoxLayout(tabs);
    rgTabs = new QButtonGroup(this);
    const char *tabItems[] = {"Boven", "Links"};
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(QString::fromUtf8(tabItems[i]), tabs);
        rgTabs->addButton(r, i);
        tabsLayout->addWidget(r);
    }
    // TabsPos 1 selects "Links"; any other value selects "Boven".
    if (QAbstractButton *b = rgTabs->button(TabsPos == 1 ? 1 : 0))
        b->setChecked(true);
    hoofd->addWidget(tabs);

    auto *onder = new QHBoxLayout;
    Button15 = new QPushButton(QStringLiteral("Bevestigingen..."), this);
    Button15->setToolTip(QStringLiteral("Bevestiging vragen instellen..."));
    PersInstOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    PersInstOpslaan->setToolTip(
        QStringLiteral("Sla de persoonlijke instellingen op, hoeft niet te herstarten"));
    onder->addWidget(Button15);
    onder->addStretch();
    onder->addWidget(PersInstOpslaan);
    hoofd->addLayout(onder);
    hoofd->addStretch();

    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        kiesKleur(Edit6, QPalette::Base, QStringLiteral("Achtergrondkleur invulboxjes"));
        // This also runs after a cancelled colour dialog and then shows the unchanged value.
        if (Ontwikkelmodus)
            Edit6->setText(QString::number(kleurVan(Edit6, QPalette::Base)));
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] {
        kiesKleur(SelPanel, QPalette::Window, QStringLiteral("Geselecteerd paneel"));
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        kiesKleur(SelPanel, QPalette::WindowText, QStringLiteral("Geselecteerd paneel"));
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        kiesKleur(UnSelPanel, QPalette::Window, QStringLiteral("Niet-geselecteerd paneel"));
    });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        kiesKleur(UnSelPanel, QPalette::WindowText, QStringLiteral("Niet-geselecteerd paneel"));
    });
    // Connected after all initial values are set, so only the user's changes enable Opslaan.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TPersoonlijkBlad::gewijzigd);
    connect(RzFontComboBox1, &QFontComboBox::currentFontChanged, this,
            &TPersoonlijkBlad::gewijzigd);
    connect(cbSQLZandloper, &QCheckBox::toggled, this, &TPersoonlijkBlad::gewijzigd);
    connect(rgTabs, &QButtonGroup::idClicked, this, [this](int id) {
        // Unlike the other settings, TabsPos changes at the click, before Opslaan is pressed.
        TabsPos = id;
        gewijzigd();
    });
    connect(Button15, &QPushButton::clicked, this, &TPersoonlijkBlad::Button15Click);
    connect(PersInstOpslaan, &QPushButton::clicked, this, &TPersoonlijkBlad::PersInstOpslaanClick);
    // Button15Click checks that this is set before calling it; only an accepted dialog counts as a
    // change.
    toonBevestigingen = [this] {
        TdlgBevestigingen dialoog(this);
        return dialoog.exec() == QDialog::Accepted;
    };
    PersInstOpslaan->setEnabled(false);
}

void TPersoonlijkBlad::gewijzigd()
{
    PersInstOpslaan->setEnabled(true);
}

void TPersoonlijkBlad::kiesKleur(QWidget *monster, QPalette::ColorRole rol, const QString &titel)
{
    // The colour dialog opens on the sample's current colour. Cancelling returns an invalid
    // colour, which leaves the sample and the Opslaan button as they are.
    const QColor kleur = QColorDialog::getColor(monster->palette().color(rol), this, titel);
    if (!kleur.isValid())
        return;
    // Only the sample changes here; the global follows when Opslaan is clicked.
    QPalette palet = monster->palette();
    palet.setColor(rol, kleur);
    monster->setPalette(palet);
    gewijzigd();
}

void TPersoonlijkBlad::Button15Click()
{
    if (toonBevestigingen && toonBevestigingen())
        gewijzigd();
}

void TPersoonlijkBlad::PersInstOpslaanClick()
{
    basisfont = RzFontComboBox1->currentFont().family();
    SchaalFactor = SpinEdit1->value();
    // OntwerpBreedte is derived from the new SchaalFactor, so the two always change together.
    OntwerpBreedte = OntwerpBreedteVoor(SchaalFactor);
    SQLZandloper = cbSQLZandloper->isChecked();
    // Colours are read from the sample palettes and converted back to Windows colour values.
    SelectBG = kleurVan(Edit6, QPalette::Base);
    SelPanelColor = kleurVan(SelPanel, QPalette::Window);
    SelPanelFontColor = kleurVan(SelPanel, QPalette::WindowText);
    UnSelPanelColor = kleurVan(UnSelPanel, QPalette::Window);
    UnSelPanelFontColor = kleurVan(UnSelPanel, QPalette::WindowText);
    // The button is disabled before LaatWachtendeBerichtenToe and the save, so the sheet no longer
    // shows a pending change.
    PersInstOpslaan->setEnabled(false);
    LaatWachtendeBerichtenToe();
    BewaarGebruikersinstellingen();
}
