/*
 * Declares the frame that edits one TPrinterInstelling. LaadInstelling copies a record into the
 * private r_ and fills the controls; control signals write each change back into r_; Instelling
 * returns that copy for the caller to store. laden_ holds back spin-box writes while loading.
 */
#pragma once

#include "core/printerinstelling.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// Edits one print job's record; every control writes its field back as soon as it changes.
class TframePrinterwijzigingen : public QWidget
{
    Q_OBJECT

public:
    explicit TframePrinterwijzigingen(QWidget *parent = nullptr);

    void LaadInstelling(const TPrinterInstelling &r);
    const TPrinterInstelling &Instelling() const { return r_; }

    QComboBox *cbPrinters;
    QComboBox *cbPapierFormaat;
    QComboBox *cbPapierlade;
    QSpinBox *spKopieen;
    QComboBox *cbGenereer;
    QGroupBox *gbOrientatie;
    QButtonGroup *rgOrientatie;
    QButtonGroup *rgAfdrukVoorbeeld;
    QSpinBox *spMargeLinks;
    QSpinBox *spMargeRechts;
    QSpinBox *spMargeBoven;
    QSpinBox *spMargeOnder;
    QSpinBox *spHoogte;
    QSpinBox *spBreedte;
    QSpinBox *spRijen;
    QSpinBox *spKolommen;
    QLabel *lbFont;
    QPushButton *Button1;

private:
    void cbPrintersClick();
    void cbPapierladeClick();
    void Button1Click();
    void leesPapierlades();
    void toonLettertype();
    QSpinBox *spin(int min, int max, int TPrinterInstelling::*veld);

    TPrinterInstelling r_;
    // Tray numbers in the same order as cbPapierlade's items after leesPapierlades, passed with
    // the names to KiesPapierlade.
    QStringList ladeNummers_;
    bool laden_ = false;
};
