/*
 * Holds a stock's graph slots, each a list of series settings whose first entry is the primary,
 * and the range of points shown. createGraph makes a slot and select picks one. addSeries,
 * removeSecondaries, removeKind and setFiltered act only on the current slot and do nothing when
 * it has no graph. toRecord and fromRecord copy the slots to and from a GraphSetRecord. fromRecord
 * rebuilds through createGraph and addSeries, so colours are worked out again rather than read
 * back.
 */
#include "model/graph_settings.h"

#include <algorithm>
#include <cstddef>

#include "model/stock.h"

namespace quotarium {

// A negative offset counts as 0, and the sum is taken in long long. With count 100, offset 5 and
// 20 shown, the result is {24, 5}; with 200 shown, the oldest is capped at 99.
ShownRange shownRange(int snapshotCount, int pointsOffset, int pointsShown) {
    int offset = std::max(pointsOffset, 0);
    if (pointsShown <= 0 || offset >= snapshotCount) {
        return {};
    }
    long long oldest = static_cast<long long>(offset) + pointsShown - 1;
    return {static_cast<int>(std::min<long long>(oldest, snapshotCount - 1)), offset};
}

GraphSettings::GraphSettings(Stock& owner, int pointsShown)
    : pointsShown(pointsShown), m_owner(&owner) {}

// Copies the slots and range but binds to the new owner, so shownRange() counts that stock's
// Snapshots.
GraphSettings::GraphSettings(Stock& owner, const GraphSettings& source)
    : pointsOffset(source.pointsOffset),
      pointsShown(source.pointsShown),
      m_owner(&owner),
      m_currentGraph(source.m_currentGraph),
      m_graphs(source.m_graphs) {}

int GraphSettings::primaryKindOf(int slot) {
    if (slot < 0 || slot >= kSlotCount) {
        return -1;
    }
    // Each slot before the last uses its own number as its primary kind, and the last slot plots
    // the volume difference.
    return slot == kSlotCount - 1 ? kSeriesVolumeDifference : slot;
}

bool GraphSettings::hasGraph(int slot) const {
    return !seriesOf(slot).empty();
}

bool GraphSettings::select(int slot) {
    if (!hasGraph(slot)) {
        return false;
    }
    m_currentGraph = slot;
    return true;
}

bool GraphSettings::createGraph(int slot, int filter) {
    int kind = primaryKindOf(slot);
    if (kind < 0) {
        return false;
    }
    // Replaces whatever the slot held with a list of just the primary, whose option is the filter.
    m_graphs[static_cast<std::size_t>(slot)] = {SeriesSettings{kind, filter, {}, 0}};
    return true;
}

GraphSettings::SeriesList* GraphSettings::currentSeries() {
    if (!hasGraph(m_currentGraph)) {
        return nullptr;
    }
    return &m_graphs[static_cast<std::size_t>(m_currentGraph)];
}

bool GraphSettings::addSeries(int kind, int option, const std::string& extra) {
    SeriesList* graph = currentSeries();
    if (!isSeriesKind(kind) || graph == nullptr) {
        return false;
    }
    int colour = secondaryColour(kind);
    if (kind == kSeriesMovingAverage) {
        // Each further moving average takes the next colour; with two already in the graph, a
        // third gets secondaryColour + 2.
        colour += static_cast<int>(std::count_if(
            graph->begin(), graph->end(),
            [](const SeriesSettings& series) { return series.kind == kSeriesMovingAverage; }));
    }
    // Only the overlay reads its EPIC.
    graph->push_back({kind, option, kind == kSeriesOverlay ? extra : std::string(), colour});
    return true;
}

void GraphSettings::removeSecondaries() {
    if (SeriesList* graph = currentSeries()) {
        // currentSeries() is non-null only for a non-empty list, so resize(1) always keeps the
        // primary.
        graph->resize(1);
    }
}

void GraphSettings::removeKind(int kind) {
    if (SeriesList* graph = currentSeries()) {
        graph->erase(
            std::remove_if(graph->begin() + 1, graph->end(),
                           [kind](const SeriesSettings& series) { return series.kind == kind; }),
            graph->end());
    }
}

void GraphSettings::setFiltered(int index, bool on) {
    SeriesList* graph = currentSeries();
    if (graph == nullptr || index < 0 || index >= static_cast<int>(graph->size())) {
        return;
    }
    SeriesSettings& series = (*graph)[static_cast<std::size_t>(index)];
    // Only kinds with an on/off option change; other series keep their option.
    if (hasSwitchOption(series.kind)) {
        series.option = on ? 1 : 0;
    }
}

const GraphSettings::SeriesList& GraphSettings::seriesOf(int slot) const {
    // An empty list with static lifetime, so a reference can be returned for a slot out of range.
    static const SeriesList kNoSeries;
    if (slot < 0 || slot >= kSlotCount) {
        return kNoSeries;
    }
    return m_graphs[static_cast<std::size_t>(slot)];
}

const SeriesSettings* GraphSettings::primary() const {
    const SeriesList& graph = series();
    return graph.empty() ? nullptr : &graph.front();
}

ShownRange GraphSettings::shownRange() const {
    return quotarium::shownRange(m_owner->snapshotCount(), pointsOffset, pointsShown);
}

GraphSetRecord GraphSettings::toRecord() const {
    GraphSetRecord record;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SeriesList& graph = seriesOf(slot);
        if (graph.empty()) {
            continue;
        }
        // emplace() without an argument does not compile with Clang 14 for a
        // nested struct with member initialisers.
        GraphSetRecord::Graph& stored =
            record.graphs[static_cast<std::size_t>(slot)].emplace(GraphSetRecord::Graph{});
        // Only the primary's option is stored, since primaryKindOf gives its kind back from the
        // slot number.
        stored.primaryOption = graph.front().option;
        for (auto series = graph.begin() + 1; series != graph.end(); ++series) {
            stored.secondaries.push_back({series->kind, series->option, series->extra});
        }
    }
    record.currentGraph = m_currentGraph;
    record.pointsOffset = pointsOffset;
    record.pointsShown = pointsShown;
    return record;
}

void GraphSettings::fromRecord(const GraphSetRecord& record) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_graphs[static_cast<std::size_t>(slot)].clear();
        const auto& stored = record.graphs[static_cast<std::size_t>(slot)];
        if (!stored) {
            continue;
        }
        createGraph(slot, stored->primaryOption);
        // addSeries acts on the current slot, so the slot being rebuilt is selected first; the
        // record's current slot is applied after the loop.
        select(slot);
        for (const auto& secondary : stored->secondaries) {
            addSeries(secondary.kind, secondary.option, secondary.extra);
        }
    }
    // Clamped to a slot number; if that slot has no graph, currentSeries() returns null and edits
    // do nothing.
    m_currentGraph = std::clamp(record.currentGraph, 0, kSlotCount - 1);
    pointsOffset = record.pointsOffset;
    pointsShown = record.pointsShown;
}

}  // namespace quotarium
