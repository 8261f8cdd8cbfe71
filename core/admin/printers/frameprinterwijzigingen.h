#pragma once

#include "core/instellingen/printerinstelling.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QSpinBox;
namespace Ui {
class TframePrinterwijzigingen;
}

struct TLettertypeKeuze
{
    QFont font;
    QColor kleur;
};

// Edits one print job's record; every control writes its field back as soon as it changes.
class TframePrinterwijzigingen : public QWidget
{
    Q_OBJECT

public:
    explicit TframePrinterwijzigingen(QWidget *parent = nullptr);
    ~TframePrinterwijzigingen() override;

    void LaadInstelling(const TPrinterInstelling &r);
    const TPrinterInstelling &Instelling() const { return r_; }

    // "Instellen...": font and colour for the report; tests answer in place of the dialogs.
    std::function<std::optional<TLettertypeKeuze>(const QFont &, const QColor &)> KiesLettertype;

private:
    std::unique_ptr<Ui::TframePrinterwijzigingen> ui;
    void cbPrintersClick();
    void cbPapierladeClick();
    void Button1Click();
    void leesPapierlades();
    void toonLettertype();
    std::optional<TLettertypeKeuze> kiesLettertypeEnKleur(const QFont &font, const QColor &kleur);
    void koppel(QSpinBox *spin, int TPrinterInstelling::*veld);

    TPrinterInstelling r_;
    QStringList ladeNummers_;
    bool laden_ = false;
};
