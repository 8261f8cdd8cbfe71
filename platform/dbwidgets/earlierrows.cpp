#include "platform/dbwidgets/earlierrows.h"

#include "platform/db/zelkdataset.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

void readEarlierRowsAtTheTop(QAbstractItemView *view, ZelkDataset *dataset, QObject *context)
{
    // Only the user's own scrolling: a view that resets its scroll bar reads nothing.
    QObject::connect(view->verticalScrollBar(), &QAbstractSlider::actionTriggered, context,
                     [view, set = QPointer<ZelkDataset>(dataset)] {
                         const QScrollBar *bar = view->verticalScrollBar();
                         if (!set || !view->model() || bar->sliderPosition() > bar->minimum() ||
                             !set->canFetchEarlier())
                             return;
                         const int top = std::max(view->indexAt(QPoint(1, 1)).row(), 0);
                         const int before = set->fetchedCount();
                         set->fetchEarlier();
                         view->doItemsLayout(); // the scroll bar's range takes in the new rows
                         view->scrollTo(view->model()->index(top + set->fetchedCount() - before, 0),
                                        QAbstractItemView::PositionAtTop);
                     });
}
