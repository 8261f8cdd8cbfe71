#pragma once

#include <QApplication>
#include <QTest>

// Keys go where the focus is, and the event loop runs after each one as it does for a user.
inline void tikAlsGebruiker(const QString &tekst)
{
    for (const QChar c : tekst) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QCoreApplication::processEvents();
    }
}

inline void toetsAlsGebruiker(Qt::Key toets)
{
    QTest::keyClick(QApplication::focusWidget(), toets);
    QCoreApplication::processEvents();
}
