/*
 * Shows a dialog that takes an update description from a chosen host, lets the update engine
 * download and check the files, and closes the main windows when the engine asks for it. The
 * constructor builds the layout and connects the engine's status, progress and close signals.
 * Button1Click starts a run with run(), and the engine calls back into the dialog through
 * cancelQuery, which processes pending events so that Cancel and Escape can set m_annuleer while
 * the run is going on. StatusEvent logs each report and puts the buttons back to idle on an error,
 * on no new update, or when the user declines. m_bezig, m_annuleer and m_gevraagd are shared by
 * the click handler, reject and StatusEvent.
 */
#include "core/admin/update/dlgupdate.h"

#include "core/algemeen/meldingen.h"
#include "core/algemeen/zelktekst.h"
#include "core/instellingen/zelkversie.h"
#include "core/venster/paginaregister.h"
#include "core/venster/zelkmain.h"
#include "platform/update/updateengine.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>

QStringList UpdateHosts{QStringLiteral("update.zelk.nl"), QStringLiteral("update2.zelk.nl")};
QByteArray UpdateSleutel =
    QByteArray::fromHex("9035910fb53d402f65b4ad354e3d15b2a3d62e1e9936149b68a58368d764f098");
std::array<QColor, 4> UpdateKleuren{QColor(0x80, 0x80, 0x80), QColor(), QColor(0x80, 0x80, 0x80),
                                    Qt::white};
std::function<void()> SluitVoorUpdate = [] {
    // The close is queued, so it happens later from the event loop and not inside the engine's
    // closeRequested handler that called it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *hoofd = qobject_cast<QMainWindow *>(w))
            QMetaObject::invokeMethod(hoofd, &QMainWindow::close, Qt::QueuedConnection);
};

namespace {
// Runs during static initialisation, so the registry's update entry is filled in before any page
// can use it.
[[maybe_unused]] const bool gekoppeld = [] {
    GeregistreerdeKoppelingen().update = [] {
        // the main window's colours for the dialog ($F0CAA6 is stored as BGR)
        UpdateKleuren = {QColor(0xA6, 0xCA, 0xF0), QApplication::palette().color(QPalette::Window),
                         QColor(0x80, 0x80, 0x80), Qt::black};
        TdlgUpdate dlg(QApplication::activeWindow());
        dlg.exec();
    };
    return true;
}();
} // namespace

QString UpdateAdres(const QString &programmaBestand, bool ontwikkelmodus)
{
    const QFileInfo info(programmaBestand);
    const QString naam = info.completeBaseName().toLower();
    return QStringLiteral("https://$/updates/") + naam + QLatin1Char('/') +
           (ontwikkelmodus ? QStringLiteral("x") : QString()) + naam + QStringLiteral(".INF");
}

TdlgUpdate::TdlgUpdate(QWidget *ouder)
    : QDialog(ouder)
{
    setObjectName(QStringLiteral("dlgUpdate"));
    ZetTitelMetApplicatie(this, QStringLiteral("Update "));
    UpdateURL = UpdateAdres(QCoreApplication::applicationFilePath(), Ontwikkelmodus);
    if (Ontwikkelmodus)
        meldingen().toon(QStringLiteral("Update URL=") + UpdateURL);

    auto *rooster = new QGridLayout(this);
    Label2 = new QLabel(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false); // the hosts are fixed
    ComboBox1->addItems(UpdateHosts);
    ListBox1 = new QListWidget(this);
    ProgressBar1 = new QProgressBar(this);
    Button1 = new QPushButton(this);
    OkBtn = new QPushButton(this);
    rooster->addWidget(Label2, 0, 0);
    rooster->addWidget(ComboBox1, 0, 1, 1, 2);
    rooster->addWidget(ListBox1, 1, 0, 1, 3);
    rooster->addWidget(ProgressBar1, 2, 0, 1, 3);
    rooster->addWidget(Button1, 3, 1);
    rooster->addWidget(OkBtn, 3, 2);
    resize(480, 320);

    WebUpdate1 = new UpdateEngine(this);
    WebUpdate1->publicKey = UpdateSleutel;
    WebUpdate1->currentVersion = GeefVersie();
    WebUpdate1->programFolder = QCoreApplication::applicationDirPath();
    // The engine calls this during run(). processEvents lets clicks and Escape reach annuleer and
    // reject, and a true result asks the engine to stop.
    WebUpdate1->cancelQuery = [this] {
        QCoreApplication::processEvents();
        if (m_annuleer)
            ProgressBar1->setValue(0);
        return m_annuleer;
    };
    connect(WebUpdate1, &UpdateEngine::status, this, &TdlgUpdate::StatusEvent);
    connect(WebUpdate1, &UpdateEngine::fileProgress, this,
            [this](const QString &, qint64 grootte, qint64 positie) {
                // The range is capped at INT_MAX because the bar takes an int, and the position is
                // capped at the size.
                ProgressBar1->setRange(0, int(qMin<qint64>(grootte, INT_MAX)));
                ProgressBar1->setValue(int(qMin(positie, grootte)));
            });
    connect(WebUpdate1, &UpdateEngine::closeRequested, this, [this] {
        // accept() lets exec() return first, and then SluitVoorUpdate closes the main windows so
        // the updater can put the files in place.
        accept();
        if (SluitVoorUpdate)
            SluitVoorUpdate();
    });
    connect(Button1, &QPushButton::clicked, this, &TdlgUpdate::Button1Click);
    // Close goes through the overridden reject, the same as Escape.
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TdlgUpdate::~TdlgUpdate() = default;

void TdlgUpdate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QPalette p = palette();
    p.setColor(QPalette::Window, UpdateKleuren[0]);
    // An invalid colour leaves the style's own button colour. The greys set at startup hold one.
    // Index 2 is not read here.
    if (UpdateKleuren[1].isValid())
        p.setColor(QPalette::Button, UpdateKleuren[1]);
    p.setColor(QPalette::ButtonText, UpdateKleuren[3]);
    p.setColor(QPalette::WindowText, UpdateKleuren[3]);
    setPalette(p);
    Button1->setText(QStringLiteral("Start"));
    Button1->setDefault(true);
    OkBtn->setText(QStringLiteral("Close"));
    Label2->setText(QStringLiteral("Update from") + QLatin1Char(':'));
    // The flags and the log are reset on every show.
    m_annuleer = false;
    m_gevraagd = false;
    ListBox1->clear();
}

