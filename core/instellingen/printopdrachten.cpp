/*
 * Ties the print-job records to printing. ControleerPrinters resolves each stored printer name to
 * an installed printer. DrukRapport asks for confirmation when the job wants it, copies the job's
 * printer, font, paper, orientation, margins and tray onto a Report through StelPrinterIn, and
 * then previews or prints. The tray helpers fill a job's papierlade and BinNr from a printer's
 * tray list.
 */
#include "core/instellingen/printopdrachten.h"

#include "platform/text/fontstyle.h"
#include "platform/text/windowscolor.h"

#include "core/admin/printers/dlgwijzigprinterinstellingen.h"
#include "platform/print/printerlist.h"
#include "platform/print/reportprinter.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"

#include <QApplication>

// Job n is Afdruktaak[n - 1]. The label jobs 2, 3, 5 and 22 are the two address labels, the
// article labels and the barcode printer.
const QStringList Afdruktaak = {
    QStringLiteral("Leveranciers - lijst"),
    QStringLiteral("Leveranciers - adreslabel"),
    QStringLiteral("Klanten - adreslabel"),
    QStringLiteral("Artikel - balanslijst"),
    QStringLiteral("Artikel - etiketten"),
    QStringLiteral("Projecten - project"),
    QStringLiteral("Projecten - faktuur, proforma"),
    QStringLiteral("Projecten - prijsopgave"),
    QStringLiteral("Projecten - pakbon"),
    QStringLiteral("Projecten - orderbevestiging"),
    QStringLiteral("Projecten - Notities"),
    QStringLiteral("Debiteuren - faktuur"),
    QStringLiteral("Debiteuren - debiteurenlijst"),
    QStringLiteral("Debiteuren - verdichtte lijst"),
    QStringLiteral("Bestellingen - order"),
    QStringLiteral("Kassa - Kassalijst"),
    QStringLiteral("Kassa - Kassabon"),
    QStringLiteral("Verkoop - faktuur"),
    QStringLiteral("Verkoop - pakbon"),
    QStringLiteral("Verkoop - lijsten"),
    QStringLiteral("Projecten - Projectenlijst"),
    QStringLiteral("Artikel - Barcodeprinter"),
};

namespace {

bool geldigeTaak(int RapportNr)
{
    return RapportNr >= 1 && RapportNr <= AantalPrintopdrachten;
}

} // namespace

bool IsEtiketTaak(int RapportNr)
{
    // Must stay in step with ZetStandaardPrintopdrachten, which sets etiket on the same four jobs.
    return RapportNr == 2 || RapportNr == 3 || RapportNr == 5 || RapportNr == 22;
}

void ControleerPrinters()
{
    const QStringList installed = PrinterList::names();
    for (int i = 1; i <= AantalPrintopdrachten; ++i) {
        // The index is reset before each search, so a printer removed since the last run never
        // keeps an old position.
        TPrinterInstelling &r = PrinterInstellingen[size_t(i)];
        r.printerindex = -1;
        for (int p = 0; p < installed.size(); ++p) {
            // Names compare without case, and the first installed printer that matches gives its
            // list position as printerindex.
            if (installed.at(p).compare(r.printernaam, Qt::CaseInsensitive) == 0) {
                r.printerindex = p;
                break;
            }
        }
        if (r.printerindex < 0)
            r.printernaam = QStringLiteral("Default printer");
    }
}

bool ToonPrinterDialoog(int RapportNr, bool)
{
    if (!geldigeTaak(RapportNr))
        return false;
    TdlgWijzigPrinterinstellingen dlg(QApplication::activeWindow());
    dlg.RapportNr = RapportNr;
    return dlg.exec() == QDialog::Accepted;
}

