#pragma once

#include <QFile>

// A figure of the program's memory in MB, as the system counts it.
inline double statusMb(const QByteArray &naam)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &regel : status.readAll().split('\n'))
        if (regel.startsWith(naam + ':'))
            return regel.mid(naam.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// The program's resident memory now, and the most it has held.
inline double residentMb()
{
    return statusMb("VmRSS");
}

inline double peakMb()
{
    return statusMb("VmHWM");
}
