#include "platform/dbwidgets/gridbound.h"

#include <QTableView>

namespace {
class GridBoundNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void bound();
};

GridBoundNotifier *notifierOf(QTableView *view, bool create)
{
    auto *notifier = view->findChild<GridBoundNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notifier && create)
        notifier = new GridBoundNotifier(view);
    return notifier;
}
} // namespace

void whenGridBound(QTableView *view, std::function<void()> action)
{
    if (!view || !action)
        return;
    QObject::connect(notifierOf(view, true), &GridBoundNotifier::bound, view, std::move(action),
                     Qt::SingleShotConnection);
}

void announceGridBound(QTableView *view)
{
    if (GridBoundNotifier *notifier = view ? notifierOf(view, false) : nullptr)
        emit notifier->bound();
}

#include "gridbound.moc"
