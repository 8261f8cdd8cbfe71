#pragma once

#include "platform/report/reportsource.h"
#include "trade/documenten/documentrapport.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

class QWidget;

// The purchase order (print job 15): the letterhead, the supplier's address, the order number,
// date and our customer number, the lines with their warehouse location, and the footer with the
// order number in it. Always previewed; Geprint turns true once it reached a printer.
class TdlgOrder : public QObject, public DocumentRapport
{
    Q_OBJECT
public:
    explicit TdlgOrder(QObject *ouder = nullptr);

    // The caller's texts.
    QString lbNaam, lbTAV, lbAdres, lbPostcodePlaats, lbLand, QRLTel, QRLFax, lbDatum, lbOrdernr,
        lbKlantnr;
    bool Geprint = false;
    // "van " and the page count, in the footer beside "Blz. n".
    ReportLabel *QRLPageCount = nullptr;

    // Fills the layout from the texts and the lines (as OrderRegelsVoorAfdruk gives them).
    void Vul(const QList<QVariantMap> &regels);
    // The preview with job 15's printer; true when printed from it.
    bool Toon(QWidget *ouder);

private:
    ListSource m_regels;
    ReportLabel *m_ordernr = nullptr;
    ReportLabel *m_datum = nullptr;
    ReportLabel *m_klantnr = nullptr;
    ReportLabel *m_tel = nullptr;
    ReportLabel *m_fax = nullptr;
    ReportLabel *m_land = nullptr;
};
