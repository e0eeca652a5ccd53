/*
 * Picks and builds the table layout for a display mode and, in History mode, for a history field,
 * returning it as a new owned object. makeTableLayout handles the top-level modes itself and
 * passes History on to makeHistoryLayout, which picks one of the six field tables or the Single
 * table. Any value it does not list, Graph mode included, gives nullptr. Only the Portfolio table
 * takes the clock; every other layout is built from the Stockwatch and the view state alone.
 */
#include "display/layout_factory.h"

#include "display/alerts_table.h"
#include "display/diff_table.h"
#include "display/history_table.h"
#include "display/portfolio_table.h"
#include "display/single_stock_table.h"
#include "display/snap_table.h"

namespace quotarium {

namespace {

std::unique_ptr<TableLayout> makeHistoryLayout(const Stockwatch& stockwatch, int historyField,
                                               const TableViewState& state) {
    // Each History table is its own subclass that differs only in the figure it reads, so the
    // field picks the class and needs no extra argument.
    switch (historyField) {
        case kHistoryBid:
            return std::make_unique<BidHistoryTable>(stockwatch, state);
        case kHistoryOffer:
            return std::make_unique<OfferHistoryTable>(stockwatch, state);
        case kHistorySpread:
            return std::make_unique<SpreadHistoryTable>(stockwatch, state);
        case kHistoryMid:
            return std::make_unique<MidHistoryTable>(stockwatch, state);
        case kHistoryChange:
            return std::make_unique<ChangeHistoryTable>(stockwatch, state);
        case kHistoryVolume:
            return std::make_unique<VolumeHistoryTable>(stockwatch, state);
        case kHistorySingle:
            return std::make_unique<SingleStockTable>(stockwatch, state);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<TableLayout> makeTableLayout(const Stockwatch& stockwatch, int displayMode,
                                             int historyField, const TableViewState& state,
                                             const Clock& clock) {
    switch (displayMode) {
        case kDisplaySnap:
            return std::make_unique<SnapTable>(stockwatch, state);
        case kDisplayAlerts:
            return std::make_unique<AlertsTable>(stockwatch, state);
        case kDisplayPortfolio:
            return std::make_unique<PortfolioTable>(stockwatch, state, clock);
        case kDisplayDiff:
            return std::make_unique<DiffTable>(stockwatch, state);
        // The history field is read only here; in every other mode it plays no part in the choice.
        case kDisplayHistory:
            return makeHistoryLayout(stockwatch, historyField, state);
        default:
            return nullptr;
    }
}

}  // namespace quotarium
