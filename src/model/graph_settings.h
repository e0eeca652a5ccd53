#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/series_kind.h"

namespace quotarium {

class Stock;

// The stored form of a stock's graphs: what the watch-list file and the JSON
// dump hold. Slot k holds the graph whose primary is of kind k (slot 6: kind
// 9); an empty slot has no graph.
struct GraphSetRecord {
    struct Secondary {
        int kind = 0;
        int option = 0;     // 0/1, or the window of a moving average
        std::string extra;  // the overlay's EPIC; empty for other kinds
        friend bool operator==(const Secondary&, const Secondary&) = default;
    };
    struct Graph {
        int primaryOption = 0;
        std::vector<Secondary> secondaries;  // in drawing order
        friend bool operator==(const Graph&, const Graph&) = default;
    };
    static constexpr int kSlotCount = 7;

    std::array<std::optional<Graph>, kSlotCount> graphs;
    int currentGraph = 0;
    int pointsOffset = 0;
    int pointsShown = 0;
    friend bool operator==(const GraphSetRecord&, const GraphSetRecord&) = default;
};

// The history positions a graph shows, drawn from `first` (the oldest, the
// larger position) to `last` (the newest).
struct ShownRange {
    int first = -1;
    int last = 0;
    bool isEmpty() const { return first < last; }
    int count() const { return isEmpty() ? 0 : first - last + 1; }
    friend bool operator==(const ShownRange&, const ShownRange&) = default;
};

// The range of a history of `snapshotCount` Snapshots that shows `pointsShown`
// of them ending `pointsOffset` Snapshots before the newest, or all of them
// from the oldest when fewer are there. Empty when nothing is left to show; a
// negative offset counts as 0.
ShownRange shownRange(int snapshotCount, int pointsOffset, int pointsShown);

// One series of a graph: what it plots and in which colour.
struct SeriesSettings {
    int kind = 0;
    // 0/1 for a switch option (see hasSwitchOption), a moving average's
    // window; kept as given so that the stored form reads back unchanged.
    int option = 0;
    std::string extra;  // the overlay's EPIC; empty for the other kinds
    int colourIndex = 0;

    // Whether the switch option is on; false for kinds without one.
    bool isFiltered() const { return hasSwitchOption(kind) && option != 0; }
    friend bool operator==(const SeriesSettings&, const SeriesSettings&) = default;
};

// The graph settings of one stock: up to seven graphs, one per primary kind,
// each a primary series and its secondaries; which graph is current; and which
// part of the history the graphs show. Drawing builds its series from these
// (graphs/graph.h) and never keeps them.
class GraphSettings {
public:
    using SeriesList = std::vector<SeriesSettings>;
    static constexpr int kSlotCount = GraphSetRecord::kSlotCount;

    // No graphs, for `owner`, which it only remembers: the stock may still be
    // under construction.
    GraphSettings(Stock& owner, int pointsShown);
    // The same settings as `source`, for `owner`.
    GraphSettings(Stock& owner, const GraphSettings& source);
    GraphSettings(const GraphSettings&) = delete;
    GraphSettings& operator=(const GraphSettings&) = delete;

    Stock& owner() const { return *m_owner; }

    // The primary kind of the graph in `slot` (0-5 the same kind, 6 volume
    // difference), or -1 outside 0-6.
    static int primaryKindOf(int slot);

    // The current slot, 0-6; it may be empty after fromRecord().
    int currentGraph() const { return m_currentGraph; }
    bool hasGraph(int slot) const;
    // Makes `slot` current when it holds a graph; otherwise returns false and
    // changes nothing.
    bool select(int slot);
    // Replaces the graph in `slot` (discarding any) by one holding only its
    // primary series, in colour 0 with option `filter`; the current slot stays.
    // Returns false, changing nothing, for a slot outside 0-6.
    bool createGraph(int slot, int filter);
    // Appends a secondary series to the current graph; returns false (nothing
    // added) for an invalid kind or when the current slot is empty. A moving
    // average takes colour 1, 2, 3... as it is the first, second, third... of
    // the graph; an overlay keeps its EPIC `extra` even while no stock of that
    // EPIC is in the list.
    bool addSeries(int kind, int option, const std::string& extra = {});
    // Deletes every series of the current graph except the primary.
    void removeSecondaries();
    // Deletes every secondary series of `kind` from the current graph.
    void removeKind(int kind);
    // Turns the switch option of series `index` of the current graph (0 the
    // primary) on or off; does nothing for a kind without one or an index
    // outside the graph.
    void setFiltered(int index, bool on);

    // The series of the current graph, primary first; empty without a graph.
    const SeriesList& series() const { return seriesOf(m_currentGraph); }
    // The series of the graph in `slot`; empty without one or outside 0-6.
    const SeriesList& seriesOf(int slot) const;
    // The current graph's primary series, or nullptr.
    const SeriesSettings* primary() const;

    // The part of the owner's history the graphs show.
    ShownRange shownRange() const;

    // The stored form, and rebuilding every graph from it: an invalid kind is
    // skipped and the current slot clamped to 0-6.
    GraphSetRecord toRecord() const;
    void fromRecord(const GraphSetRecord& record);

    int pointsOffset = 0;  // how many of the newest Snapshots are left out
    int pointsShown;       // how many Snapshots the graph shows

private:
    SeriesList* currentSeries();

    Stock* m_owner;
    int m_currentGraph = 0;
    std::array<SeriesList, kSlotCount> m_graphs;
};

}  // namespace quotarium
