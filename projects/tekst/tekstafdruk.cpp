/*
 * Prints a text document either on a named printer or into a new PDF file, and remembers the
 * chosen printer for the rest of the run. KiesPrinterEnDrukAf shows TdlgTekstPrinter, stores the
 * choice in TekstPrinter() and then calls DrukTekstAf, so the next dialog preselects the last
 * printer. Every failure is reported through meldingen() and returns false.
 */
#include "projects/tekst/tekstafdruk.h"

#include "core/algemeen/meldingen.h"
#include "platform/print/pdfbestand.h"
#include "platform/print/printerlist.h"
#include "platform/richtext/richtextprint.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPrinter>

QString &TekstPrinter()
{
    // A function-local static: made on the first call and kept for the run. It is returned by
    // reference so callers can assign a new printer to it.
    static QString printer;
    return printer;
}

bool DrukTekstAf(const QTextDocument *document, const QString &printer)
{
    QPrinter p(QPrinter::HighResolution);
    p.setDocName(QStringLiteral("Tekst"));
    QString bestand;
    // The PDF route needs a fresh file name; an empty name means the folder could not be made, and
    // then nothing is printed.
    if (PrinterList::isPdfBestand(printer)) {
        bestand = PdfBestand::newFile(QStringLiteral("Tekst"));
        if (bestand.isEmpty()) {
            meldingen().toon(QStringLiteral("De map voor PDF-bestanden kan niet gemaakt worden."),
                             MeldingSoort::Fout);
            return false;
        }
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(bestand);
    } else {
        p.setPrinterName(printer);
    }
    if (!printRichText(document, p)) {
        meldingen().toon(QStringLiteral("Afdrukken mislukt."), MeldingSoort::Fout);
        return false;
    }
    // Only the PDF route fills `bestand`, so only a written file is announced, and only after
    // printing succeeded.
    if (!bestand.isEmpty())
        PdfBestand::notifyWritten(bestand);
    return true;
}

TdlgTekstPrinter::TdlgTekstPrinter(const QString &titel, QWidget *ouder)
    : QDialog(ouder)
{
    setWindowTitle(titel);
    auto *vorm = new QFormLayout(this);
    cbPrinter = new QComboBox(this);
    cbPrinter->setObjectName(QStringLiteral("cbPrinter"));
    cbPrinter->addItems(PrinterList::names());
    // The printer kept from an earlier print wins; before the first print the system default is
    // preselected.
    const QString gekozen =
        TekstPrinter().isEmpty() ? PrinterList::defaultName() : TekstPrinter();
    // findText gives -1 when the name is not in the list, for example a kept printer that is gone;
    // std::max turns that into the first entry.
    cbPrinter->setCurrentIndex(std::max(0, int(cbPrinter->findText(gekozen))));
    vorm->addRow(QStringLiteral("Printer:"), cbPrinter);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    vorm->addRow(knoppen);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString TdlgTekstPrinter::Printer() const
{
    return cbPrinter->currentText();
}

bool KiesPrinterEnDrukAf(const QTextDocument *document, QWidget *ouder)
{
    TdlgTekstPrinter dlg(QStringLiteral("Afdrukken"), ouder);
    // Cancel, or an empty choice from a list without printers, prints nothing and leaves the kept
    // printer as it was.
    if (dlg.exec() != QDialog::Accepted || dlg.Printer().isEmpty())
        return false;
    // The choice is kept before printing, so it stays preselected even when the print then fails.
    TekstPrinter() = dlg.Printer();
    return DrukTekstAf(document, dlg.Printer());
}
