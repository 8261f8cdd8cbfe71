/*
 * Builds a dialog with a start button, a progress bar and a read-only memo for remarks. Each press
 * of Starten adds a fresh copy of the check list to m_controles and runs CheckTables. CheckTables
 * picks the checks, runs them through ControleerBestanden and moves the bar one step per callback.
 * It then appends the remarks and a closing banner, and finally puts the total on the memo's first
 * line.
 */
#include "core/admin/onderhoud/dlgbestandcontrole.h"

#include "core/algemeen/meldingen.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

TdlgBestandcontrole::TdlgBestandcontrole(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Bestandencontrole"));
    auto *hoofd = new QVBoxLayout(this);
    Button1 = new QPushButton(QStringLiteral("Starten"), this);
    connect(Button1, &QPushButton::clicked, this, &TdlgBestandcontrole::Button1Click);
    hoofd->addWidget(Button1, 0, Qt::AlignLeft);
    ProgressBar1 = new QProgressBar(this);
    hoofd->addWidget(ProgressBar1);
    auto *groep = new QGroupBox(QStringLiteral("Opmerkingen:"), this);
    auto *groepLayout = new QVBoxLayout(groep);
    Opm = new QPlainTextEdit(groep);
    Opm->setLineWrapMode(QPlainTextEdit::NoWrap);
    Opm->setReadOnly(true);
    groepLayout->addWidget(Opm);
    hoofd->addWidget(groep, 1);
    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::AcceptRole);
    connect(knoppen, &QDialogButtonBox::accepted, this, &QDialog::accept);
    hoofd->addWidget(knoppen);
    resize(720, 520);
}

void TdlgBestandcontrole::Button1Click()
{
    // m_controles grows by a full list on every run; CheckTables takes only the first match for
    // each query number, so the repeated copies are never run.
    m_controles.append(Bestandscontroles());
    CheckTables();
    meldingen().toon(QStringLiteral("Bestandencontrole gereed"));
}

void TdlgBestandcontrole::CheckTables()
{
    // The range stays 0..99 whatever the number of checks, and each callback adds one step.
    ProgressBar1->setRange(0, 99);
    ProgressBar1->setValue(0);
    // Each number once, in order, as long as the lists hold it.
    QList<TControle> teDoen;
    for (const TControle &c : Bestandscontroles()) {
        for (const TControle &k : std::as_const(m_controles))
            if (k.query == c.query) {
                teDoen << k;
                break;
            }
    }
    const TControleUitkomst uitkomst =
        ControleerBestanden(teDoen, [this] { ProgressBar1->setValue(ProgressBar1->value() + 1); });
    for (const QString &regel : uitkomst.regels)
        Opm->appendPlainText(regel);
    for (const char *regel :
         {" ", "-----------------------", "Einde bestandencontrole", "-----------------------"})
        Opm->appendPlainText(QString::fromLatin1(regel));
    // The total is inserted at the start of the document after the remarks are added, so after a
    // second run the newer total sits above the earlier one.
    QTextCursor begin(Opm->document());
    begin.movePosition(QTextCursor::Start);
    begin.insertText(QStringLiteral("Totaal opmerkingen: ") +
                     QString::number(uitkomst.opmerkingen) + QLatin1Char('\n'));
    // Scrolls the memo back to the top so the newest total is visible.
    Opm->moveCursor(QTextCursor::Start);
}
