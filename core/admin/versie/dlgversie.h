#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's version, and the latest versions the version server names.
class TDlgVersie : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgVersie(QWidget *ouder = nullptr);

    // The message "Up to date?" shows, from the version server's "/versies.txt".
    static QString Versiebericht();
    void Button1Click();

    QLabel *Label3 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *OKBtn = nullptr;
};

// The version server, reached over HTTPS. Tests point it at their own server.
extern QString VersieServer;
