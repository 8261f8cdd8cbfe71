/*
 * Drives the shared print dialog. On the first show the program asks for, it reads the debtor
 * record, its lines and the customer into database pool slots, lets the derived dialog fill the
 * report, and takes the print job's printer and copies. Each preview or print then sets the extra
 * text and copies and counts the pages. The slots go back when the dialog is done or destroyed, so
 * callers set the inputs with ZetDocument before showing.
 */
#include "trade/documenten/dlgdocumentafdruk.h"

#include "core/algemeen/bezigpomp.h"
#include "ui_dlgdocumentafdruk.h"

#include "core/algemeen/meldingen.h"
#include "core/instellingen/printerinstelling.h"
#include "core/instellingen/printopdrachten.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"
#include "platform/print/reportprinter.h"
#include "platform/report/reportpreview.h"
#include "trade/documenten/documentinstellingen.h"
#include "trade/documenten/documentrapport.h"
#include "trade/documenten/documentteksten.h"
#include "trade/gedeeld/slotrijen.h"

#include <QCoreApplication>
#include <QShowEvent>

namespace {

int slotVan(int nr, const QStringList &parameters)
{
    // Without a database the slot is 0, which every caller treats as not read.
    return dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(nr, parameters) : 0;
}

void geefTerug(int &slot)
{
    if (slot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(slot);
    // Resetting to 0 makes a second call harmless: FormClose runs from done and again from the
    // destructor, and only the first call closes the slot.
    slot = 0;
}

} // namespace

TdlgDocumentAfdruk::TdlgDocumentAfdruk(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::TdlgDocumentAfdruk>())
{
    m_ui->setupUi(this);
    for (QWidget *w : {static_cast<QWidget *>(m_ui->Memo1), static_cast<QWidget *>(m_ui->SpinEdit1),
                       static_cast<QWidget *>(m_ui->ComboBox1)})
        ZetDocumentFocusKleur(w);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TdlgDocumentAfdruk::Button1Click);
    connect(m_ui->ToolButton1, &QToolButton::clicked, this, &TdlgDocumentAfdruk::ToolButton1Click);
    connect(m_ui->Button3, &QPushButton::clicked, this, &TdlgDocumentAfdruk::Button3Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TdlgDocumentAfdruk::Button2Click);
    connect(m_ui->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    m_ui->Memo1->setFocus();
}

TdlgDocumentAfdruk::~TdlgDocumentAfdruk()
{
    // A dialog freed without being closed still gives its slots back.
    FormClose();
}

QSpinBox *TdlgDocumentAfdruk::SpinEdit1() const
{
    return m_ui->SpinEdit1;
}
QPlainTextEdit *TdlgDocumentAfdruk::Memo1() const
{
    return m_ui->Memo1;
}
QComboBox *TdlgDocumentAfdruk::ComboBox1() const
{
    return m_ui->ComboBox1;
}
QPushButton *TdlgDocumentAfdruk::Button3() const
{
    return m_ui->Button3;
}
QPushButton *TdlgDocumentAfdruk::OKBtn() const
{
    return m_ui->OKBtn;
}

Report &TdlgDocumentAfdruk::Rapport()
{
    return document().rapport();
}

void TdlgDocumentAfdruk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window. Only
    // the first show the program asks for prepares.
    if (!event->spontaneous() && !m_voorbereid)
        Voorbereiden();
}

void TdlgDocumentAfdruk::ZetDocument(int rapportNr, int faktnr, int klantnr, int soort,
                                     bool verzamel)
{
    RapportNr = rapportNr;
    Faktnr = faktnr;
    Klantnr = klantnr;
    Soort = soort;
    Verzamel = verzamel;
}

bool TdlgDocumentAfdruk::ToonModaal()
{
    exec();
    return Geprint;
}

bool TdlgDocumentAfdruk::Voorbereiden()
{
    // Set first, so bereidAfdrukVoor never prepares a second time, even when reading failed.
    m_voorbereid = true;
    GetExtraText();
    Rapport().afterPrint = [this] { Geprint = true; };
    StelPrinterIn(RapportNr, Rapport());
    m_kanAfdrukken = leesRecord();
    if (m_kanAfdrukken)
        vulDocument();
    // The copies come from the stored job settings only for a job number inside that table; other
    // numbers leave the spin box as it was.
    if (RapportNr >= 1 && RapportNr <= AantalPrintopdrachten)
        m_ui->SpinEdit1->setValue(PrinterInstellingen[size_t(RapportNr)].kopieen);
    return m_kanAfdrukken;
}

