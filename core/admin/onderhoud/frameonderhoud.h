#pragma once

#include <QWidget>

class QGroupBox;
class QListWidget;
class QProgressBar;
class QPushButton;

// The maintenance frame of the options dialog (administrators only): bulk VAT and currency
// updates of every article, the table check and, on MySQL, the repair of every table.
class TFrameOnderhoud : public QWidget
{
    Q_OBJECT
public:
    explicit TFrameOnderhoud(QWidget *parent = nullptr);

    void InitFrame();
    void Starten() {}
    void Sluiten() {}

    void btToepassenBTWClick();
    void btToepassenValutaClick();
    void Button22Click();
    void Button1Click();

    QPushButton *btToepassenBTW = nullptr;
    QPushButton *btToepassenValuta = nullptr;
    QPushButton *Button22 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // Pause between two repairs, so a busy server keeps answering others; tests shorten it.
    int PauzeMs = 100;
};
