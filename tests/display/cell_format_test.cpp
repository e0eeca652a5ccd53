#include "display/cell_format.h"

#include <cstdio>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "model/snapshot.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

TEST(CellFormat, SignColourIsRedGreenOrBlue) {
    EXPECT_EQ(signColour(-0.01), kCellRed);
    EXPECT_EQ(signColour(0), kCellGreen);
    EXPECT_EQ(signColour(-0.0), kCellGreen);
    EXPECT_EQ(signColour(0.01), kCellBlue);
}

TEST(CellFormat, DecimalsPrintAsTheStandardFormatsDo) {
    struct Case {
        double value;
        int decimals;
        std::string expected;
    } cases[] = {
        {123.456, 2, "123.46"}, {-1.5, 2, "-1.50"},  {0, 2, "0.00"},         {-0.0, 2, "0.00"},
        {1000.4, 0, "1000"},    {1000.6, 0, "1001"}, {-26.004, 2, "-26.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.*f", c.decimals, c.value == 0 ? 0.0 : c.value);
        EXPECT_EQ(decimalText(c.value, c.decimals), expected);
        EXPECT_EQ(decimalText(c.value, c.decimals), c.expected);
    }
}

TEST(CellFormat, ValuesThatAreNotNumbersPrintAsZero) {
    EXPECT_EQ(decimalText(std::numeric_limits<double>::infinity()), "0.00");
    EXPECT_EQ(decimalText(-std::numeric_limits<double>::infinity()), "0.00");
    EXPECT_EQ(decimalText(std::numeric_limits<double>::quiet_NaN(), 0), "0");
    EXPECT_EQ(truncateToWhole(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(CellFormat, WholeNumbersGroupThousandsOnScreenOnly) {
    struct Case {
        long long value;
        std::string screen;
        std::string plain;
    } cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {999, "999", "999"},
        {1000, "1,000", "1000"},
        {-1234, "-1,234", "-1234"},
        {1234567, "1,234,567", "1234567"},
        {-100000, "-100,000", "-100000"},
        {4294967295LL, "4,294,967,295", "4294967295"},
        {std::numeric_limits<long long>::min(), "-9,223,372,036,854,775,808",
         "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wholeText(c.value, true), c.screen);
        EXPECT_EQ(wholeText(c.value, false), c.plain);
    }
}

TEST(CellFormat, WholeNumbersAreTruncatedTowardZero) {
    EXPECT_EQ(truncateToWhole(12.9), 12);
    EXPECT_EQ(truncateToWhole(-12.9), -12);
    EXPECT_EQ(truncateToWhole(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(truncateToWhole(-1e300), std::numeric_limits<long long>::min());
}

TEST(CellFormat, TimeLabelsTellDailyClosingAndIntraDaySnapshotsApart) {
    Snapshot intraDay;
    intraDay.date = day(3);
    intraDay.time = Time(9, 5);
    Snapshot closing = intraDay;
    closing.isClose = true;
    Snapshot daily = closing;
    daily.isDaily = true;
    Snapshot lateInYear;
    lateInYear.date = day(25, 12);
    lateInYear.time = Time(16, 35);
    EXPECT_EQ(timeLabel(intraDay), "03-09:05");
    EXPECT_EQ(timeLabel(closing), "03-CL");
    EXPECT_EQ(timeLabel(daily), "03/03");
    EXPECT_EQ(timeLabel(lateInYear), "25-16:35");
}

TEST(CellFormat, ChangePercentIsOfThePreviousClose) {
    Quote quote;
    quote.mid = 110;
    quote.change = 10;
    EXPECT_DOUBLE_EQ(changePercent(Snapshot(quote)), 10);
    quote.change = -10;
    EXPECT_DOUBLE_EQ(changePercent(Snapshot(quote)), -10.0 / 120 * 100);
    quote.mid = 10;
    quote.change = 10;  // the mid equals the change: no previous close
    EXPECT_EQ(changePercent(Snapshot(quote)), 0);
}

TEST(CellFormat, DifferenceIsAbsoluteOrAPercentageOfAPositiveOlderValue) {
    struct Case {
        double newer;
        double older;
        bool asPercent;
        double expected;
    } cases[] = {
        {110, 100, false, 10}, {90, 100, false, -10}, {5, 0, false, 5},
        {110, 100, true, 10},  {90, 100, true, -10},  {5, 0, true, 0},
        {5, -2, true, 0},      {0, 100, true, 0},     {-5, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.newer << " against " << c.older << (c.asPercent ? " in %" : ""));
        EXPECT_DOUBLE_EQ(difference(c.newer, c.older, c.asPercent), c.expected);
    }
}

}  // namespace
}  // namespace quotarium
