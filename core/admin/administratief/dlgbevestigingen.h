#pragma once

#include <QDialog>

class QListWidget;

// "Bevestigingen": which actions ask before they run. OK changes positions 1..24 of the user's
// flags at once; they are stored with the personal settings.
class TdlgBevestigingen : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgBevestigingen(QWidget *parent = nullptr);
    void accept() override;

    QListWidget *CheckListBox1 = nullptr;
};
