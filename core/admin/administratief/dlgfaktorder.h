#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

// The letterhead and the footers of invoices, purchase orders and cash receipts. OK stores all
// twelve lines in the company settings.
class TdlgFaktOrder : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgFaktOrder(QWidget *parent = nullptr);
    void accept() override;

    std::array<QLineEdit *, 12> Edit{}; // Edit1..Edit12
};
