#pragma once

class QTableView;
class QWidget;

// The read-only list grid of the trade pages: whole rows selected, one at a time.
QTableView *MaakLijstGrid(QWidget *ouder);
