/*
 * Lets listeners follow a grid's bindings through a notifier object parented to the view:
 * followGridBindings makes it on first use, and the announce calls emit its signals only once a
 * notifier exists for that view.
 */
#include "platform/dbwidgets/gridbound.h"

#include <QTableView>

namespace {
class GridBoundNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void binding();
    void bound();
};

GridBoundNotifier *notifierOf(QTableView *view, bool create)
{
    // Only a direct child counts, so one notifier serves each view; being the view's child, it is
    // deleted with the view.
    auto *notifier = view->findChild<GridBoundNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notifier && create)
        notifier = new GridBoundNotifier(view);
    return notifier;
}
} // namespace

void followGridBindings(QTableView *view, QObject *context, std::function<void()> before,
                        std::function<void()> after)
{
    if (!view || !context)
        return;
    GridBoundNotifier *notifier = notifierOf(view, true);
    if (before)
        QObject::connect(notifier, &GridBoundNotifier::binding, context, std::move(before));
    if (after)
        QObject::connect(notifier, &GridBoundNotifier::bound, context, std::move(after));
}

void announceGridBinding(QTableView *view)
{
    if (GridBoundNotifier *notifier = view ? notifierOf(view, false) : nullptr)
        emit notifier->binding();
}

void announceGridBound(QTableView *view)
{
    if (GridBoundNotifier *notifier = view ? notifierOf(view, false) : nullptr)
        emit notifier->bound();
}

#include "gridbound.moc"
