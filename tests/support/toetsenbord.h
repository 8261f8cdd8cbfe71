#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

class QWindow;

// Keys go where the focus is, and the event loop runs after each one as it does for a user. A
// letter beyond ASCII (an accent) comes as its text alone, as a keyboard layout gives it.
inline void tikAlsGebruiker(const QString &tekst)
{
    for (const QChar c : tekst) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        } else {
            QKeyEvent druk(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &druk);
        }
        QCoreApplication::processEvents();
    }
}

inline void toetsAlsGebruiker(Qt::Key toets)
{
    QTest::keyClick(QApplication::focusWidget(), toets);
    QCoreApplication::processEvents();
}

// Keys as the window system delivers them: queued for the window at once, as a barcode scanner
// types them (an article number and Enter in milliseconds), and handled only when the program
// next takes its events, wherever the focus is by then. Thread-safe, as the window system's own
// reader is: another thread may type while the program waits for a statement. "\r" is Enter,
// "\033" Escape, "\t" Tab; a character after "\001" is typed with Alt.
void tikVooruit(QWindow *venster, const QString &toetsen);
// Handles what the window system has queued, and what was kept behind a message box, until
// nothing is left.
void verwerkGetypt();
