/*
 * Tests the alert commands (stop loss, start rise, alert price, acknowledge and the alert summary)
 * against a real Stockwatch and ScriptedForms, which answers each form by its title and records
 * every form and message shown. The fixture keeps the stock the Stockwatch starts with at position
 * 0 as the FTSE 100, quoted once. `quoted` appends further stocks at positions 1, 2 and so on. The
 * plain command functions take a stock position. The *Command variants take a CommandTarget and
 * must work out the stock from the view's mode, history field, highlighted row and picked stock.
 */
#include "alerts/alert_commands.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alerts/alert_log.h"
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
using testing::fixedTexts;
using testing::Texts;

// Builds the view state the *Command functions read: the display mode, the history field shown,
// the highlighted row (-1 for none) and the picked stock's position (-1 for none).
CommandTarget target(int displayMode, int historyField, int selectedRow, int selectedStock) {
    CommandTarget t;
    t.displayMode = displayMode;
    t.historyField = historyField;
    t.selectedRow = selectedRow;
    t.selectedStock = selectedStock;
    return t;
}

class AlertCommands : public ::testing::Test {
protected:
    AlertCommands() {
        // Any form a test has not scripted an answer for is cancelled, so a stray form shows up as
        // a cancel.
        forms.whenUnanswered(Unanswered::Cancel);
        // Position 0 holds the stock the Stockwatch starts with; the row tests below find it by
        // the epic "UKX".
        stockwatch.stockAt(0)->name = "FTSE 100";
        // One quote with bid 6000 and offer 6002, so the FTSE 100 has a newest Snapshot for the
        // apply-to-all tests to leave alone.
        testing::addQuote(*stockwatch.stockAt(0), day(3), Time(9, 0), 6000, 6002);
    }

    // A stock quoted once with the given prices.
    Stock& quoted(const std::string& epic, double bid, double offer, double mid = -1) {
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = epic + " plc";
        testing::addQuote(stock, day(3), Time(9, 5), bid, offer, mid);
        return stock;
    }

    // Finds a stock by address, because stocks appended inside the case loops land at positions
    // that grow with each case; -1 when it is not in the watch list.
    int positionOf(const Stock& stock) const {
        for (int i = 0; i < stockwatch.stockCount(); ++i) {
            if (stockwatch.stockAt(i) == &stock) {
                return i;
            }
        }
        return -1;
    }

    Texts messages() const { return testing::messageTexts(forms); }

    Stockwatch stockwatch;
    ScriptedForms forms;
};

// With the FTSE 100 at 0 and AAA at 1, position -1 means no selection and position 2 is one past
// the last stock. Both must give the one message and no form.
TEST_F(AlertCommands, EveryStockCommandNeedsAStock) {
    quoted("AAA", 100, 102);
    using Command = std::function<bool(Stockwatch&, int, FormHost&)>;
    struct {
        const char* name;
        Command command;
    } commands[] = {{"stop loss", setStopLoss},
                    {"start rise", setStartRise},
                    {"alert price", setAlertPrice},
                    {"acknowledge", acknowledgeAlerts}};
    for (const auto& c : commands) {
        // Each position gets a fresh host, so the counts of forms and messages belong to that call
        // alone.
        for (int position : {-1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << position);
            ScriptedForms host;
            EXPECT_FALSE(c.command(stockwatch, position, host));
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.messages()[0].text, "Please select a stock first");
            EXPECT_TRUE(host.forms().empty());
        }
    }
}

