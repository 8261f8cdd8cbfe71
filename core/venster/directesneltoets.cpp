/*
 * Gives a button an event filter that answers the button's own unambiguous shortcut with an
 * immediate click() and swallows the event. Any other event passes on to the button.
 */
#include "core/venster/directesneltoets.h"

#include <QAbstractButton>
#include <QEvent>
#include <QObject>
#include <QShortcutEvent>

namespace {

class DirecteSneltoets : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *knop = qobject_cast<QAbstractButton *>(object);
        if (!knop || event->type() != QEvent::Shortcut)
            return false;
        const auto *sneltoets = static_cast<QShortcutEvent *>(event);
        // An ambiguous shortcut only moves the focus: the button's own handling does that.
        if (sneltoets->isAmbiguous() || sneltoets->key() != knop->shortcut())
            return false;
        knop->click();
        // Swallowing the event keeps the button from also starting its own delayed click.
        return true;
    }
};

} // namespace

void KlikDirectBijSneltoets(QAbstractButton *knop)
{
    // The filter is a child of the button and goes when the button does.
    knop->installEventFilter(new DirecteSneltoets(knop));
}
