/*
 * Tests the cell formatting helpers: sign colours, fixed-decimal text, grouped whole numbers,
 * truncation, time labels, change percentages and differences. The decimal tests hold decimalText
 * and both formatDecimal paths to what snprintf's "%.*f" prints, except that negative zero prints
 * without its sign. They cover awkward binary values by hand and then compare the quick path with
 * the general one over millions of generated values.
 */
#include "display/cell_format.h"

#include <bit>
#include <cmath>
#include <cstdint>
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
    // Negative zero compares equal to zero, so it is green rather than red.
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
        // Mapping any zero to +0.0 drops the sign of negative zero, while -0.004 keeps its sign
        // and prints "-0.00".
        std::snprintf(expected, sizeof expected, "%.*f", c.decimals, c.value == 0 ? 0.0 : c.value);
        EXPECT_EQ(decimalText(c.value, c.decimals), expected);
        EXPECT_EQ(decimalText(c.value, c.decimals), c.expected);
    }
}

// Values whose binary form lies on or near the middle between two hundredths,
// signs, zeros and extremes print as the general path prints them.
TEST(CellFormat, AwkwardDecimalsPrintAsTheGeneralPathPrintsThem) {
    // decimalText(kMax) is 309 integer digits, a point and two decimals, which also shows that two
    // places is the default.
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double value;
        int decimals;
        std::string expected;
    } cases[] = {
        {-0.0, 2, "0.00"},
        {-0.004, 2, "-0.00"},
        {0.004, 2, "0.00"},
        {0.005, 2, "0.01"},  // a little above 0.005 in binary
        {-0.005, 2, "-0.01"},
        {0.015, 2, "0.01"},  // a little below
        {0.125, 2, "0.12"},  // exactly halfway: to even
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},
        {2.675, 2, "2.67"},
        {1.005, 2, "1.00"},
        {1.015, 2, "1.01"},
        {99.995, 2, "100.00"},
        {0.01, 2, "0.01"},
        {0.1 + 0.2, 2, "0.30"},
        {static_cast<double>(123.45f), 2, "123.45"},
        {static_cast<double>(123.456f), 2, "123.46"},
        {static_cast<double>(-0.07f), 2, "-0.07"},
        {123.25 - 0.75, 2, "122.50"},
        {999999999.99, 2, "999999999.99"},
        {1000000000.005, 2, "1000000000.00"},
        {1e15, 2, "1000000000000000.00"},
        {-1e15 - 0.25, 2, "-1000000000000000.25"},
        {1e22, 2, "10000000000000000000000.00"},
        {static_cast<double>(std::numeric_limits<float>::max()), 2,
         "340282346638528859811704183484516925440.00"},
        {kTiny, 2, "0.00"},
        {-kTiny, 2, "-0.00"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {-0.5, 0, "-0"},
        {1000.49999999999989, 0, "1000"},
        {0.05, 1, "0.1"},
        {0.25, 1, "0.2"},
        {1.0005, 3, "1.000"},
        {0.00005, 4, "0.0001"},
        {0.123456, 5, "0.12346"},
        {0.1, 17, "0.10000000000000001"},
    };
    for (const Case& c : cases) {
        // Traced by expected text, because many values print alike once rounded.
        SCOPED_TRACE(::testing::Message() << c.expected << " (" << c.decimals << " places)");
        std::string general;
        formatDecimalGeneral(general, c.value, c.decimals);
        char printed[512];
        // The same zero mapping as above, in a buffer large enough for the float max case with its
        // 39 integer digits.
        std::snprintf(printed, sizeof printed, "%.*f", c.decimals, c.value == 0 ? 0.0 : c.value);
        EXPECT_EQ(general, printed);
        EXPECT_EQ(decimalText(c.value, c.decimals), general);
        EXPECT_EQ(decimalText(c.value, c.decimals), c.expected);
    }
    EXPECT_EQ(decimalText(kMax).size(), 309u + 3u);
    EXPECT_EQ(decimalText(kMax), decimalText(kMax, 2));
    EXPECT_EQ(decimalText(-kMax).substr(0, 4), "-179");
}

