/*
 * Keeps one progress dialog for the whole program and a scope guard around it. TVoortgangGetoond
 * shows the dialog with a caption and the bar at 0. The reporter from Melder updates the bar and
 * lets pending events run, and the guard's destructor hides the dialog again.
 */
#include "core/venster/voortgangdialoog.h"

#include "core/algemeen/bezigpomp.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TdlgVoortgang::TdlgVoortgang(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Voortgang:"), this));
    lbNaam = new QLabel(this);
    layout->addWidget(lbNaam);
    ProgressBar1 = new QProgressBar(this);
    layout->addWidget(ProgressBar1);
    setMinimumWidth(320);
}

void TdlgVoortgang::showEvent(QShowEvent *event)
{
    // Each showing starts without a leftover name and is centred on the primary screen.
    lbNaam->clear();
    if (const QScreen *scherm = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(scherm->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

TdlgVoortgang *dlgVoortgang()
{
    // Owned by nobody on purpose: it lives until the process ends, after the last batch.
    static QPointer<TdlgVoortgang> dialoog;
    // QPointer turns null if the dialog is ever deleted, so a new one is made instead of a freed
    // one being used.
    if (!dialoog)
        dialoog = new TdlgVoortgang;
    return dialoog;
}

TVoortgangGetoond::TVoortgangGetoond(const QString &titel)
{
    TdlgVoortgang *dlg = dlgVoortgang();
    dlg->setWindowTitle(titel);
    dlg->ProgressBar1->setValue(0);
    dlg->show();
}

TVoortgangGetoond::~TVoortgangGetoond()
{
    dlgVoortgang()->hide();
}

TVoortgangMelder TVoortgangGetoond::Melder() const
{
    return [](int gedaan, int totaal) {
        TdlgVoortgang *dlg = dlgVoortgang();
        // Maximum before value: otherwise a position beyond the previous maximum would not take.
        dlg->ProgressBar1->setMaximum(totaal);
        dlg->ProgressBar1->setValue(gedaan);
        LaatWachtendeBerichtenToe();
    };
}
