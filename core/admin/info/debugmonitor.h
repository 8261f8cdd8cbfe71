#pragma once

#include <QDialog>

class QPlainTextEdit;

// The developer's trace window: the database layer's statements on the left, a free memo in the
// middle and the program's own trace on the right.
class Tdlgsqlmonitor : public QDialog
{
    Q_OBJECT
public:
    explicit Tdlgsqlmonitor(QWidget *parent = nullptr);

    // Shows the window at the left edge, its bottom on the bottom of the work area.
    void ToonLinksOnder();

    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
};
