/*
 * A dialog for how a sale is settled, one of three choices, and for whom, with customer lookup by
 * name or postcode. Enter in either lookup field runs a search into a query slot kept in
 * file-level globals. Up and Down step through its rows, and VulHuidigeRecord copies the current
 * row into the fields. The slot is given back whenever the dialog ends, and VraagBetaalwijze
 * returns the entered values only after OK.
 */
#include "trade/verkoop/dlgverwerkverkoop.h"

#include "core/algemeen/voortypen.h"
#include "core/database/zelkdatabase.h"
#include "core/venster/focuskleur.h"
#include "platform/db/zelkdataset.h"
#include "ui_dlgverwerkverkoop.h"

#include <QKeyEvent>

// Not in the anonymous namespace, so these have external linkage. They hold the open search slot
// (0 when none) and the last searched name and postcode, upper-cased, all of which outlive a
// single dialog.
int KlantZoekSlot = 0;
QString KlantZoekNaam;
QString KlantZoekPostcode;

namespace {
constexpr int QryZoekOpNaam = 107;
constexpr int QryZoekOpPostcode = 108;
constexpr int NaamZoekBreedte = 30;
constexpr int PostcodeZoekBreedte = 15;

ZelkDataset *zoekDataset()
{
    return KlantZoekSlot > 0 && dmZelkDatabase ? dmZelkDatabase->Dataset(KlantZoekSlot) : nullptr;
}

// A second call finds the slot at 0 and does nothing.
void geefZoekSlotTerug()
{
    if (KlantZoekSlot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(KlantZoekSlot);
    KlantZoekSlot = 0;
}

// Any earlier search slot is closed first. The text goes through LikeLetterlijk, gets a trailing
// "%" and is fitted to the width; without a database module the slot stays 0.
void zoek(int nr, const QString &tekst, int breedte)
{
    geefZoekSlotTerug();
    if (dmZelkDatabase)
        KlantZoekSlot = dmZelkDatabase->DoeDbQuery(
            nr, {TdmZelkDatabase::PasZoektekstAan(
                    TdmZelkDatabase::LikeLetterlijk(tekst) + QLatin1Char('%'), breedte)});
}
} // namespace

TdlgVerwerkVerkoop::TdlgVerwerkVerkoop(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TdlgVerwerkVerkoop>())
{
    ui->setupUi(this);
    // All three choices share one handler, which reads whichever button is checked.
    for (QRadioButton *knop : {ui->rbKassabon, ui->rbFaktuur, ui->rbDebiteur})
        connect(knop, &QRadioButton::clicked, this, &TdlgVerwerkVerkoop::RgBetaalwijzeClick);
    connect(ui->EdNaam, &QLineEdit::textChanged, this, &TdlgVerwerkVerkoop::EdNaamChange);
    // textEdited comes only from typing, so the setText here does not trigger it again. The cursor
    // is put back because setText moves it to the end.
    connect(ui->EdPlaats, &QLineEdit::textEdited, this, [this](const QString &tekst) {
        const int positie = ui->EdPlaats->cursorPosition();
        ui->EdPlaats->setText(tekst.toUpper());
        ui->EdPlaats->setCursorPosition(positie);
    });
    for (QLineEdit *edit : {ui->EdNaam, ui->EdTAV, ui->EdTel, ui->EdAdres, ui->EdLand,
                            ui->EdPostcode, ui->EdPlaats, ui->EdBTWNr, ui->EdOrdernr})
        ZetFocusKleur(edit);
    // The filter lets zoekToets take the lookup keys before the line edits see them.
    ui->EdNaam->installEventFilter(this);
    ui->EdPostcode->installEventFilter(this);
    connect(ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->rbKassabon->setFocus();
}

TdlgVerwerkVerkoop::~TdlgVerwerkVerkoop() = default;

int TdlgVerwerkVerkoop::BetaalwijzeIndex() const
{
    return ui->rbDebiteur->isChecked() ? 2 : ui->rbFaktuur->isChecked() ? 1 : 0;
}

// Any index other than 1 or 2 checks rbKassabon. The handler is called by hand because setChecked
// does not emit clicked.
void TdlgVerwerkVerkoop::ZetBetaalwijze(int index)
{
    (index == 2 ? ui->rbDebiteur : index == 1 ? ui->rbFaktuur : ui->rbKassabon)->setChecked(true);
    RgBetaalwijzeClick();
}

void TdlgVerwerkVerkoop::RgBetaalwijzeClick()
{
    const int index = BetaalwijzeIndex();
    // Index 0 disables and empties the customer fields, fills the name with "Contant" and sets
    // customer number 0; pin stays available, the packing slip does not.
    if (index == 0) {
        ui->GroupBox1->setEnabled(false);
        ui->EdNaam->setText(QStringLiteral("Contant"));
        for (QLineEdit *edit : {ui->EdTAV, ui->EdTel, ui->EdAdres, ui->EdLand, ui->EdPostcode,
                                ui->EdPlaats, ui->EdBTWNr, ui->EdOrdernr})
            edit->clear();
        ui->cbPin->setEnabled(true);
        ui->lbKlantNr->setText(QStringLiteral("0"));
        ui->cbPakbon->setEnabled(false);
        return;
    }
    ui->GroupBox1->setEnabled(true);
    ui->EdNaam->setFocus();
    ui->EdNaam->selectAll();
    // Pin is available for indexes 0 and 1 but not for 2.
    ui->cbPin->setEnabled(index == 1);
    ui->cbPakbon->setEnabled(true);
}

void TdlgVerwerkVerkoop::EdNaamChange(const QString &tekst)
{
    // A new name typed over a looked-up one is a customer typed by hand.
    if (tekst.size() == 1)
        ui->lbKlantNr->setText(QStringLiteral("0"));
}

void TdlgVerwerkVerkoop::ZoekOpNaam()
{
    zoek(QryZoekOpNaam, KlantZoekNaam, NaamZoekBreedte);
    if (KlantZoekSlot > 0)
        VulHuidigeRecord();
}

void TdlgVerwerkVerkoop::ZoekOpPC()
{
    zoek(QryZoekOpPostcode, KlantZoekPostcode, PostcodeZoekBreedte);
    if (KlantZoekSlot > 0)
        VulHuidigeRecord();
}

void TdlgVerwerkVerkoop::VulHuidigeRecord()
{
    ZelkDataset *ds = zoekDataset();
    if (!ds)
        return;
    // No hits clear the details and the customer number but leave the name, postcode and order
    // number as typed.
    if (ds->isEmpty()) {
        for (QLineEdit *edit :
             {ui->EdTAV, ui->EdAdres, ui->EdTel, ui->EdPlaats, ui->EdBTWNr, ui->EdLand})
            edit->clear();
        ui->lbKlantNr->setText(QStringLiteral("0"));
        return;
    }
    const auto veld = [ds](const char *naam) {
        return ds->fieldByName(QLatin1String(naam)).asString().trimmed();
    };
    ui->EdNaam->setText(veld("VOLLENAAM"));
    ui->EdTAV->setText(veld("TAV"));
    ui->EdAdres->setText(veld("STRAAT"));
    ui->EdTel->setText(veld("TELNR"));
    ui->EdPostcode->setText(veld("POSTCODE"));
    ui->EdBTWNr->setText(veld("BTWNR"));
    ui->EdPlaats->setText(veld("WOONPLAATS"));
    ui->EdLand->setText(veld("LAND"));
    // A KLANTNR that does not read as a number shows as 0.
    ui->lbKlantNr->setText(QString::number(veld("KLANTNR").toInt()));
}

bool TdlgVerwerkVerkoop::zoekToets(QLineEdit *edit, int toets)
{
    const bool opNaam = edit == ui->EdNaam;
    QString &laatste = opNaam ? KlantZoekNaam : KlantZoekPostcode;
    if (toets == Qt::Key_Return || toets == Qt::Key_Enter) {
        // An empty lookup edit takes the key too: Enter there must not close the dialog with OK.
        const QString tekst = TdmZelkDatabase::ZoekHoofdletters(edit->text().trimmed());
        if (tekst.isEmpty())
            return true;
        // The same text a second time is taken as confirmation and moves the focus to OK instead
        // of searching again.
        if (tekst == laatste) {
            ui->OKBtn->setFocus();
            return true;
        }
        laatste = tekst;
        opNaam ? ZoekOpNaam() : ZoekOpPC();
        // The remembered text becomes the field's content after the search, such as the found
        // name, so a second Enter goes to OK.
        laatste = TdmZelkDatabase::ZoekHoofdletters(edit->text());
        edit->selectAll();
        return true;
    }
    // Up and Down are consumed even when no search is open.
    if (toets == Qt::Key_Up || toets == Qt::Key_Down) {
        if (ZelkDataset *ds = zoekDataset()) {
            toets == Qt::Key_Up ? ds->prior() : ds->next();
            VulHuidigeRecord();
            edit->selectAll();
            laatste = TdmZelkDatabase::ZoekHoofdletters(edit->text());
        }
        return true;
    }
    return false;
}

bool TdlgVerwerkVerkoop::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (object == ui->EdNaam || object == ui->EdPostcode) &&
        zoekToets(static_cast<QLineEdit *>(object), static_cast<QKeyEvent *>(event)->key()))
        return true;
    return QDialog::eventFilter(object, event);
}