void TdlgDocumentAfdruk::GetExtraText()
{
    m_ui->ComboBox1->clear();
    int slot = slotVan(66, {});
    if (slot > 0) {
        ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
        ds->first();
        // A first row without a title leaves the list empty, even when later rows have titles.
        if (!ds->eof() && !ds->fieldByName(QStringLiteral("Titel")).asString().isEmpty())
            for (; !ds->eof(); ds->next())
                m_ui->ComboBox1->addItem(ds->fieldByName(QStringLiteral("Titel")).asString());
    }
    geefTerug(slot);
    if (m_ui->ComboBox1->count() > 0)
        m_ui->ComboBox1->setCurrentIndex(0);
}

bool TdlgDocumentAfdruk::leesRecord()
{
    const QStringList faktnr{QString::number(Faktnr)};
    m_kopSlot = slotVan(61, faktnr);
    // Both queries take the invoice number as their only parameter.
    m_regelSlot = slotVan(63, faktnr);
    // Without the record or its lines the document would look complete but be wrong.
    if (m_kopSlot <= 0 || m_regelSlot <= 0)
        return false;
    const QList<QVariantMap> koppen = LeesSlotRijen(m_kopSlot);
    // value(0) gives an empty map when the query returned no rows, so the debtor record is then
    // empty.
    m_debiteur = koppen.value(0);
    m_regels = LeesSlotRijen(m_regelSlot);
    // A slot not read to its end fails the whole record, even though its rows were already taken.
    if (!SlotGeheelGelezen(m_kopSlot) || !SlotGeheelGelezen(m_regelSlot))
        return false;
    if (Klantnr > 0) {
        // The debtor record names the customer; a record without one has no address to read.
        const QString klantnr = RecordTekst(m_debiteur, QStringLiteral("KLANTNR"));
        if (!klantnr.isEmpty()) {
            m_klantSlot = slotVan(221, {klantnr});
            // No customer row leaves m_klant empty, and the address block then prints blank.
            m_klant = LeesSlotRijen(m_klantSlot).value(0);
        }
    }
    return true;
}

bool TdlgDocumentAfdruk::bereidAfdrukVoor()
{
    if (!m_voorbereid)
        Voorbereiden();
    if (!m_kanAfdrukken) {
        meldingen().toon(QStringLiteral("De faktuurgegevens konden niet worden gelezen; er wordt "
                                        "niets afgedrukt."),
                         MeldingSoort::Fout);
        return false;
    }
    m_paginas = 0;
    // The emptiness check is needed because split would turn an empty text into one empty entry.
    // Otherwise each memo line becomes one entry: "Levering\nVoorraad" gives two.
    document().zetExtraTekst(ExtraTekst(m_ui->Memo1->toPlainText().isEmpty()
                                            ? QStringList()
                                            : m_ui->Memo1->toPlainText().split(u'\n')));
    Rapport().page.copies = m_ui->SpinEdit1->value();
    m_paginas = Rapport().prepare();
    return true;
}

void TdlgDocumentAfdruk::Button1Click()
{
    if (!bereidAfdrukVoor())
        return;
    // The hook runs after the pages are counted and before the preview opens.
    voorPreview();
    ReportPreview::run(Rapport(), this);
}

void TdlgDocumentAfdruk::ToolButton1Click()
{
    if (bereidAfdrukVoor())
        ReportPrinter::print(Rapport());
}

void TdlgDocumentAfdruk::Button3Click()
{
    if (!bereidAfdrukVoor())
        return;
    ReportPrinter::print(Rapport());
    LaatWachtendeBerichtenToe();
    // accept goes through done, which gives the slots back.
    accept();
}

void TdlgDocumentAfdruk::Button2Click()
{
    if (m_ui->ComboBox1->currentIndex() < 0)
        return;
    int slot = slotVan(67, {m_ui->ComboBox1->currentText()});
    if (slot > 0) {
        ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
        ds->first();
        if (!ds->eof())
            m_ui->Memo1->appendPlainText(ds->fieldByName(QStringLiteral("TEKST")).asString());
    }
    geefTerug(slot);
}

DocumentGegevens TdlgDocumentAfdruk::gegevens(const DocumentAdres &adres) const
{
    DocumentGegevens g;
    g.debiteur = m_debiteur;
    g.regels = m_regels;
    g.adres = adres;
    g.ordernr = Ordernr;
    // A customer number of 0 or below means the caller typed the address.
    g.getypteKlant = Klantnr <= 0;
    const DocumentInstellingen instellingen = HuidigeDocumentInstellingen();
    g.kopRegels = instellingen.kopRegels;
    g.voetRegels = instellingen.faktuurVoetRegels;
    g.logo = instellingen.logo;
    return g;
}

void TdlgDocumentAfdruk::done(int resultaat)
{
    FormClose();
    QDialog::done(resultaat);
}

void TdlgDocumentAfdruk::FormClose()
{
    geefTerug(m_kopSlot);
    geefTerug(m_regelSlot);
    geefTerug(m_klantSlot);
}
