/*
 * Tests the commands that edit or delete a snapshot, and the parsers behind the edit form's time
 * and date fields. Each command takes the Stockwatch, a CommandTarget giving view mode, history
 * field, highlighted row and stock and range start, and a forms host. ScriptedForms plays the
 * host, replaying queued answers in order and recording the messages, forms and yes/no questions
 * it sees, so tests check both what was stored and what the user was shown. The fixture gives the
 * index and AAA a 2 March quote, then AAA a newer 3 March snapshot, so AAA's position 0 is 3 March
 * and position 1 is 2 March.
 */
#include "display/snapshot_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/table_view_state.h"
#include "model/command_target.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/forms.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;
using Texts = std::vector<std::string>;

// Builds a CommandTarget from five fields, rangeStart defaulting to 0, so each test names only
// what it varies.
CommandTarget target(int displayMode, int historyField, int selectedRow, int selectedStock,
                     int rangeStart = 0) {
    CommandTarget t;
    t.displayMode = displayMode;
    t.historyField = historyField;
    t.selectedRow = selectedRow;
    t.selectedStock = selectedStock;
    t.rangeStart = rangeStart;
    return t;
}

// The stock at position 1 picked in the Snap table.
CommandTarget snapRow1(int rangeStart = 0) {
    return target(kDisplaySnap, kHistoryMid, 1, 1, rangeStart);
}

class SnapshotCommands : public ::testing::Test {
protected:
    // stock refers into stockwatch, which is declared before it and so is constructed first; the
    // members must keep that order.
    SnapshotCommands() : stock(stockwatch.appendStock("AAA")) {
        // Any form showing without a queued answer is cancelled, so a command that shows its form
        // again ends instead of waiting.
        forms.whenUnanswered(Unanswered::Cancel);
        stock.name = "AAA plc";
        testing::addQuote(*stockwatch.stockAt(0), day(2), Time(9, 0), 6000, 6002);
        testing::addQuote(stock, day(2), Time(9, 0), 98, 100);
        Quote q;
        q.bid = 109.5;
        q.offer = 110.5;
        q.mid = 110.01;
        q.change = -1.25;
        q.high = 111;
        q.low = 108.25;
        q.open = 109;
        q.volume = 123456;
        q.date = day(3);
        q.time = Time(9, 5, 7);
        // The 3 March snapshot goes in after the 2 March quote and becomes AAA's position 0; its
        // mid of 110.01 makes figures held as offsets from it come back shifted by 0.01.
        stock.addSnapshot(std::make_unique<Snapshot>(q), 200, 100);
        stock.stopLossPercent = 10;
        // A stop-loss level of 99 on position 0 lets the edit test see the level move with the
        // mid.
        stock.snapshotAt(0)->setStopLossLevel(99);
    }

    Texts messages() const { return testing::messageTexts(forms); }

    Stockwatch stockwatch;
    Stock& stock;
    ScriptedForms forms;
};

bool sameSnapshot(const Snapshot& a, const Snapshot& b) {
    // Compares the stored mid, offsets, volume, date and time rather than derived prices, so an
    // edit that only re-rounds a figure is caught.
    return a.midPrice == b.midPrice && a.bidDelta == b.bidDelta && a.offerDelta == b.offerDelta &&
           a.changeDelta == b.changeDelta && a.highDelta == b.highDelta &&
           a.lowDelta == b.lowDelta && a.openDelta == b.openDelta &&
           a.stopLossDelta == b.stopLossDelta && a.startRiseDelta == b.startRiseDelta &&
           a.volume == b.volume && a.date == b.date && a.time == b.time;
}

