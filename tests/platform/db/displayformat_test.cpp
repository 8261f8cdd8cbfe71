/*
 * Checks number and date masks under a Dutch locale. Number masks take "." as the thousands
 * separator and "," as the decimal separator, round to the mask's decimals, and keep any
 * surrounding text. Date masks write day, month, year, hours and minutes.
 */
#include "platform/db/displayformat.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class DisplayFormatTest : public ::testing::Test
{
protected:
    // Number output uses the default locale, so Dutch separators apply. TearDown restores the C
    // locale so other tests do not inherit it.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(DisplayFormatTest, NumberMasks)
{
    struct Case
    {
        const char *name;
        const char *mask;
        double value;
        const char *shown;
    };
    // -0.001 rounds to zero at two decimals, and the expected "0,00" carries no minus sign.
    const Case cases[] = {
        {"thousands and two decimals", "#,##0.00", 1234567.891, "1.234.567,89"},
        {"small amount keeps its leading zero", "#,##0.00", 0.5, "0,50"},
        {"negative amount", "#,##0.00", -12.5, "-12,50"},
        {"rounds to zero without a sign", "#,##0.00", -0.001, "0,00"},
        {"no decimals", "0", 12.6, "13"},
        {"three decimals", "0.000", 2.5, "2,500"},
        {"text around the number", "Prijs incl BTW: € #,##0.00", 1000,
         "Prijs incl BTW: € 1.000,00"},
        {"optional decimals drop", "0.##", 2.5, "2,5"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatNumberMask(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.shown))
            << c.name;
}

TEST_F(DisplayFormatTest, DateMasks)
{
    const QDateTime moment(QDate(2024, 3, 7), QTime(9, 5, 30));
    struct Case
    {
        const char *mask;
        const char *shown;
    };
    // Both "nn" and an "mm" after "hh" give the minutes, 05, while "mm" elsewhere gives the month.
    const Case cases[] = {
        {"dd-mm-yyyy", "07-03-2024"},
        {"dd-mm", "07-03"},
        {"yy-mm-dd", "24-03-07"},
        {"hh:nn", "09:05"},
        {"dd-mm-yyyy hh:mm", "07-03-2024 09:05"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDateTimeMask(QString::fromLatin1(c.mask), moment),
                  QString::fromLatin1(c.shown))
            << c.mask;
}

} // namespace
