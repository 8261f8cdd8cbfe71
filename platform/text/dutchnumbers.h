#pragma once

// The number formats of the documents, with the Dutch separators: a point between thousands,
// a comma before the decimals. Formatting rounds halves away from zero on the value's first
// fifteen significant digits, so 1,005 shows as 1,01 although it is stored as 1,00499999...

#include <QString>

#include <optional>

// A display mask: "0" a digit, "#" a digit when significant, "." the decimal comma, ","
// anywhere among the digits for thousands points, quoted or other characters literally, up
// to three sections "positive;negative;zero". formatFloat("#,##0.00", 1234.5) == "1.234,50".
QString formatFloat(const QString &mask, double value);
// "#,##0.00", the amount format of every screen and document.
QString formatAmount(double value);
// The quantity format of invoices: up to two decimals, trailing zeros dropped (1,25; 1,5; 150).
inline const QString QuantityMask = QStringLiteral("0.##");
QString formatQuantity(double value);
// Fixed point: the "%f" style without thousands points, the "%n" style with them.
QString formatFixed(double value, int decimals, bool thousands = false);
// One printf-style field for a number: "%f", "%n", "%d", "%g" with optional "-", width and
// precision ("%10.5f", "%.0n", "%-8.2f"; default precision 2). An invalid spec gives "".
QString formatSpec(const QString &spec, double value);

// One number as typed, digit for digit: read whole numbers never pass through a double.
struct TypedNumber
{
    bool negative = false;
    QString integer;  // the digits before the decimal separator, without leading zeros
    QString fraction; // the digits after it, without trailing zeros
    bool isWhole() const;
    // nullopt when the number has a fraction or does not fit in 64 bits.
    std::optional<qint64> toInteger() const;
    double toDouble() const;
};

// Reads one number typed with a decimal comma or point: when both occur the last one is the
// decimal separator and the other marks thousands; a point that occurs more than once, or once
// between one to three digits and three more ("1.000"), marks thousands. Thousands marks, and
// spaces, stand only between groups of three digits before the decimal separator, the first
// group starting with 1 to 9: "0.500" and "012.500" are 0,5 and 12,5. An exponent
// ("1,5E3") is read. Anything else, a second comma ("12,345,67"), badly grouped thousands
// ("1.23,4") or two numbers glued by a space ("305000 2793144", "1,5 25") included, is no
// number: nullopt. Every number typed anywhere (grid cells, fields, the counter, the cash
// register) is read here.
std::optional<TypedNumber> readNumber(const QString &text);
// readNumber's value as a double.
std::optional<double> parseNumber(const QString &text);
