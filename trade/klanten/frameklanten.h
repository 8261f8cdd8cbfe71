#pragma once

#include "trade/gedeeld/kaartpagina.h"

class QComboBox;
class QTabWidget;

// The customers page: customers as cards beside a search in the name or in every address
// column, with their extra data and contact persons.
class TFrameKlanten : public TKaartPagina
{
    Q_OBJECT

public:
    explicit TFrameKlanten(QWidget *ouder = nullptr);

    void InitFrame() override;
    void NieuweKlant();
    void VerwijderKlant();
    // Prints the address label of the current customer: to the street, or to the invoice address.
    void DrukLabel(bool faktuuradres);

    QComboBox *ComboBox1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QAction *Toevoegen = nullptr;
    QAction *Verwijderen = nullptr;
    QAction *LabelNaarStraat = nullptr;
    QAction *LabelNaarFaktuuradres = nullptr;

protected:
    int LijstQuery(const QString &zoektekst, bool schrijven) const override;
    QStringList ZoekParameters(const QString &zoektekst) const override;
    QString KaartTekst(const ZelkDataset &lijst, int rij) const override;

private:
    ZelkDbEdit *m_naam = nullptr;
};
