#include "core/toegang/dlglogin.h"

#include "core/instellingen/naamverkorting.h"

#include "core/toegang/login.h"
#include "core/algemeen/meldingen.h"
#include "core/toegang/rechten.h"
#include "core/venster/zelkframe.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/instellingen/zelkmappen.h"
#include "ui_dlglogin.h"

#include <QTimer>

bool LoginResultaat = false;
QString LoginRechten;

TdlgLogin::TdlgLogin(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TdlgLogin>())
{
    ui->setupUi(this);
    LoginResultaat = false;
    LoginRechten.clear();
    // Login names are upper case; what is typed is shown and compared so.
    connect(ui->EdLoginnaam, &QLineEdit::textEdited, this, [this](const QString &tekst) {
        const int positie = ui->EdLoginnaam->cursorPosition();
        ui->EdLoginnaam->setText(tekst.toUpper());
        ui->EdLoginnaam->setCursorPosition(positie);
    });
    connect(ui->OKBtn, &QPushButton::clicked, this, &TdlgLogin::OKBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    ui->EdWachtwoord->setFocus();
}

TdlgLogin::~TdlgLogin() = default;

QLineEdit *TdlgLogin::EdLoginnaam() const
{
    return ui->EdLoginnaam;
}

QLineEdit *TdlgLogin::EdWachtwoord() const
{
    return ui->EdWachtwoord;
}

void TdlgLogin::sluitAutomatisch()
{
    // Closed from the event loop, so that the dialog has been shown before it goes away.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void TdlgLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_getoond)
        return;
    m_getoond = true;
    HelpOnderwerp = QStringLiteral("Dialoog Login");
    ui->EdWachtwoord->setFocus();
    // The check reads the database, which handles window events; doing that inside the show
    // event left the dialog half painted, so it runs once the dialog is on screen.
    QTimer::singleShot(0, this, &TdlgLogin::ControleerNaTonen);
}

void TdlgLogin::ControleerNaTonen()
{
    if (Modus == 0) {
        const TLoginUitkomst u = LoginZonderControle();
        LoginResultaat = u.ok;
        LoginRechten = u.rechten;
        sluitAutomatisch();
        return;
    }
    if (Modus == 1) {
        // The name comes from the system's account database, not from the environment.
        const QString systeemnaam = KorteLoginnaam(GeefWindowsGebruiker().toUpper());
        if (const auto rijen = LeesGebruikersRijen()) {
            const TLoginUitkomst u = ControleerSysteemgebruiker(*rijen, systeemnaam);
            if (u.ok) {
                LoginResultaat = true;
                LoginRechten = u.rechten;
                ui->EdLoginnaam->setText(systeemnaam);
                sluitAutomatisch();
                return;
            } else {
                ui->EdLoginnaam->setText(QStringLiteral("ADMIN"));
            }
        }
    }
    m_wachtOpInvoer = true;
}

void TdlgLogin::OKBtnClick()
{
    const QString naam = ui->EdLoginnaam->text().trimmed().toUpper();
    const auto uitkomst = ControleerLogin(naam, ui->EdWachtwoord->text());
    if (!uitkomst)
        return; // USERS could not be read; the runner has reported it
    if (uitkomst->ok) {
        LoginResultaat = true;
        LoginRechten = uitkomst->rechten;
        accept();
        return;
    }
    meldingen().toon(QStringLiteral("Loginnaam / wachtwoord NIET ok"), MeldingSoort::Waarschuwing);
    ui->EdWachtwoord->setFocus();
}

bool Inloggen(QWidget *hoofdvenster)
{
    LeesMeesterLogin();
    TdlgLogin dlg(hoofdvenster);
    dlg.EdLoginnaam()->setText(Loginnaam);
    dlg.Modus = Verbinding.Mode;
    dlg.exec();
    const bool ingelogd = LoginResultaat && dlg.result() == QDialog::Accepted;
    if (ingelogd) {
        Loginnaam = KorteLoginnaam(dlg.EdLoginnaam()->text().trimmed());
        Rechten = LoginRechten;
    }
    return ingelogd;
}
