#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quotarium {

// The stored form of a stock's graphs: what the watch-list file and the JSON
// dump hold. Slot k holds the graph whose primary is of kind k (slot 6: kind
// 9); an empty slot has no graph.
struct GraphSetRecord {
    struct Secondary {
        int kind = 0;
        int option = 0;      // 0/1, or the window of a moving average
        std::string extra;   // the overlay's EPIC; empty for other kinds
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

// The graph properties of one stock: which part of its history the graph
// shows. The graphs themselves (their series) join this record when graph
// drawing is built.
class GraphSet {
public:
    explicit GraphSet(int pointsShown) : pointsShown(pointsShown) {}

    // The stored form, and rebuilding from it.
    GraphSetRecord toRecord() const;
    void fromRecord(const GraphSetRecord& record);

    int pointsOffset = 0;  // how many of the newest Snapshots are left out
    int pointsShown;       // how many Snapshots the graph shows

private:
    GraphSetRecord m_record;
};

}  // namespace quotarium
