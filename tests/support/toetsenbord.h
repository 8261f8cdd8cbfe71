#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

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
