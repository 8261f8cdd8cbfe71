/*
 * Exercises the platform's text helpers for Dutch data: Windows-1252 conversion, half-to-even
 * rounding of cents and whole numbers, number formatting and parsing with Dutch separators, day
 * numbers counted from 30-12-1899, date patterns, stored Windows colour values and packed
 * font-style bits. Most tests run a table of named cases through one function and pass each name
 * to the failure message, so a failing row identifies itself. The tests share no state and may run
 * in any order.
 */
#include "platform/text/daynumber.h"
#include "platform/text/dutchdates.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/fontstyle.h"
#include "platform/text/rounding.h"
#include "platform/text/windows1252.h"
#include "platform/text/windowscolor.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Windows1252, EuroAndDiaeresisAndEveryByteRoundTrip)
{
    // The euro sign and e with diaeresis each map to one byte; the decode line adds a third byte,
    // so each direction is checked on its own and not only as a pair.
    EXPECT_EQ(toWindows1252(QStringLiteral("€ë")), QByteArray("\x80\xEB"));
    EXPECT_EQ(fromWindows1252("\x80\xEB\x9F"), QStringLiteral("€ëŸ"));
    // Characters the code page lacks become one '?' each; the emoji is two UTF-16 units in a
    // QString yet yields a single '?', so conversion works per code point, not per unit.
    EXPECT_EQ(toWindows1252(QStringLiteral("a中😀b")), QByteArray("a??b"));
    // Decoding then encoding all 256 byte values must give the same bytes back, so no byte value
    // may be lost or merged with another on the way through a QString.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(Rounding, CentsHalvesToEven)
{
    struct Case
    {
        const char *name;
        double amount;
        double expected;
    };
    // Ties go to the even cent: 0,125 is 12,5 cents and goes to 12, 0,375 goes to 38. The 'stored
    // just below the half' rows are doubles slightly under the half cent that must still round as
    // a half, while 0,1250001 shows that a real difference beyond that is no tie and rounds up.
    const Case cases[] = {
        {"0,125 rounds to 0,12", 0.125, 0.12},
        {"0,375 rounds to 0,38", 0.375, 0.38},
        {"-0,125 rounds to -0,12", -0.125, -0.12},
        {"2,675 stored just below the half rounds to 2,68", 2.675, 2.68},
        {"0,565 stored just below the half rounds to 0,56", 0.565, 0.56},
        {"1,1 x 0,25 computed just above the half rounds to 0,28", 1.1 * 0.25, 0.28},
        {"3 x 0,335 rounds to 1,00", 3 * 0.335, 1.00},
        {"a real difference is no half", 0.1250001, 0.13},
        {"below the half", 0.1249, 0.12},
        {"large amount", 1234567.885, 1234567.88},
        {"a large amount a few thousandths of a cent below the half", 711124284.27496564,
         711124284.27},
        {"the largest amount with a half", 999999999.275, 999999999.28},
        {"the largest amount just above the half", 999999999.275001, 999999999.28},
        {"the largest amount just below the half", 999999999.274999, 999999999.27},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(roundToCents(c.amount), c.expected) << c.name;

    // roundHalfEven returns a whole number and sends ties to the even neighbour on either sign:
    // 0,5 gives 0, 1,5 gives 2, 2,5 gives 2, -2,5 gives -2.
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    // 1024 / 1,25 is 819,2, no tie, so the nearest whole number 819.
    EXPECT_EQ(roundHalfEven(1024 / (125 / 100.0)), 819);

    // Every amount within the limit that is no half rounds to its nearest cent, however large:
    // a five-hundredth of a cent from the half is no half.
    for (const double euros : {0.0, 1.0, 99.0, 12345.0, 9876543.0, 711124284.0, 999999999.0})
        for (const int thousandthsOfACent : {100, 400, 498, 502, 600, 900}) {
            // For 1 euro and 600 thousandths: cents = 137, amount = (137000 + 600) / 100000 =
            // 1,376, expected = 138 / 100 = 1,38; with 498 the amount is 1,37498 and the expected
            // 1,37.
            const double cents = euros * 100 + 37;
            const double amount = (cents * 1000 + thousandthsOfACent) / 100000;
            // Only a fraction above 500 thousandths of a cent goes up a cent; the chosen values
            // stay at least 2 thousandths from 500, so none of them is a tie.
            const double expected = (cents + (thousandthsOfACent > 500 ? 1 : 0)) / 100;
            EXPECT_DOUBLE_EQ(roundToCents(amount), expected)
                << QString::number(amount, 'f', 5).toStdString();
            // Rounding must be symmetric: the negated amount rounds to the negated result.
            EXPECT_DOUBLE_EQ(roundToCents(-amount), -expected);
        }
}

TEST(Rounding, NeverOverflows)
{
    // About 1e20, far beyond what a 64-bit count of cents can hold, so roundToCents must hand the
    // amount back as it is instead of wrapping it.
    const double huge = 99999999999.0 * 999999999.99;
    EXPECT_DOUBLE_EQ(roundToCents(huge), huge) << "too large for cents: unchanged, not wrapped";
    EXPECT_DOUBLE_EQ(roundToCents(-huge), -huge);
    EXPECT_DOUBLE_EQ(roundToCents(1e300), 1e300);
    // Results beyond the 64-bit range clamp to its nearest limit, and not a number gives 0.
    EXPECT_EQ(roundHalfEven(1e19), std::numeric_limits<qint64>::max());
    EXPECT_EQ(roundHalfEven(-1e19), std::numeric_limits<qint64>::min());
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
    // 2^52 + 1 is an exact double with no fraction; it must come back unchanged down to its last
    // unit.
    EXPECT_EQ(roundHalfEven(4503599627370497.0), 4503599627370497LL);

    struct Case
    {
        const char *name;
        double amount;
        bool bookable;
    };
    // isBookableAmount accepts MaxBedrag of either sign and refuses a billion, an amount too large
    // to keep its cents, infinity and NaN.
    const Case cases[] = {
        {"the largest amount", MaxBedrag, true},
        {"its negative", -MaxBedrag, true},
        {"a billion", 1e9, false},
        {"a cash amount that loses its cents", 123456789012345.0, false},
        {"infinity", std::numeric_limits<double>::infinity(), false},
        {"not a number", std::nan(""), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isBookableAmount(c.amount), c.bookable) << c.name;
}

TEST(DutchNumbers, Formats)
{
    struct Case
    {
        const char *name;
        QString actual;
        const char *expected;
    };
    // formatAmount puts points between thousands and a comma before two decimals; formatFloat
    // takes a pattern with optional positive;negative;zero sections, and formatSpec takes a
    // printf-like spec, returning an empty string for a spec it does not know.
    const Case cases[] = {
        {"amount", formatAmount(1234.5), "1.234,50"},
        {"negative amount", formatAmount(-1234.5), "-1.234,50"},
        {"millions", formatAmount(1234567.891), "1.234.567,89"},
        {"zero", formatAmount(0), "0,00"},
        {"display rounds the half up", formatAmount(0.005), "0,01"},
        {"stored just below a half still shows it", formatFloat("0.00", 1.005), "1,01"},
        {"tiny negative shows no sign", formatAmount(-0.001), "0,00"},
        {"carry into a new group", formatFloat("#,##0", 999.5), "1.000"},
        {"optional decimals", formatFloat("0.##", 2.5), "2,5"},
        {"no integer digit", formatFloat("#.##", 0.5), ",5"},
        {"literal text", formatFloat("€ #,##0.00", 12), "€ 12,00"},
        {"negative section", formatFloat("0.00;(0.00)", -3), "(3,00)"},
        {"zero section", formatFloat("0.00;-0.00;\"nihil\"", 0), "nihil"},
        {"%10.5f", formatSpec("%10.5f", 1.5), "   1,50000"},
        {"%n", formatSpec("%n", 1234.5), "1.234,50"},
        {"%.0n", formatSpec("%.0n", 1234.5), "1.235"},
        {"%-6.1f", formatSpec("%-6.1f", 2), "2,0   "},
        {"%d", formatSpec("%d", 12), "12"},
        {"unknown spec", formatSpec("%x", 12), ""},
        {"fixed without thousands", formatFixed(12345.678, 2), "12345,68"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, QString::fromUtf8(c.expected)) << c.name;
}

TEST(DutchNumbers, ParsesCommaOrPoint)
{
    struct Case
    {
        const char *name;
        const char *text;
        std::optional<double> expected;
    };
    // A lone point marks thousands only before exactly three digits after a non-zero integer part
    // without a leading zero; before fewer or more digits, or after a lone or leading zero, it is
    // the decimal point. Mixed separators must agree and keep groups of three, and exponents that
    // overflow 64 bits or the double range give nullopt.
    const Case cases[] = {
        {"decimal comma", "12,5", 12.5},
        {"decimal point", "12.5", 12.5},
        {"Dutch thousands", "1.234,56", 1234.56},
        {"English thousands", "1,234.56", 1234.56},
        {"repeated points are thousands", "1.234.567", 1234567},
        {"sign and spaces", " -1 234,5 ", -1234.5},
        {"exponent", "1,5E3", 1500},
        {"comma without integer digits", ",5", 0.5},
        {"thousands with English decimal point", "1,234,567.5", 1234567.5},
        {"a second comma is no number", "12,345,67", std::nullopt},
        {"thousands not in groups of three", "1.23,4", std::nullopt},
        {"a second decimal comma after points", "1.234,5,6", std::nullopt},
        {"repeated points not in groups of three", "1.2.3", std::nullopt},
        {"two numbers", "12 ,5-3", std::nullopt},
        {"a point before three digits marks thousands", "1.000", 1000},
        {"and so it does with a sign", "-12.500", -12500},
        {"a point before fewer digits is the decimal point", "1.25", 1.25},
        {"a point after a lone zero is the decimal point", "0.125", 0.125},
        {"and so before three zeros", "0.500", 0.5},
        {"a leading zero makes no thousands group", "012.500", 12.5},
        {"thousands after a zero group are no number", "0.500.000", std::nullopt},
        {"nor after a leading zero", "012.500,00", std::nullopt},
        {"nor spaces after a zero group", "0 500", std::nullopt},
        {"a point before four digits is the decimal point", "1.0005", 1.0005},
        {"a space between groups of three marks thousands", "1 234 567", 1234567},
        {"two whole numbers glued by a space", "305000 2793144", std::nullopt},
        {"a space among the decimals", "1,5 25", std::nullopt},
        {"a space before the exponent", "1 E3", std::nullopt},
        {"an exponent beyond 64 bits", "1e99999999999999999999", std::nullopt},
        {"a negative exponent beyond 64 bits", "1e-99999999999999999999", std::nullopt},
        {"an exponent beyond any column", "1e401", std::nullopt},
        {"leading zeros in the exponent", "2e0000000000000000000003", 2000},
        {"no digits", ",", std::nullopt},
        {"word", "twaalf", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseNumber(QString::fromUtf8(c.text)), c.expected) << c.name;
}

TEST(DayNumber, BothWays)
{
    struct Case
    {
        const char *name;
        double day;
        QDateTime moment;
    };
    // Day numbers count days from 30-12-1899 with the time of day as the fraction; for a negative
    // number the fraction still adds time going forward, so -1,25 is 29-12-1899 at 06:00 and not
    // 18:00 of the day before.
    const Case cases[] = {
        {"day zero", 0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {"noon of day one", 1.5, QDateTime(QDate(1899, 12, 31), QTime(12, 0))},
        {"a modern date", 45000.75, QDateTime(QDate(2023, 3, 15), QTime(18, 0))},
        {"before day zero the fraction counts forward", -1.25,
         QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(toDayNumber(c.moment), c.day) << c.name;
        EXPECT_EQ(fromDayNumber(c.day), c.moment) << c.name;
    }
    const QDateTime late(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    // A moment with milliseconds must survive the trip through a double and back.
    EXPECT_EQ(fromDayNumber(toDayNumber(late)), late);
    // A fraction a hair short of the next day rounds to that day's midnight rather than to
    // 23:59:59.999.
    EXPECT_EQ(fromDayNumber(45000.9999999999), QDateTime(QDate(2023, 3, 16), QTime(0, 0)));
    // NaN has no moment and gives an invalid QDateTime.
    EXPECT_FALSE(fromDayNumber(std::numeric_limits<double>::quiet_NaN()).isValid());
    // The calendar runs from 1-1-0001 to 31-12-9999; outside it there is no moment.
    EXPECT_EQ(fromDayNumber(2958465.5), QDateTime(QDate(9999, 12, 31), QTime(12, 0)));
    EXPECT_EQ(fromDayNumber(-693593), QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    // The first day numbers past either end of the calendar, and a huge one, give an invalid
    // QDateTime instead of wrapping.
    for (const double buiten : {2958466.0, 4000000.0, -693594.0, 1e300})
        EXPECT_FALSE(fromDayNumber(buiten).isValid()) << buiten;
}

TEST(DutchDates, PatternsOfTheDocuments)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(9, 7, 4, 30));
    struct Case
    {
        const char *pattern;
        const char *expected;
    };
    // In these patterns mm after hh reads as minutes, nn is also minutes, a slash prints as a
    // dash, quoted text is copied as is and day and month names come out in Dutch.
    const Case cases[] = {
        {"dd-mm-yyyy", "05-03-2024"},
        {"dd-mm", "05-03"},
        {"yy-mm-dd", "24-03-05"},
        {"hh:nn", "09:07"},
        {"hh:mm:ss", "09:07:04"},
        {"d/m/yy", "5-3-24"},
        {"dddd d mmmm yyyy", "dinsdag 5 maart 2024"},
        {"'om' h:nn", "om 9:07"},
        {"hh:nn:ss.zzz", "09:07:04.030"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTime(c.pattern, moment), QString::fromUtf8(c.expected)) << c.pattern;

    EXPECT_EQ(formatDate(QDate(1999, 12, 31)), "31-12-1999");
    // parseDate reads day-month-year split by a dash, slash or point; a two-digit year 51 becomes
    // 1951 and 24 becomes 2024, while a day that does not exist or a year-first order gives an
    // invalid date.
    EXPECT_EQ(parseDate("5-3-2024"), QDate(2024, 3, 5));
    EXPECT_EQ(parseDate("05/03/24"), QDate(2024, 3, 5));
    EXPECT_EQ(parseDate("1.1.51"), QDate(1951, 1, 1));
    EXPECT_FALSE(parseDate("31-02-2024").isValid());
    EXPECT_FALSE(parseDate("2024-03-05").isValid());
}

TEST(WindowsColour, PlainAndSystemColours)
{
    // Stored values hold red in the low byte and blue in the high byte, so 0x0000FF is red, and
    // windowsFromColor packs a colour back in the same order.
    EXPECT_EQ(colorFromWindows(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(colorFromWindows(0x00FFFF), QColor(255, 255, 0)); // yellow as stored: $00FFFF
    EXPECT_EQ(colorFromWindows(0xFF0000), QColor(0, 0, 255));
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
    // Both of these values are expected to give the palette's active button colour, while a value
    // outside the stored colour ranges gives an invalid colour.
    EXPECT_EQ(colorFromWindows(-16777201), buttonFace);
    EXPECT_EQ(colorFromWindows(qint32(0x8000000F)), buttonFace);
    EXPECT_FALSE(colorFromWindows(0x1FFFFFFF).isValid()); // no colour
    EXPECT_EQ(windowsFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST(FontStyle, BitsBothWaysOtherBitsIgnored)
{
    // Every bit pattern from 0 to 31 is applied and read back; only the low four bits survive, so
    // bit 16 is dropped.
    for (int bits = 0; bits < 32; ++bits) {
        QFont font;
        IntNaarFontStyle(bits, font);
        EXPECT_EQ(FontStyleNaarInt(font), bits & 15) << bits;
    }
    QFont font;
    // 1 | 8 must set bold and strike-out and nothing else, which fixes which bit means which
    // style.
    IntNaarFontStyle(1 | 8, font);
    EXPECT_TRUE(font.bold() && font.strikeOut() && !font.italic() && !font.underline());
}

} // namespace
