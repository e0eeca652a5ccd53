/*
 * Builds the "Edit Graph Properties" form for the selected stock's current graph and applies its
 * choices, and toggles a FTSE 100 overlay on that graph. describeForm reads a Graph built from the
 * stock and sets each box from the first secondary of the matching kind. applyChoices then clears
 * the secondaries of the chosen slot in the GraphSettings and adds them back in a fixed order: the
 * kChoices series first, then the overlay, then the moving averages. Fields are read back by their
 * label, or by their key where several boxes share a label, so the strings in describeForm and
 * applyChoices must stay in step. Both entry points go through selectedGraphStock, which creates
 * the current graph if it is missing.
 */
#include "graphs/graph_properties.h"

#include <string>
#include <vector>

#include "graphs/graph.h"
#include "model/ftse_index.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// Upper bound of each moving-average window box; the lower bound is 0.
constexpr int kWindowLimit = 9999;
// One default window per moving average, indexed by position, so it needs kMovingAverageCount
// entries.
constexpr int kDefaultWindows[] = {20, 40, 80};
constexpr int kMovingAverageCount = 3;
// Maximum length of the Epic text box.
constexpr std::size_t kEpicLength = 4;

// The secondaries that are switched on or off with a check box, with the
// label of that box and, where they have one, of their option box. Listed in
// the order in which OK appends them to the graph.
struct Choice {
    int kind;
    const char* label;
    const char* optionLabel;  // nullptr: no option
    // The name the option box is read back by; it differs from optionLabel because four boxes
    // share the label "1/3rd height graph".
    const char* optionKey;
};

const Choice kChoices[] = {
    {kSeriesBidPrice, "Bid Price", "Filter Bid Price", "Filter Bid Price"},
    {kSeriesChange, "Price Change", "1/3rd height graph", "Price Change height"},
    {kSeriesMidPrice, "Mid Price", "Filter Mid Price", "Filter Mid Price"},
    {kSeriesOfferPrice, "Offer Price", "Filter Offer Price", "Filter Offer Price"},
    {kSeriesSpread, "Price Spread", "1/3rd height graph", "Price Spread height"},
    {kSeriesStartRise, "Start Rise", nullptr, nullptr},
    {kSeriesStopLoss, "Stop Loss", nullptr, nullptr},
    {kSeriesVolume, "Volume", "1/3rd height graph", "Volume height"},
    {kSeriesVolumeDifference, "Volume Diff", "1/3rd height graph", "Volume Diff height"},
};
// Key of the overlay's height box, which is also labelled "1/3rd height graph".
constexpr const char* kOverlayHeightKey = "Overlay height";

// Position 0 gives "Moving Average 1".
std::string movingAverageLabel(int index) {
    return "Moving Average " + std::to_string(index + 1);
}
// For example, position 1 gives "Moving Average 2 window".
std::string windowKey(int index) {
    return movingAverageLabel(index) + " window";
}

// The search starts at index 1, so the primary is never returned. Because of the short-circuit,
// `skip` counts down only on matching kinds: skip 2 returns the third secondary of `kind`. Returns
// nullptr when there are fewer matches.
const GraphSeries* firstSecondary(const Graph& graph, int kind, int skip = 0) {
    const auto& series = graph.series();
    for (std::size_t i = 1; i < series.size(); ++i) {
        if (series[i]->kind() == kind && skip-- == 0) {
            return series[i].get();
        }
    }
    return nullptr;
}

const Choice& choiceOf(int kind) {
    for (const Choice& choice : kChoices) {
        if (choice.kind == kind) {
            return choice;
        }
    }
    // Fallback for a kind not in the table. Every kind describeForm passes is listed.
    return kChoices[0];
}

// A secondary's check box, with its option's box beside it.
void addChoice(FormDescription& form, const Graph& graph, int kind) {
    const Choice& choice = choiceOf(kind);
    const GraphSeries* series = firstSecondary(graph, choice.kind);
    // Ticked when the graph has at least one secondary of this kind.
    form.addCheckBox(choice.label, series != nullptr);
    if (choice.optionLabel) {
        // The option box is ticked only when that secondary's option is non-zero. It is keyed so
        // that applyChoices can tell the shared labels apart.
        form.addCheckBox(choice.optionLabel, series && series->option() != 0)
            .withKey(choice.optionKey)
            .besidePrevious();
    }
}

