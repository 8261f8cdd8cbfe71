#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The shared progress dialog of long batch operations: the caller sets the caption and the bar's
// maximum, raises the position per row and lets pending events be handled.
class TdlgVoortgang : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgVoortgang(QWidget *parent = nullptr);

    QLabel *lbNaam = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The one instance, created on first use and kept until the program ends.
TdlgVoortgang *dlgVoortgang();
