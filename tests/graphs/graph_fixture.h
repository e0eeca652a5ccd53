#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphs/graph.h"
#include "graphs/graph_series.h"
#include "model/graph_settings.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "support/history_builder.h"

namespace quotarium::testing {

// A watch list with one graphed stock, TSCO. Quotes are added oldest first, a
// minute apart from 09:00, on day(2) unless another day is given.
//
// graphs() are the stock's graph settings; graph() is its current graph built
// from them by the last useGraph(), add() or rebuild(). Each of those builds
// the graph again, so a series they return lasts until the next of them.
class GraphFixture : public ::testing::Test {
protected:
    GraphFixture() : stock(stockwatch.addStock("TSCO")) {}

    GraphSettings& graphs() { return stock.graph(); }

    Graph& graph() {
        if (!built) {
            rebuild();
        }
        return *built;
    }
    // Builds the current graph again from the settings.
    Graph& rebuild() {
        built = std::make_unique<Graph>(stock);
        return *built;
    }
    // The series of the current graph, primary first.
    GraphSeries& primary() { return series(0); }
    GraphSeries& series(std::size_t index) { return *graph().series().at(index); }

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

    // Makes `slot` the current graph, with a fresh primary of option `filter`,
    // and returns the primary of the graph built.
    GraphSeries& useGraph(int slot, int filter = 0) {
        EXPECT_TRUE(graphs().createGraph(slot, filter));
        EXPECT_TRUE(graphs().select(slot));
        return *rebuild().primary();
    }

    // Adds a secondary to the current graph and returns it as built.
    GraphSeries& add(int kind, int option = 0, const std::string& extra = {}) {
        EXPECT_TRUE(graphs().addSeries(kind, option, extra));
        return series(rebuild().series().size() - 1);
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
    std::unique_ptr<Graph> built;
    int minute = 0;
};

}  // namespace quotarium::testing
