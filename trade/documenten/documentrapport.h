#pragma once

#include "platform/report/report.h"
#include "trade/documenten/documentteksten.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <array>

// What a sales document prints, read from the debtor record and its lines by its dialog.
struct DocumentGegevens
{
    QVariantMap debiteur;      // the DEBIT row; empty when there is none
    QList<QVariantMap> regels; // the FAKTUUR rows in order
    DocumentAdres adres;
    // The caller's order number: printed where the record has none.
    QString ordernr;
    // A typed customer: the typed order number stands at the order-number position.
    bool getypteKlant = false;
    std::array<QString, 4> kopRegels;
    std::array<QString, 3> voetRegels;
    QImage logo;
};

// What the invoice and the packing slip print alike: the letterhead with its frame and the logo,
// the document title, the address block, the page counter, the free text below the lines and
// the footer lines. The derived layouts add their header fields and their lines.
class DocumentRapport
{
public:
    explicit DocumentRapport(const QString &titel);
    virtual ~DocumentRapport() = default;
    DocumentRapport(const DocumentRapport &) = delete;
    DocumentRapport &operator=(const DocumentRapport &) = delete;

    Report &rapport() { return m_rapport; }

    void zetKopRegels(const std::array<QString, 4> &regels);
    void zetVoetRegels(const std::array<QString, 3> &regels);
    void zetLogo(const QImage &logo) { m_logo = logo; }
    void zetSoortTitel(const QString &titel) { QRLSoort->text = titel; }
    void zetAdres(const DocumentAdres &adres);
    void zetExtraTekst(const QString &tekst) { QRLabel1->text = tekst; }

protected:
    // Header band layout: the letterhead stands top left, the logo top right, the title and the
    // header fields below the letterhead and the address block at the right.
    static constexpr double KolomWaarde = 28; // x of the header values
    static constexpr double AdresX = 105;
    static constexpr double VeldenY = 40; // y of the first header caption
    static constexpr double RegelHoogte = 5;

    // A bold caption and its value in the header, on row rij below the title.
    ReportLabel &kopVeld(int rij, const QString &titel, ReportLabel **waarde);
    ReportLabel &label(ReportBand &band, QRectF mm, const QString &tekst, int punten = 10,
                       bool vet = false, Qt::Alignment uitlijning = Qt::AlignLeft);
    // Runs before the header band prints; the derived layouts add their own work.
    virtual void kopVoorPrinten() {}

    Report m_rapport;
    QImage m_logo;

    ReportLabel *QRLKop1 = nullptr;
    ReportLabel *QRLKop2 = nullptr;
    ReportLabel *QRLKop3 = nullptr;
    ReportLabel *QRLKop4 = nullptr;
    ReportShape *QRShape1 = nullptr;
    ReportImage *QRImage1 = nullptr;
    ReportLabel *QRLSoort = nullptr;
    ReportLabel *lbNaam = nullptr;
    ReportLabel *lbtav = nullptr;
    ReportLabel *lbAdres = nullptr;
    ReportLabel *lbPCPlaats = nullptr;
    ReportLabel *QRLabel22 = nullptr; // page counter
    ReportLabel *QRLabel1 = nullptr;  // free text in the summary
    ReportLabel *QRLFooter1 = nullptr;
    ReportLabel *QRLFooter2 = nullptr;
    ReportLabel *QRLFooter3 = nullptr;

private:
    void QRBand1BeforePrint();
};