// Stop loss is the percent below the bid: 10 % of 200 gives 180. With no bid it is taken from the
// mid: 150 less 10 % gives 135. A percent of "0" sets the level to 0 in place of the preset 190.
TEST_F(AlertCommands, StopLossSetsThePercentAndTheNewestLevel) {
    struct {
        double bid, offer, mid;
        const char* percent;
        double level;
    } cases[] = {
        {200, 204, -1, "10", 180},
        {0, 0, 150, "10", 135},  // no bid: from the mid
        {200, 204, -1, "0", 0},  // cleared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.bid << "/" << c.mid << " at " << c.percent);
        // The FTSE 100 makes the count start at 1, so the first case's stock is S1. The form
        // checked after the loop is the form for that stock.
        Stock& stock = quoted("S" + std::to_string(stockwatch.stockCount()), c.bid, c.offer, c.mid);
        stock.stopLossPercent = 5;
        // A level set beforehand shows that the command overwrites the newest Snapshot's level
        // rather than keeping it.
        stock.snapshotAt(0)->setStopLossLevel(190);
        forms.answer("Set Stop Loss").set("Stop Loss", c.percent);
        ASSERT_TRUE(setStopLoss(stockwatch, positionOf(stock), forms));
        EXPECT_FLOAT_EQ(stock.stopLossPercent, std::stof(c.percent));
        EXPECT_DOUBLE_EQ(stock.newest()->stopLossLevel(), c.level);
    }
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown),
              (Texts{"Set stop loss value for", "S1 plc (S1)", "%", "(zero to clear)"}));
    // The field offers the stock's current percent, 5, set before the form opened.
    EXPECT_EQ(shown.text("Stop Loss"), "5");
    EXPECT_FALSE(shown.checked("Apply to all stocks in this file"));
}

