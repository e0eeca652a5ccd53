#include "model/stock.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "model/cursor.h"

#include "graphs/graph_set.h"
#include "model/stockwatch.h"
#include "model/trailing_levels.h"

namespace quotarium {

Stock::Stock(Stockwatch& owner, std::string name, std::string epic)
    : name(std::move(name)),
      epic(std::move(epic)),
      m_stockwatch(&owner),
      m_graph(std::make_unique<GraphSet>(*this, owner.totalCapacity())) {}

Stock::Stock(Stockwatch& owner, const Stock& source)
    : name(source.name),
      epic(source.epic),
      alertPrice(source.alertPrice),
      stopLossPercent(source.stopLossPercent),
      startRisePercent(source.startRisePercent),
      alerted(source.alerted),
      purchasePrice(source.purchasePrice),
      purchaseDate(source.purchaseDate),
      salePrice(source.salePrice),
      saleDate(source.saleDate),
      quantity(source.quantity),
      notes(source.notes),
      m_stockwatch(&owner),
      m_graph(std::make_unique<GraphSet>(*this, source.graph().pointsShown)) {
    for (const Snapshot& snapshot : source.m_snapshots) {
        m_snapshots.emplace_back(this, snapshot);
    }
    // Rebuilt rather than copied, so that every series belongs to this stock.
    m_graph->fromRecord(source.graph().toRecord());
}

Stock::~Stock() = default;

std::string Stock::title() const {
    if (epic == "UKX") {
        return name;
    }
    return name + " (" + epic + ")";
}

const Snapshot* Stock::snapshotAt(int position) const {
    if (position < 0 || position >= snapshotCount()) {
        return nullptr;
    }
    return &m_snapshots[static_cast<std::size_t>(position)];
}

Snapshot* Stock::snapshotAt(int position) {
    return const_cast<Snapshot*>(std::as_const(*this).snapshotAt(position));
}

void Stock::addSnapshot(std::unique_ptr<Snapshot> snapshot, int intraDayLimit, int dailyLimit) {
    Snapshot& next = *snapshot;
    const Snapshot* previous = newest();
    next.stock = this;
    if (previous) {
        if (next.midPrice == 0) {
            next.replaceMidPrice(previous->midPrice);
            next.setChange(previous->change());
        }
        if (next.bid() == 0) {
            next.setBid(previous->bid());
        }
        if (next.offer() == 0) {
            next.setOffer(previous->offer());
        }
    }
    computeStopLossLevel(*this, next, previous);
    computeStartRiseLevel(*this, next, previous);
    m_snapshots.push_front(std::move(next));

    int intraDay = countIntraDay();
    int limit = std::max(intraDayLimit, 0);
    long capacity = static_cast<long>(limit) + std::max(dailyLimit, 0);
    int position = intraDay - 1;
    for (int step = 0; step < intraDay - limit; ++step) {
        position = compactAt(position, capacity, true);
    }
}

void Stock::retrimHistory(int intraDayLimit, int dailyLimit) {
    int intraDay = countIntraDay();
    int limit = std::max(intraDayLimit, 0);
    long capacity = static_cast<long>(limit) + std::max(dailyLimit, 0);
    int position = intraDay - 1;
    for (int step = 0; step < intraDay - limit; ++step) {
        position = compactAt(position, capacity, false);
    }
    trimToCapacity(capacity);
}

void Stock::insertDailySnapshot(Snapshot snapshot) {
    snapshot.stock = this;
    snapshot.isDaily = true;
    auto newer = [&snapshot](const Snapshot& held) {
        return std::tie(held.date, held.time) > std::tie(snapshot.date, snapshot.time);
    };
    auto at = m_snapshots.begin();
    while (at != m_snapshots.end() && newer(*at)) {
        ++at;
    }
    m_snapshots.insert(at, std::move(snapshot));
}

Date Stock::dailyImportBoundary() const {
    const int intraDay = countIntraDay();
    return intraDay == 0 ? Date() : m_snapshots[static_cast<std::size_t>(intraDay - 1)].date;
}

int Stock::countIntraDay() const {
    int count = 0;
    while (count < snapshotCount() && !m_snapshots[static_cast<std::size_t>(count)].isDaily) {
        ++count;
    }
    return count;
}

// The Snapshot at `position` is thinned against the one just newer: the last
// of its day is kept and marked daily (making room by dropping the oldest of
// the history when asked), any earlier one of the same day is dropped.
int Stock::compactAt(int position, long capacity, bool deleteOldest) {
    if (position <= 0 || position >= snapshotCount()) {
        return position - 1;
    }
    auto at = m_snapshots.begin() + position;
    const Snapshot& newer = *(at - 1);
    if (at->date != newer.date) {
        at->isDaily = true;
        if (deleteOldest && static_cast<long>(m_snapshots.size()) > capacity) {
            m_snapshots.pop_back();
        }
    } else {
        m_snapshots.erase(at);
    }
    return position - 1;
}

void Stock::trimToCapacity(long capacity) {
    while (static_cast<long>(m_snapshots.size()) > capacity) {
        m_snapshots.pop_back();
    }
}

void Stock::appendLoadedSnapshot(const Snapshot& snapshot) {
    m_snapshots.emplace_back(this, snapshot);
}

Snapshot& Stock::appendLoadedSnapshot() {
    Snapshot& snapshot = m_snapshots.emplace_back();
    snapshot.stock = this;
    return snapshot;
}

void Stock::removeSnapshotAt(int position) {
    if (position < 0 || position >= snapshotCount()) {
        return;
    }
    m_snapshots.erase(m_snapshots.begin() + position);
}

Snapshot* Stock::snapshotCursor(int mode) {
    m_cursor = moveCursor(m_cursor, mode, snapshotCount());
    return snapshotAt(m_cursor);
}

void splitNameAndEpic(const std::string& text, std::string& name, std::string& epic) {
    std::size_t open = text.rfind('(');
    if (open == std::string::npos) {
        epic = name == "FTSE 100" ? "UKX" : "";
        return;
    }
    std::size_t close = text.find(')', open + 1);
    if (close == std::string::npos) {
        epic.clear();
        return;
    }
    name = text.substr(0, open);
    epic = text.substr(open + 1, close - open - 1);
}

}  // namespace quotarium
