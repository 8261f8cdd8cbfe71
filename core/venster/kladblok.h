#pragma once

#include <QWidget>

class QPlainTextEdit;

// The notepad: a free text window that stays on top of the program, shown and hidden by the main
// window's "Kladblok" entry (Ctrl+K). Its text lasts as long as the program runs and is never
// stored.
class TdlgKladblok : public QWidget
{
    Q_OBJECT

public:
    explicit TdlgKladblok(QWidget *ouder = nullptr);

    QPlainTextEdit *Memo1 = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

// The one notepad of the run, made on first use.
TdlgKladblok *dlgKladblok();
