/*
 * Shows one TPrinterInstelling in controls and keeps a private copy, r_, up to date. The spin
 * boxes write through member pointers, while the combos and button groups write through activated
 * and idClicked, which fire only on user actions. LaadInstelling fills every control with laden_
 * set, so setValue calls are not written back; Instelling returns the copy. The paper-tray list
 * depends on the chosen printer and is reread when the printer changes. Font and colour come
 * either from the KiesLettertype hook or from the two standard dialogs.
 */
#include "core/admin/printers/frameprinterwijzigingen.h"

#include "platform/text/fontstyle.h"
#include "platform/text/windowscolor.h"

#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/venster/focuskleur.h"
#include "core/venster/zelkframe.h"
#include "platform/print/printerlist.h"
#include "ui_frameprinterwijzigingen.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>

namespace {

void kiesTekst(QComboBox *combo, const QString &tekst)
{
    // findText gives -1 for a text that is missing, and index -1 clears the selection.
    combo->setCurrentIndex(combo->findText(tekst)); // not found: nothing selected
}

void kiesKnop(QButtonGroup *groep, bool tweede)
{
    // Id 1 is taken for the second choice; a group without that button is left as it is.
    if (QAbstractButton *b = groep->button(tweede ? 1 : 0))
        b->setChecked(true);
}

} // namespace

void TframePrinterwijzigingen::koppel(QSpinBox *spin, int TPrinterInstelling::*veld)
{
    // The member pointer lets one lambda serve every int field of the record.
    connect(spin, &QSpinBox::valueChanged, this, [this, veld](int v) {
        // While LaadInstelling fills the spin boxes, their valueChanged must not overwrite r_,
        // which is already being set.
        if (!laden_)
            r_.*veld = v;
    });
}

TframePrinterwijzigingen::TframePrinterwijzigingen(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TframePrinterwijzigingen>())
{
    ui->setupUi(this);
    // The ids match the stored values: orientatie 0 is portrait and 1 is landscape, and
    // Afdrukvoorbeeld 0 means no preview and 1 means preview.
    ui->rgOrientatie->setId(ui->rbPortrait, 0);
    ui->rgOrientatie->setId(ui->rbLandscape, 1);
    ui->rgAfdrukVoorbeeld->setId(ui->rbVoorbeeldNee, 0);
    ui->rgAfdrukVoorbeeld->setId(ui->rbVoorbeeldJa, 1);

    koppel(ui->spKopieen, &TPrinterInstelling::kopieen);
    koppel(ui->spMargeLinks, &TPrinterInstelling::margeLinks);
    koppel(ui->spMargeRechts, &TPrinterInstelling::margerechts);
    koppel(ui->spMargeBoven, &TPrinterInstelling::margeboven);
    koppel(ui->spMargeOnder, &TPrinterInstelling::margeOnder);
    koppel(ui->spHoogte, &TPrinterInstelling::PaginaHoogte);
    koppel(ui->spBreedte, &TPrinterInstelling::PaginaBreedte);
    koppel(ui->spRijen, &TPrinterInstelling::Rijen);
    koppel(ui->spKolommen, &TPrinterInstelling::kolommen);
    // activated fires only on a user choice, so filling or reselecting the combo in code never
    // writes r_.
    connect(ui->cbPrinters, &QComboBox::activated, this,
            &TframePrinterwijzigingen::cbPrintersClick);
    connect(ui->cbPapierFormaat, &QComboBox::activated, this,
            [this] { r_.papierformaat = ui->cbPapierFormaat->currentText(); });
    connect(ui->cbPapierlade, &QComboBox::activated, this,
            &TframePrinterwijzigingen::cbPapierladeClick);
    connect(ui->cbGenereer, &QComboBox::activated, this, [this](int i) { r_.kopieendoor = i; });
    connect(ui->rgOrientatie, &QButtonGroup::idClicked, this,
            [this](int id) { r_.orientatie = id; });
    connect(ui->rgAfdrukVoorbeeld, &QButtonGroup::idClicked, this,
            [this](int id) { r_.Afdrukvoorbeeld = id; });
    connect(ui->Button1, &QPushButton::clicked, this, &TframePrinterwijzigingen::Button1Click);
    for (QWidget *w : findChildren<QComboBox *>())
        ZetFocusKleur(w);
    for (QWidget *w : findChildren<QSpinBox *>())
        ZetFocusKleur(w);
}

TframePrinterwijzigingen::~TframePrinterwijzigingen() = default;

