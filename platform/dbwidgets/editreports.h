#pragma once

#include <QString>

#include <functional>
#include <type_traits>

// How bound controls, grids and navigators tell the user that something was refused: a typed
// value its field cannot hold (the text names the field), a row the server would not store, or
// a delete that did not find its row.
// The program installs its own message boxes; without a reporter nothing is shown. `detail` is
// the failure as it happened (the server's own text, for the trace); `reason` what the user is
// told why, in Dutch (empty when only the server's text is known).
enum class EditReport { RefusedValue, FailedPost, FailedDelete };
using EditReporter =
    std::function<void(EditReport kind, const QString &detail, const QString &reason)>;

void setEditReporter(EditReporter reporter);
// A reporter that needs no reason (the failure as it happened is enough).
template <class Reporter>
requires std::is_invocable_v<Reporter, EditReport, const QString &>
void setEditReporter(Reporter reporter)
{
    setEditReporter(EditReporter([reporter](EditReport kind, const QString &detail,
                                            const QString &) { reporter(kind, detail); }));
}
// Reported once control is back in the event loop, so a message box never opens while an editor
// is still committing (its focus loss would commit, and report, again); the same report waiting
// twice is shown once.
void reportEdit(EditReport kind, const QString &detail, const QString &reason = {});

class ZelkDataset;
// Why the last post of the dataset failed, in words for the user: the dataset's own reason (the
// row was changed or removed by another workstation, a value is missing, its booking failed), a
// row another connection holds, a number or code another workstation stored first; empty when
// the server refused it for a reason of its own, whose text is for the trace only.
QString postFailureReason(const ZelkDataset &dataset);
// Reports a post of the dataset that failed: a missing value as a refusal that names its field,
// a row the server would not store as such; nothing when the page's own check refused it (and
// has said why).
void reportFailedPost(const ZelkDataset &dataset);
// Reports a delete of the dataset that failed; nothing when the page's own check refused it.
void reportFailedDelete(const ZelkDataset &dataset);
