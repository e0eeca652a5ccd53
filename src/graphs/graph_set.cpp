/*
 * Keeps up to kSlotCount graphs for one stock, each a list whose front series is the primary and
 * whose other entries are secondaries in drawing order. createGraph fills a slot, select makes it
 * current, and addSeries, removeSecondaries and removeKind then act on the current graph only, so
 * a slot must be selected before it is changed. shownRange turns pointsOffset and pointsShown into
 * a span of Snapshot indexes. toRecord and fromRecord convert to and from the stored form.
 */
#include "graphs/graph_set.h"

#include <algorithm>

#include "model/stock.h"

namespace quotarium {

// Example: with 100 Snapshots, offset 10 and 50 shown, this gives {59, 10}; with 30 Snapshots it
// gives {29, 10}. A negative offset counts as 0. A non-positive count, or an offset at or past the
// end, gives the default range. The sum is taken in long long so that large values cannot
// overflow.
ShownRange shownRange(int snapshotCount, int pointsOffset, int pointsShown) {
    int offset = std::max(pointsOffset, 0);
    if (pointsShown <= 0 || offset >= snapshotCount) {
        return {};
    }
    long long oldest = static_cast<long long>(offset) + pointsShown - 1;
    return {static_cast<int>(std::min<long long>(oldest, snapshotCount - 1)), offset};
}

GraphSet::GraphSet(Stock& owner, int pointsShown) : pointsShown(pointsShown), m_owner(&owner) {}

GraphSet::~GraphSet() = default;

int GraphSet::primaryKindOf(int slot) {
    if (slot < 0 || slot >= kSlotCount) {
        return -1;
    }
    // Slots 0 to 5 hold the primary of the kind with the same number; the last slot holds volume
    // difference. Anything else gives -1.
    return slot == kSlotCount - 1 ? kSeriesVolumeDifference : slot;
}

bool GraphSet::hasGraph(int slot) const {
    // An out-of-range slot reads the shared empty list, so it never has a graph.
    return !seriesOf(slot).empty();
}

// Only an existing graph can become current; otherwise the current graph stays as it was.
bool GraphSet::select(int slot) {
    if (!hasGraph(slot)) {
        return false;
    }
    m_currentGraph = slot;
    return true;
}

bool GraphSet::createGraph(int slot, int filter) {
    int kind = primaryKindOf(slot);
    if (kind < 0) {
        return false;
    }
    // Whatever the slot held is discarded; the new graph is a single primary with `filter` as its
    // option and colour 0.
    SeriesList& graph = m_graphs[static_cast<std::size_t>(slot)];
    graph.clear();
    graph.push_back(makeGraphSeries(*this, kind, filter, 0));
    return true;
}

GraphSeries* GraphSet::addSeries(int kind, int option, const std::string& extra) {
    if (!isSeriesKind(kind) || !hasGraph(m_currentGraph)) {
        return nullptr;
    }
    SeriesList& graph = m_graphs[static_cast<std::size_t>(m_currentGraph)];
    int colour = secondaryColour(kind);
    if (kind == kSeriesMovingAverage) {
        // Each moving average's colour is offset by the number already present: the first gets +0,
        // the second +1, and so on.
        colour +=
            static_cast<int>(std::count_if(graph.begin(), graph.end(), [](const auto& series) {
                return series->kind() == kSeriesMovingAverage;
            }));
    }
    // The current primary is passed along, which a moving average needs in order to be built.
    auto series = makeGraphSeries(*this, kind, option, colour, graph.front().get(), extra);
    if (!series) {
        return nullptr;
    }
    graph.push_back(std::move(series));
    return graph.back().get();
}

void GraphSet::removeSecondaries() {
    if (hasGraph(m_currentGraph)) {
        // Keeps only the primary.
        m_graphs[static_cast<std::size_t>(m_currentGraph)].resize(1);
    }
}

void GraphSet::removeKind(int kind) {
    if (!hasGraph(m_currentGraph)) {
        return;
    }
    SeriesList& graph = m_graphs[static_cast<std::size_t>(m_currentGraph)];
    // Starting at begin() + 1 protects the primary even when it has the kind being removed.
    graph.erase(std::remove_if(graph.begin() + 1, graph.end(),
                               [kind](const auto& series) { return series->kind() == kind; }),
                graph.end());
}

const GraphSet::SeriesList& GraphSet::seriesOf(int slot) const {
    static const SeriesList kNoSeries;
    if (slot < 0 || slot >= kSlotCount) {
        return kNoSeries;
    }
    return m_graphs[static_cast<std::size_t>(slot)];
}

GraphSeries* GraphSet::primary() const {
    const SeriesList& graph = series();
    // nullptr when the list from series() is empty.
    return graph.empty() ? nullptr : graph.front().get();
}

ShownRange GraphSet::shownRange() const {
    return quotarium::shownRange(m_owner->snapshotCount(), pointsOffset, pointsShown);
}

GraphSetRecord GraphSet::toRecord() const {
    GraphSetRecord record;
    // Slots without a graph stay nullopt. The primary is stored as its option alone, since its
    // kind follows from the slot.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SeriesList& graph = seriesOf(slot);
        if (graph.empty()) {
            continue;
        }
        // emplace() without an argument does not compile with Clang 14 for a
        // nested struct with member initialisers.
        GraphSetRecord::Graph& stored =
            record.graphs[static_cast<std::size_t>(slot)].emplace(GraphSetRecord::Graph{});
        stored.primaryOption = graph.front()->option();
        for (auto series = graph.begin() + 1; series != graph.end(); ++series) {
            stored.secondaries.push_back(
                {(*series)->kind(), (*series)->option(), (*series)->extra()});
        }
    }
    record.currentGraph = m_currentGraph;
    record.pointsOffset = pointsOffset;
    record.pointsShown = pointsShown;
    return record;
}

void GraphSet::fromRecord(const GraphSetRecord& record) {
    // Every slot is cleared first, so slots absent from the record end up empty.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_graphs[static_cast<std::size_t>(slot)].clear();
        const auto& stored = record.graphs[static_cast<std::size_t>(slot)];
        if (!stored) {
            continue;
        }
        createGraph(slot, stored->primaryOption);
        // Selecting the slot first is required, because addSeries appends to the current graph.
        select(slot);
        for (const auto& secondary : stored->secondaries) {
            addSeries(secondary.kind, secondary.option, secondary.extra);
        }
    }
    // Clamped to a valid slot index; the slot it names may still be empty.
    m_currentGraph = std::clamp(record.currentGraph, 0, kSlotCount - 1);
    pointsOffset = record.pointsOffset;
    pointsShown = record.pointsShown;
}

}  // namespace quotarium
