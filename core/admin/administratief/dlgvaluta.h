#pragma once

#include <QDialog>

class QTableWidget;

// "Valuta-instellingen": ten currency codes with their rates, the first filled row the base
// currency. OK stores them in the company settings.
class TDlgValuta : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgValuta(QWidget *parent = nullptr);
    void accept() override;

    QTableWidget *StringGrid1 = nullptr; // rows 0..9 are slots 0..9; columns code and rate
};
