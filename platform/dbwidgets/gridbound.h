#pragma once

#include <functional>

class QObject;
class QTableView;

// What follows a grid's data bindings (a page's stored column layout) registers here: `before`
// runs as a binding starts, while the grid still shows the old columns; `after` once the binding
// has set the new columns and their widths. Both run for every binding, as long as `context`
// lives.
void followGridBindings(QTableView *view, QObject *context, std::function<void()> before,
                        std::function<void()> after);
// Called by bindGrid at its start and at its end.
void announceGridBinding(QTableView *view);
void announceGridBound(QTableView *view);
