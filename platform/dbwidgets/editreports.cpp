#include "platform/dbwidgets/editreports.h"

#include "platform/db/zelkdataset.h"

#include <QCoreApplication>
#include <QPair>
#include <QSet>

namespace {

EditReporter &reporter()
{
    static EditReporter installed;
    return installed;
}

QSet<QPair<int, QString>> &waiting()
{
    static QSet<QPair<int, QString>> reports;
    return reports;
}

} // namespace

void setEditReporter(EditReporter reporter_)
{
    reporter() = std::move(reporter_);
}

void reportEdit(EditReport kind, const QString &detail)
{
    const QPair<int, QString> report(int(kind), detail);
    if (!reporter() || waiting().contains(report))
        return;
    if (!QCoreApplication::instance()) {
        reporter()(kind, detail);
        return;
    }
    waiting().insert(report);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [kind, detail, report] {
            waiting().remove(report);
            if (reporter())
                reporter()(kind, detail);
        },
        Qt::QueuedConnection);
}

void reportFailedPost(const ZelkDataset &dataset)
{
    // A refusal by the page's own check, and a post whose outcome is not known, have been said
    // by whoever refused or booked it.
    if (dataset.postRefused() || dataset.postOutcomeOpen())
        return;
    reportEdit(dataset.valueMissing() ? EditReport::RefusedValue : EditReport::FailedPost,
               dataset.lastError());
}

void reportFailedDelete(const ZelkDataset &dataset)
{
    if (!dataset.deleteRefused())
        reportEdit(EditReport::FailedDelete, dataset.lastError());
}
