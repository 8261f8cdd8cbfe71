#pragma once

#include <QDialog>

class QSpinBox;

// "Log-instelling": how many days the log is kept. OK stores it in the company settings.
class TdlgLogInstelling : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgLogInstelling(QWidget *parent = nullptr);
    void accept() override;

    QSpinBox *SpinEdit1 = nullptr;
};