// Two columns: the primary and the prices with their filters and alert
// levels, then the series that may take a third of the height, and the
// moving averages with their windows.
FormDescription describeForm(const Graph& graph) {
    FormDescription form(kGraphPropertiesTitle);
    const GraphSeries* primary = graph.primary();
    // Without a primary the label is empty and the filter box below is unticked.
    form.addReadOnlyText("Primary graph: ", primary ? primary->label() : "");
    form.addCheckBox("Filter Primary Graph", primary && primary->option() != 0);
    // Always starts unticked; it decides only how OK is applied.
    form.addCheckBox("Apply to all graphs", false);
    form.beginGroup("Prices");
    for (int kind : {kSeriesMidPrice, kSeriesBidPrice, kSeriesOfferPrice}) {
        addChoice(form, graph, kind);
    }
    form.endGroup().beginGroup("Alert Levels");
    for (int kind : {kSeriesStopLoss, kSeriesStartRise}) {
        addChoice(form, graph, kind);
    }
    form.endGroup().nextColumn().beginGroup("Other Series");
    for (int kind : {kSeriesChange, kSeriesSpread, kSeriesVolume, kSeriesVolumeDifference}) {
        addChoice(form, graph, kind);
    }
    // Only the first overlay is reflected in the form.
    const GraphSeries* overlay = firstSecondary(graph, kSeriesOverlay);
    form.addCheckBox("Overlay", overlay != nullptr);
    form.addCheckBox("1/3rd height graph", overlay && overlay->option() != 0)
        .withKey(kOverlayHeightKey)
        .besidePrevious();
    // The Epic box holds the overlay's extra, the EPIC of the stock it draws.
    form.addText("Epic", overlay ? overlay->extra() : "", kEpicLength).besidePrevious();
    form.endGroup().beginGroup("Moving Averages");
    for (int i = 0; i < kMovingAverageCount; ++i) {
        // The i-th moving average by position, found with skip = i.
        const GraphSeries* average = firstSecondary(graph, kSeriesMovingAverage, i);
        form.addCheckBox(movingAverageLabel(i), average != nullptr);
        // Shows an existing average's window (its option), or else the default for that position.
        form.addInteger("", average ? average->option() : kDefaultWindows[i], 0, kWindowLimit)
            .withKey(windowKey(i))
            .besidePrevious()
            .addUnit("Snapshots");
    }
    form.endGroup().addOkCancel();
    return form;
}

// Rebuilds the graph in `slot` of `graphs` as the form chose.
void applyChoices(GraphSettings& graphs, int slot, const FormDescription& form, bool withOverlay) {
    if (!graphs.hasGraph(slot)) {
        // An empty slot gets a primary with filter 0 first, so the select and the additions below
        // have a graph to act on.
        graphs.createGraph(slot, 0);
    }
    graphs.select(slot);
    graphs.removeSecondaries();
    // Index 0 is the primary; its filter comes straight from the form.
    graphs.setFiltered(0, form.checked("Filter Primary Graph"));
    for (const Choice& choice : kChoices) {
        if (form.checked(choice.label)) {
            // The option is 1 only for a choice that has an option box and whose box is ticked.
            // Stop Loss and Start Rise always get 0.
            int option = choice.optionKey && form.checked(choice.optionKey) ? 1 : 0;
            graphs.addSeries(choice.kind, option);
        }
    }
    if (withOverlay) {
        // By now withOverlay is false if the EPIC was not found, so an unknown EPIC adds no
        // overlay.
        graphs.addSeries(kSeriesOverlay, form.checked(kOverlayHeightKey) ? 1 : 0,
                         form.text("Epic"));
    }
    for (int i = 0; i < kMovingAverageCount; ++i) {
        if (form.checked(movingAverageLabel(i))) {
            // The window is read as an integer; the form limits it to 0..kWindowLimit.
            graphs.addSeries(kSeriesMovingAverage, static_cast<int>(form.integer(windowKey(i))));
        }
    }
}

