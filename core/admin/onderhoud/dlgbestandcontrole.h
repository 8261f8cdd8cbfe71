#pragma once

#include "core/admin/onderhoud/onderhoud.h"

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// "Bestandencontrole": runs the table check and writes its remarks into the memo. Each run adds
// its remarks below the earlier ones and its own total on top.
class TdlgBestandcontrole : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgBestandcontrole(QWidget *parent = nullptr);

    void Button1Click();
    void CheckTables();

    QPushButton *Button1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPlainTextEdit *Opm = nullptr;

private:
    QList<TControle> m_controles;
};
