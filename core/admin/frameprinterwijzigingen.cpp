/*
 * Builds a form of combo boxes, spin boxes, radio groups and a font chooser for one printer
 * record, and keeps r_ in step with it. LaadInstelling refills the printer list, selects the
 * stored values and enables controls by label type. After that, each user action writes straight
 * into r_ through a lambda or a click handler; spin boxes use a pointer-to-member, so one helper
 * serves every numeric field. Picking another printer reloads its tray list and selects the stored
 * paper size and tray again.
 */
#include "core/admin/frameprinterwijzigingen.h"

#include "core/printopdrachten.h"
#include "platform/print/printerlist.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

// The tray names the list holds before a printer has given its own.
const QStringList StandaardLades = {
    QStringLiteral("First"), QStringLiteral("Upper"), QStringLiteral("Lower"),
    QStringLiteral("Middle"), QStringLiteral("Manual"), QStringLiteral("Envelope"),
    QStringLiteral("EnvManual"), QStringLiteral("Auto"), QStringLiteral("Tractor"),
    QStringLiteral("SmallFormat"), QStringLiteral("LargeFormat"),
    QStringLiteral("LargeCapacity"), QStringLiteral("Cassette"), QStringLiteral("Last")};

// Button ids equal positions in keuzes, so the first choice has id 0, and callers store that id as
// the field value. The layout is installed on box, so box must not have a layout yet.
QButtonGroup *radioGroep(QGroupBox *box, const QStringList &keuzes)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QHBoxLayout(box);
    for (int i = 0; i < keuzes.size(); ++i) {
        auto *b = new QRadioButton(keuzes.at(i), box);
        group->addButton(b, i);
        layout->addWidget(b);
    }
    return group;
}

void kiesTekst(QComboBox *combo, const QString &tekst)
{
    combo->setCurrentIndex(combo->findText(tekst)); // not found: nothing selected
}

} // namespace

QSpinBox *TframePrinterwijzigingen::spin(int min, int max, int TPrinterInstelling::*veld)
{
    auto *s = new QSpinBox(this);
    s->setRange(min, max);
    connect(s, &QSpinBox::valueChanged, this, [this, veld](int v) {
        if (!laden_)
            r_.*veld = v;
    });
    return s;
}

