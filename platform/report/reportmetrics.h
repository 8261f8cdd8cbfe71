#pragma once

#include <QFont>
#include <QString>

// Text measures in millimetres as the report engine lays texts out, for hooks that size or
// place items after their texts (a frame around the longest letterhead line).
class ReportMetrics
{
public:
    static double textWidth(const QString &text, const QFont &font);
    // Height of a text set in a given width with Qt alignment and wrap flags.
    static double textHeight(const QString &text, const QFont &font, double widthMm, int flags);
    // The text with every word wider than the width broken over as many lines as it needs, so
    // a wrapped text never runs beyond its width (word wrap alone leaves such a word whole).
    static QString breakLongWords(const QString &text, const QFont &font, double widthMm);
};
