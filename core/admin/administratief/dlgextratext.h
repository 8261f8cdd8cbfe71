#pragma once

#include <QDialog>

class ZelkDataset;
class ZelkDbEdit;
class ZelkDbMemo;
class ZelkDbNavigator;

// "Extra teksten bij faktuur": the texts that can be inserted into an invoice, each a title and
// its text, edited straight in the table.
class TdlgExtraText : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgExtraText(QWidget *parent = nullptr);
    ~TdlgExtraText() override;

    ZelkDataset *Dataset() const;
    ZelkDbNavigator *Navigator = nullptr;
    ZelkDbEdit *DBEdit1 = nullptr;
    ZelkDbMemo *DBMemo1 = nullptr;

protected:
    void done(int result) override;

private:
    void sluitLijst();
    int m_slot = 0;
};
