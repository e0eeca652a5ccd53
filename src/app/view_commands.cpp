/*
 * Gives each document-window command its own function taking a ViewCommandContext, and every
 * function here returns true. The view's own commands forward to the view and do not mark the
 * document. The editing commands run an edit on the view's Stockwatch and pass its changed flag to
 * edited(), which marks and redraws the document only on a change. onTarget() serves the edits
 * that act on the selected stock and Snapshot, building their target afresh on each call.
 */
#include "app/view_commands.h"

#include <vector>

#include "alerts/alert_commands.h"
#include "display/snapshot_commands.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "graphs/graph_properties.h"
#include "model/command_target.h"
#include "portfolio/holding_commands.h"
#include "update/esi_stock_adding.h"

namespace quotarium::view_commands {

namespace {

void markChanged(CQuotariumDoc& document) {
    document.setModified(true);
    document.redrawAllViews();
}

// Every editing command is taken, changed or not; only a change marks the
// document and redraws it.
bool edited(ViewCommandContext& c, bool changed) {
    if (changed) {
        markChanged(c.view.document());
    }
    return true;
}

Stockwatch& watchOf(ViewCommandContext& c) {
    return c.view.document().stockwatch();
}

// The selected stock and Snapshot the editing commands act on.
CommandTarget targetOf(ViewCommandContext& c) {
    return CommandTarget::of(watchOf(c), c.view.selectedRow(), c.view.rangeStart());
}

using TargetCommand = bool (*)(Stockwatch&, const CommandTarget&, FormHost&);

// The edit's bool is its changed flag. Edits whose signature differs from TargetCommand, such as
// the memo or the holdings, call edited() themselves.
bool onTarget(ViewCommandContext& c, TargetCommand command) {
    return edited(c, command(watchOf(c), targetOf(c), c.view.forms()));
}

}  // namespace

// The view-only commands below return true and never mark the document.
bool singleStock(ViewCommandContext& c) {
    c.view.singleStockCommand();
    return true;
}

bool graph(ViewCommandContext& c) {
    c.view.graphCommand();
    return true;
}

bool graphNextStock(ViewCommandContext& c) {
    c.view.stepGraph(true);
    return true;
}

bool graphPreviousStock(ViewCommandContext& c) {
    c.view.stepGraph(false);
    return true;
}

bool returnToTable(ViewCommandContext& c) {
    c.view.returnToTable();
    return true;
}

bool togglePercentage(ViewCommandContext& c) {
    c.view.togglePercentage();
    return true;
}

bool toggleHistoryDiffs(ViewCommandContext& c) {
    c.view.toggleHistoryDiffs();
    return true;
}

bool sortCriterion(ViewCommandContext& c) {
    c.view.sortCriterionCommand();
    return true;
}

bool exportTable(ViewCommandContext& c) {
    c.view.exportCommand();
    return true;
}

// The properties form marks the document and redraws it itself.
bool stockwatchProperties(ViewCommandContext& c) {
    c.view.document().propertiesCommand();
    return true;
}

bool graphProperties(ViewCommandContext& c) {
    return edited(c, editGraphProperties(watchOf(c), c.view.forms(), c.view.inGraphMode()));
}

// The quotarium:: qualifier is needed: the unqualified name would find this namespace's own
// toggleFtseOverlay, which takes a context.
bool toggleFtseOverlay(ViewCommandContext& c) {
    return edited(c,
                  quotarium::toggleFtseOverlay(watchOf(c), c.view.forms(), c.view.inGraphMode()));
}

bool snapshotDetails(ViewCommandContext& c) {
    return onTarget(c, editSnapshotDetailsCommand);
}

bool stockNotes(ViewCommandContext& c) {
    return onTarget(c, stockNotesCommand);
}

bool memo(ViewCommandContext& c) {
    // The memo edit takes the document's title rather than a target, so it goes through edited()
    // and not onTarget().
    return edited(c, stockwatchMemoCommand(watchOf(c), c.view.document().title(), c.view.forms()));
}

// These three are qualified for the same reason as toggleFtseOverlay, since they share their names
// with the holding commands; the clock comes from the context.
bool stockPurchase(ViewCommandContext& c) {
    return edited(c, quotarium::stockPurchase(watchOf(c), c.view.forms(), c.clock));
}

bool stockSale(ViewCommandContext& c) {
    return edited(c, quotarium::stockSale(watchOf(c), c.view.forms(), c.clock));
}

bool averageUpDown(ViewCommandContext& c) {
    return edited(c, quotarium::averageUpDown(watchOf(c), c.view.forms(), c.clock));
}

bool addStock(ViewCommandContext& c) {
    return edited(c, addStockCommand(watchOf(c), c.view.forms()));
}

// The other open watch lists are the places a stock can go.
bool copyStock(ViewCommandContext& c) {
    // The returned Stockwatch is matched against the open documents to pick the one to mark, and
    // none is marked when it matches none.
    std::vector<CopyDestination> destinations;
    for (CQuotariumDoc* other : c.documents.documents()) {
        if (other != &c.view.document()) {
            destinations.push_back({other->title(), &other->stockwatch()});
        }
    }
    Stockwatch* changed = copyStockCommand(watchOf(c), targetOf(c), destinations, c.view.forms());
    for (CQuotariumDoc* other : c.documents.documents()) {
        if (&other->stockwatch() == changed) {
            markChanged(*other);
        }
    }
    return true;
}

// The deleted stock's row would otherwise show the next stock, unpicked.
bool deleteStock(ViewCommandContext& c) {
    // A deletion that did not happen is still taken, and leaves both the selection and the
    // document as they were.
    if (!deleteStockCommand(watchOf(c), targetOf(c), c.view.forms())) {
        return true;
    }
    // Clearing comes before edited(), so the redraw it triggers shows no row picked.
    c.view.clearSelection();
    return edited(c, true);
}

bool stockName(ViewCommandContext& c) {
    return onTarget(c, stockNameCommand);
}

bool deleteSnapshot(ViewCommandContext& c) {
    return onTarget(c, deleteSnapshotCommand);
}

bool stopLoss(ViewCommandContext& c) {
    return onTarget(c, stopLossCommand);
}

bool startRise(ViewCommandContext& c) {
    return onTarget(c, startRiseCommand);
}

bool alertPrice(ViewCommandContext& c) {
    return onTarget(c, alertPriceCommand);
}

bool acknowledgeAlerts(ViewCommandContext& c) {
    return onTarget(c, acknowledgeAlertsCommand);
}

}  // namespace quotarium::view_commands