void TdlgUpdate::log(const QString &regel)
{
    ListBox1->addItem(regel);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TdlgUpdate::naarRust()
{
    // m_annuleer is set here too. The engine's next cancelQuery then stops the run, and
    // StatusEvent drops any further reports while m_bezig is true.
    m_annuleer = true;
    Button1->setText(QStringLiteral("Start"));
    Button1->setDefault(true);
    OkBtn->setEnabled(true);
    ProgressBar1->setValue(0);
}

void TdlgUpdate::annuleer()
{
    // The progress bar is not reset here. cancelQuery sets it to zero the next time the engine
    // asks.
    m_annuleer = true;
    Button1->setText(QStringLiteral("Start"));
    Button1->setDefault(true);
    log(QStringLiteral("Cancelled"));
    OkBtn->setEnabled(true);
}

void TdlgUpdate::reject()
{
    // While run() has not returned, closing only cancels the run. A second Escape after that does
    // nothing.
    if (m_bezig) {
        if (!m_annuleer)
            annuleer();
        return;
    }
    QDialog::reject();
}

void TdlgUpdate::Button1Click()
{
    // The address is set on every click, so a host changed between runs is used.
    WebUpdate1->address = VervangAlles(UpdateURL, QStringLiteral("$"), ComboBox1->currentText());
    // The button's text also serves as the state: "Start" means idle, and any other text means a
    // run is going on.
    if (Button1->text() == QLatin1String("Start")) {
        if (m_bezig) // a cancelled run is still winding down
            return;
        m_annuleer = false;
        m_gevraagd = false;
        Button1->setText(QStringLiteral("Cancel"));
        Button1->setDefault(false);
        OkBtn->setEnabled(false);
        ListBox1->clear();
        ProgressBar1->setValue(0);
        // Paints the cleared list and the new button text before run() starts.
        QCoreApplication::processEvents();
        // m_bezig is true for the whole run() call, so reject and StatusEvent can tell that a run
        // is going on.
        m_bezig = true;
        const bool klaar = WebUpdate1->run();
        m_bezig = false;
        // This covers a run that ends unfinished without a cancel. When m_annuleer is set,
        // annuleer or naarRust has already reset the buttons.
        if (!klaar && !m_annuleer)
            naarRust();
    } else {
        annuleer();
    }
}

void TdlgUpdate::StatusEvent(const QString &tekst, int foutcode, int statuscode)
{
    // After a cancel the engine may still report while it stops. Those lines are dropped, so the
    // log ends with "Cancelled".
    if (m_bezig && m_annuleer) // what a cancelled run reports while it winds down
        return;
    // Example: status 3, error 0 and the text "ok" log ">3 >0 ok".
    log(QStringLiteral(">") + QString::number(statuscode) + QStringLiteral(" >") +
        QString::number(foutcode) + QLatin1Char(' ') + tekst);
    if (foutcode > 0) {
        meldingen().toon(QStringLiteral("Error") + QStringLiteral(": ") + tekst,
                         MeldingSoort::Fout);
        naarRust();
        log(QStringLiteral("Cancelled"));
        return;
    }
    if (statuscode == UpdateEngine::NoNewUpdate) {
        meldingen().toon(QStringLiteral("No new updates available"));
        naarRust();
    } else if (statuscode == UpdateEngine::UpdateFound && !m_gevraagd && !m_annuleer) {
        m_gevraagd = true;
        if (!meldingen().vraagJaNee(QStringLiteral("Found update. Download and install?"),
                                    QStringLiteral("Update"), true)) {
            naarRust();
            log(QStringLiteral("Cancelled"));
        }
    }
}
