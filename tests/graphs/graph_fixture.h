#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/graph_series.h"
#include "graphs/graph_set.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "support/history_builder.h"

namespace quotarium::testing {

// A watch list with one graphed stock, TSCO. Quotes are added oldest first, a
// minute apart from 09:00, on day(2) unless another day is given.
class GraphFixture : public ::testing::Test {
protected:
    GraphFixture() : stock(stockwatch.addStock("TSCO")) {}

    GraphSet& graphs() { return stock.graph(); }

    // Adds a quote whose bid, offer and mid are all `mid`.
    Snapshot& addMid(double mid, Date date = day(2)) { return addPrices(mid, mid, mid, date); }

    Snapshot& addPrices(double bid, double offer, double mid, Date date = day(2)) {
        return addTo(stock, bid, offer, mid, date);
    }

    // Adds a quote at price 100 with the day's volume so far.
    Snapshot& addVolume(std::uint32_t volume, Date date = day(2)) {
        Snapshot& snapshot = addMid(100, date);
        snapshot.volume = volume;
        return snapshot;
    }

    // Adds a quote to any stock of the watch list, at the next minute.
    Snapshot& addTo(Stock& target, double bid, double offer, double mid, Date date = day(2),
                    int atMinute = -1) {
        int at = atMinute >= 0 ? atMinute : minute++;
        addQuote(target, date, Time(9 + at / 60, at % 60), bid, offer, mid);
        return *target.snapshotAt(0);
    }

    void clearHistory() {
        while (stock.snapshotCount() > 0) {
            stock.removeSnapshotAt(0);
        }
    }

    // Makes the newest Snapshot a daily entry (they are the oldest of a history,
    // so add them first).
    void markDaily() { stock.snapshotAt(0)->isDaily = true; }

    // Makes `slot` the current graph, with a fresh primary of option `filter`.
    GraphSeries& useGraph(int slot, int filter = 0) {
        EXPECT_TRUE(graphs().createGraph(slot, filter));
        EXPECT_TRUE(graphs().select(slot));
        return *graphs().primary();
    }

    GraphSeries& add(int kind, int option = 0, const std::string& extra = {}) {
        GraphSeries* series = graphs().addSeries(kind, option, extra);
        EXPECT_NE(series, nullptr);
        return *series;
    }

    // One drawing pass of `series`: its values for the shown Snapshots, oldest
    // first.
    std::vector<double> plot(GraphSeries& series) {
        std::vector<double> values;
        series.reset();
        ShownRange range = graphs().shownRange();
        for (int position = range.first; position >= range.last; --position) {
            values.push_back(series.value(*stock.snapshotAt(position)));
        }
        return values;
    }

    // Mid prices are floats: expected values are written as floats to compare
    // exactly with what is plotted.
    static std::vector<double> widened(const std::vector<float>& values) {
        return {values.begin(), values.end()};
    }

    // Compares values that went through float arithmetic.
    static void expectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-4) << "at point " << i;
        }
    }

    Stockwatch stockwatch;
    Stock& stock;
    int minute = 0;
};

}  // namespace quotarium::testing
