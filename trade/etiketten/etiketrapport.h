#pragma once

#include "platform/report/report.h"
#include "trade/etiketten/etiketwerk.h"

#include <array>
#include <memory>

struct TPrinterInstelling;
class DatasetBron;
class ReportBarcode;
class ReportField;
class ZelkDataset;

// The label sheet: one detail band per label with up to eight line fields spread evenly over the
// label's height, and a Code 39 picture for a line written between asterisks.
class EtiketRapport
{
public:
    EtiketRapport();
    ~EtiketRapport();
    EtiketRapport(const EtiketRapport &) = delete;
    EtiketRapport &operator=(const EtiketRapport &) = delete;

    Report &rapport() { return m_rapport; }

    // Custom paper, margins, columns and the label's size from a print job's settings.
    void zetPagina(const TPrinterInstelling &r);
    // Why this sheet cannot be printed (no rows, margins larger than the paper); empty when it
    // can.
    QString bezwaar() const { return m_bezwaar; }
    double etiketHoogte() const { return m_etiketHoogte; }
    double etiketBreedte() const { return m_etiketBreedte; }

    // Binds the first `regels` line fields to the REGELn columns of the work rows and spreads
    // them over the label; the others are disabled. nullptr unbinds.
    void koppel(const ZelkDataset *etiket, int regels);

    ReportField &regel(int i) { return *m_regels.at(size_t(i)); } // 0-based
    ReportBarcode &barcode() { return *m_barcode; }

private:
    void regelPrint(int i, QString &tekst);

    Report m_rapport;
    std::unique_ptr<DatasetBron> m_bron;
    std::array<ReportField *, EtiketMaxRegels> m_regels{};
    ReportBarcode *m_barcode = nullptr;
    double m_etiketHoogte = 0;
    double m_etiketBreedte = 0;
    QString m_bezwaar;
};
