/*
 * Builds the handler a document window calls for each command id. Copy Stock and the properties
 * form are handled first, and every other id goes to runDocumentCommand, whose switch runs the
 * matching edit on the view's Stockwatch. The handler returns false only for ids it does not know;
 * any known command is taken, and an edit that reports a change marks the document modified and
 * redraws its views.
 */
#include "app/view_command_handler.h"

#include <optional>
#include <vector>

#include "alerts/alert_commands.h"
#include "display/command_ids.h"
#include "display/command_target.h"
#include "display/snapshot_commands.h"
#include "display/stock_commands.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "graphs/graph_properties.h"
#include "portfolio/holding_commands.h"
#include "update/esi_stock_adding.h"

namespace quotarium {

namespace {

void markChanged(CQuotariumDoc& document) {
    document.setModified(true);
    document.redrawAllViews();
}

// Copy Stock: the other open watch lists are the places a stock can go.
bool copyStock(CQuotariumView& view, DocumentManager& documents, const CommandTarget& target) {
    // Every open document but this one becomes a destination under its title, so with only one
    // document open the list is empty.
    std::vector<CopyDestination> destinations;
    for (CQuotariumDoc* other : documents.documents()) {
        if (other != &view.document()) {
            destinations.push_back({other->title(), &other->stockwatch()});
        }
    }
    // The second pass finds the open document that owns the returned Stockwatch and marks only
    // that one. When the pointer matches none, nothing is marked, and Copy Stock is taken either
    // way.
    Stockwatch* changed =
        copyStockCommand(view.document().stockwatch(), target, destinations, view.forms());
    for (CQuotariumDoc* other : documents.documents()) {
        if (&other->stockwatch() == changed) {
            markChanged(*other);
        }
    }
    return true;
}

// Runs command `id` on the view's document; nullopt when it is not one of these.
std::optional<bool> runDocumentCommand(CQuotariumView& view, int id, const Clock& clock) {
    CQuotariumDoc& document = view.document();
    Stockwatch& stockwatch = document.stockwatch();
    FormHost& forms = view.forms();
    // The target is built once from the selected row and range start before the switch, so every
    // command below sees the same selection.
    CommandTarget target = CommandTarget::of(stockwatch, view.selectedRow(), view.rangeStart());
    switch (id) {
        case kCommandDeleteStock:
            // A Delete Stock that changed nothing returns false but is still taken. Only an actual
            // deletion clears the selection, since that row now shows the next stock.
            if (!deleteStockCommand(stockwatch, target, forms)) {
                return false;
            }
            view.clearSelection();
            return true;
        case kCommandStockName:
            return stockNameCommand(stockwatch, target, forms);
        case kCommandEditStockNotes:
            return stockNotesCommand(stockwatch, target, forms);
        case kCommandEditMemo:
            return stockwatchMemoCommand(stockwatch, document.title(), forms);
        case kCommandEditSnapshotDetails:
            return editSnapshotDetailsCommand(stockwatch, target, forms);
        case kCommandDeleteSnapshot:
            return deleteSnapshotCommand(stockwatch, target, forms);
        case kCommandEditStopLoss:
            return stopLossCommand(stockwatch, target, forms);
        case kCommandEditStartRise:
            return startRiseCommand(stockwatch, target, forms);
        case kCommandEditAlertPrice:
            return alertPriceCommand(stockwatch, target, forms);
        case kCommandAcknowledgeAlerts:
            return acknowledgeAlertsCommand(stockwatch, target, forms);
        case kCommandStockPurchase:
            return stockPurchase(stockwatch, forms, clock);
        case kCommandStockSale:
            return stockSale(stockwatch, forms, clock);
        case kCommandAverageUpDown:
            return averageUpDown(stockwatch, forms, clock);
        case kCommandEditGraphProperties:
            return editGraphProperties(stockwatch, forms, view.inGraphMode());
        case kCommandToggleFtseOverlay:
            return toggleFtseOverlay(stockwatch, forms, view.inGraphMode());
        case kCommandAddStock:
            return addStockCommand(stockwatch, forms);
        // nullopt is kept apart from false: false means a known command that changed nothing,
        // while nullopt means the id is unknown.
        default:
            return std::nullopt;
    }
}

}  // namespace

CQuotariumView::CommandHandler makeViewCommandHandler(DocumentManager& documents,
                                                      const Clock& clock) {
    // The lambda holds documents and clock by reference, so both must outlive the handler.
    return [&documents, &clock](CQuotariumView& view, int id) {
        if (id == kCommandCopyStock) {
            return copyStock(view, documents,
                             CommandTarget::of(view.document().stockwatch(), view.selectedRow(),
                                               view.rangeStart()));
        }
        if (id == kCommandEditStockwatchProperties) {
            // The properties form marks the document and redraws it itself.
            view.document().propertiesCommand();
            return true;
        }
        std::optional<bool> changed = runDocumentCommand(view, id, clock);
        if (!changed) {
            return false;
        }
        // Only the view's own document is marked here; Copy Stock marks its destination inside
        // copyStock instead.
        if (*changed) {
            markChanged(view.document());
        }
        return true;
    };
}

}  // namespace quotarium