void StelPrinterIn(int RapportNr, Report &rapport)
{
    if (!geldigeTaak(RapportNr))
        return;
    const TPrinterInstelling &r = PrinterInstellingen[size_t(RapportNr)];
    ReportPageSetup &page = rapport.page;
    // A value of -1 leaves the default printer; other values are positions in PrinterList::names
    // as set by ControleerPrinters.
    page.printerIndex = r.printerindex;

    QFont font(r.fontnaam);
    font.setPointSize(r.fontgrootte);
    IntNaarFontStyle(r.fontattributen, font);
    rapport.font = font;
    rapport.fontColor = colorFromWindows(r.fontkleur);

    // A job that names no paper prints on the paper its layout is made for; "Default" takes
    // the printer's. A later match wins, as in a word such as "Custom A4".
    if (!r.papierformaat.isEmpty())
        page.paper = ReportPageSetup::Paper::PrinterDefault;
    // A word that holds none of A4, A5 or Custom, such as "Letter", stays at PrinterDefault.
    if (r.papierformaat.contains(QStringLiteral("A4")))
        page.paper = ReportPageSetup::Paper::A4;
    if (r.papierformaat.contains(QStringLiteral("A5")))
        page.paper = ReportPageSetup::Paper::A5;
    if (r.papierformaat.contains(QStringLiteral("Custom")))
        page.paper = ReportPageSetup::Paper::Custom;

    // Portrait keeps a layout made for landscape (a wide list) whole instead of cutting it off.
    if (r.orientatie != 0)
        page.orientation = QPageLayout::Landscape;
    // QMarginsF takes left, top, right, bottom, so with the defaults this gives 10, 15, 10, 20 mm.
    page.marginsMm = QMarginsF(r.margeLinks, r.margeboven, r.margerechts, r.margeOnder);
    // BinNr 0 means no tray was chosen and leaves the report's bin as it is.
    if (r.BinNr > 0)
        page.bin = r.BinNr;
}

bool PrinterAkkoord(int RapportNr)
{
    // A job whose DialoogTonen is anything other than 1 never opens the dialog.
    return PrinterInstellingen[size_t(RapportNr)].DialoogTonen != 1 ||
           ToonPrinterDialoog(RapportNr);
}

bool DrukRapport(int RapportNr, Report &rapport, QWidget *parent)
{
    // The range check comes first because PrinterAkkoord indexes the table with the number exactly
    // as given.
    if (!geldigeTaak(RapportNr) || !PrinterAkkoord(RapportNr))
        return false;
    // Applied after the confirmation so that changes made in the dialog reach this print.
    StelPrinterIn(RapportNr, rapport);
    if (PrinterInstellingen[size_t(RapportNr)].Afdrukvoorbeeld == 1)
        return ReportPreview::run(rapport, parent);
    return ReportPrinter::print(rapport);
}

Papierlades LeesPapierlades(const QString &printerTekst)
{
    QString apparaat = printerTekst;
    // "Laser on USB001" becomes "Laser", and a text without " on " is used whole.
    const qsizetype on = printerTekst.indexOf(QStringLiteral(" on "));
    if (on >= 0)
        apparaat = printerTekst.left(on).trimmed(); // the port means nothing to CUPS
    Papierlades lades;
    for (const PrinterTray &tray : PrinterList::trays(apparaat)) {
        lades.namen.append(tray.name);
        lades.nummers.append(QString::number(tray.number));
    }
    return lades;
}

void KiesPapierlade(TPrinterInstelling &r, const QStringList &namen, const QStringList &nummers,
                    int index)
{
    // An index outside the names, such as -1 for no selection, changes nothing.
    if (index < 0 || index >= namen.size())
        return;
    r.papierlade = namen.at(index);
    bool ok = false;
    const int nummer = index < nummers.size() ? nummers.at(index).toInt(&ok) : 0;
    // Only 1..65535 fits the 16-bit BinNr, so "0", "70000" or non-numeric text all store 0.
    r.BinNr = ok && nummer > 0 && nummer <= 0xFFFF ? std::uint16_t(nummer) : 0;
}
