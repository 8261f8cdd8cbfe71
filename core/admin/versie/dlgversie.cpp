/*
 * Shows the running version and, on request, fetches a text file from the version server over
 * HTTPS and reports the lines that name the latest version. The lambda below points the registry's
 * versie entry at a modal instance of this dialog. Button1Click shows a wait cursor around the
 * fetch, which returns its result directly, and then shows the message.
 */
#include "core/admin/versie/dlgversie.h"

#include "core/algemeen/meldingen.h"
#include "core/instellingen/zelkversie.h"
#include "core/venster/paginaregister.h"
#include "platform/update/httpsget.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

QString VersieServer = QStringLiteral("versie.zelk.nl");

namespace {
[[maybe_unused]] const bool gekoppeld = [] {
    GeregistreerdeKoppelingen().versie = [] {
        TDlgVersie dlg(QApplication::activeWindow());
        dlg.exec();
    };
    return true;
}();
} // namespace

TDlgVersie::TDlgVersie(QWidget *ouder)
    : QDialog(ouder)
{
    setObjectName(QStringLiteral("DlgVersie"));
    setWindowTitle(QStringLiteral("Zelk versienummers"));
    auto *rooster = new QGridLayout(this);
    rooster->addWidget(new QLabel(QStringLiteral("Zelk versie:"), this), 0, 0);
    Label3 = new QLabel(GeefVersie(), this);
    rooster->addWidget(Label3, 0, 1);
    Button1 = new QPushButton(QStringLiteral("Up to date?"), this);
    OKBtn = new QPushButton(QStringLiteral("Sluiten"), this);
    OKBtn->setDefault(true);
    rooster->addWidget(Button1, 1, 0);
    rooster->addWidget(OKBtn, 1, 1);
    connect(Button1, &QPushButton::clicked, this, &TDlgVersie::Button1Click);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

QString TDlgVersie::Versiebericht()
{
    // A failed request gives only the fixed failure text, with no header line.
    const HttpsResult antwoord =
        httpsGet(QUrl(QStringLiteral("https://") + VersieServer + QStringLiteral("/versies.txt")));
    if (!antwoord.ok)
        return QStringLiteral("Niet gevonden, verbinding mislukt.");
    QString bericht = QStringLiteral("Versiecontrole via ") + VersieServer + QStringLiteral("\n\r");
    // Splitting on '\n' and then removing '\r' reads files with either LF or CRLF line ends.
    for (QString regel : QString::fromUtf8(antwoord.data).split(QLatin1Char('\n'))) {
        regel.remove(QLatin1Char('\r'));
        // Each matching line gets its own "Laatste versie " prefix. If no line matches, only the
        // header line is returned.
        if (regel.contains(QLatin1String("Zelk:")))
            bericht += QStringLiteral("\n\r") + QStringLiteral("Laatste versie ") + regel;
    }
    return bericht;
}

void TDlgVersie::Button1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString bericht = Versiebericht();
    QApplication::restoreOverrideCursor();
    meldingen().toon(bericht);
}
