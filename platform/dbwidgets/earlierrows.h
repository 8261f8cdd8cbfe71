#pragma once

class QAbstractItemView;
class QObject;
class ZelkDataset;

// A view of a list read from its end: scrolled by the user up to the first row read, it has the
// rows before that read, and the rows that were in sight stay in sight. The link lasts as long as
// `context`.
void readEarlierRowsAtTheTop(QAbstractItemView *view, ZelkDataset *dataset, QObject *context);
