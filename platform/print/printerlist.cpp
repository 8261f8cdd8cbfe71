/*
 * Lists the printers a print job can choose from, taken from Qt's printer info or from a
 * replacement set by tests, with "PDF-bestand" added when absent. A print job stores an index into
 * names(), so nameForIndex falls back to defaultName for an index outside the list. Trays come
 * from CUPS media-source values. While a replacement is set, it supplies names, default and trays,
 * and every page size is A4.
 */
#include "platform/print/printerlist.h"

#include "platform/print/pdfbestand.h"

#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

std::optional<PrinterList::Replacement> &replacement()
{
    static std::optional<PrinterList::Replacement> r;
    return r;
}

// A CUPS tray's number is this plus its position in CUPS's list, so the third media-source gets
// 258. chooseTray in reportprinter matches on that number.
constexpr int FirstCupsBin = 256;

QList<PrinterTray> cupsTrays(const QString &printer)
{
    QList<PrinterTray> out;
    const QByteArray name = printer.toUtf8();
    // Null for a printer CUPS doesn't know; otherwise the dest is freed with cupsFreeDests at the
    // end.
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return out;
    // A printer that reports no media-source values yields an empty list.
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t *attr =
                cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE)) {
            for (int i = 0; i < ippGetCount(attr); ++i) {
                const QString source = QString::fromUtf8(ippGetString(attr, i, nullptr));
                out.append({source, FirstCupsBin + i, source});
            }
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return out;
}

} // namespace

QStringList PrinterList::names()
{
    // The check ignores case, so an installed printer that already carries the name is not listed
    // twice.
    QStringList all = replacement() ? replacement()->names : QPrinterInfo::availablePrinterNames();
    // Last, so the stored indices of the installed printers keep their meaning.
    if (!all.contains(PdfBestand::name(), Qt::CaseInsensitive))
        all.append(PdfBestand::name());
    return all;
}

QString PrinterList::defaultName()
{
    const QString installed =
        replacement() ? replacement()->defaultName : QPrinterInfo::defaultPrinterName();
    return installed.isEmpty() ? PdfBestand::name() : installed;
}

bool PrinterList::isPdfBestand(const QString &printer)
{
    return printer.compare(PdfBestand::name(), Qt::CaseInsensitive) == 0;
}

QString PrinterList::nameForIndex(int index)
{
    const QStringList all = names();
    // With three names, index 3 or -1 gives the default printer's name.
    return index >= 0 && index < all.size() ? all.at(index) : defaultName();
}

QPageSize PrinterList::defaultPageSize(const QString &printer)
{
    // With a replacement set, Qt is not asked, so tests get A4 whatever the machine has; an
    // invalid size from Qt also falls back to A4.
    if (!replacement() && !printer.isEmpty() && !isPdfBestand(printer)) {
        const QPageSize size = QPrinterInfo::printerInfo(printer).defaultPageSize();
        if (size.isValid())
            return size;
    }
    return QPageSize(QPageSize::A4);
}

QList<PrinterTray> PrinterList::trays(const QString &printer)
{
    // A printer missing from the replacement's hash gets an empty list.
    if (replacement())
        return replacement()->trays.value(printer);
    return printer.isEmpty() || isPdfBestand(printer) ? QList<PrinterTray>() : cupsTrays(printer);
}

void PrinterList::replace(std::optional<Replacement> r)
{
    replacement() = std::move(r);
}