// Start rise is the percent above the offer: 5 % over 200 gives 210. With no offer it comes from
// the mid: 100 gives 105. "0" replaces the preset 230 with 0.
TEST_F(AlertCommands, StartRiseSetsThePercentAndTheNewestLevel) {
    struct {
        double bid, offer, mid;
        const char* percent;
        double level;
    } cases[] = {
        {196, 200, -1, "5", 210},
        {0, 0, 100, "5", 105},  // no offer: from the mid
        {196, 200, -1, "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offer << "/" << c.mid << " at " << c.percent);
        Stock& stock = quoted("S" + std::to_string(stockwatch.stockCount()), c.bid, c.offer, c.mid);
        stock.snapshotAt(0)->setStartRiseLevel(230);
        forms.answer("Set Start Rise").set("Start Rise", c.percent);
        ASSERT_TRUE(setStartRise(stockwatch, positionOf(stock), forms));
        EXPECT_FLOAT_EQ(stock.startRisePercent, std::stof(c.percent));
        EXPECT_DOUBLE_EQ(stock.newest()->startRiseLevel(), c.level);
    }
    EXPECT_EQ(fixedTexts(forms.forms()[0].shown),
              (Texts{"Set start rise value for", "S1 plc (S1)", "%", "(zero to clear)"}));
}

// 101 is above the 0 to 100 range, so the form is refused with a message and the command returns
// false. Cancel on start rise returns false as well. Neither call changes a percent or a level.
TEST_F(AlertCommands, PercentFormsRefuseValuesOutsideTheirLimitsAndCancelKeepsAll) {
    Stock& stock = quoted("AAA", 200, 204);
    stock.stopLossPercent = 5;
    forms.answer("Set Stop Loss").set("Stop Loss", "101");
    EXPECT_FALSE(setStopLoss(stockwatch, 1, forms));
    EXPECT_EQ(messages(), Texts{"Please enter a number between 0 and 100."});
    forms.answer("Set Start Rise").set("Start Rise", "7").cancel();
    EXPECT_FALSE(setStartRise(stockwatch, 1, forms));
    EXPECT_FLOAT_EQ(stock.stopLossPercent, 5);
    EXPECT_FLOAT_EQ(stock.startRisePercent, 0);
    EXPECT_DOUBLE_EQ(stock.newest()->stopLossLevel(), 0);
}

TEST_F(AlertCommands, ApplyToAllLeavesTheFtse100Alone) {
    Stock& a = quoted("AAA", 200, 204);
    Stock& b = quoted("BBB", 100, 104);
    Stock& empty = stockwatch.appendStock("CCC");
    Stock& ftse = *stockwatch.stockAt(0);
    ftse.stopLossPercent = 1;
    ftse.snapshotAt(0)->setStopLossLevel(5900);
    forms.answer("Set Stop Loss")
        .set("Stop Loss", "10")
        .set("Apply to all stocks in this file", "on");
    forms.answer("Set Start Rise")
        .set("Start Rise", "10")
        .set("Apply to all stocks in this file", "on");
    ASSERT_TRUE(setStopLoss(stockwatch, 1, forms));
    ASSERT_TRUE(setStartRise(stockwatch, 2, forms));
    EXPECT_DOUBLE_EQ(a.newest()->stopLossLevel(), 180);
    EXPECT_DOUBLE_EQ(b.newest()->stopLossLevel(), 90);
    EXPECT_NEAR(a.newest()->startRiseLevel(), 224.4, 0.25);  // to the quarter penny
    EXPECT_NEAR(b.newest()->startRiseLevel(), 114.4, 0.25);
    EXPECT_FLOAT_EQ(empty.stopLossPercent, 10) << "a stock without Snapshots gets the percent";
    EXPECT_FLOAT_EQ(empty.startRisePercent, 10);
    EXPECT_FLOAT_EQ(ftse.stopLossPercent, 1);
    EXPECT_FLOAT_EQ(ftse.startRisePercent, 0);
    EXPECT_DOUBLE_EQ(ftse.newest()->stopLossLevel(), 5900);
    EXPECT_DOUBLE_EQ(ftse.newest()->startRiseLevel(), 0);
}

// The proposed price is the stock's own alert price when it has one (95.5). Without one it is the
// mid of bid and offer: (120 + 124) / 2 = 122. A stock with no quotes proposes "0". Cancel returns
// false and stores nothing.
TEST_F(AlertCommands, AlertPriceProposesTheAlertPriceOrTheMid) {
    Stock& withPrice = quoted("AAA", 100, 102);
    withPrice.alertPrice = 95.5f;
    quoted("BBB", 120, 124);
    stockwatch.appendStock("CCC");
    struct {
        int position;
        const char* proposed;
    } cases[] = {{1, "95.5"}, {2, "122"}, {3, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ScriptedForms host;
        host.answer("Set Price Alert").cancel();
        EXPECT_FALSE(setAlertPrice(stockwatch, c.position, host));
        ASSERT_EQ(host.forms().size(), 1u);
        EXPECT_EQ(host.forms()[0].shown.text("Alert Price"), c.proposed);
    }
    EXPECT_FLOAT_EQ(withPrice.alertPrice, 95.5f);
    EXPECT_FLOAT_EQ(stockwatch.stockAt(2)->alertPrice, 0) << "Cancel stores no proposal";
}

TEST_F(AlertCommands, AlertPriceOkStoresAndClearRemovesWhateverIsTyped) {
    Stock& stock = quoted("AAA", 100, 102);
    forms.answer("Set Price Alert").set("Alert Price", "150.25");
    ASSERT_TRUE(setAlertPrice(stockwatch, 1, forms));
    EXPECT_FLOAT_EQ(stock.alertPrice, 150.25f);
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Stock alert value for", "AAA plc (AAA)"}));
    Texts buttons;
    for (const FormButton& button : shown.buttons()) {
        buttons.push_back(button.label);
    }
    EXPECT_EQ(buttons, (Texts{"OK", "Cancel", "Clear"}));

    // Clear sets the alert price to 0 whatever was typed, "abc" included, and shows no message.
    for (const char* typed : {"250", "123456", "abc"}) {
        SCOPED_TRACE(typed);
        stock.alertPrice = 150;
        forms.answer("Set Price Alert").set("Alert Price", typed).close("Clear");
        ASSERT_TRUE(setAlertPrice(stockwatch, 1, forms));
        EXPECT_FLOAT_EQ(stock.alertPrice, 0);
    }
    EXPECT_TRUE(messages().empty());
}

// The stocks are the FTSE 100 at position 0, AAA at 1, BBB at 2 and CCC at 3. In Snap, Alerts,
// Portfolio and Diff, and in the Mid and Change history fields, row r is position r, and the row
// wins over the picked stock. In the Bid, Offer, Spread and Volume history fields, row r is
// position r + 1, so row 3 is past the end. The Single history and the Graph use the picked stock.
// A row of -1 in a row-based view means no stock.
TEST_F(AlertCommands, AlertPriceTakesTheStockOfTheHighlightedRow) {
    quoted("AAA", 100, 102);
    quoted("BBB", 100, 102);
    quoted("CCC", 100, 102);
    struct {
        int mode, field, row, selectedStock;
        const char* epic;  // nullptr: no stock
    } cases[] = {
        {kDisplaySnap, kHistoryMid, 1, 3, "AAA"},
        {kDisplayAlerts, kHistoryMid, 0, 3, "UKX"},
        {kDisplayPortfolio, kHistoryMid, 2, 3, "BBB"},
        {kDisplayDiff, kHistoryMid, 3, 1, "CCC"},
        {kDisplayHistory, kHistoryMid, 1, 3, "AAA"},
        {kDisplayHistory, kHistoryChange, 0, 3, "UKX"},
        {kDisplayHistory, kHistoryBid, 1, 3, "BBB"},
        {kDisplayHistory, kHistoryOffer, 0, 3, "AAA"},
        {kDisplayHistory, kHistorySpread, 2, 1, "CCC"},
        {kDisplayHistory, kHistoryVolume, 1, 3, "BBB"},
        {kDisplayHistory, kHistorySingle, 0, 2, "BBB"},
        {kDisplayGraph, kHistoryMid, -1, 3, "CCC"},
        {kDisplaySnap, kHistoryMid, -1, 3, nullptr},
        {kDisplayHistory, kHistoryBid, -1, 1, nullptr},
        {kDisplayHistory, kHistoryBid, 3, 1, nullptr},  // below the last row
        {kDisplayGraph, kHistoryMid, -1, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << "/" << c.field << " row " << c.row
                                          << " stock " << c.selectedStock);
        ScriptedForms host;
        host.answer("Set Price Alert").cancel();
        alertPriceCommand(stockwatch, target(c.mode, c.field, c.row, c.selectedStock), host);
        if (c.epic == nullptr) {
            EXPECT_TRUE(host.forms().empty());
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.messages()[0].text, "Please select a stock first");
        } else {
            ASSERT_EQ(host.forms().size(), 1u);
            EXPECT_EQ(fixedTexts(host.forms()[0].shown)[1], stockwatch.findByEpic(c.epic)->title());
        }
    }
}

// These three commands always take the picked stock (BBB) and ignore the highlighted row. With no
// picked stock they refuse even though row 1 is highlighted.
TEST_F(AlertCommands, StopLossStartRiseAndAcknowledgeTakeThePickedStock) {
    quoted("AAA", 100, 102);
    quoted("BBB", 100, 102);
    // In the Bid history table row 0 shows AAA, but BBB is the picked stock.
    const CommandTarget t = target(kDisplayHistory, kHistoryBid, 0, 2);
    using Command = std::function<bool(Stockwatch&, const CommandTarget&, FormHost&)>;
    struct {
        const char* title;
        Command command;
    } commands[] = {{"Set Stop Loss", stopLossCommand},
                    {"Set Start Rise", startRiseCommand},
                    {"Acknowledge Alert", acknowledgeAlertsCommand}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.title);
        ScriptedForms host;
        host.answer(c.title).cancel();
        EXPECT_FALSE(c.command(stockwatch, t, host));
        ASSERT_EQ(host.forms().size(), 1u);
        EXPECT_EQ(fixedTexts(host.forms()[0].shown)[1], "BBB plc (BBB)");
    }
    ScriptedForms host;
    EXPECT_FALSE(stopLossCommand(stockwatch, target(kDisplaySnap, kHistoryMid, 1, -1), host));
    EXPECT_EQ(host.messages().at(0).text, "Please select a stock first");
}

