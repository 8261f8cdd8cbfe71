#pragma once

#include <QString>

#include <functional>

// How bound controls, grids and navigators tell the user that something was refused: a typed
// value its field cannot hold (the text names the field), a row the server would not store, or
// a delete that did not find its row.
// The program installs its own message boxes; without a reporter nothing is shown.
enum class EditReport { RefusedValue, FailedPost, FailedDelete };
using EditReporter = std::function<void(EditReport kind, const QString &detail)>;

void setEditReporter(EditReporter reporter);
// Reported once control is back in the event loop, so a message box never opens while an editor
// is still committing (its focus loss would commit, and report, again); the same report waiting
// twice is shown once.
void reportEdit(EditReport kind, const QString &detail);

class ZelkDataset;
// Reports a post of the dataset that failed: a missing value as a refusal that names its field,
// a row the server would not store as such; nothing when the page's own check refused it (and
// has said why).
void reportFailedPost(const ZelkDataset &dataset);
// Reports a delete of the dataset that failed; nothing when the page's own check refused it.
void reportFailedDelete(const ZelkDataset &dataset);
