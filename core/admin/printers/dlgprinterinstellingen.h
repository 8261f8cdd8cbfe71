#pragma once

#include "core/instellingen/printerinstelling.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TdlgPrinterinstellingen;
}

// Edits the named print jobs at once on a working copy; OK replaces all records.
class TdlgPrinterinstellingen : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgPrinterinstellingen(QWidget *parent = nullptr);
    ~TdlgPrinterinstellingen() override;

    // Prints the test page of a job; tests replace it.
    std::function<bool(int RapportNr)> drukTestpagina;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TdlgPrinterinstellingen> ui;
    void ListBox1Click(int rij);
    void bewaarHuidige();
    void TestClick();

    std::array<TPrinterInstelling, AantalPrintopdrachten + 1> werk_;
    int huidig_ = 0; // job being edited, 0 none
};
