/*
 * Turns Ctrl+End and Ctrl+Home, and in a card list the plain keys too, into moves to the dataset's
 * last or first record.
 */
#include "platform/dbwidgets/listends.h"

#include "platform/db/zelkdataset.h"

#include <QKeyEvent>

bool goToListEnd(ZelkDataset *dataset, const QKeyEvent &key, bool plainKeysToo)
{
    if (key.key() != Qt::Key_End && key.key() != Qt::Key_Home)
        return false;
    // Keypad keys count as plain ones, so the keypad's End and Home act like the main keys.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier && !(plainKeysToo && mods == Qt::NoModifier))
        return false;
    if (!dataset || !dataset->isOpen())
        return false;
    if (key.key() == Qt::Key_End)
        dataset->last();
    else
        dataset->first();
    return true;
}
