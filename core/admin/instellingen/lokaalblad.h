#pragma once

#include <QWidget>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The local sheet: this workstation's print-job defaults and mail settings, kept in the local
// settings file.
class TLokaalBlad : public QWidget
{
    Q_OBJECT
public:
    explicit TLokaalBlad(QWidget *parent = nullptr);

    void Button27Click();
    void rgMailClick();
    void LokaleInstOpslaanClick();

    QPushButton *Button27 = nullptr;
    QButtonGroup *rgMail = nullptr;
    QGroupBox *GroupBox8 = nullptr;
    QLineEdit *EdSmtp = nullptr;
    QLineEdit *EdAfzender = nullptr;
    QLineEdit *EdCC = nullptr;
    QPushButton *LokaleInstOpslaan = nullptr;

    // Shows the print-job defaults dialog; true when closed with OK. Tests replace it.
    std::function<bool()> toonPrinterinstellingen;
};
