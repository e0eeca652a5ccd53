#pragma once

#include <memory>

#include "display/table_layout.h"

namespace quotarium {

class Clock;

// A new layout for the table of (`displayMode`, `historyField`) on
// `stockwatch` at the range of `state`: Snap, Alerts, Portfolio, Diff, one of
// the six History tables, or the Single table of state.selectedStock.
// nullptr for Graph mode and for a mode or field outside those; the caller
// then keeps the layout it has. `clock` gives the Portfolio table its today.
std::unique_ptr<TableLayout> makeTableLayout(const Stockwatch& stockwatch, int displayMode,
                                             int historyField, const TableViewState& state,
                                             const Clock& clock);

}  // namespace quotarium
