/*
 * Queues keys for a window through the window system and then drains that queue. tikVooruit queues
 * a press and a release for each character without waiting, and verwerkGetypt later processes what
 * is queued. When nothing is queued but typed-ahead keys still wait, it idles the event loop once
 * so they are handed out, and it stops when both are empty.
 */
#include "support/toetsenbord.h"

#include "core/algemeen/voortypen.h"

#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void tikVooruit(QWindow *venster, const QString &toetsen)
{
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (const QChar c : toetsen) {
        // "\x01" only sets Alt for the next character and is never sent itself.
        if (c == QLatin1Char('\x01')) {
            modifiers = Qt::AltModifier;
            continue;
        }
        // Qt key codes for letters are upper case: 'a' gives Qt::Key_A (0x41).
        int toets = c.toUpper().unicode();
        QString tekst(c);
        if (c == QLatin1Char('\r'))
            toets = Qt::Key_Return;
        else if (c == QLatin1Char('\x1b'))
            toets = Qt::Key_Escape;
        else if (c == QLatin1Char('\t'))
            toets = Qt::Key_Tab;
        // With Alt held the key carries no text, so the character is not typed into a field.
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
    // Bounded: input that is never handed out fails the test instead of hanging it.
    for (int beurt = 0; beurt < 10000; ++beurt) {
        if (QWindowSystemInterface::windowSystemEventsQueued() > 0) {
            QCoreApplication::processEvents();
        } else if (VoorgetypteToetsenWachtend() > 0) {
            // Input kept behind a message box is handed out when the event loop is idle.
            QEventLoop rust;
            // A zero-delay timer ends the loop after one idle pass, the moment typed-ahead input
            // is handed out.
            QTimer::singleShot(0, &rust, &QEventLoop::quit);
            rust.exec();
        } else {
            return;
        }
    }
}
