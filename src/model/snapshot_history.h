#pragma once

#include <cstddef>
#include <memory>
#include <span>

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
    SnapshotHistory() = default;
    SnapshotHistory(const SnapshotHistory& other);
    SnapshotHistory& operator=(const SnapshotHistory& other);
    SnapshotHistory(SnapshotHistory&& other) noexcept;
    SnapshotHistory& operator=(SnapshotHistory&& other) noexcept;
    ~SnapshotHistory() = default;

    int size() const { return static_cast<int>(m_end - m_oldest); }
    bool empty() const { return m_end == m_oldest; }

    // Position 0 is the newest; `position` must be below size().
    const Snapshot& at(int position) const {
        return m_block.get()[m_end - 1 - static_cast<std::size_t>(position)];
    }
    Snapshot& at(int position) {
        return m_block.get()[m_end - 1 - static_cast<std::size_t>(position)];
    }

    // Every Snapshot, the oldest first.
    std::span<const Snapshot> oldestFirst() const {
        return {m_block.get() + m_oldest, m_end - m_oldest};
    }
    std::span<Snapshot> oldestFirst() { return {m_block.get() + m_oldest, m_end - m_oldest}; }

    void addNewest(Snapshot snapshot);
    void dropOldest();
    // Puts `snapshot` at `position` (0 to size()), older ones moving one on.
    void insert(int position, Snapshot snapshot);
    // Removes the Snapshot at `position`, which must be below size().
    void erase(int position);

    // For loaders, which read a history newest first and write each Snapshot
    // once: room for `count` Snapshots older than the oldest, allocated at
    // most once and returned oldest first. The slots hold nothing yet and are
    // not part of the history; takeOldest puts those filled in, from the
    // newest end of the room, into it. Changing the history in between gives
    // the room up.
    std::span<Snapshot> roomForOldest(int count);
    // Makes the `count` slots of the room just older than the oldest part of
    // the history; the loader must have written every one of them.
    void takeOldest(int count);

private:
    struct BlockRelease {
        void operator()(Snapshot* block) const;
    };

    // Moves the Snapshots into a new block of `capacity` slots, leaving
    // `freeBefore` free slots before the oldest.
    void reallocate(std::size_t capacity, std::size_t freeBefore);
    // Moves the Snapshots to the start of the block, leaving no free slot
    // before the oldest.
    void closeFrontGap();
    void clearIfEmpty();

    // Slots [0, m_oldest) are free, [m_oldest, m_end) hold the Snapshots
    // oldest to newest and [m_end, m_capacity) are free. A Snapshot is
    // trivially copyable and needs no destruction, so slots are raw memory
    // that is written before it is read.
    std::unique_ptr<Snapshot, BlockRelease> m_block;
    std::size_t m_capacity = 0;
    std::size_t m_oldest = 0;
    std::size_t m_end = 0;
};

}  // namespace quotarium
