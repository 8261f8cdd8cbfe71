#pragma once

#include <QDialog>
#include <QList>
#include <QVariantMap>

#include <memory>

class DocumentRapport;
struct DocumentAdres;
struct DocumentGegevens;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class Report;
namespace Ui {
class TdlgDocumentAfdruk;
}

// What the invoice and packing-slip dialogs share: the inputs their callers set, the debtor
// record with its lines and customer read into pool slots, the extra text, the copies and the
// preview and print actions. The caller sets the inputs, shows the dialog modally and reads
// Geprint, which turns true only once the document reached a printer.
class TdlgDocumentAfdruk : public QDialog
{
    Q_OBJECT
public:
    ~TdlgDocumentAfdruk() override;

    // Inputs.
    bool Verzamel = false;
    int RapportNr = 0;
    int Faktnr = 0;
    int Klantnr = 0; // above 0: the address comes from the customer table
    int Soort = 0;
    QString Naam, Tav, Adres, Postcode, BTWNr, Plaats, Land, Tel, Ordernr;
    // Output.
    bool Geprint = false;

    // Names the document: its print job, debtor record, customer, kind and layout.
    void ZetDocument(int rapportNr, int faktnr, int klantnr, int soort, bool verzamel);
    // Shows the dialog modally; true once the document reached a printer.
    bool ToonModaal();

    // Reads the record and fills the report, as showing the dialog does; false when the
    // record or its lines could not be read (nothing is then printed).
    bool Voorbereiden();
    bool Voorbereid() const { return m_voorbereid; }
    bool KanAfdrukken() const { return m_kanAfdrukken; }
    Report &Rapport();
    // Pages found by the last counting pass before a preview or print.
    int Paginas() const { return m_paginas; }

    // The actions of the buttons.
    void Button1Click();     // preview
    void ToolButton1Click(); // print
    void Button3Click();     // print and close
    void Button2Click();     // "Voeg in"

    QSpinBox *SpinEdit1() const;
    QPlainTextEdit *Memo1() const;
    QComboBox *ComboBox1() const;
    QPushButton *Button3() const;
    QPushButton *OKBtn() const;

protected:
    explicit TdlgDocumentAfdruk(QWidget *parent);

    virtual DocumentRapport &document() = 0;
    // Fills the layout from the rows read; called once after reading.
    virtual void vulDocument() = 0;
    // Before each preview: the packing slip takes the printer's first tray.
    virtual void voorPreview() {}

    void showEvent(QShowEvent *event) override;
    void done(int resultaat) override;

    // The record as read, the address and the company's letterhead, logo and invoice footer.
    DocumentGegevens gegevens(const DocumentAdres &adres) const;

    QVariantMap m_debiteur;
    QList<QVariantMap> m_regels;
    QVariantMap m_klant; // empty when Klantnr is 0 or below or the customer is unknown

private:
    void GetExtraText();
    bool leesRecord();
    void FormClose();
    bool bereidAfdrukVoor();

    std::unique_ptr<Ui::TdlgDocumentAfdruk> m_ui;
    int m_kopSlot = 0;
    int m_regelSlot = 0;
    int m_klantSlot = 0;
    int m_paginas = 0;
    bool m_voorbereid = false;
    bool m_kanAfdrukken = false;
};
