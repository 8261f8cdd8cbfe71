/*
 * Takes back a row's pending changes, starting either from a dataset or from a control that has
 * the focus. takeBackInControl walks up from the control to the first widget that is a bound
 * control, a grid or a card list, closes a grid's open cell without writing it, and hands the
 * dataset to takeBackRow, which cancels the edit and reads the rows again after a refused post.
 */
#include "platform/dbwidgets/rowtakeback.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/datalink.h"
#include "platform/dbwidgets/zelkdbctrlgrid.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QAbstractItemDelegate>
#include <QTableView>

bool takeBackRow(ZelkDataset *dataset)
{
    if (!dataset || !dataset->isEditing())
        return false;
    // Asked before cancel, so the answer describes the row as it was being edited.
    const bool refused = dataset->postFailedInRow();
    dataset->cancel();
    // Reads again only when the cancel really ended the edit.
    if (refused && !dataset->isEditing())
        dataset->refresh();
    return true;
}

namespace {

// Closes the grid's open cell without writing what it holds.
void dropOpenCell(QTableView *view)
{
    const QModelIndex cell = view->currentIndex();
    QWidget *editor = cell.isValid() ? view->indexWidget(cell) : nullptr;
    if (editor)
        emit view->itemDelegateForIndex(cell)->closeEditor(editor,
                                                           QAbstractItemDelegate::RevertModelCache);
}

} // namespace

bool takeBackInControl(QWidget *control)
{
    for (QWidget *w = control; w; w = w->parentWidget()) {
        if (auto *link = w->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly))
            return link->takeBack();
        if (auto *view = qobject_cast<QTableView *>(w)) {
            const auto *model = qobject_cast<const ZelkTableModel *>(view->model());
            if (!model)
                return false;
            dropOpenCell(view);
            return takeBackRow(model->dataset());
        }
        if (auto *cards = qobject_cast<ZelkDbCtrlGrid *>(w))
            return takeBackRow(cards->dataset());
        // The walk ends at the control's window, so no widget of an enclosing window is reached.
        if (w->isWindow())
            break;
    }
    return false;
}
