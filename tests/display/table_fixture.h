#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/cell_format.h"
#include "display/table_layout.h"
#include "display/table_view_state.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "support/history_builder.h"

namespace quotarium {

inline void PrintTo(const TableExtent& extent, std::ostream* out) {
    *out << "{width " << extent.width << ", lines " << extent.lines << "}";
}

inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "{\"" << cell.text << "\", colour " << cell.colour << "}";
}

}  // namespace quotarium

namespace quotarium::testing {

// Every row a layout produces, from the first.
inline std::vector<std::vector<Cell>> rowsOf(TableLayout& layout, bool plainNumbers = false) {
    std::vector<std::vector<Cell>> rows;
    std::vector<Cell> cells;
    for (bool more = layout.nextRow(cells, false, plainNumbers); more;
         more = layout.nextRow(cells, true, plainNumbers)) {
        EXPECT_EQ(static_cast<int>(cells.size()), layout.columnCount());
        rows.push_back(cells);
    }
    return rows;
}

inline std::vector<std::string> headersOf(const TableLayout& layout) {
    std::vector<std::string> headers;
    layout.columnHeaders(headers);
    return headers;
}

inline std::vector<std::string> textsOf(const std::vector<Cell>& row) {
    std::vector<std::string> texts;
    for (const Cell& cell : row) {
        texts.push_back(cell.text);
    }
    return texts;
}

inline std::vector<int> coloursOf(const std::vector<Cell>& row) {
    std::vector<int> colours;
    for (const Cell& cell : row) {
        colours.push_back(cell.colour);
    }
    return colours;
}

// The texts and colours of a row from column `first` on.
inline std::vector<std::string> textsFrom(const std::vector<Cell>& row, std::size_t first) {
    std::vector<std::string> texts = textsOf(row);
    return std::vector<std::string>(texts.begin() + static_cast<long>(first), texts.end());
}

inline std::vector<int> coloursFrom(const std::vector<Cell>& row, std::size_t first) {
    std::vector<int> colours = coloursOf(row);
    return std::vector<int>(colours.begin() + static_cast<long>(first), colours.end());
}

// A watch list to show in tables: the FTSE 100 at position 0, named, and
// stocks appended in the order the test adds them (no sorting), with a clock
// fixed at noon on 31 March 2026.
class TableTest : public ::testing::Test {
protected:
    TableTest() {
        clock.set(2026, 3, 31, 12, 0);
        stockwatch.stockAt(0)->name = "FTSE 100";
    }

    Stock& index() { return *stockwatch.stockAt(0); }

    Stock& addStock(const std::string& epic, const std::string& name) {
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = name;
        return stock;
    }

    // Adds a snapshot of `quote` as the newest of `stock`, under the watch
    // list's limits, and returns it for tests to adjust.
    Snapshot& addQuote(Stock& stock, const Quote& quote) {
        stock.addSnapshot(std::make_unique<Snapshot>(quote), stockwatch.intraDayHistory(),
                          stockwatch.dailyHistoryDays());
        return *stock.snapshotAt(0);
    }

    // A quote on the 3rd of March at 09:05 unless told otherwise.
    static Quote quote(double bid, double offer, double mid, double change = 0,
                       std::uint32_t volume = 0) {
        Quote q;
        q.bid = bid;
        q.offer = offer;
        q.mid = mid;
        q.change = change;
        q.volume = volume;
        q.date = day(3);
        q.time = Time(9, 5);
        return q;
    }

    TableViewState state(int rangeStart = 0, int rangeSize = 10, int selectedStock = -1) const {
        return {rangeStart, rangeSize, selectedStock};
    }

    Stockwatch stockwatch;
    FixedClock clock;
};

}  // namespace quotarium::testing
