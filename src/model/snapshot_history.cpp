#include "model/snapshot_history.h"

#include <algorithm>

namespace quotarium {

namespace {

// Growth of a full block: an eighth, so that a history that stays near the
// retention limit after loading holds little spare room, yet building one
// Snapshot by Snapshot still copies each about eight times at most.
std::size_t grownCapacity(std::size_t size) {
    return size + std::max<std::size_t>(size / 8, 16);
}

}  // namespace

void SnapshotHistory::addNewest(Snapshot snapshot) {
    if (m_slots.size() == m_slots.capacity()) {
        if (m_oldest > 0) {
            closeFrontGap();
        } else {
            m_slots.reserve(grownCapacity(m_slots.size()));
        }
    }
    m_slots.push_back(snapshot);
}

void SnapshotHistory::dropOldest() {
    if (empty()) {
        return;
    }
    ++m_oldest;
    if (empty()) {
        m_slots.clear();
        m_oldest = 0;
    }
}

void SnapshotHistory::insert(int position, Snapshot snapshot) {
    const std::size_t index = m_slots.size() - static_cast<std::size_t>(position);
    if (m_oldest > 0) {
        // Older ones move one slot down into the free room.
        std::move(m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(index),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest - 1));
        --m_oldest;
        m_slots[index - 1] = snapshot;
        return;
    }
    if (m_slots.size() == m_slots.capacity()) {
        m_slots.reserve(grownCapacity(m_slots.size()));
    }
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(index), snapshot);
}

void SnapshotHistory::erase(int position) {
    const std::size_t index = m_slots.size() - 1 - static_cast<std::size_t>(position);
    const std::size_t older = index - m_oldest;
    if (older < static_cast<std::size_t>(position)) {
        // Fewer older Snapshots than newer: they move up, freeing a slot.
        std::move_backward(m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest),
                           m_slots.begin() + static_cast<std::ptrdiff_t>(index),
                           m_slots.begin() + static_cast<std::ptrdiff_t>(index + 1));
        ++m_oldest;
    } else {
        m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (empty()) {
        m_slots.clear();
        m_oldest = 0;
    }
}

std::span<Snapshot> SnapshotHistory::addOldest(int count) {
    const std::size_t added = static_cast<std::size_t>(std::max(count, 0));
    if (m_oldest < added) {
        // Room for these and, when they are few, for more to come.
        const std::size_t room = std::max(added, grownCapacity(m_slots.size()) - m_slots.size());
        std::vector<Snapshot> slots;
        slots.reserve(room + static_cast<std::size_t>(size()));
        slots.resize(room);
        std::span<const Snapshot> held = oldestFirst();
        slots.insert(slots.end(), held.begin(), held.end());
        m_slots = std::move(slots);
        m_oldest = room;
    } else {
        std::fill(m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest - added),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest), Snapshot());
    }
    m_oldest -= added;
    return std::span<Snapshot>(m_slots).subspan(m_oldest, added);
}

void SnapshotHistory::closeFrontGap() {
    m_slots.erase(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_oldest));
    m_oldest = 0;
}

}  // namespace quotarium
