#pragma once

class QKeyEvent;
class ZelkDataset;

// Ctrl+End and Ctrl+Home go to the last and the first record of the list, as the navigator's
// buttons do, not to the last row read so far; in a card list, where Home and End have nothing
// else to do, the plain keys go there as well. True when the key was such a move (and has been
// made).
bool goToListEnd(ZelkDataset *dataset, const QKeyEvent &key, bool plainKeysToo);