// The selected stock, with its current graph made if missing.
Stock* selectedGraphStock(Stockwatch& stockwatch) {
    // nullptr when there is no stock at selectedStock.
    Stock* stock = stockwatch.stockAt(stockwatch.selectedStock);
    if (!stock) {
        return nullptr;
    }
    GraphSettings& graphs = stock->graph();
    // Creating the missing current graph ensures the form and the toggle always have a primary to
    // work on.
    if (!graphs.hasGraph(graphs.currentGraph())) {
        graphs.createGraph(graphs.currentGraph(), 0);
    }
    return stock;
}

// Whether the current graph of `graphs` carries the FTSE 100 overlay.
bool hasFtseOverlay(const GraphSettings& graphs) {
    for (const SeriesSettings& series : graphs.series()) {
        // Any overlay whose EPIC equals kFtseEpic counts, whatever its height option.
        if (series.kind == kSeriesOverlay && series.extra == kFtseEpic) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Flow: refuse outside Graph mode, build the form from the graph, run it, validate the overlay
// EPIC, then rebuild one graph or the same slot of many stocks.
bool editGraphProperties(Stockwatch& stockwatch, FormHost& host, bool inGraphMode) {
    if (!inGraphMode) {
        host.messageBox(kGraphPropertiesNotHere, MessageKind::Warning);
        return false;
    }
    Stock* stock = selectedGraphStock(stockwatch);
    if (!stock) {
        return false;
    }
    // The form shows the graph as built for drawing; OK writes the choices to
    // the settings.
    FormDescription form = describeForm(Graph(*stock));
    if (host.runForm(form) != kOkButton) {
        return false;
    }
    bool withOverlay = form.checked("Overlay");
    // An unknown EPIC only drops the overlay; the other choices are still applied.
    if (withOverlay && !stockwatch.findByEpic(form.text("Epic"))) {
        host.messageBox("Epic code " + form.text("Epic") + " not found", MessageKind::Warning);
        withOverlay = false;
    }
    // The slot number comes from the selected stock and is used for every stock when the choices
    // apply to all graphs.
    int slot = stock->graph().currentGraph();
    if (!form.checked("Apply to all graphs")) {
        applyChoices(stock->graph(), slot, form, withOverlay);
        return true;
    }
    // Position 0 is skipped, so under "Apply to all graphs" the selected stock changes only when
    // it is at position 1 or later.
    for (int position = 1; position < stockwatch.stockCount(); ++position) {
        applyChoices(stockwatch.stockAt(position)->graph(), slot, form, withOverlay);
    }
    return true;
}

bool showsFtseOverlay(const Stockwatch& stockwatch) {
    const Stock* stock = stockwatch.stockAt(stockwatch.selectedStock);
    return stock && hasFtseOverlay(stock->graph());
}

bool toggleFtseOverlay(Stockwatch& stockwatch, FormHost& host, bool inGraphMode) {
    if (!inGraphMode) {
        return false;
    }
    Stock* stock = selectedGraphStock(stockwatch);
    if (!stock) {
        return false;
    }
    GraphSettings& graphs = stock->graph();
    // Toggling off removes every overlay on the graph, not only the FTSE 100 one.
    if (hasFtseOverlay(graphs)) {
        graphs.removeKind(kSeriesOverlay);
        return true;
    }
    if (!stockwatch.findByEpic(kFtseEpic)) {
        host.messageBox(kFtseDataNotFound, MessageKind::Warning);
        return true;
    }
    // Any other overlay is removed first, so the graph is left with the single FTSE 100 overlay,
    // added with option 0 (full height).
    graphs.removeKind(kSeriesOverlay);
    graphs.addSeries(kSeriesOverlay, 0, kFtseEpic);
    return true;
}

}  // namespace quotarium
