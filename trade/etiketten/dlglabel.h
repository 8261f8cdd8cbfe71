#pragma once

#include "trade/etiketten/etiketwerk.h"

#include <QDialog>

#include <memory>

class EtiketRapport;
class QPushButton;
class QSpinBox;
class QToolButton;
class Report;
namespace Ui {
class TdlgLabel;
}

// Prints label sheets from a label query of the caller: its rows, each as many times as asked,
// become this workstation's and user's ETIKET work rows, laid out evenly over the label. The
// caller opens the query, sets the inputs, shows the dialog modally, frees it and closes its slot.
class TdlgLabel : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgLabel(QWidget *parent = nullptr);
    ~TdlgLabel() override;

    // Inputs.
    int BronSlot = 0;              // the caller's label query; nothing is filled at 0 or below
    int RapportNr = 0;             // print job 2, 3 or 22
    int Aantal = 0;                // labels per source row; above 0 it replaces the job's copies
    EtiketVasteTeksten VasteTekst; // a non-empty text i occupies label line i

    // Fills the work rows and lays the lines out; false when the sheet cannot be printed.
    bool GetData();
    void ToolButton1Click(); // print
    void ToolButton4Click(); // preview
    void Button1Click();     // print and close

    Report &Rapport();
    EtiketRapport &Etiket() { return *m_etiket; }
    int EtiketSlot() const { return m_etiketSlot; }
    int Regels() const { return int(m_plan.size()); }

    QSpinBox *SpinEdit1() const;
    QToolButton *ToolButton1() const;
    QPushButton *OKBtn() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultaat) override;

private:
    void FormShow();
    void FormClose();

    std::unique_ptr<Ui::TdlgLabel> m_ui;
    std::unique_ptr<EtiketRapport> m_etiket;
    QList<EtiketRegel> m_plan;
    int m_etiketSlot = 0;
    bool m_getoond = false;
};