void TframePrinterwijzigingen::LaadInstelling(const TPrinterInstelling &r)
{
    HelpOnderwerp = QStringLiteral("Dialoog Printers");
    QFont lettertype = font();
    lettertype.setFamily(basisfont);
    setFont(lettertype);
    r_ = r;
    laden_ = true;
    ui->cbPrinters->clear();
    // The printer list is read again on each load, so it shows this machine's current printers.
    ui->cbPrinters->addItems(PrinterList::names());
    // etiket 0 enables orientation and etiket 1 enables rows and columns; any other value disables
    // both.
    ui->gbOrientatie->setEnabled(r_.etiket == 0);
    ui->spRijen->setEnabled(r_.etiket == 1);
    ui->spKolommen->setEnabled(r_.etiket == 1);
    kiesTekst(ui->cbPrinters, r_.printernaam);
    // A job that never chose a printer prints on the default one: show that one, not nothing.
    if (ui->cbPrinters->currentIndex() < 0 && r_.printernaam == TPrinterInstelling().printernaam)
        kiesTekst(ui->cbPrinters, PrinterList::defaultName());
    kiesTekst(ui->cbPapierFormaat, r_.papierformaat);
    // When no printer matches, the tray list is not reread and keeps its previous entries.
    if (ui->cbPrinters->currentIndex() >= 0)
        leesPapierlades();
    // The tray is selected only after the trays of the chosen printer have been read, so the
    // stored tray can be found.
    kiesTekst(ui->cbPapierlade, r_.papierlade);
    ui->spKopieen->setValue(r_.kopieen);
    // Any kopieendoor other than 1 shows the first entry.
    ui->cbGenereer->setCurrentIndex(r_.kopieendoor == 1 ? 1 : 0);
    kiesKnop(ui->rgOrientatie, r_.orientatie != 0);
    kiesKnop(ui->rgAfdrukVoorbeeld, r_.Afdrukvoorbeeld != 0);
    ui->spMargeLinks->setValue(r_.margeLinks);
    ui->spMargeRechts->setValue(r_.margerechts);
    ui->spMargeBoven->setValue(r_.margeboven);
    ui->spMargeOnder->setValue(r_.margeOnder);
    ui->spHoogte->setValue(r_.PaginaHoogte);
    ui->spBreedte->setValue(r_.PaginaBreedte);
    ui->spRijen->setValue(r_.Rijen);
    ui->spKolommen->setValue(r_.kolommen);
    toonLettertype();
    laden_ = false;
}

void TframePrinterwijzigingen::leesPapierlades()
{
    const Papierlades lades = LeesPapierlades(ui->cbPrinters->currentText());
    ui->cbPapierlade->clear();
    ui->cbPapierlade->addItems(lades.namen);
    // ladeNummers_ runs parallel to the tray names just added, entry for entry.
    ladeNummers_ = lades.nummers;
}

void TframePrinterwijzigingen::cbPrintersClick()
{
    leesPapierlades();
    r_.printernaam = ui->cbPrinters->currentText();
    // printerindex is the position in this machine's printer list, taken after the printer is
    // chosen.
    r_.printerindex = ui->cbPrinters->currentIndex();
    // The stored paper format and tray are selected again for the new printer. If that printer
    // lacks them, nothing is shown, while r_ keeps the old values.
    kiesTekst(ui->cbPapierFormaat, r_.papierformaat);
    kiesTekst(ui->cbPapierlade, r_.papierlade);
}

void TframePrinterwijzigingen::cbPapierladeClick()
{
    QStringList namen;
    for (int i = 0; i < ui->cbPapierlade->count(); ++i)
        namen.append(ui->cbPapierlade->itemText(i));
    // KiesPapierlade receives the shown names, the parallel numbers and the chosen index, and
    // updates r_ itself.
    KiesPapierlade(r_, namen, ladeNummers_, ui->cbPapierlade->currentIndex());
}

void TframePrinterwijzigingen::toonLettertype()
{
    QFont font(r_.fontnaam);
    font.setPointSize(r_.fontgrootte);
    IntNaarFontStyle(r_.fontattributen, font);
    ui->lbFont->setFont(font);
    QPalette pal = ui->lbFont->palette();
    // fontkleur is stored in Windows colour form and converted for the label.
    pal.setColor(QPalette::WindowText, colorFromWindows(r_.fontkleur));
    ui->lbFont->setPalette(pal);
}

void TframePrinterwijzigingen::Button1Click()
{
    // The hook, when set, replaces both dialogs.
    const std::optional<TLettertypeKeuze> keuze =
        KiesLettertype ? KiesLettertype(ui->lbFont->font(), colorFromWindows(r_.fontkleur))
                       : kiesLettertypeEnKleur(ui->lbFont->font(), colorFromWindows(r_.fontkleur));
    // A cancelled choice leaves the record and the label as they were.
    if (!keuze)
        return;
    r_.fontnaam = keuze->font.family();
    r_.fontgrootte = keuze->font.pointSize();
    r_.fontattributen = FontStyleNaarInt(keuze->font);
    r_.fontkleur = windowsFromColor(keuze->kleur);
    toonLettertype();
}

std::optional<TLettertypeKeuze> TframePrinterwijzigingen::kiesLettertypeEnKleur(const QFont &font,
                                                                                const QColor &kleur)
{
    // The font dialog has no colour of its own; the colour follows in a second step.
    bool ok = false;
    const QFont gekozen = QFontDialog::getFont(&ok, font, this);
    // A cancelled font dialog ends the choice; the colour is not asked for.
    if (!ok)
        return std::nullopt;
    const QColor nieuweKleur = QColorDialog::getColor(kleur, this, QStringLiteral("Letterkleur"));
    // A cancelled colour dialog returns an invalid colour, so the old colour is kept.
    return TLettertypeKeuze{gekozen, nieuweKleur.isValid() ? nieuweKleur : kleur};
}
