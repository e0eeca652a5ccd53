#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/snapshot.h"

namespace quotarium {

// The Snapshots of one stock in one block of memory, oldest first, so that a
// walk over a history reads memory in order and a loaded history is a single
// allocation. Positions count from the newest (0). Free slots are kept before
// the oldest: dropping the oldest and putting in older Snapshots while loading
// cost as little as adding the newest.
//
// Adding, inserting, erasing and loading may move every Snapshot: a pointer
// or reference into the history lasts only until the next change.
class SnapshotHistory {
public:
    int size() const { return static_cast<int>(m_slots.size() - m_oldest); }
    bool empty() const { return m_slots.size() == m_oldest; }

    // Position 0 is the newest; `position` must be below size().
    const Snapshot& at(int position) const {
        return m_slots[m_slots.size() - 1 - static_cast<std::size_t>(position)];
    }
    Snapshot& at(int position) {
        return m_slots[m_slots.size() - 1 - static_cast<std::size_t>(position)];
    }

    // Every Snapshot, the oldest first.
    std::span<const Snapshot> oldestFirst() const {
        return std::span<const Snapshot>(m_slots).subspan(m_oldest);
    }
    std::span<Snapshot> oldestFirst() { return std::span<Snapshot>(m_slots).subspan(m_oldest); }

    void addNewest(Snapshot snapshot);
    void dropOldest();
    // Puts `snapshot` at `position` (0 to size()), older ones moving one on.
    void insert(int position, Snapshot snapshot);
    // Removes the Snapshot at `position`, which must be below size().
    void erase(int position);

    // Puts `count` blank Snapshots in as older than the oldest, allocating at
    // most once, and returns them oldest first: a loader reading a history
    // newest first fills them from the back.
    std::span<Snapshot> addOldest(int count);

private:
    // Moves the Snapshots to the start of the block, leaving no free slot
    // before the oldest.
    void closeFrontGap();

    std::vector<Snapshot> m_slots;  // free slots [0, m_oldest), then oldest to newest
    std::size_t m_oldest = 0;
};

}  // namespace quotarium
