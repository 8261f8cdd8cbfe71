#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QTableView;
class QWidget;
class ZelkDataset;

// How every grid bound to a dataset is edited, as users of data grids expect:
// - leaving the grid for another control of its window drops a new row nobody typed in; a box, a
//   menu or another window taking the focus is no leaving, and neither is a control showing the
//   same row (a memo beside the grid);
// - Escape with no cell open takes back the row's changes: a new row disappears, an edited one
//   returns to its stored values (an open cell's Escape takes back the cell);
// - Down on the last row, and Tab or Enter past its last cell, append a row where the grid may add
//   rows and otherwise stay: they never wrap to another record; in such a grid Enter with no
//   cell open moves on to the next cell;
// - Ctrl+End and Ctrl+Home go to the list's last and first record, however far it has been read.
class GridEditing : public QObject
{
    Q_OBJECT
public:
    // The grid's discipline, made on first use (bindGrid does).
    static GridEditing *of(QTableView *view);

    void setDataset(ZelkDataset *dataset);
    // The keys may add rows, while the grid and its dataset are editable.
    void setAppends(bool appends) { m_appends = appends; }
    // A page whose add button fills and places a new row its own way has the keys add rows the
    // same way.
    void setAddRow(std::function<void()> addRow) { m_addRow = std::move(addRow); }
    bool mayAppend() const;
    // Appends a row, its cell in the given column current (-1: the first column), as Down on
    // the last row does (in its own column).
    bool appendRow(int column = -1);

signals:
    // The focus came in from another control of the window, or left for one.
    void entered();
    void left();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    explicit GridEditing(QTableView *view);
    void focusChanged(QWidget *old, QWidget *now);
    bool isPartOfGrid(const QWidget *widget) const;
    bool key(const QKeyEvent &key, bool inEditor);
    bool onLastRow() const;
    int edgeColumn(bool last) const;
    // The cell after the given column's, on the next row after the last column.
    void nextCell(int column);

    QTableView *m_view;
    QPointer<ZelkDataset> m_dataset;
    bool m_appends = false;
    std::function<void()> m_addRow;
    bool m_inside = false;
};
