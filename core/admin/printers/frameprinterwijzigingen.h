#pragma once

#include "core/instellingen/printerinstelling.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QSpinBox;
namespace Ui {
class TframePrinterwijzigingen;
}

// Edits one print job's record; every control writes its field back as soon as it changes.
class TframePrinterwijzigingen : public QWidget
{
    Q_OBJECT

public:
    explicit TframePrinterwijzigingen(QWidget *parent = nullptr);
    ~TframePrinterwijzigingen() override;

    void LaadInstelling(const TPrinterInstelling &r);
    const TPrinterInstelling &Instelling() const { return r_; }

private:
    std::unique_ptr<Ui::TframePrinterwijzigingen> ui;
    void cbPrintersClick();
    void cbPapierladeClick();
    void Button1Click();
    void leesPapierlades();
    void toonLettertype();
    void koppel(QSpinBox *spin, int TPrinterInstelling::*veld);

    TPrinterInstelling r_;
    QStringList ladeNummers_;
    bool laden_ = false;
};
