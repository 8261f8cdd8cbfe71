#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ZelkDataset;
class ZelkDbMemo;
class ZelkDbNavigator;

// The project history: finds projects on one of eight keys, shows their remarks and lines, and
// puts a project back into the projects or deletes it for good.
class TdlgHistory : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgHistory(QWidget *ouder = nullptr);
    ~TdlgHistory() override;

    // The project last put back while the dialog was open; -1 when none.
    int Teruggezet = -1;

    void Openen();
    void Sluiten();
    void Zoeken();
    void Terugzetten();
    void DefinitiefVerwijderen();

    QLineEdit *Edit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    ZelkDbNavigator *DBNavigator1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    ZelkDbMemo *DBMemo1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultaat) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    ZelkDataset *Lijst() const;
    ZelkDataset *Regels() const;
    int HuidigNummer() const;
    bool getoond = false;
};
