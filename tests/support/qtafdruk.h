#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in failure messages instead of byte dumps.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}';
}
