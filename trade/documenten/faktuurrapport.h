#pragma once

#include "platform/report/reportsource.h"
#include "trade/documenten/documentrapport.h"
#include "trade/documenten/faktuurtotalen.h"

#include <functional>

// What an invoice, pro forma, quotation or order confirmation prints.
struct FaktuurGegevens : DocumentGegevens
{
    int soort = SoortFaktuur;
    bool verzamel = false;
    FaktuurTarieven tarieven{};
};

// The invoice layout, normal (one line per article) or collective (one line per project).
class FaktuurRapport : public DocumentRapport
{
public:
    FaktuurRapport();

    void vul(const FaktuurGegevens &gegevens);
    const FaktuurTotalen &totalen() const { return m_totalen; }

    // The descriptions of a set article's members; none for an article that is no set.
    std::function<QStringList(int artnr)> setLeden;

    // The amounts of the FAKTUUR rows.
    static QList<FaktuurRegelBedragen> Bedragen(const QList<QVariantMap> &regels);

protected:
    void kopVoorPrinten() override;

private:
    void bouwKop();
    void bouwRegels();
    void bouwVerzamelRegels();
    void bouwTotalen(ReportBand &band);
    void plaatsTotalen();
    void zetTotalen();
    void verbergDatumKolom();
    void QRSubDetail1BeforePrint(ReportBand &band);

    ListSource m_debiteurRij;
    ListSource m_regels;
    ReportSubDetail *m_normaal = nullptr;
    ReportSubDetail *m_verzamel = nullptr;
    FaktuurTotalen m_totalen;
    int m_soort = SoortFaktuur;

    ReportLabel *QRLabel2 = nullptr;  // "Faktnr:"
    ReportLabel *QRDBText1 = nullptr; // faktnr
    ReportLabel *QRDBText2 = nullptr; // datum
    ReportLabel *QRLabel4 = nullptr;  // "Ordernr:"
    ReportLabel *QRDBText3 = nullptr; // ordernr
    ReportLabel *QRDBText5 = nullptr; // projectnummer
    ReportLabel *QRLabel12 = nullptr; // the typed order number
    ReportLabel *lbBTW = nullptr;
    ReportLabel *QRLabel5 = nullptr;   // "Datum" column
    ReportLabel *QRLabel13 = nullptr;  // "Artikel" column
    ReportField *QRDBText8 = nullptr;  // DATUM
    ReportField *QRDBText16 = nullptr; // ARTNR
    QString m_stukprTekst; // the line's unit price, with the decimals its line needs
    ReportLabel *QRLabel21 = nullptr;  // second description and set members
    ReportLabel *QRLTotaalEx = nullptr;
    ReportLabel *QRLTotaalInc = nullptr;
    ReportLabel *m_totaalExTitel = nullptr;
    ReportLabel *m_totaalIncTitel = nullptr;
    // The VAT line of each rate: caption and amount (1 and 2 are the low and the high line).
    std::array<ReportLabel *, 4> m_btwTitel{};
    std::array<ReportLabel *, 4> m_btwWaarde{};
};
