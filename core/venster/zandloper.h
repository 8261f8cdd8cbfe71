#pragma once

#include <QApplication>

// The hourglass for the length of a scope: work that blocks the window for a moment shows it is
// busy, and an early return can never leave the hourglass behind.
class Zandloper
{
public:
    Zandloper() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Zandloper() { QApplication::restoreOverrideCursor(); }
    Zandloper(const Zandloper &) = delete;
    Zandloper &operator=(const Zandloper &) = delete;
};
