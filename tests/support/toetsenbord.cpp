#include "support/toetsenbord.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void tikVooruit(QWindow *venster, const QString &toetsen)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const QChar c : toetsen) {
        if (c == QLatin1Char('\x01')) {
            modifiers = Qt::AltModifier;
            continue;
        }
        int toets = c.toUpper().unicode();
        QString tekst(c);
        if (c == QLatin1Char('\r'))
            toets = Qt::Key_Return;
        else if (c == QLatin1Char('\x1b'))
            toets = Qt::Key_Escape;
        else if (c == QLatin1Char('\t'))
            toets = Qt::Key_Tab;
        if (modifiers != Qt::NoModifier)
            tekst.clear();
        for (const QEvent::Type soort : {QEvent::KeyPress, QEvent::KeyRelease})
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
                venster, soort, toets, modifiers, tekst);
        modifiers = Qt::NoModifier;
    }
}

void verwerkGetypt()
{
    while (QWindowSystemInterface::windowSystemEventsQueued() > 0)
        QCoreApplication::processEvents();
}
