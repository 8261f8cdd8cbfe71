#pragma once

#include <functional>

class QTableView;

// A page sets up its grid before the grid has data: what waits for the binding registers here
// and runs once, right after the next bindGrid on that view has set the columns and widths.
void whenGridBound(QTableView *view, std::function<void()> action);
// Called by bindGrid at its end.
void announceGridBound(QTableView *view);