// With no box ticked the three boxes are shown unchecked, and acknowledging only clears `alerted`.
// The 185 and 220 levels stay as they were.
TEST_F(AlertCommands, AcknowledgeWithoutResetsOnlyClearsTheMark) {
    Stock& stock = quoted("AAA", 200, 204);
    stock.alerted = true;
    stock.stopLossPercent = 10;
    stock.startRisePercent = 10;
    stock.snapshotAt(0)->setStopLossLevel(185);
    stock.snapshotAt(0)->setStartRiseLevel(220);
    forms.answer("Acknowledge Alert");
    ASSERT_TRUE(acknowledgeAlerts(stockwatch, 1, forms));
    const FormDescription& shown = forms.forms()[0].shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Acknowledge alert for", "AAA plc (AAA)"}));
    for (const char* box : {"Reset Stop Loss", "Reset Start Rise", "Apply to all alerted stocks"}) {
        EXPECT_FALSE(shown.checked(box)) << box;
    }
    EXPECT_FALSE(stock.alerted);
    EXPECT_DOUBLE_EQ(stock.newest()->stopLossLevel(), 185);
    EXPECT_DOUBLE_EQ(stock.newest()->startRiseLevel(), 220);
}

// The resets rebuild the levels from the newest prices: the bid 200 less 10 % gives 180, and the
// offer 204 plus 5 % gives 214.2. At 0 % each level equals its price. With no bid the stop loss
// uses the mid, 150 × 0.9 = 135. With no offer the start rise level is 0.
TEST_F(AlertCommands, AcknowledgeResetsRestartTheLevelsFromThePrice) {
    struct {
        double bid, offer, mid;
        float stopLoss, startRise;
        double stopLevel, riseLevel;
    } cases[] = {
        {200, 204, -1, 10, 5, 180, 214.2},
        {200, 204, -1, 0, 0, 200, 204},  // 0 %: the level sits at the price
        {0, 0, 150, 10, 5, 135, 0},      // no bid: from the mid; no offer: none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.bid << " " << c.stopLoss << "% " << c.startRise << "%");
        Stock& stock = quoted("S" + std::to_string(stockwatch.stockCount()), c.bid, c.offer, c.mid);
        stock.alerted = false;  // acknowledged whether or not it is alerted
        stock.stopLossPercent = c.stopLoss;
        stock.startRisePercent = c.startRise;
        forms.answer("Acknowledge Alert")
            .set("Reset Stop Loss", "on")
            .set("Reset Start Rise", "on");
        ASSERT_TRUE(acknowledgeAlerts(stockwatch, positionOf(stock), forms));
        EXPECT_DOUBLE_EQ(stock.newest()->stopLossLevel(), c.stopLevel);
        EXPECT_NEAR(stock.newest()->startRiseLevel(), c.riseLevel, 0.25);
    }
}

