#include "platform/print/printerlist.h"

#include <QPrinterInfo>

#include <cups/cups.h>

namespace {

std::optional<PrinterList::Replacement> &replacement()
{
    static std::optional<PrinterList::Replacement> r;
    return r;
}

constexpr int FirstCupsBin = 256;

QList<PrinterTray> cupsTrays(const QString &printer)
{
    QList<PrinterTray> out;
    const QByteArray name = printer.toUtf8();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return out;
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
    return replacement() ? replacement()->names : QPrinterInfo::availablePrinterNames();
}

QString PrinterList::defaultName()
{
    return replacement() ? replacement()->defaultName : QPrinterInfo::defaultPrinterName();
}

QString PrinterList::nameForIndex(int index)
{
    const QStringList all = names();
    return index >= 0 && index < all.size() ? all.at(index) : defaultName();
}

QPageSize PrinterList::defaultPageSize(const QString &printer)
{
    if (!replacement() && !printer.isEmpty()) {
        const QPageSize size = QPrinterInfo::printerInfo(printer).defaultPageSize();
        if (size.isValid())
            return size;
    }
    return QPageSize(QPageSize::A4);
}

QList<PrinterTray> PrinterList::trays(const QString &printer)
{
    if (replacement())
        return replacement()->trays.value(printer);
    return printer.isEmpty() ? QList<PrinterTray>() : cupsTrays(printer);
}

void PrinterList::replace(std::optional<Replacement> r)
{
    replacement() = std::move(r);
}
