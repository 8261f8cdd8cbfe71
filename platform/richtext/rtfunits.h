#pragma once

// Conversions between RTF twips and the document units of QTextDocument.
constexpr double TwipsPerUnit = 15.0;

inline double unitsFromTwips(int twips)
{
    return twips / TwipsPerUnit;
}

inline int twipsFromUnits(double units)
{
    return int(units * TwipsPerUnit + (units < 0 ? -0.5 : 0.5));
}
