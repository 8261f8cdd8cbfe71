#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// The order-method question: rush order only, normal order only or both, with the quantities
// in the items. It cannot be refused: however it is closed, the selected item counts.
class TdlgBestelwijze : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgBestelwijze(QWidget *ouder = nullptr);
    // The selected item, 0..2.
    int Keuze() const;
    // Appends "(n VPE)" to the items for the rush, normal and combined quantities.
    void ZetAantallen(double spoed, double tekort);

    QLabel *Label2 = nullptr; // supplier code
    QLabel *Label3 = nullptr; // supplier name
    QLabel *Label4 = nullptr; // the article
    QRadioButton *Items[3] = {};
    QPushButton *OKBtn = nullptr;
};

// Asks how a line leaves the pending list: not now, or never again.
class TdlgVerwijderBestelling : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgVerwijderBestelling(QWidget *ouder = nullptr);
    bool NooitMeer() const;

    QRadioButton *NuNiet = nullptr;
    QRadioButton *Nooit = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
};