void TdlgVerwerkVerkoop::done(int resultaat)
{
    // The next dialog must never give back a slot it does not own.
    geefZoekSlotTerug();
    QDialog::done(resultaat);
}

VerwerkInvoer TdlgVerwerkVerkoop::Invoer() const
{
    VerwerkInvoer invoer;
    // The cast relies on Betaalwijze having the values 0, 1 and 2 in the order of
    // BetaalwijzeIndex.
    invoer.betaalwijze = static_cast<Betaalwijze>(BetaalwijzeIndex());
    invoer.pin = ui->cbPin->isChecked();
    invoer.pakbon = ui->cbPakbon->isChecked();
    invoer.klantNr = ui->lbKlantNr->text().toInt();
    invoer.naam = ui->EdNaam->text();
    invoer.tav = ui->EdTAV->text();
    invoer.tel = ui->EdTel->text();
    invoer.adres = ui->EdAdres->text();
    invoer.land = ui->EdLand->text();
    invoer.postcode = ui->EdPostcode->text();
    invoer.plaats = ui->EdPlaats->text();
    invoer.btwNr = ui->EdBTWNr->text();
    invoer.ordernr = ui->EdOrdernr->text();
    return invoer;
}

std::optional<VerwerkInvoer> VraagBetaalwijze(QWidget *ouder)
{
    // The dialog lives on the stack, and its done gives the search slot back on OK and on cancel
    // alike.
    TdlgVerwerkVerkoop dlg(ouder);
    // A scan typed before the dialog appeared is the next customer's, not an answer to it.
    const VoorgetypteToetsenWachten wacht;
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.Invoer();
}

