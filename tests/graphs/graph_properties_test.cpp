/*
 * Tests the graph properties dialog, editGraphProperties, and the FTSE overlay toggle,
 * toggleFtseOverlay, on a Stockwatch holding three stocks. The user's input comes from a
 * ScriptedForms host: the test queues answers on it beforehand, and afterwards reads back the
 * forms it showed and the messages it collected. The fixture selects the Tesco stock and gives it
 * graph slot 0 with option 1. Each test then checks the selected stock's series list, written as
 * text by describe, along with the host's messages and forms.
 */
#include "graphs/graph_properties.h"

#include <string>

#include <gtest/gtest.h>

#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"

namespace quotarium {
namespace {

// Series of the current graph as "kind:option:extra", primary first.
std::string describe(const GraphSettings& graphs) {
    // Joins each series as kind:option, adding :extra only when extra is non-empty, with single
    // spaces between series and none before the first; a moving average with window 15 comes out
    // as 8:15 and a UKX overlay with option 1 as 10:1:UKX.
    std::string out;
    for (const SeriesSettings& series : graphs.series()) {
        out += (out.empty() ? "" : " ") + std::to_string(series.kind) + ":" +
               std::to_string(series.option) + (series.extra.empty() ? "" : ":" + series.extra);
    }
    return out;
}

class GraphProperties : public ::testing::Test {
protected:
    // Sorting happens before selectedStock is set because the selection is a position in the
    // sorted list, and graphs() reads position 1 on that same sorted order.
    GraphProperties() {
        stockwatch.stockAt(0)->name = "FTSE 100";
        Stock& tesco = stockwatch.addStock("TSCO");
        tesco.name = "Tesco";
        Stock& vodafone = stockwatch.addStock("VOD");
        vodafone.name = "Vodafone";
        stockwatch.sortStocks();
        stockwatch.selectedStock = 1;  // Tesco
        graphs().createGraph(0, 1);
        graphs().select(0);
    }

    // Reads position 1 again on every call rather than keeping a reference, so it always returns
    // the settings of whatever stock sits there now.
    GraphSettings& graphs() { return stockwatch.stockAt(1)->graph(); }
    std::vector<std::string> messages() const { return testing::messageTexts(host); }

