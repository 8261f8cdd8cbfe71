#pragma once

#include "core/venster/zelkframe.h"

class QTableView;

// The shared agenda: every row of AGENDA in one editable grid, oldest first, opened on the last.
class TFrameAgenda : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameAgenda(QWidget *ouder = nullptr);

    void InitFrame() override;
    void Starten() override;
    void Openen() override { OpenLijst(); }
    void Sluiten() override;
    // Opens the list; false when it got no slot.
    bool OpenLijst();

    QTableView *DBGrid10 = nullptr;

protected:
    // A new entry is started in the grid itself: Insert, or Down on the last row (or in an empty
    // agenda); Ctrl+Delete deletes the current entry after asking.
    bool eventFilter(QObject *object, QEvent *event) override;
};

// The page's slot, kept for the whole run; -1 while closed.
extern int AgendaSlot;
