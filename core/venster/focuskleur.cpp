#include "core/venster/focuskleur.h"

#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/text/windowscolor.h"

#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace {
class FocusKleurFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *control = qobject_cast<QWidget *>(object);
        if (control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            QPalette palet = control->palette();
            palet.setColor(QPalette::Base, event->type() == QEvent::FocusIn
                                               ? colorFromWindows(SelectBG)
                                               : control->style()->standardPalette().color(QPalette::Base));
            control->setPalette(palet);
        }
        return QObject::eventFilter(object, event);
    }
};
} // namespace

void ZetFocusKleur(QWidget *control)
{
    if (control)
        control->installEventFilter(new FocusKleurFilter(control));
}