// Accessors for the generated form's widgets.
QLineEdit *TdlgVerwerkVerkoop::EdNaam() const
{
    return ui->EdNaam;
}
QLineEdit *TdlgVerwerkVerkoop::EdTAV() const
{
    return ui->EdTAV;
}
QLineEdit *TdlgVerwerkVerkoop::EdAdres() const
{
    return ui->EdAdres;
}
QLineEdit *TdlgVerwerkVerkoop::EdPostcode() const
{
    return ui->EdPostcode;
}
QLineEdit *TdlgVerwerkVerkoop::EdPlaats() const
{
    return ui->EdPlaats;
}
QLineEdit *TdlgVerwerkVerkoop::EdTel() const
{
    return ui->EdTel;
}
QLineEdit *TdlgVerwerkVerkoop::EdLand() const
{
    return ui->EdLand;
}
QLineEdit *TdlgVerwerkVerkoop::EdOrdernr() const
{
    return ui->EdOrdernr;
}
QLineEdit *TdlgVerwerkVerkoop::EdBTWNr() const
{
    return ui->EdBTWNr;
}
QLabel *TdlgVerwerkVerkoop::lbKlantNr() const
{
    return ui->lbKlantNr;
}
QCheckBox *TdlgVerwerkVerkoop::cbPin() const
{
    return ui->cbPin;
}
QCheckBox *TdlgVerwerkVerkoop::cbPakbon() const
{
    return ui->cbPakbon;
}
QGroupBox *TdlgVerwerkVerkoop::GroupBox1() const
{
    return ui->GroupBox1;
}
QPushButton *TdlgVerwerkVerkoop::OKBtn() const
{
    return ui->OKBtn;
}
