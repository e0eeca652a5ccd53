/*
 * Builds a view state from the Stockwatch's saved range size and selected stock.
 */
#include "display/table_view_state.h"

#include "model/stockwatch.h"

namespace quotarium {

TableViewState TableViewState::of(const Stockwatch& stockwatch, int rangeStart) {
    return {rangeStart, stockwatch.rangeSize, stockwatch.selectedStock};
}

}  // namespace quotarium
