#include "graphs/graph_set.h"

namespace quotarium {

GraphSetRecord GraphSet::toRecord() const {
    GraphSetRecord record = m_record;
    record.pointsOffset = pointsOffset;
    record.pointsShown = pointsShown;
    return record;
}

void GraphSet::fromRecord(const GraphSetRecord& record) {
    m_record = record;
    pointsOffset = record.pointsOffset;
    pointsShown = record.pointsShown;
}

}  // namespace quotarium
