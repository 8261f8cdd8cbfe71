#pragma once

#include "core/venster/zelkframe.h"

class QComboBox;
class QTableView;

// The Log page: the logins, failed logins and logouts of everybody or of one user, oldest first,
// the newest selected.
class TLogFrame : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TLogFrame(QWidget *ouder = nullptr);

    void InitFrame() override;
    void Starten() override;
    void Openen() override;
    void Sluiten() override;

    // Shows the list for the filter's current entry, as choosing it does.
    void ComboBox1Change();

    QComboBox *ComboBox1 = nullptr;
    QTableView *DBGrid3 = nullptr;
};

// The first entry of the filter.
inline constexpr const char *LogIedereen = "-- Iedereen --";

// The pool slot of the open list, kept for the whole run (0 or less when closed).
extern int LogSlot;

// LOG.DATUMTIJD, a day number, as the list shows it: "ddd, dd-mm-yyyy  hh:nn"; empty when the
// value is no date.
QString LogDatumTijdTekst(const QVariant &dagnummer);
