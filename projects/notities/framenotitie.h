#pragma once

#include "core/venster/zelkframe.h"

class PaneelMaten;
class QComboBox;
class QTableView;
class QToolButton;
class ZelkDbMemo;

// The notes page: notes filed under a page and stamped with date, time and author, filtered by
// author and page; a user with the lower notes right changes and deletes only their own.
class TFrameNotitie : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameNotitie(QWidget *ouder = nullptr);

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;

    void Vulcombos();
    void NieuweNotitie();
    void VerwijderNotitie();

    QComboBox *ComboBox2 = nullptr; // page
    QComboBox *ComboBox3 = nullptr; // author
    QTableView *DBGrid1 = nullptr;
    ZelkDbMemo *DBMemo1 = nullptr;
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton4 = nullptr;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void EditRecord();

    PaneelMaten *m_maten = nullptr;
};

extern int NotitieSlot;
