#pragma once

class QWidget;
class ZelkDataset;

// Takes back the changes of the row being edited, as Escape or "Ongedaan maken" does: a new row
// disappears, an edited one returns to its values. After a post that failed (the row changed or
// removed by another workstation) the rows are read again, so that what is shown is what the
// server holds. False when nothing was being edited.
bool takeBackRow(ZelkDataset *dataset);

// "Ongedaan maken" in a control that edits a dataset (a bound control, a grid or a card list, or
// one of their editors): what is typed in it goes, and the row's changes are taken back. False
// when the control edits no dataset or its row was not being edited.
bool takeBackInControl(QWidget *control);