TEST_F(SnapshotCommands, EditIsRefusedInHistoryAndGraphModes) {
    // Every history field from kHistoryBid to kHistorySingle is tried in history mode, then graph
    // mode once; each refusal gives one message and shows no form.
    for (int field = kHistoryBid; field <= kHistorySingle; ++field) {
        SCOPED_TRACE(field);
        ScriptedForms host;
        EXPECT_FALSE(
            editSnapshotDetailsCommand(stockwatch, target(kDisplayHistory, field, 1, 1), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text,
                  "Snapshot details cannot be edited in historic or graph view modes");
        EXPECT_TRUE(host.forms().empty());
    }
    EXPECT_FALSE(
        editSnapshotDetailsCommand(stockwatch, target(kDisplayGraph, kHistoryMid, -1, 1), forms));
    EXPECT_EQ(messages(),
              Texts{"Snapshot details cannot be edited in historic or graph view modes"});
}

TEST_F(SnapshotCommands, EditNeedsAHighlightedStock) {
    struct {
        int row, stock;
    } cases[] = {{-1, 1}, {-1, -1}, {2, 2}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " stock " << c.stock);
        ScriptedForms host;
        EXPECT_FALSE(editSnapshotDetailsCommand(
            stockwatch, target(kDisplaySnap, kHistoryMid, c.row, c.stock), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, "Please select a stock to view first");
        EXPECT_TRUE(host.forms().empty());
    }
}

TEST_F(SnapshotCommands, EditPastTheHistoryFindsNoSnapshot) {
    // Range start 2 is past AAA's two snapshots, so no form is shown.
    EXPECT_FALSE(editSnapshotDetailsCommand(stockwatch, snapRow1(2), forms));
    EXPECT_EQ(messages(), Texts{"No snapshot found to edit"});
    EXPECT_TRUE(forms.forms().empty());
}

TEST_F(SnapshotCommands, EditShowsTheSnapshotsFiguresInOrder) {
    // Cancelling returns false, while the form as shown is still recorded.
    forms.answer("Edit Snapshot Data").cancel();
    EXPECT_FALSE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    ASSERT_EQ(forms.forms().size(), 1u);
    const FormDescription& shown = forms.forms()[0].shown;
    Texts labels;
    for (const FormField& field : shown.fields()) {
        labels.push_back(field.label);
    }
    EXPECT_EQ(labels, (Texts{"Bid Price", "Offer Price", "Mid Price", "Price Change", "High Price",
                             "Low Price", "Opening Price", "Volume", "Time", "Date"}));
    EXPECT_EQ(shown.text("Mid Price"), "110.01");
    EXPECT_EQ(shown.text("Bid Price"), "109.51") << "a quarter-penny step below the mid";
    // The change comes back as -1.24 for the same reason: its offset from 110.01, -111.26, is cut
    // to the quarter step -111.25.
    EXPECT_EQ(shown.text("Price Change"), "-1.24");
    EXPECT_EQ(shown.text("Volume"), "123456");
    EXPECT_EQ(shown.text("Time"), "09:05:07");
    EXPECT_EQ(shown.text("Date"), "03/03/26");
}

TEST_F(SnapshotCommands, EditConfirmedUnchangedKeepsEveryFigure) {
    // Confirming the form as shown writes back figures derived from the same offsets, so every
    // stored field stays equal.
    const Snapshot before = *stock.snapshotAt(0);
    forms.answer("Edit Snapshot Data");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    EXPECT_TRUE(sameSnapshot(*stock.snapshotAt(0), before));
}

TEST_F(SnapshotCommands, EditStoresTheEnteredFiguresAgainstTheNewMid) {
    // The stop-loss level is held as an offset from the mid, so raising the mid from 110.01 to 200
    // moves it from about 99 to about 188.99.
    const double levelBefore = stock.snapshotAt(0)->stopLossLevel();
    forms.answer("Edit Snapshot Data")
        .set("Mid Price", "200")
        .set("Bid Price", "198.5")
        .set("Offer Price", "201.3")  // not on a quarter step: truncated towards the mid
        .set("Price Change", "-2")
        .set("High Price", "0")
        .set("Volume", "1234.9")
        .set("Time", "14:30")
        .set("Date", "1/4/2026");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    const Snapshot& edited = *stock.snapshotAt(0);
    EXPECT_FLOAT_EQ(edited.midPrice, 200);
    EXPECT_DOUBLE_EQ(edited.bid(), 198.5);
    // 201.3 is 1.3 above the mid of 200; the offset is cut to 1.25.
    EXPECT_DOUBLE_EQ(edited.offer(), 201.25);
    EXPECT_DOUBLE_EQ(edited.change(), -2);
    EXPECT_DOUBLE_EQ(edited.high(), 0) << "0 stays not known";
    EXPECT_NEAR(edited.low(), 108.26, 0.25) << "a price left as shown keeps its value";
    // The fraction of a typed volume is dropped, 1234.9 giving 1234.
    EXPECT_EQ(edited.volume, 1234u);
    // A time typed without seconds gets 0 seconds, and the date accepts a four-digit year.
    EXPECT_EQ(edited.time, Time(14, 30, 0));
    EXPECT_EQ(edited.date, day(1, 4));
    EXPECT_NEAR(edited.stopLossLevel(), levelBefore + (200 - 110.01), 0.001)
        << "the level's delta is kept, so it moves with the mid";
    EXPECT_TRUE(messages().empty());
}

TEST_F(SnapshotCommands, EditTakesAnyFiniteNumberAndKeepsAnAbsurdPriceAsNotKnown) {
    // Negative and huge numbers read without a message: a bid of -1 and a high of 20000 are kept,
    // while an offer of 5e8, a change of -1e300 and a mid of 1e20 are stored as 0.
    forms.answer("Edit Snapshot Data")
        .set("Mid Price", "100")
        .set("Bid Price", "-1")
        .set("Offer Price", "5e8")
        .set("High Price", "20000")
        .set("Price Change", "-1e300");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    EXPECT_TRUE(messages().empty());
    const Snapshot& edited = *stock.snapshotAt(0);
    EXPECT_DOUBLE_EQ(edited.bid(), -1);
    EXPECT_DOUBLE_EQ(edited.offer(), 0) << "beyond any share's price";
    EXPECT_DOUBLE_EQ(edited.high(), 20000);
    EXPECT_DOUBLE_EQ(edited.change(), 0);

    forms.answer("Edit Snapshot Data").set("Mid Price", "1e20");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    // The mid is a float, so it is compared with 0.0f.
    EXPECT_EQ(stock.snapshotAt(0)->midPrice, 0.0f);
}

TEST_F(SnapshotCommands, EditAtTheRangePositionEditsThatSnapshot) {
    // Range start 1 targets AAA's 2 March snapshot; the 3 March bid is checked within 0.25 because
    // it is held as a quarter-step offset.
    forms.answer("Edit Snapshot Data").set("Bid Price", "97");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(1), forms));
    EXPECT_DOUBLE_EQ(stock.snapshotAt(1)->bid(), 97);
    EXPECT_NEAR(stock.snapshotAt(0)->bid(), 109.5, 0.25);
}

