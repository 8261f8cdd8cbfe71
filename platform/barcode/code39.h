#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// Code 39 symbols, encoded by Zint and drawn by the report engine at any module width and
// wide-to-narrow ratio (label printers want 2.5, Zint's own rendering uses 2).
class Code39
{
public:
    // The element widths of a symbol, start and stop characters included, one letter per bar or
    // space: 'n' narrow, 'w' wide; characters are separated by a narrow gap written as ' '.
    // A value already between asterisks is taken without them. Empty when Zint refuses the text
    // (characters outside the Code 39 set).
    static std::optional<QString> pattern(const QString &value);

    // The bars of a pattern as rectangles in millimetres, starting at x = 0.
    static QList<QRectF> bars(const QString &pattern, double narrowMm, double ratio,
                              double heightMm);

    // Total width of a pattern drawn with these measures.
    static double width(const QString &pattern, double narrowMm, double ratio);
};
