/*
 * Holds the one installed reporter and delivers reports through the event loop, dropping a report
 * identical to one still queued; the post and delete reporters pick which failures to show and
 * turn lock and duplicate-key errors into Dutch reasons.
 */
#include "platform/dbwidgets/editreports.h"

#include "platform/db/duplicatekey.h"
#include "platform/db/lockconflict.h"
#include "platform/db/zelkdataset.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

namespace {

EditReporter &reporter()
{
    static EditReporter installed;
    return installed;
}

QSet<QStringList> &waiting()
{
    static QSet<QStringList> reports;
    return reports;
}

} // namespace

void setEditReporter(EditReporter reporter_)
{
    reporter() = std::move(reporter_);
}

void reportEdit(EditReport kind, const QString &detail, const QString &reason)
{
    // Kind, detail and reason together make the key, so only a fully identical report is merged.
    const QStringList report{QString::number(int(kind)), detail, reason};
    if (!reporter() || waiting().contains(report))
        return;
    // Without an application object there is no event loop to queue on, so the report is made at
    // once.
    if (!QCoreApplication::instance()) {
        reporter()(kind, detail, reason);
        return;
    }
    waiting().insert(report);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [kind, detail, reason, report] {
            // Removed before the reporter runs, so the same failure arising while its message box
            // is open can queue again.
            waiting().remove(report);
            if (reporter())
                reporter()(kind, detail, reason);
        },
        Qt::QueuedConnection);
}

QString postFailureReason(const ZelkDataset &dataset)
{
    const QSqlError server = dataset.lastSqlError();
    if (!server.isValid())
        return dataset.lastError();
    if (lockConflictOf(server) != LockConflict::None)
        return QStringLiteral("Het record is op dit moment in gebruik bij een andere gebruiker");
    if (isDuplicateKey(server))
        return QStringLiteral("Dit nummer of deze code bestaat al");
    // Any other server refusal gets no reason; the user is then told only the server's text.
    return {};
}

void reportFailedPost(const ZelkDataset &dataset)
{
    // A refusal by the page's own check, and a post whose outcome is not known, have been said
    // by whoever refused or booked it.
    if (dataset.postRefused() || dataset.postOutcomeOpen())
        return;
    if (dataset.valueMissing())
        reportEdit(EditReport::RefusedValue, dataset.lastError());
    else
        reportEdit(EditReport::FailedPost, dataset.lastError(), postFailureReason(dataset));
}

void reportFailedDelete(const ZelkDataset &dataset)
{
    if (!dataset.deleteRefused())
        reportEdit(EditReport::FailedDelete, dataset.lastError());
}
