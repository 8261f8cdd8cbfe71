#pragma once

#include "trade/gedeeld/kaartpagina.h"

// The suppliers page: suppliers as cards beside a search box, with their extra data and
// contact persons, the phone list and address labels.
class TFrameLeveranciers : public TKaartPagina
{
    Q_OBJECT

public:
    explicit TFrameLeveranciers(QWidget *ouder = nullptr);

    void InitFrame() override;
    void NieuweLeverancier();
    void VerwijderLeverancier(bool controleerOrders, bool vraag);
    void DrukLabel(bool postbus);

    QAction *Toevoegen = nullptr;
    QAction *Verwijderen = nullptr;
    QAction *TelefoonlijstAfdrukken = nullptr;
    QAction *LabelNaarStraat = nullptr;
    QAction *LabelNaarPostbus = nullptr;

protected:
    int LijstQuery(const QString &zoektekst, bool schrijven) const override;
    QStringList ZoekParameters(const QString &zoektekst) const override;
    QString KaartTekst(const ZelkDataset &lijst, int rij) const override;
    void NaOpenen() override;

private:
    ZelkDbEdit *m_lang = nullptr;
};