TframePrinterwijzigingen::TframePrinterwijzigingen(QWidget *parent) : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    cbPrinters = new QComboBox(this);
    cbPapierFormaat = new QComboBox(this);
    // The paper size is matched by text, so a stored papierformaat that is not one of these four
    // leaves nothing selected.
    cbPapierFormaat->addItems({QStringLiteral("A4"), QStringLiteral("A5"),
                               QStringLiteral("Custom (afmetingen hieronder)"),
                               QStringLiteral("Default (volgens printerinstelling)")});
    cbPapierlade = new QComboBox(this);
    spKopieen = spin(1, 100, &TPrinterInstelling::kopieen);
    cbGenereer = new QComboBox(this);
    cbGenereer->addItems({QStringLiteral("Printer"), QStringLiteral("Zelk")});
    gbOrientatie = new QGroupBox(QStringLiteral("Oriëntatie"), this);
    rgOrientatie = radioGroep(gbOrientatie, {QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    auto *gbVoorbeeld = new QGroupBox(QStringLiteral("Afdrukvoorbeeld"), this);
    rgAfdrukVoorbeeld = radioGroep(gbVoorbeeld, {QStringLiteral("Nee"), QStringLiteral("Ja")});
    spMargeLinks = spin(0, 500, &TPrinterInstelling::margeLinks);
    spMargeRechts = spin(0, 500, &TPrinterInstelling::margerechts);
    spMargeBoven = spin(0, 500, &TPrinterInstelling::margeboven);
    spMargeOnder = spin(0, 500, &TPrinterInstelling::margeOnder);
    spHoogte = spin(0, 2000, &TPrinterInstelling::PaginaHoogte);
    spBreedte = spin(0, 2000, &TPrinterInstelling::PaginaBreedte);
    spRijen = spin(1, 100, &TPrinterInstelling::Rijen);
    spKolommen = spin(1, 100, &TPrinterInstelling::kolommen);
    lbFont = new QLabel(QStringLiteral("Voorbeeld"), this);
    Button1 = new QPushButton(QStringLiteral("Instellen..."), this);

    form->addRow(QStringLiteral("Printer:"), cbPrinters);
    form->addRow(QStringLiteral("Papierformaat:"), cbPapierFormaat);
    form->addRow(QStringLiteral("Papierlade:"), cbPapierlade);
    form->addRow(QStringLiteral("Kopieën:"), spKopieen);
    form->addRow(QStringLiteral("Gegenereerd door:"), cbGenereer);
    form->addRow(gbOrientatie);
    form->addRow(gbVoorbeeld);
    form->addRow(QStringLiteral("Marge links (mm):"), spMargeLinks);
    form->addRow(QStringLiteral("Marge rechts (mm):"), spMargeRechts);
    form->addRow(QStringLiteral("Marge boven (mm):"), spMargeBoven);
    form->addRow(QStringLiteral("Marge onder (mm):"), spMargeOnder);
    form->addRow(QStringLiteral("Hoogte (mm):"), spHoogte);
    form->addRow(QStringLiteral("Breedte (mm):"), spBreedte);
    form->addRow(QStringLiteral("Rijen:"), spRijen);
    form->addRow(QStringLiteral("Kolommen:"), spKolommen);
    auto *lettertype = new QHBoxLayout;
    lettertype->addWidget(lbFont, 1);
    lettertype->addWidget(Button1);
    form->addRow(QStringLiteral("Lettertype:"), lettertype);

    connect(cbPrinters, &QComboBox::activated, this, &TframePrinterwijzigingen::cbPrintersClick);
    // activated fires only on a user choice, not on setCurrentIndex, so selections made by
    // LaadInstelling write nothing back; only the spin boxes need laden_.
    connect(cbPapierFormaat, &QComboBox::activated, this, [this] {
        r_.papierformaat = cbPapierFormaat->currentText();
    });
    connect(cbPapierlade, &QComboBox::activated, this,
            &TframePrinterwijzigingen::cbPapierladeClick);
    // Index 0 (Printer) or 1 (Zelk) is stored as kopieendoor.
    connect(cbGenereer, &QComboBox::activated, this, [this](int i) { r_.kopieendoor = i; });
    // idClicked is not emitted by setChecked, so only a user click stores 0 (Portrait) or 1
    // (Landscape).
    connect(rgOrientatie, &QButtonGroup::idClicked, this, [this](int id) { r_.orientatie = id; });
    connect(rgAfdrukVoorbeeld, &QButtonGroup::idClicked, this,
            [this](int id) { r_.Afdrukvoorbeeld = id; });
    connect(Button1, &QPushButton::clicked, this, &TframePrinterwijzigingen::Button1Click);
    // Until a printer's trays are read, the list holds these names and ladeNummers_ stays empty.
    cbPapierlade->addItems(StandaardLades);
}

void TframePrinterwijzigingen::LaadInstelling(const TPrinterInstelling &r)
{
    // Copied first, because the enabling and selecting below read r_.
    r_ = r;
    laden_ = true;
    // The printer list is read again on every load, so newly installed printers appear; clear also
    // drops the old selection.
    cbPrinters->clear();
    cbPrinters->addItems(PrinterList::names());
    // etiket 0 enables orientation, etiket 1 enables rows and columns; any other value disables
    // all three.
    gbOrientatie->setEnabled(r_.etiket == 0);
    spRijen->setEnabled(r_.etiket == 1);
    spKolommen->setEnabled(r_.etiket == 1);
    kiesTekst(cbPrinters, r_.printernaam);
    kiesTekst(cbPapierFormaat, r_.papierformaat);
    // Trays are read only for a stored printer that is present. Otherwise the tray list keeps what
    // it held before, either the default names or a previous printer's trays.
    if (cbPrinters->currentIndex() >= 0)
        leesPapierlades();
    kiesTekst(cbPapierlade, r_.papierlade);
    spKopieen->setValue(r_.kopieen);
    // Any kopieendoor other than 1 shows as Printer, while r_ keeps the raw value until the user
    // chooses.
    cbGenereer->setCurrentIndex(r_.kopieendoor == 1 ? 1 : 0);
    if (auto *b = rgOrientatie->button(r_.orientatie != 0 ? 1 : 0))
        b->setChecked(true);
    if (auto *b = rgAfdrukVoorbeeld->button(r_.Afdrukvoorbeeld != 0 ? 1 : 0))
        b->setChecked(true);
    spMargeLinks->setValue(r_.margeLinks);
    spMargeRechts->setValue(r_.margerechts);
    spMargeBoven->setValue(r_.margeboven);
    spMargeOnder->setValue(r_.margeOnder);
    spHoogte->setValue(r_.PaginaHoogte);
    spBreedte->setValue(r_.PaginaBreedte);
    spRijen->setValue(r_.Rijen);
    spKolommen->setValue(r_.kolommen);
    toonLettertype();
    // Cleared last, so every setValue above was kept out of r_.
    laden_ = false;
}

void TframePrinterwijzigingen::leesPapierlades()
{
    const Papierlades lades = LeesPapierlades(cbPrinters->currentText());
    cbPapierlade->clear();
    cbPapierlade->addItems(lades.namen);
    ladeNummers_ = lades.nummers;
}

void TframePrinterwijzigingen::cbPrintersClick()
{
    leesPapierlades();
    r_.printernaam = cbPrinters->currentText();
    // printerindex is the position in the list from PrinterList::names as it was read at load
    // time.
    r_.printerindex = cbPrinters->currentIndex();
    // Paper size and tray are selected again by name. If the new printer has no tray of that name,
    // the tray box shows nothing while r_.papierlade keeps the old name.
    kiesTekst(cbPapierFormaat, r_.papierformaat);
    kiesTekst(cbPapierlade, r_.papierlade);
}

void TframePrinterwijzigingen::cbPapierladeClick()
{
    // KiesPapierlade gets every listed name, the matching numbers and the chosen index, and
    // updates r_ from them.
    QStringList namen;
    for (int i = 0; i < cbPapierlade->count(); ++i)
        namen.append(cbPapierlade->itemText(i));
    KiesPapierlade(r_, namen, ladeNummers_, cbPapierlade->currentIndex());
}

void TframePrinterwijzigingen::toonLettertype()
{
    // The preview label shows the stored name, point size, style and colour, so it always reflects
    // r_ rather than the last dialog result.
    QFont font(r_.fontnaam);
    font.setPointSize(r_.fontgrootte);
    ZetLettertypeStijl(font, r_.fontattributen);
    lbFont->setFont(font);
    QPalette pal = lbFont->palette();
    pal.setColor(QPalette::WindowText, KleurUitWaarde(r_.fontkleur));
    lbFont->setPalette(pal);
}

void TframePrinterwijzigingen::Button1Click()
{
    bool ok = false;
    // The dialog starts from the preview's font; Cancel leaves r_ untouched, and fontkleur is
    // never changed here.
    const QFont font = QFontDialog::getFont(&ok, lbFont->font(), this);
    if (!ok)
        return;
    r_.fontnaam = font.family();
    r_.fontgrootte = font.pointSize();
    r_.fontattributen = LettertypeAttributen(font);
    toonLettertype();
}
