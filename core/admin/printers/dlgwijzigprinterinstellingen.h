#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TdlgWijzigPrinterinstellingen;
}

// The prompt before one print: edits one job; OK stores it for the rest of the run.
class TdlgWijzigPrinterinstellingen : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgWijzigPrinterinstellingen(QWidget *parent = nullptr);
    ~TdlgWijzigPrinterinstellingen() override;

    int RapportNr = 0;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TdlgWijzigPrinterinstellingen> ui;
};
