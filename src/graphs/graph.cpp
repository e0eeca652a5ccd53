/*
 * Builds a Graph's series from one slot of the owner's graph settings; the one-argument form uses
 * the current slot.
 */
#include "graphs/graph.h"

#include <utility>

#include "model/stock.h"

namespace quotarium {

Graph::Graph(Stock& owner) : Graph(owner, owner.graph().currentGraph()) {}

Graph::Graph(Stock& owner, int slot) : m_owner(&owner), m_slot(slot) {
    const GraphSettings::SeriesList& settings = owner.graph().seriesOf(slot);
    m_series.reserve(settings.size());
    for (const SeriesSettings& series : settings) {
        // A moving average averages the primary, made first.
        if (auto made = makeGraphSeries(*this, series, primary())) {
            m_series.push_back(std::move(made));
        }
    }
}

Graph::~Graph() = default;

const GraphSettings& Graph::settings() const {
    return m_owner->graph();
}

}  // namespace quotarium
