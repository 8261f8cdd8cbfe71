#pragma once

#include <QDialog>

class QRadioButton;

// "Wijze prijsberekening": which article prices are typed and which calculated. OK stores the
// method in the company settings.
class TdlgPrijsberekening : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgPrijsberekening(QWidget *parent = nullptr);
    void accept() override;

    QRadioButton *Methode0 = nullptr;
    QRadioButton *Methode1 = nullptr;
};
