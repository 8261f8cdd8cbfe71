#pragma once

#include <QObject>
#include <QString>

// The database layer's statement trace: every prepare, execute and server error passes here while
// a listener (the debug monitor) has switched it on. Switched off it costs one flag test.
class SqlTrace : public QObject
{
    Q_OBJECT
public:
    static SqlTrace &instance();

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    void write(const QString &line)
    {
        if (m_active)
            emit traced(line);
    }

signals:
    void traced(const QString &line);

private:
    bool m_active = false;
};
