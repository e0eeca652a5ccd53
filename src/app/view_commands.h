#pragma once

#include "app/command_table.h"
#include "display/quotarium_view.h"
#include "display/range_steps.h"
#include "display/table_view_state.h"

namespace quotarium {

// The commands of a document window, one function each. The view's own
// (modes, toggles, ranges, graph steps, sorting, export) act on the view; the
// others edit the view's document (Copy Stock another open one) and, when
// they changed the data, mark that document modified and redraw its views.
namespace view_commands {

// A table of `displayMode`, or the History table of `historyField`.
template <int displayMode>
bool showTable(ViewCommandContext& c) {
    c.view.changeMode(displayMode, -1);
    return true;
}
template <int historyField>
bool showHistory(ViewCommandContext& c) {
    c.view.changeMode(kDisplayHistory, historyField);
    return true;
}
// One of the range commands.
template <RangeStep step>
bool moveRange(ViewCommandContext& c) {
    c.view.stepRange(step);
    return true;
}
bool singleStock(ViewCommandContext& c);
bool graph(ViewCommandContext& c);
bool graphNextStock(ViewCommandContext& c);
bool graphPreviousStock(ViewCommandContext& c);
bool returnToTable(ViewCommandContext& c);
bool togglePercentage(ViewCommandContext& c);
bool toggleHistoryDiffs(ViewCommandContext& c);
bool sortCriterion(ViewCommandContext& c);
bool exportTable(ViewCommandContext& c);

bool stockwatchProperties(ViewCommandContext& c);
bool graphProperties(ViewCommandContext& c);
bool toggleFtseOverlay(ViewCommandContext& c);
bool snapshotDetails(ViewCommandContext& c);
bool stockNotes(ViewCommandContext& c);
bool memo(ViewCommandContext& c);
bool stockPurchase(ViewCommandContext& c);
bool stockSale(ViewCommandContext& c);
bool averageUpDown(ViewCommandContext& c);
bool addStock(ViewCommandContext& c);
bool copyStock(ViewCommandContext& c);
bool deleteStock(ViewCommandContext& c);
bool stockName(ViewCommandContext& c);
bool deleteSnapshot(ViewCommandContext& c);
bool stopLoss(ViewCommandContext& c);
bool startRise(ViewCommandContext& c);
bool alertPrice(ViewCommandContext& c);
bool acknowledgeAlerts(ViewCommandContext& c);

}  // namespace view_commands

}  // namespace quotarium
