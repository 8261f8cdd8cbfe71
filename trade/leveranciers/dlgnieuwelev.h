#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TdlgNieuweLev;
}

// Asks the code of a new supplier (one letter, two digits). OK is enabled only for a code of
// that form; pressing it adds the supplier, or says the code is taken and stays open.
class TdlgNieuweLev : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgNieuweLev(QWidget *ouder = nullptr);
    ~TdlgNieuweLev() override;

    QString Code() const;
    void ZetCode(const QString &code);
    bool OkMogelijk() const;
    void OKBtnClick();

private:
    std::unique_ptr<Ui::TdlgNieuweLev> ui;
};