    Stockwatch stockwatch;
    ScriptedForms host;
};

// A false third argument makes both entry points refuse without showing a form, so the graph keeps
// only its primary, 0:1.
TEST_F(GraphProperties, OnlyInGraphMode) {
    EXPECT_FALSE(editGraphProperties(stockwatch, host, false));
    EXPECT_EQ(messages(), std::vector<std::string>{kGraphPropertiesNotHere});
    EXPECT_EQ(host.messages().at(0).kind, MessageKind::Warning) << "a refusal, not a failure";
    EXPECT_TRUE(host.forms().empty());
    EXPECT_FALSE(toggleFtseOverlay(stockwatch, host, false));
    EXPECT_EQ(describe(graphs()), "0:1");
}

TEST_F(GraphProperties, FormShowsTheCurrentGraph) {
    graphs().addSeries(kSeriesMovingAverage, 15);
    graphs().addSeries(kSeriesBidPrice, 1);
    graphs().addSeries(kSeriesMovingAverage, 30);
    graphs().addSeries(kSeriesOverlay, 1, "UKX");
    // A queued cancel makes editGraphProperties return false after the form has been shown, so the
    // shown field values can still be checked.
    host.answer().cancel();
    EXPECT_FALSE(editGraphProperties(stockwatch, host, true));

    ASSERT_EQ(host.forms().size(), 1u);
    const FormDescription& shown = host.forms()[0].shown;
    EXPECT_EQ(shown.text("Primary graph: "), "Mid Price");
    EXPECT_TRUE(shown.checked("Filter Primary Graph"));
    EXPECT_FALSE(shown.checked("Apply to all graphs"));
    EXPECT_TRUE(shown.checked("Bid Price"));
    EXPECT_TRUE(shown.checked("Filter Bid Price"));
    EXPECT_FALSE(shown.checked("Offer Price"));
    EXPECT_TRUE(shown.checked("Overlay"));
    EXPECT_TRUE(shown.checked("Overlay height"));
    EXPECT_EQ(shown.text("Epic"), "UKX");
    // Moving averages are numbered in list order: the window 15 average added first is number 1
    // and the window 30 one is number 2, even though a bid series lies between them.
    EXPECT_TRUE(shown.checked("Moving Average 1"));
    EXPECT_EQ(shown.integer("Moving Average 1 window"), 15);
    EXPECT_TRUE(shown.checked("Moving Average 2"));
    EXPECT_EQ(shown.integer("Moving Average 2 window"), 30);
    // The third average's box is unchecked while its window field still shows 80.
    EXPECT_FALSE(shown.checked("Moving Average 3"));
    EXPECT_EQ(shown.integer("Moving Average 3 window"), 80);
    EXPECT_EQ(describe(graphs()), "0:1 8:15 1:1 8:30 10:1:UKX") << "Cancel changes nothing";
}

TEST_F(GraphProperties, OkRebuildsTheGraphInItsFixedOrder) {
    graphs().addSeries(kSeriesStopLoss, 0);
    // The fields are set in an arbitrary order, yet the rebuilt list follows a fixed one: primary
    // 0:0 (filter off), bid 1:1, mid 0:0, start rise 7:0, volume diff 9:1 (height on), overlay
    // 10:0:VOD, then the average 8:10; the stop loss is unchecked and so is dropped.
    host.answer()
        .set("Filter Primary Graph", "off")
        .set("Moving Average 1", "on")
        .set("Moving Average 1 window", "10")
        .set("Volume Diff", "on")
        .set("Volume Diff height", "on")
        .set("Stop Loss", "off")
        .set("Start Rise", "on")
        .set("Mid Price", "on")
        .set("Bid Price", "on")
        .set("Filter Bid Price", "on")
        .set("Overlay", "on")
        .set("Epic", "VOD");
    EXPECT_TRUE(editGraphProperties(stockwatch, host, true));
    EXPECT_EQ(describe(graphs()), "0:0 1:1 0:0 7:0 9:1 10:0:VOD 8:10");
    EXPECT_TRUE(messages().empty());
}

TEST_F(GraphProperties, UnknownOverlayIsReportedAndTheRestApplied) {
    // An epic missing from the list costs only the overlay: the message is reported and the stop
    // loss, 6:0, is still added.
    host.answer().set("Overlay", "on").set("Epic", "XYZ").set("Stop Loss", "on");
    EXPECT_TRUE(editGraphProperties(stockwatch, host, true));
    EXPECT_EQ(messages(), std::vector<std::string>{"Epic code XYZ not found"});
    EXPECT_EQ(describe(graphs()), "0:1 6:0");
}

TEST_F(GraphProperties, WindowsOutOfRangeAreRefusedByTheForm) {
    // Two answers are queued: the form refuses the 10000 in the first with a range message, and
    // the 50 that follows is the one applied.
    host.answer().set("Moving Average 1", "on").set("Moving Average 1 window", "10000");
    host.answer().set("Moving Average 1 window", "50");
    EXPECT_TRUE(editGraphProperties(stockwatch, host, true));
    EXPECT_EQ(messages(), std::vector<std::string>{"Please enter an integer between 0 and 9999."});
    EXPECT_EQ(describe(graphs()), "0:1 8:50");
}

// The FTSE graph gets option 0, so any rebuild of it would show up as a change from 0:0.
TEST_F(GraphProperties, ApplyToAllLeavesTheFtseAlone) {
    Stock& ftse = *stockwatch.stockAt(0);
    ftse.graph().createGraph(0, 0);
    ftse.graph().select(0);
    Stock& vodafone = *stockwatch.findByEpic("VOD");
    // Vodafone has no slot 0 graph, so applying to all must first create one before it can rebuild
    // it.
    ASSERT_FALSE(vodafone.graph().hasGraph(0));
    host.answer().set("Apply to all graphs", "on").set("Price Change", "on");
    EXPECT_TRUE(editGraphProperties(stockwatch, host, true));
    EXPECT_EQ(describe(graphs()), "0:1 4:0");
    EXPECT_EQ(describe(vodafone.graph()), "0:1 4:0") << "made, then rebuilt like the edited one";
    EXPECT_EQ(describe(ftse.graph()), "0:0");
}

TEST_F(GraphProperties, ToggleFtseOverlay) {
    graphs().addSeries(kSeriesOverlay, 1, "VOD");
    // The toggle adds a UKX overlay with option 0, replacing the VOD one; a second toggle removes
    // it and leaves only the primary.
    EXPECT_TRUE(toggleFtseOverlay(stockwatch, host, true));
    EXPECT_EQ(describe(graphs()), "0:1 10:0:UKX") << "any other overlay is replaced";
    EXPECT_TRUE(toggleFtseOverlay(stockwatch, host, true));
    EXPECT_EQ(describe(graphs()), "0:1");

    // Once the first stock is deleted, the toggle finds no FTSE data: it reports
    // kFtseDataNotFound, still returns true, and leaves the graph as 0:0.
    stockwatch.deleteStockAt(0);
    stockwatch.selectedStock = 0;
    stockwatch.stockAt(0)->graph().createGraph(0, 0);
    EXPECT_TRUE(toggleFtseOverlay(stockwatch, host, true));
    EXPECT_EQ(messages(), std::vector<std::string>{kFtseDataNotFound});
    EXPECT_EQ(describe(stockwatch.stockAt(0)->graph()), "0:0");
}

}  // namespace
}  // namespace quotarium
