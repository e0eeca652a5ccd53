/*
 * Checks the status bar's pane descriptions: every pane index below kStatusPaneCount has a name
 * and a tooltip that begins with that name and a colon, and indexes outside that range give empty
 * texts. It also checks the spoken form, which turns a pane's shown text into words, with an empty
 * text spoken as "none".
 */
#include "display/status_panes.h"

#include <string>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(StatusPanes, EveryPaneHasANameAndATooltipThatStartsWithIt) {
    // Each index from 0 to kStatusPaneCount - 1 is checked, so any pane added to the count must
    // also get a name and a tooltip.
    for (int pane = 0; pane < kStatusPaneCount; ++pane) {
        SCOPED_TRACE(pane);
        const StatusPaneMeaning meaning = statusPaneMeaning(pane);
        ASSERT_FALSE(meaning.name.empty());
        // The first name.size() + 2 characters must be the name followed by ": ", so the pane
        // named "Range" needs a tooltip starting "Range: ".
        EXPECT_EQ(meaning.toolTip.substr(0, meaning.name.size() + 2),
                  std::string(meaning.name) + ": ");
        // Strictly longer than the prefix, so a tooltip may not stop at the name and colon.
        EXPECT_GT(meaning.toolTip.size(), meaning.name.size() + 2);
    }
    EXPECT_EQ(statusPaneMeaning(kModePane).name, "Display mode");
    EXPECT_EQ(statusPaneMeaning(kRangePane).name, "Range");
    // Indexes on both sides of the range give an empty meaning rather than failing.
    EXPECT_TRUE(statusPaneMeaning(-1).name.empty());
    EXPECT_TRUE(statusPaneMeaning(kStatusPaneCount).toolTip.empty());
}

TEST(StatusPanes, SpokenTextsSayWhatEachPaneShowsInWords) {
    struct Case {
        int pane;
        std::string text;
        std::string spoken;
    };
    // The range pane's "a/b/c" text is read as position, length and capacity, and a text not in
    // that form is spoken as it stands. The percent pane speaks "%" as on and a blank as off.
    const Case cases[] = {
        {kMessagePane, "Ready", "Status: Ready"},
        {kMessagePane, "", "Status: none"},
        {kModePane, "Snap", "Display mode: Snap"},
        {kFieldPane, "Current", "History field: Current"},
        {kFieldPane, "", "History field: none"},
        {kPercentPane, "%", "Percentage: on"},
        {kPercentPane, " ", "Percentage: off"},
        {kValuesPane, "Values", "Values or differences: values"},
        {kValuesPane, "Diffs", "Values or differences: differences"},
        {kValuesPane, "", "Values or differences: none"},
        {kRangePane, "0/1/300", "Range: position 0, length 1, capacity 300"},
        {kRangePane, "12/40/510", "Range: position 12, length 40, capacity 510"},
        {kRangePane, "odd", "Range: odd"},
        {kRangePane, "", "Range: none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pane);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(spokenStatusPane(c.pane, c.text), c.spoken);
    }
}

TEST(StatusPanes, ALockIndicatorIsSpokenWithItsState) {
    // The lock indicators take a state flag instead of a shown text.
    EXPECT_EQ(spokenLockIndicator(kCapsLockPane, true), "Caps Lock: on");
    EXPECT_EQ(spokenLockIndicator(kNumLockPane, false), "Num Lock: off");
    EXPECT_EQ(spokenLockIndicator(kScrollLockPane, true), "Scroll Lock: on");
}

}  // namespace
}  // namespace quotarium
