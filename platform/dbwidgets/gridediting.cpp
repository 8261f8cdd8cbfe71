#include "platform/dbwidgets/gridediting.h"

#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/datalink.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/dbwidgets/listends.h"
#include "platform/dbwidgets/rowtakeback.h"
#include "platform/dbwidgets/zelktablemodel.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

GridEditing *GridEditing::of(QTableView *view)
{
    if (auto *own = view->findChild<GridEditing *>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new GridEditing(view);
}

GridEditing::GridEditing(QTableView *view)
    : QObject(view)
    , m_view(view)
{
    m_inside = isPartOfGrid(QApplication::focusWidget());
    view->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &GridEditing::focusChanged);
}

void GridEditing::setDataset(ZelkDataset *dataset)
{
    m_dataset = dataset;
}

bool GridEditing::mayAppend() const
{
    return m_appends && m_dataset && m_dataset->isOpen() && !m_dataset->isReadOnly() &&
           m_view->isEnabled() && m_view->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// The grid, its cell editors and the controls bound to the row it shows are one place to type.
bool GridEditing::isPartOfGrid(const QWidget *widget) const
{
    if (!widget)
        return false;
    if (widget == m_view || m_view->isAncestorOf(widget))
        return true;
    for (const QWidget *w = widget; w && m_dataset; w = w->parentWidget()) {
        const auto *link = w->findChild<DataLink *>(QString(), Qt::FindDirectChildrenOnly);
        if (link && link->dataset() == m_dataset)
            return true;
    }
    return false;
}

void GridEditing::focusChanged(QWidget *, QWidget *now)
{
    // A box, a menu or another window with the focus leaves the grid where it was.
    if (!now || now->window() != m_view->window())
        return;
    // A cell editor's keys come here before its delegate's (the last filter installed runs
    // first), so that Tab and Enter at the end of the grid never reach the view's wrapping.
    if (m_view->viewport()->isAncestorOf(now)) {
        QWidget *editor = now;
        while (editor->parentWidget() != m_view->viewport())
            editor = editor->parentWidget();
        editor->installEventFilter(this);
    }
    const bool inside = isPartOfGrid(now);
    if (inside == m_inside)
        return;
    m_inside = inside;
    if (inside) {
        emit entered();
        return;
    }
    if (m_dataset)
        m_dataset->dropIfUntouched();
    emit left();
}

bool GridEditing::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    return key(*static_cast<QKeyEvent *>(event), object != m_view);
}

bool GridEditing::onLastRow() const
{
    return !m_dataset->canFetchMore() && m_dataset->recNo() >= m_dataset->fetchedCount() - 1;
}

// The first or last column the grid shows, as a logical column; -1 when none is shown.
int GridEditing::edgeColumn(bool last) const
{
    const QHeaderView *header = m_view->horizontalHeader();
    const int n = header->count();
    for (int i = 0; i < n; ++i) {
        const int logical = header->logicalIndex(last ? n - 1 - i : i);
        if (!header->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

bool GridEditing::key(const QKeyEvent &key, bool inEditor)
{
    if (!m_dataset || !m_dataset->isOpen())
        return false;
    if (!inEditor && goToListEnd(m_dataset, key, false))
        return true;
    if ((key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        return false;
    const int column = m_view->currentIndex().column();
    // Walks the header: worked out only for the keys that need it, not for every key typed.
    const auto atEnd = [&] { return onLastRow() && column == edgeColumn(true); };
    switch (key.key()) {
    case Qt::Key_Escape:
        if (inEditor || !m_dataset->isEditing())
            return false;
        takeBackRow(m_dataset);
        return true;
    case Qt::Key_Down:
        if (inEditor || !onLastRow() || !mayAppend())
            return false;
        appendRow(column);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier))
            return m_dataset->recNo() <= 0 && column == edgeColumn(false); // stays
        if (!atEnd())
            return false;
        appendRow();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!mayAppend())
            return false;
        if (atEnd()) {
            appendRow();
            return true;
        }
        // With no cell open Enter moves on as Tab does, and never reaches a dialog's default
        // button (which would close the dialog in the middle of the typing).
        // An open cell's Enter comes on to the grid once the cell has had it.
        if (inEditor || !m_view->hasFocus())
            return false;
        nextCell(column);
        return true;
    default:
        return false;
    }
}

void GridEditing::nextCell(int column)
{
    const QHeaderView *header = m_view->horizontalHeader();
    int row = m_view->currentIndex().row();
    int visual = header->visualIndex(column);
    int logical = -1;
    while (logical < 0 && ++visual < header->count())
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            logical = header->logicalIndex(visual);
    if (logical < 0) {
        logical = edgeColumn(false);
        ++row;
        if (row >= m_dataset->fetchedCount() && m_dataset->canFetchMore())
            m_dataset->fetchMore();
    }
    if (row < m_view->model()->rowCount() && logical >= 0)
        m_view->setCurrentIndex(m_view->model()->index(row, logical));
}

bool GridEditing::appendRow(int column)
{
    writeOpenCell(m_view);
    if (!mayAppend() || !m_view->model())
        return false;
    // A new row nobody typed in is already where the next one would come.
    if (m_dataset->state() == ZelkDataset::State::Insert && !m_dataset->isModified())
        return true;
    if (m_addRow) {
        m_addRow();
        return true;
    }
    if (!m_dataset->append()) {
        if (m_dataset->isEditing() && !m_dataset->failedAsBefore())
            reportFailedPost(*m_dataset);
        return false;
    }
    m_view->setCurrentIndex(m_view->model()->index(
        m_dataset->recNo(), column >= 0 ? column : std::max(edgeColumn(false), 0)));
    return true;
}
