#pragma once

#include <QDialog>

#include <functional>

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

// Reports the progress of a batch: rows done of the total.
using TVoortgangMelder = std::function<void(int gedaan, int totaal)>;

// The shared progress dialog for the length of a scope: shown with its caption and the bar at 0,
// each report sets the bar's maximum and position and lets pending events be handled, and it is
// hidden when the scope ends, whatever way it ends.
class TVoortgangGetoond
{
public:
    explicit TVoortgangGetoond(const QString &titel);
    ~TVoortgangGetoond();
    TVoortgangGetoond(const TVoortgangGetoond &) = delete;
    TVoortgangGetoond &operator=(const TVoortgangGetoond &) = delete;

    TVoortgangMelder Melder() const;
};
