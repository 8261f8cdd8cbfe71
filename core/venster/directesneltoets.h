#pragma once

class QAbstractButton;

// The button's Alt+letter clicks at once, as Enter and Space on it do, instead of after the short
// press animation (a timer): keys typed after the shortcut are handled after its click, in the
// state the click left, never before it.
void KlikDirectBijSneltoets(QAbstractButton *knop);