// The quick path of formatDecimal against the general one: every float in a
// range of typical prices (as the files store mid prices), those prices in
// quarters of a penny either side (as bids, offers and changes are held),
// floats of every size, and doubles on and around the middle between two
// hundredths and the quick path's own tolerance.
TEST(CellFormat, QuickDecimalsMatchTheGeneralPathForEveryValueTried) {
    std::string quick;
    std::string general;
    long long compared = 0;
    long long differing = 0;
    // Only the first ten mismatches are reported, so a broken quick path cannot flood the output;
    // differing still counts all of them.
    auto compare = [&](double value, int decimals) {
        formatDecimal(quick, value, decimals);
        formatDecimalGeneral(general, value, decimals);
        ++compared;
        if (quick != general && ++differing <= 10) {
            ADD_FAILURE() << "value " << std::hexfloat << value << " with " << decimals
                          << " places: quick " << quick << ", general " << general;
        }
    };
    // For positive floats the bit patterns rise with the value, so adding one to the bits steps to
    // the next float up.
    auto floatAt = [](std::uint32_t bits) { return std::bit_cast<float>(bits); };

    // Every float from 100 to 128 pence, of either sign.
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(100.0f);
         bits < std::bit_cast<std::uint32_t>(128.0f); ++bits) {
        // From 100 to 128 all floats share one exponent, so this walks (28 / 64) × 2^23 =
        // 3,670,016 values, each tried with both signs.
        const double value = floatAt(bits);
        compare(value, 2);
        compare(-value, 2);
    }
    // Mid prices from 0.5 to 2000 pence, and prices within two pence of them.
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(0.5f);
         bits < std::bit_cast<std::uint32_t>(2000.0f); bits += 1009) {
        const double mid = floatAt(bits);
        for (int quarters = -8; quarters <= 8; ++quarters) {
            // Quarters from -8 to 8 move up to two pence either side of the mid.
            compare(mid - quarters * 0.25, 2);
        }
    }
    // Floats of every size, with every number of places the quick path takes.
    for (std::uint32_t bits = std::bit_cast<std::uint32_t>(1e-6f);
         bits < std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max()); bits += 4099) {
        const double value = floatAt(bits);
        // The quick path is tried with zero to five places.
        for (int decimals = 0; decimals <= 5; ++decimals) {
            compare(value, decimals);
            compare(-value, decimals);
        }
    }
    // Doubles just either side of the middle between two hundredths, and of
    // the quick path's tolerance (a quarter of a hundredth), up to 10^9.
    for (double whole = 0.01; whole < 1e9; whole *= 1.37) {
        const double units = std::round(whole * 100);
        for (double offset : {0.5, 0.25, 0.75}) {
            // An offset of 0.5 lies on the middle between two hundredths, and 0.25 and 0.75 lie on
            // the quick path's tolerance either side of a hundredth.
            double value = (units + offset) / 100;
            for (int step = 0; step < 8; ++step) {
                // Going eight representable doubles down, then sixteen up, tries the eight below
                // the target, the target itself and seven above.
                value = std::nextafter(value, 0.0);
            }
            for (int step = 0; step < 16; ++step) {
                compare(value, 2);
                compare(-value, 2);
                value = std::nextafter(value, 1e300);
            }
        }
    }
    // Doubles around the size where the quick path gives way to the general.
    for (double value = 9.99e8; value < 1.01e9; value += 12345.678901) {
        compare(value, 2);
        compare(value + 0.005, 2);
    }
    // Most of the eight million come from the first loop's 7,340,032 comparisons.
    EXPECT_GT(compared, 8'000'000);
    EXPECT_EQ(differing, 0) << "of " << compared;
}

TEST(CellFormat, ValuesThatAreNotNumbersPrintAsZero) {
    EXPECT_EQ(decimalText(std::numeric_limits<double>::infinity()), "0.00");
    EXPECT_EQ(decimalText(-std::numeric_limits<double>::infinity()), "0.00");
    EXPECT_EQ(decimalText(std::numeric_limits<double>::quiet_NaN(), 0), "0");
    // NaN truncates to zero rather than to an undefined conversion result.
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
    // Values beyond the long long range clamp to its limits.
    EXPECT_EQ(truncateToWhole(1e300), std::numeric_limits<long long>::max());
    EXPECT_EQ(truncateToWhole(-1e300), std::numeric_limits<long long>::min());
}

TEST(CellFormat, TimeLabelsTellDailyClosingAndIntraDaySnapshotsApart) {
    Snapshot intraDay;
    intraDay.date = day(3);
    intraDay.time = Time(9, 5);
    Snapshot closing = intraDay;
    closing.isClose = true;
    // Daily and close are both set here, and the daily label wins.
    Snapshot daily = closing;
    daily.isDaily = true;
    Snapshot lateInYear;
    lateInYear.date = day(25, 12);
    lateInYear.time = Time(16, 35);
    EXPECT_EQ(timeLabel(intraDay), "03-09:05");
    EXPECT_EQ(timeLabel(closing), "03-CL");
    EXPECT_EQ(timeLabel(daily), "03/03");
    // The intra-day label shows only the day of the month, even in December.
    EXPECT_EQ(timeLabel(lateInYear), "25-16:35");
}

TEST(CellFormat, ChangePercentIsOfThePreviousClose) {
    Quote quote;
    quote.mid = 110;
    quote.change = 10;
    EXPECT_DOUBLE_EQ(changePercent(Snapshot(quote)), 10);
    quote.change = -10;
    // The previous close is mid minus change, so 110 and -10 give 120 and about -8.33 per cent.
    EXPECT_DOUBLE_EQ(changePercent(Snapshot(quote)), -10.0 / 120 * 100);
    quote.mid = 10;
    quote.change = 10;  // the mid equals the change: no previous close
    // A previous close of zero gives zero instead of dividing by it.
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