TEST_F(SnapshotCommands, EditRefusesATimeOrDateThatDoesNotReadAndAsksAgain) {
    struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"Time", "25:00", "Bad time entered, please enter hours:minutes:seconds"},
        {"Time", "12:60", "Bad time entered, please enter hours:minutes:seconds"},
        {"Time", "CLOSE", "Bad time entered, please enter hours:minutes:seconds"},
        {"Time", "12", "Bad time entered, please enter hours:minutes:seconds"},
        {"Time", "", "Bad time entered, please enter hours:minutes:seconds"},
        {"Date", "31/02/26", "Bad date entered, please enter day/month/year"},
        {"Date", "1/13/26", "Bad date entered, please enter day/month/year"},
        {"Date", "x1/1/26", "Bad date entered, please enter day/month/year"},
        {"Date", "1/1", "Bad date entered, please enter day/month/year"},
        {"Date", "0/0/0", "Bad date entered, please enter day/month/year"},
        {"Date", "1/1/1989", "Bad date entered, please enter day/month/year"},
    };
    // Each bad entry gives one message and shows the form again holding the entered text; this
    // host has no second answer, so that showing is cancelled, the command returns false and
    // nothing is stored.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << " \"" << c.text << "\"");
        const Snapshot before = *stock.snapshotAt(0);
        ScriptedForms host;
        host.whenUnanswered(Unanswered::Cancel);
        host.answer("Edit Snapshot Data").set("Bid Price", "50").set(c.field, c.text);
        EXPECT_FALSE(editSnapshotDetailsCommand(stockwatch, snapRow1(), host));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);
        ASSERT_EQ(host.forms().size(), 2u) << "shown again";
        EXPECT_EQ(host.forms()[1].shown.text(c.field), c.text) << "with what was entered";
        EXPECT_TRUE(sameSnapshot(*stock.snapshotAt(0), before)) << "nothing stored";
    }

    // Corrected on the second showing, it is stored.
    forms.answer("Edit Snapshot Data").set("Time", "9.30");
    forms.answer("Edit Snapshot Data").set("Time", "09:30");
    ASSERT_TRUE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    EXPECT_EQ(messages(), Texts{"Bad time entered, please enter hours:minutes:seconds"});
    EXPECT_EQ(stock.snapshotAt(0)->time, Time(9, 30));
}

TEST_F(SnapshotCommands, EditRefusesAPriceThatIsNotANumber) {
    // A price that does not read as a number shows one message and stores nothing.
    const Snapshot before = *stock.snapshotAt(0);
    forms.answer("Edit Snapshot Data").set("Bid Price", "abc");
    EXPECT_FALSE(editSnapshotDetailsCommand(stockwatch, snapRow1(), forms));
    ASSERT_EQ(forms.messages().size(), 1u);
    EXPECT_EQ(forms.messages()[0].text, "Please enter a number.");
    EXPECT_TRUE(sameSnapshot(*stock.snapshotAt(0), before));
}

