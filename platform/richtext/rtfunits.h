#pragma once

#include <QtGlobal>

#include <cmath>

// Conversions between RTF twips and the document units of QTextDocument.
constexpr double TwipsPerUnit = 15.0;

// The largest distance a document holds, either way: 22 inches, the largest page word
// processors offer. Every measure read or written is kept within it, so no arithmetic on a
// measure from a damaged document overflows.
constexpr int MaxTwips = 31680;

// The largest font size, in half points (1638 points, as word processors offer), and the
// deepest list level.
constexpr int MaxHalfPoints = 3276;
constexpr int MaxListLevel = 8;

// The font size, in points, of text whose RTF names none; the editor gives typed text the same,
// so that it shows as it will be read back.
constexpr int DefaultPointSize = 12;

// A number rounded and kept within [low, high]; not-a-number gives low.
inline int boundedRound(double value, int low, int high)
{
    if (std::isnan(value) || value <= low)
        return low;
    if (value >= high)
        return high;
    return int(std::lround(value));
}

inline int boundedTwips(int twips)
{
    return qBound(-MaxTwips, twips, MaxTwips);
}

inline double unitsFromTwips(int twips)
{
    return boundedTwips(twips) / TwipsPerUnit;
}

inline int twipsFromUnits(double units)
{
    return boundedRound(units * TwipsPerUnit, -MaxTwips, MaxTwips);
}
