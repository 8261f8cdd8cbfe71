#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The start-up window with its progress bar; a fresh one with the version panel instead serves
// as the Info box.
class TdlgSplash : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgSplash(QWidget *ouder = nullptr);

    // Shows the window at once during start-up, progress panel visible.
    void ToonBijStart();
    void ZetVoortgang(int procent);
    // Info box: version panel with the version, the server kind named and pictured.
    void ToonAlsInfo(const QString &versie, bool isMySQL, bool isFirebird);

    QProgressBar *ProgressBar1 = nullptr;
    QWidget *Panel1 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *lbVersie = nullptr;
    QLabel *lbServer = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_firebird = nullptr;
    QLabel *m_mysql = nullptr;
};