TEST(ReadTypedTime, AcceptsHoursMinutesAndOptionalSeconds) {
    // Hours run 0 to 23 and minutes and seconds 0 to 59, joined by colons; outer spaces are
    // allowed, but a sign, an empty part, a fourth part, a three-digit hour or trailing text is
    // refused, and a time without seconds has 0 seconds.
    struct {
        const char* text;
        std::optional<Time> time;
    } cases[] = {
        {"09:05:07", Time(9, 5, 7)}, {" 9:5 ", Time(9, 5)},    {"23:59:59", Time(23, 59, 59)},
        {"00:00", Time(0, 0)},       {"24:00", std::nullopt},  {"9:05:60", std::nullopt},
        {"9:-5", std::nullopt},      {"9:+5", std::nullopt},   {"9::5", std::nullopt},
        {"1:2:3:4", std::nullopt},   {"009:05", std::nullopt}, {"9:05 pm", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readTypedTime(c.text), c.time);
    }
}

TEST(ReadTypedDate, AcceptsDayMonthAndATwoOrFourDigitYear) {
    // Two-digit years read 26 as 2026 and 99 as 1999; 2091 is refused, as are 29 February outside
    // a leap year, a fourth part, dashes, a space inside and day 0.
    struct {
        const char* text;
        std::optional<Date> date;
    } cases[] = {
        {"03/03/26", day(3, 3, 2026)},  {"1/4/2026", day(1, 4, 2026)},
        {" 29/2/24", day(29, 2, 2024)}, {"31/12/99", day(31, 12, 1999)},
        {"29/2/25", std::nullopt},      {"1/1/2091", std::nullopt},
        {"1/1/26/1", std::nullopt},     {"1-1-26", std::nullopt},
        {"1/ 1/26", std::nullopt},      {"0/1/26", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readTypedDate(c.text), c.date);
    }
}

TEST_F(SnapshotCommands, DeleteSnapshotIsRefusedInHistoryAndGraphModes) {
    // Any question would be answered yes, yet none is asked in either mode and both snapshots
    // stay.
    forms.setDefaultYesNo(true);
    EXPECT_FALSE(
        deleteSnapshotCommand(stockwatch, target(kDisplayHistory, kHistoryMid, 1, 1), forms));
    EXPECT_FALSE(
        deleteSnapshotCommand(stockwatch, target(kDisplayGraph, kHistoryMid, -1, 1), forms));
    EXPECT_EQ(messages(), (Texts{"Snapshots cannot be deleted in historic or graph view modes",
                                 "Snapshots cannot be deleted in historic or graph view modes"}));
    EXPECT_TRUE(forms.questions().empty());
    EXPECT_EQ(stock.snapshotCount(), 2);
}

TEST_F(SnapshotCommands, DeleteSnapshotAnsweredNoKeepsEverything) {
    // Answering no returns false and keeps both snapshots.
    forms.queueYesNo(false);
    EXPECT_FALSE(deleteSnapshotCommand(stockwatch, snapRow1(), forms));
    ASSERT_EQ(forms.questions().size(), 1u);
    EXPECT_EQ(forms.questions()[0].question,
              "Are you sure you wish to delete this entire snapshot");
    EXPECT_EQ(stock.snapshotCount(), 2);
}

TEST_F(SnapshotCommands, DeleteSnapshotRemovesThatPositionFromEveryStockWithoutASelection) {
    // With no row or stock selected, here in alerts mode, position 0 is removed from every stock:
    // AAA drops its 3 March snapshot, and the index and BBB drop their only one.
    Stock& fresh = stockwatch.appendStock("BBB");
    testing::addQuote(fresh, day(3), Time(9, 5), 50, 52);
    forms.queueYesNo(true);
    ASSERT_TRUE(
        deleteSnapshotCommand(stockwatch, target(kDisplayAlerts, kHistoryMid, -1, -1), forms));
    EXPECT_EQ(stock.snapshotCount(), 1);
    EXPECT_EQ(stock.newest()->date, day(2)) << "the previous Snapshot is now the newest";
    EXPECT_EQ(stockwatch.stockAt(0)->snapshotCount(), 0);
    EXPECT_EQ(fresh.snapshotCount(), 0);

    forms.queueYesNo(true);
    Stock& longer = stockwatch.appendStock("CCC");
    testing::addQuote(longer, day(1), Time(9, 0), 10, 12);
    testing::addQuote(longer, day(2), Time(9, 0), 11, 13);
    // This delete takes position 1: AAA, now with one snapshot, is unchanged, and CCC loses its
    // older day 1 snapshot, keeping day 2.
    ASSERT_TRUE(deleteSnapshotCommand(stockwatch, snapRow1(1), forms));
    EXPECT_EQ(stock.snapshotCount(), 1) << "fewer Snapshots than the position: unchanged";
    ASSERT_EQ(longer.snapshotCount(), 1);
    EXPECT_EQ(longer.newest()->date, day(2));
}

}  // namespace
}  // namespace quotarium
