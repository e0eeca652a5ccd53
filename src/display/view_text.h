#pragma once

#include <optional>
#include <string>

#include "display/table_text.h"
#include "platform/canvas.h"
#include "platform/view_host.h"

namespace quotarium {

class CQuotariumView;

// What a view shows, in words, for those who cannot see the window.
struct ViewText {
    enum class Kind { Nothing, Table, Graph };
    Kind kind = Kind::Nothing;
    // What is shown, in a few words: "Snapshot table", "History table: Bid",
    // "Graph of Stock 1 (S1)".
    std::string name;
    // A table's toggles in words ("Differences as percentages"), or a graph's
    // paragraph (graphDescription); empty when there is nothing to say.
    std::string description;
    // The table's texts, as drawn; empty in Graph mode. An empty header (the
    // marker column's) reads "Marker".
    TableText table;
};

// The table the view shows, or the graph of its selected stock (in Graph
// mode without one: a Graph named "Graph" with nothing to describe);
// Nothing before a table is built.
ViewText viewText(CQuotariumView& view);

// A cell of the shown table: row -1 is the header line.
struct CellPlace {
    int row = -1;
    int column = 0;
    friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// Where `cell` is drawn in the view's window, in client coordinates, as the
// scrolled table is drawn: the header line stays at the top and the key
// columns (Name, EPIC) at the left edge, the rest moves with the scrolling.
// Nothing in Graph mode, before a table is built, or for a column the table
// does not have; rows are not bounded (their count is viewText's).
std::optional<Rect> shownCellRect(CQuotariumView& view, CellPlace cell);

// The cell drawn at client point `at` in a table of `rows` rows: the header
// line and the key columns cover what scrolls under them. Nothing where no
// cell is, or where shownCellRect has none.
std::optional<CellPlace> shownCellAt(CQuotariumView& view, Point at, int rows);

}  // namespace quotarium
