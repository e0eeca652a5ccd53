/*
 * Tests read script text through parseScript into statements that each hold a verb, its quoted
 * argument and the source line number. A missing or extra argument makes parsing throw
 * ScriptError. applyMoment sets the date or time parts of a LocalDateTime and works out the day of
 * the week from the new date. The date and clock parsers refuse values out of range.
 */
#include "scripting/script.h"

#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

std::vector<Statement> parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(Script, AScreenshotNamesItsFile) {
    std::vector<Statement> statements = parse("# a picture\nscreenshot \"my shot.png\"\n");
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].verb, Verb::Screenshot);
    EXPECT_EQ(statements[0].text, "my shot.png");
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_THROW(parse("screenshot\n"), ScriptError);
    EXPECT_THROW(parse("screenshot a.png b.png\n"), ScriptError);
}

TEST(Script, PrintPdfNamesItsFile) {
    std::vector<Statement> statements = parse("print-pdf \"my pages.pdf\"\n");
    ASSERT_EQ(statements.size(), 1u);
    EXPECT_EQ(statements[0].verb, Verb::PrintPdf);
    EXPECT_EQ(statements[0].text, "my pages.pdf");
    EXPECT_FALSE(onlyQueuesAnswers(statements[0]));
    EXPECT_THROW(parse("print-pdf\n"), ScriptError);
    EXPECT_THROW(parse("print-pdf a.pdf b.pdf\n"), ScriptError);
}

TEST(Script, TodayAndNowSetTheirPartsAndTheDayOfTheWeekFollows) {
    std::vector<Statement> statements = parse("today 12/12/2026\nnow 07:05:09\n");
    ASSERT_EQ(statements.size(), 2u);
    LocalDateTime start;  // 1 January 2000, a Saturday at midnight
    start.dayOfWeek = 6;
    // The start's dayOfWeek is set by hand. The 6 expected below comes from the new date, not from
    // the start.
    LocalDateTime moment = applyMoment(statements[0], start);
    EXPECT_EQ(moment.year, 2026);
    EXPECT_EQ(moment.month, 12);
    EXPECT_EQ(moment.day, 12);
    EXPECT_EQ(moment.dayOfWeek, 6);  // 12 December 2026 is a Saturday
    moment = applyMoment(parse("today 14/12/2026\n")[0], moment);
    EXPECT_EQ(moment.dayOfWeek, 1);  // a Monday
    // "now" changes only the time, so the day set by the second "today" stays 14.
    moment = applyMoment(statements[1], moment);
    EXPECT_EQ(moment.hour, 7);
    EXPECT_EQ(moment.minute, 5);
    EXPECT_EQ(moment.second, 9);
    EXPECT_EQ(moment.day, 14);
}

TEST(Script, DatesAndTimesOutOfRangeAreRefused) {
    // Refused in turn are a day the month lacks, month 13, a dash as the separator, and a
    // two-digit year.
    for (const char* text : {"31/02/2026", "1/13/2026", "12-12-2026", "12/12/26"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseCalendarDate(text));
    }
    // Hour 24, minute 60 and second 60 are out of range, and an hour alone is refused. A
    // single-digit hour with minutes and no seconds is accepted.
    for (const char* text : {"24:00", "12:60", "12:00:60", "7"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseClockTime(text));
    }
    EXPECT_TRUE(parseClockTime("7:05"));
}

}  // namespace
}  // namespace quotarium
