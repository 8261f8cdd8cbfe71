#pragma once

#include "core/printerinstelling.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;
class TframePrinterwijzigingen;

// Edits the named print jobs at once on a working copy; OK replaces all records.
class TdlgPrinterinstellingen : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgPrinterinstellingen(QWidget *parent = nullptr);

    QListWidget *ListBox1;
    QButtonGroup *RgDialoogTonen;
    QGroupBox *gbInstellingen;
    TframePrinterwijzigingen *frame;
    QPushButton *btTest;

    const std::array<TPrinterInstelling, AantalPrintopdrachten + 1> &werkkopie() const
    {
        return werk_;
    }
    void KiesTaak(int rij);
    void done(int result) override;

    // Prints the test page; replaced by tests.
    std::function<bool(int RapportNr)> drukTestpagina;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bewaarHuidige();
    void TestClick();

    std::array<TPrinterInstelling, AantalPrintopdrachten + 1> werk_;
    int huidig_ = 0; // job being edited, 0 none
};
