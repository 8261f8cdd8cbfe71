/*
 * Checks that Code39::pattern turns text into a narrow/wide pattern, adding start and stop
 * characters whether or not the text already has them. Empty text, text holding only start and
 * stop, and characters outside the set are refused. bars and width lay the pattern out as
 * rectangles.
 */
#include "platform/barcode/code39.h"

#include <gtest/gtest.h>

namespace {

// Start/stop '*', then '1', '2', '3' and the stop character, from the Code 39 table.
const QString Standard123 = QStringLiteral("nwnnwnwnn wnnwnnnnw nnwwnnnnw wnwwnnnnn nwnnwnwnn");

TEST(Code39, GivesTheStandardPatternWithOrWithoutStartAndStop)
{
    EXPECT_EQ(Code39::pattern(QStringLiteral("123")).value_or(QString()), Standard123);
    EXPECT_EQ(Code39::pattern(QStringLiteral("*123*")).value_or(QString()), Standard123);
}

TEST(Code39, RefusesWhatCode39CannotHold)
{
    EXPECT_FALSE(Code39::pattern(QString()).has_value());
    EXPECT_FALSE(Code39::pattern(QStringLiteral("**")).has_value());
    EXPECT_FALSE(Code39::pattern(QStringLiteral("12~3")).has_value());
}

TEST(Code39, DrawsBarsAtTheRequestedModuleAndRatio)
{
    const QString pattern = QStringLiteral("nwnnwnwnn");
    // Narrow is 0.5 and a wide element is 0.5 × 2.5 = 1.25, with height 10. Of the nine elements,
    // only the five bars become rectangles, and each x adds the widths of every element before it.
    const QList<QRectF> bars = Code39::bars(pattern, 0.5, 2.5, 10);
    ASSERT_EQ(bars.size(), 5);
    // narrow bar, wide space, narrow bar, narrow space, wide bar ...
    EXPECT_DOUBLE_EQ(bars[0].width(), 0.5);
    EXPECT_DOUBLE_EQ(bars[1].x(), 0.5 + 1.25);
    EXPECT_DOUBLE_EQ(bars[2].x(), 0.5 + 1.25 + 0.5 + 0.5);
    EXPECT_DOUBLE_EQ(bars[2].width(), 1.25);
    EXPECT_DOUBLE_EQ(bars[0].height(), 10);
    // Six narrow elements and three wide ones give 3 + 3.75 = 6.75.
    EXPECT_DOUBLE_EQ(Code39::width(pattern, 0.5, 2.5), 6 * 0.5 + 3 * 1.25);
}

} // namespace
