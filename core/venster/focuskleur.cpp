/*
 * Colours an input control's base, and the face of a non-editable combo box, with a Windows colour
 * value while the control has the focus, and with the style's standard palette colour otherwise.
 * An event filter installed on the control does this on each focus change and never consumes the
 * event.
 */
#include "core/venster/focuskleur.h"

#include "core/instellingen/gebruikersinstellingen.h"
#include "platform/text/windowscolor.h"

#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace {
void ZetKleur(QWidget *control, bool focus, std::int32_t kleur)
{
    QPalette palet = control->palette();
    QList<QPalette::ColorRole> rollen{QPalette::Base};
    // A drop-down list without an edit paints its face in the button colour.
    if (auto *lijst = qobject_cast<QComboBox *>(control); lijst && !lijst->isEditable())
        rollen << QPalette::Button;
    for (const QPalette::ColorRole rol : rollen)
        palet.setColor(rol, focus ? colorFromWindows(kleur)
                                  : control->style()->standardPalette().color(rol));
    control->setPalette(palet);
}

class FocusKleurFilter : public QObject
{
public:
    // m_kleur is kept as a reference, so the referenced variable must outlive the control. A
    // change to it shows at the next focus change.
    FocusKleurFilter(QObject *ouder, const std::int32_t &kleur) : QObject(ouder), m_kleur(kleur) {}

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *control = qobject_cast<QWidget *>(object);
        if (control && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            ZetKleur(control, event->type() == QEvent::FocusIn, m_kleur);
        return QObject::eventFilter(object, event);
    }

private:
    const std::int32_t &m_kleur;
};
} // namespace

void ZetFocusKleur(QWidget *control)
{
    ZetFocusKleur(control, SelectBG);
}

void ZetFocusKleur(QWidget *control, const std::int32_t &kleur)
{
    // The filter is a child of the control, so it is deleted with the control; a null control gets
    // nothing.
    if (control)
        control->installEventFilter(new FocusKleurFilter(control, kleur));
}

void ToonFocusKleur(QWidget *control, bool focus)
{
    if (control)
        ZetKleur(control, focus, SelectBG);
}
