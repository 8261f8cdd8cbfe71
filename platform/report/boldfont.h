#pragma once

#include <QFont>

// The font in bold, at another point size when one is given: captions and totals of reports.
inline QFont boldFont(const QFont &base, int pointSize = 0)
{
    QFont f = base;
    f.setBold(true);
    if (pointSize > 0)
        f.setPointSize(pointSize);
    return f;
}
