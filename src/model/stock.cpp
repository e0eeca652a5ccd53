/*
 * Keeps one stock's details, Snapshot history and graph settings, treating the history as a run of
 * the newest intra-day Snapshots followed by daily ones. addSnapshot fills the prices a new
 * Snapshot lacks from the previous one, computes its levels and appends it. It then thins
 * intra-day Snapshots beyond the limit to the last of each day, marked daily. m_intraDayCount
 * caches the run's length; each change updates it or marks it unknown for countIntraDay to
 * recount.
 */
#include "model/stock.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "model/cursor.h"
#include "model/ftse_index.h"
#include "model/stockwatch.h"
#include "model/trailing_levels.h"

namespace quotarium {

// The graph shows as many points as the watch list holds at most; it only remembers this stock,
// which is still being built.
Stock::Stock(Stockwatch& owner, std::string name, std::string epic)
    : name(std::move(name)),
      epic(std::move(epic)),
      m_stockwatch(&owner),
      m_graph(*this, owner.totalCapacity()) {}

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
      m_snapshots(source.m_snapshots),
      m_intraDayCount(source.m_intraDayCount),
      m_graph(*this, source.m_graph) {
    // The copied Snapshots still name the source stock, so each is given this one.
    for (Snapshot& snapshot : m_snapshots.oldestFirst()) {
        snapshot.stock = this;
    }
}

Stock::~Stock() = default;

std::string Stock::title() const {
    if (epic == kFtseEpic) {
        return name;
    }
    return name + " (" + epic + ")";
}

const Snapshot* Stock::snapshotAt(int position) const {
    if (position < 0 || position >= snapshotCount()) {
        return nullptr;
    }
    return &m_snapshots.at(position);
}

Snapshot* Stock::snapshotAt(int position) {
    // The caller may mark the Snapshot daily or intra-day.
    m_intraDayCount = kIntraDayUnknown;
    return const_cast<Snapshot*>(std::as_const(*this).snapshotAt(position));
}

void Stock::addSnapshot(std::unique_ptr<Snapshot> snapshot, int intraDayLimit, int dailyLimit) {
    Snapshot& next = *snapshot;
    const Snapshot* previous = newest();
    next.stock = this;
    // A missing mid is replaced keeping the known prices, and the change is then taken from the
    // previous Snapshot.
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
    const int intraDayBefore = countIntraDay();
    m_snapshots.addNewest(next);  // `previous` may have moved
    // A daily Snapshot restarts the run at 0; otherwise it extends the earlier run by one.
    m_intraDayCount = next.isDaily ? 0 : intraDayBefore + 1;

    // Thins from the oldest intra-day Snapshot toward the newest, once per Snapshot beyond the
    // limit: with limit 2 and a run of 4, positions 3 then 2. Erasing or dropping older Snapshots
    // leaves newer positions unchanged, and the capacity is summed as a long so it cannot
    // overflow.
    int intraDay = m_intraDayCount;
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
    // Unlike addSnapshot, nothing is dropped while thinning; the history is cut to capacity once
    // afterwards.
    for (int step = 0; step < intraDay - limit; ++step) {
        position = compactAt(position, capacity, false);
    }
    trimToCapacity(capacity);
}

void Stock::insertDailySnapshot(Snapshot snapshot) {
    snapshot.stock = this;
    snapshot.isDaily = true;
    // Walks past every Snapshot later by date then time; one with the same date and time ends up
    // just older than the new one.
    auto newer = [&snapshot](const Snapshot& held) {
        return std::tie(held.date, held.time) > std::tie(snapshot.date, snapshot.time);
    };
    int position = 0;
    while (position < snapshotCount() && newer(m_snapshots.at(position))) {
        ++position;
    }
    m_snapshots.insert(position, snapshot);
    // A daily Snapshot ends the run of intra-day ones where it goes in.
    if (position < m_intraDayCount) {
        m_intraDayCount = position;
    }
}

Date Stock::dailyImportBoundary() const {
    const int intraDay = countIntraDay();
    return intraDay == 0 ? Date() : m_snapshots.at(intraDay - 1).date;
}

int Stock::countIntraDay() const {
    if (m_intraDayCount == kIntraDayUnknown) {
        int count = 0;
        while (count < snapshotCount() && !m_snapshots.at(count).isDaily) {
            ++count;
        }
        m_intraDayCount = count;
    }
    return m_intraDayCount;
}

void Stock::eraseAt(int position) {
    m_snapshots.erase(position);
    // Erasing inside the run shortens it by one; erasing beyond the first daily Snapshot leaves it
    // as it is.
    if (position < m_intraDayCount) {
        --m_intraDayCount;
    } else if (position == m_intraDayCount) {
        // The first daily Snapshot went: intra-day ones beyond it may now join.
        m_intraDayCount = kIntraDayUnknown;
    }
}

void Stock::dropOldest() {
    m_snapshots.dropOldest();
    m_intraDayCount = std::min(m_intraDayCount, snapshotCount());
}

void Stock::markDaily(int position) {
    m_snapshots.at(position).isDaily = true;
    if (position < m_intraDayCount) {
        m_intraDayCount = position;
    }
}

// The Snapshot at `position` is thinned against the one just newer: the last
// of its day is kept and marked daily (making room by dropping the oldest of
// the history when asked), any earlier one of the same day is dropped.
int Stock::compactAt(int position, long capacity, bool deleteOldest) {
    if (position <= 0 || position >= snapshotCount()) {
        return position - 1;
    }
    // A day differing from the newer neighbour's means the last of its day: Monday 16:00 at 3
    // beside Tuesday 09:00 at 2 makes 3 daily, while both on Monday erases 3.
    if (m_snapshots.at(position).date != m_snapshots.at(position - 1).date) {
        markDaily(position);
        // One oldest Snapshot is dropped for each kept daily, only while the history exceeds
        // capacity.
        if (deleteOldest && snapshotCount() > capacity) {
            dropOldest();
        }
    } else {
        eraseAt(position);
    }
    return position - 1;
}

void Stock::trimToCapacity(long capacity) {
    while (snapshotCount() > capacity) {
        dropOldest();
    }
}

void Stock::removeSnapshotAt(int position) {
    if (position < 0 || position >= snapshotCount()) {
        return;
    }
    eraseAt(position);
}

Snapshot* Stock::snapshotCursor(int mode) {
    m_cursor = moveCursor(m_cursor, mode, snapshotCount());
    return snapshotAt(m_cursor);
}

void splitNameAndEpic(const std::string& text, std::string& name, std::string& epic) {
    // The last '(' splits the text: "Foo (FOO)" gives name "Foo " with its space and epic "FOO".
    // Without '(' the name is kept and the epic is the FTSE one only for the FTSE name; without
    // ')' only the epic is cleared.
    std::size_t open = text.rfind('(');
    if (open == std::string::npos) {
        epic = name == kFtseName ? kFtseEpic : "";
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
