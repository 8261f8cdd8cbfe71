/*
 * Tests the typed-date reader, the typed-number reader and a standalone DateField driven by real
 * key presses. Each test walks a table of cases and tags every failure with the typed text, so a
 * broken row can be found in the output. readDateTime and readNumber are called directly. The
 * field test must show, activate and focus its window before typing, because tikAlsGebruiker and
 * toetsAlsGebruiker are given no target widget.
 */
#include "platform/dbwidgets/datefield.h"
#include "platform/text/dutchdates.h"
#include "platform/text/dutchnumbers.h"
#include "support/toetsenbord.h"

#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The one reader of every typed date: day-month-year the Dutch way, or year-month-day with four
// digits; years 1 to 9999, no sign.
TEST(TypedDates, ReadAsTypedWithinTheCalendar)
{
    // An invalid moment marks a text that must be refused; withTime is what the reader should
    // report for an accepted text.
    struct Case
    {
        const char *typed;
        QDateTime moment; // invalid: no date
        bool withTime = false;
    };
    // Surrounding blanks are ignored and a two-digit year widens, as " 1-2-27 " reads as 1
    // February 2027. Years 0 and 10000, signed years, impossible days such as 31 February, the
    // hour 24 and empty text are all refused.
    const Case cases[] = {
        {"14-12-2026", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
        {" 1-2-27 ", QDateTime(QDate(2027, 2, 1), QTime(0, 0))},
        {"1-1-27 9:05", QDateTime(QDate(2027, 1, 1), QTime(9, 5)), true},
        {"2026-12-14", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
        {"15-03-0044", QDateTime(QDate(44, 3, 15), QTime(0, 0))},
        {"-0044-03-15", {}},
        {"-1582-10-10", {}},
        {"15-03--044", {}},
        {"0000-01-01", {}},
        {"15-03-0000", {}},
        {"10000-01-01", {}},
        {"+2026-12-14", {}},
        {"31-02-2026", {}},
        {"14-12-2026 24:00", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        const TypedMoment typed = readDateTime(QString::fromLatin1(c.typed));
        EXPECT_EQ(typed.moment, c.moment) << c.typed;
        // withTime is checked only for accepted cases; for refused text the test makes no claim
        // about it.
        if (c.moment.isValid()) {
            EXPECT_EQ(typed.withTime, c.withTime) << c.typed;
        }
    }
}

// Whole numbers come out of the reader digit for digit.
TEST(TypedNumbers, WholeNumbersAreReadExactly)
{
    struct Case
    {
        const char *typed;
        std::optional<qint64> whole;
    };
    const Case cases[] = {
        {"9007199254740993", 9007199254740993LL},
        {"1234567890123456789", 1234567890123456789LL},
        {"9.223.372.036.854.775.807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt},
        {"1,5E3", 1500},
        {"12,50", std::nullopt},
        {"-0", 0},
    };
    for (const Case &c : cases) {
        // Every case, even an overflowing or fractional one, must parse. Only toInteger decides
        // wholeness, returning nullopt when "9223372036854775808" exceeds qint64 or when "12,50"
        // keeps a non-zero fraction. "1,5E3" becomes 1500 because the exponent shifts the fraction
        // into the whole part.
        const std::optional<TypedNumber> n = readNumber(QString::fromLatin1(c.typed));
        ASSERT_TRUE(n.has_value()) << c.typed;
        EXPECT_EQ(n->toInteger(), c.whole) << c.typed;
    }
    // The fraction holds the digits after the comma with trailing zeros dropped but leading zeros
    // kept: "1,005" gives "005" and "1,50" gives "5".
    EXPECT_EQ(readNumber(QStringLiteral("1,005"))->fraction, QStringLiteral("005"));
    EXPECT_EQ(readNumber(QStringLiteral("1,50"))->fraction, QStringLiteral("5"));
}

// A date field outside a grid, typed key by key.
TEST(DateFieldTest, TypedKeyByKeyOrRefusedNamingTheField)
{
    // The field name given here must appear in every refusal text, as the loop below checks.
    DateField veld;
    veld.setFieldName(QStringLiteral("BTW data van"));
    veld.setDate(QDate(2026, 12, 13));
    EXPECT_EQ(veld.text(), QStringLiteral("13-12-2026"));
    veld.show();
    veld.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&veld));
    veld.setFocus();
    struct Case
    {
        const char *typed;
        QDate date;        // invalid: refused
        const char *shown; // after the field is left
    };
    // An accepted date is reshown in padded dd-MM-yyyy, so "1-2-2027" becomes "01-02-2027".
    // Refused text stays as typed. A time is refused here even though readDateTime accepts one.
    const Case cases[] = {
        {"01-10-2026", QDate(2026, 10, 1), "01-10-2026"},
        {"31-03-2027", QDate(2027, 3, 31), "31-03-2027"},
        {"1-2-2027", QDate(2027, 2, 1), "01-02-2027"},
        {"31-02-2027", {}, "31-02-2027"},
        {"1-2-2027 10:00", {}, "1-2-2027 10:00"},
        {"-0044-03-15", {}, "-0044-03-15"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Selecting all first makes the typed text replace the previous case's date instead of
        // extending it.
        veld.selectAll();
        tikAlsGebruiker(QString::fromLatin1(c.typed));
        toetsAlsGebruiker(Qt::Key_Return);
        EXPECT_EQ(veld.date(), c.date);
        EXPECT_EQ(veld.text(), QString::fromLatin1(c.shown));
        // The refusal is empty exactly when the text was accepted.
        EXPECT_EQ(veld.refusal().isEmpty(), c.date.isValid());
        if (!c.date.isValid()) {
            EXPECT_TRUE(veld.refusal().contains(QStringLiteral("BTW data van")))
                << veld.refusal().toStdString();
        }
    }
}

} // namespace