TEST_F(AlertCommands, AcknowledgeAllClearsEveryAlertedStockButTheFtse100) {
    Stock& a = quoted("AAA", 200, 204);
    Stock& b = quoted("BBB", 100, 104);
    Stock& c = quoted("CCC", 100, 104);
    Stock& ftse = *stockwatch.stockAt(0);
    ftse.alerted = true;
    a.alerted = true;
    c.alerted = true;
    a.stopLossPercent = b.stopLossPercent = c.stopLossPercent = 10;
    forms.answer("Acknowledge Alert")
        .set("Reset Stop Loss", "on")
        .set("Apply to all alerted stocks", "on");
    ASSERT_TRUE(acknowledgeAlerts(stockwatch, 2, forms));  // from BBB, not alerted
    EXPECT_FALSE(a.alerted);
    EXPECT_FALSE(c.alerted);
    EXPECT_TRUE(ftse.alerted);
    EXPECT_DOUBLE_EQ(a.newest()->stopLossLevel(), 180);
    EXPECT_DOUBLE_EQ(c.newest()->stopLossLevel(), 90);
    EXPECT_DOUBLE_EQ(b.newest()->stopLossLevel(), 0) << "not alerted: untouched";
    EXPECT_DOUBLE_EQ(ftse.newest()->stopLossLevel(), 0);
}

// The log's lines are listed in the order the log holds them, with no line selected. The form
// closes with OK and the log keeps its two lines. An empty log shows an empty list.
TEST_F(AlertCommands, AlertSummaryShowsTheLogNewestFirst) {
    AlertLog log;
    log.setLines({"07/12/99 14:05 : BP (BP.): Stop Loss broken", "06/12/99 10:00 : older"});
    forms.answer("Alert Summary Report");
    showAlertSummary(log, forms);
    ASSERT_EQ(forms.forms().size(), 1u);
    const FormRecord& record = forms.forms()[0];
    EXPECT_EQ(record.title, "Alert Summary Report");
    EXPECT_EQ(record.shown.items("Alerts"),
              (Texts{"07/12/99 14:05 : BP (BP.): Stop Loss broken", "06/12/99 10:00 : older"}));
    EXPECT_EQ(record.shown.selection("Alerts"), -1);
    EXPECT_EQ(record.result, "OK");
    EXPECT_EQ(log.lines().size(), 2u);

    showAlertSummary(AlertLog(), forms);
    ASSERT_EQ(forms.forms().size(), 2u);
    EXPECT_TRUE(forms.forms()[1].shown.items("Alerts").empty());
}

}  // namespace
}  // namespace quotarium
