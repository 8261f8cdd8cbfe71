#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TdlgLogin;
}
class QLineEdit;

// The login dialog. Its outcome is kept program-wide (LoginResultaat, LoginRechten) so that it
// can be read after the dialog is gone.
class TdlgLogin : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgLogin(QWidget *parent = nullptr);
    ~TdlgLogin() override;

    int Modus = 0; // access mode of the connection file

    QLineEdit *EdLoginnaam() const;
    QLineEdit *EdWachtwoord() const;

    void OKBtnClick();
    // True once the dialog, shown, waits for the user to type (no automatic login).
    bool WachtOpInvoer() const { return m_wachtOpInvoer; }

protected:
    void showEvent(QShowEvent *event) override;
    void ControleerNaTonen();

private:
    void sluitAutomatisch();

    std::unique_ptr<Ui::TdlgLogin> ui;
    bool m_getoond = false;
    bool m_wachtOpInvoer = false;
};

extern bool LoginResultaat;
extern QString LoginRechten;

// Logs a user in by the access mode of the connection file; on success sets Loginnaam and
// Rechten. Returns whether somebody logged in (false: cancelled).
bool Inloggen(QWidget *hoofdvenster = nullptr);
