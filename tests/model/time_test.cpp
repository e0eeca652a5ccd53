/*
 * Tests Time, a time of day packed into one unsigned value: building it from parts, parsing text,
 * formatting chosen parts, and subtracting minutes with wrap below midnight.
 */
#include "model/time.h"

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// Each part out of range is zeroed on its own while the others stay, so 24:10:05 becomes 00:10:05.
// The packing puts seconds in the low six bits, minutes in the next six and hours above, so
// 1:02:03 is 3 + 2*64 + 1*4096 = 4227, and 3600 + 120 + 3 = 3723 seconds.
TEST(Time, PacksPartsAndZeroesThoseOutOfRange) {
    struct {
        int hour, minute, second;
        const char* formatted;
    } cases[] = {
        {9, 5, 0, "09:05:00"},   {23, 59, 59, "23:59:59"}, {24, 10, 5, "00:10:05"},
        {12, 60, 1, "12:00:01"}, {-1, 30, 61, "00:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatted);
        EXPECT_EQ(Time(c.hour, c.minute, c.second).format(Time::kAll), c.formatted);
    }
    EXPECT_EQ(Time(1, 2, 3).value(), 3u | (2u << 6) | (1u << 12));
    EXPECT_EQ(Time(1, 2, 3).secondsOfDay(), 3723);
    EXPECT_EQ(Time().value(), 0u);
}

// Parsing never fails. Text without a colon gives midnight, and the parts are range-checked as in
// the constructor, so 25:10 keeps only the minutes.
TEST(Time, ParsesHoursMinutesAndOptionalSeconds) {
    struct {
        const char* text;
        const char* formatted;
    } cases[] =
        {
            {"16:35", "16:35:00"}, {"9:5:7", "09:05:07"}, {"00:00", "00:00:00"},
            {"CLOSE", "00:00:00"}, {"25:10", "00:10:00"}, {"", "00:00:00"},
            {"12:3x", "12:00:00"},  // 'x' counts as a digit too, putting the minute out of range
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Time::parse(c.text).format(Time::kAll), c.formatted);
    }
}

// format() with no argument shows hours and minutes, and formatPlain drops the zero padding.
TEST(Time, FormatsChosenPartsAndPlainForm) {
    Time time(9, 5, 7);
    EXPECT_EQ(time.format(), "09:05");
    EXPECT_EQ(time.format(Time::kMinute | Time::kSecond), "05:07");
    EXPECT_EQ(time.formatPlain(), "9:5:7");
    EXPECT_EQ(Time().formatPlain(), "0:0:0");
}

// Subtraction wraps by whole days, so 24*60 + 30 minutes before 01:00 is 00:30.
TEST(Time, SubtractingMinutesWrapsBelowMidnight) {
    struct {
        Time from;
        long minutes;
        const char* formatted;
    } cases[] = {
        {Time(0, 5, 30), 10, "23:55:30"},
        {Time(14, 0, 0), 90, "12:30:00"},
        {Time(1, 0, 0), 24 * 60 + 30, "00:30:00"},
        {Time(10, 0, 0), 0, "10:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formatted);
        EXPECT_EQ(c.from.subtractMinutes(c.minutes).format(Time::kAll), c.formatted);
    }
}

}  // namespace
}  // namespace quotarium
