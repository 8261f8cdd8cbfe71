#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

// "BTW-instellingen": the four VAT rates in percent. OK stores them in the company settings.
class TDlgBTW : public QDialog
{
    Q_OBJECT
public:
    explicit TDlgBTW(QWidget *parent = nullptr);
    void accept() override;

    std::array<QLineEdit *, 4> Edit{}; // Edit1..Edit4: VAT code 0..3
};
