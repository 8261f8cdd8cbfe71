#pragma once

#include <QDialog>

class TframePrinterwijzigingen;

// The prompt before one print: edits one job; OK stores it for the rest of the run.
class TdlgWijzigPrinterinstellingen : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgWijzigPrinterinstellingen(QWidget *parent = nullptr);

    int RapportNr = 0;
    TframePrinterwijzigingen *frame;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
};
