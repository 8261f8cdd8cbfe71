#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP reach the program's event loop through a socket pair, so that they
// end it the orderly way (page closed, settings saved, logout logged) instead of killing it or
// being ignored. One instance, living as long as the event loop.
class TSignaalAfhandeling : public QObject
{
    Q_OBJECT

public:
    explicit TSignaalAfhandeling(QObject *ouder = nullptr);
    ~TSignaalAfhandeling() override;

    // Sets the handlers (again). The database client installs handlers of its own when it
    // loads, which would shut the embedded engine down under the program: call this once more
    // after connecting.
    static void Installeer();

signals:
    void Beeindigen(int signaal);

private:
    void leesSignaal();

    QSocketNotifier *m_notifier = nullptr;
};
