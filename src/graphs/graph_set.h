#pragma once

namespace quotarium {

// The graph properties of one stock: which part of its history the graph
// shows. The graphs themselves (their series) join this record when graph
// drawing is built.
class GraphSet {
public:
    explicit GraphSet(int pointsShown) : pointsShown(pointsShown) {}

    int pointsOffset = 0;  // how many of the newest Snapshots are left out
    int pointsShown;       // how many Snapshots the graph shows
};

}  // namespace quotarium
