#include "model/snapshot_history.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace quotarium {

// Slots are copied byte for byte and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<Snapshot> && std::is_trivially_destructible_v<Snapshot>,
              "a history keeps its Snapshots in raw memory");

namespace {

// Growth of a full block: an eighth, so that a history that stays near the
// retention limit after loading holds little spare room, yet building one
// Snapshot by Snapshot still copies each about eight times at most.
std::size_t grownCapacity(std::size_t size) {
    return size + std::max<std::size_t>(size / 8, 16);
}

// Uninitialised room for `count` Snapshots; a Snapshot begins its life in it
// when first written.
Snapshot* allocateSlots(std::size_t count) {
    return static_cast<Snapshot*>(::operator new(count * sizeof(Snapshot)));
}

void moveSlots(Snapshot* to, const Snapshot* from, std::size_t count) {
    if (count > 0) {
        std::memmove(static_cast<void*>(to), from, count * sizeof(Snapshot));
    }
}

}  // namespace

void SnapshotHistory::BlockRelease::operator()(Snapshot* block) const {
    ::operator delete(block);
}

SnapshotHistory::SnapshotHistory(const SnapshotHistory& other) {
    if (!other.empty()) {
        const std::size_t count = static_cast<std::size_t>(other.size());
        m_block.reset(allocateSlots(count));
        moveSlots(m_block.get(), other.oldestFirst().data(), count);
        m_capacity = count;
        m_end = count;
    }
}

SnapshotHistory& SnapshotHistory::operator=(const SnapshotHistory& other) {
    if (this != &other) {
        SnapshotHistory copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SnapshotHistory::SnapshotHistory(SnapshotHistory&& other) noexcept
    : m_block(std::move(other.m_block)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_oldest(std::exchange(other.m_oldest, 0)),
      m_end(std::exchange(other.m_end, 0)) {}

SnapshotHistory& SnapshotHistory::operator=(SnapshotHistory&& other) noexcept {
    m_block = std::move(other.m_block);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_oldest = std::exchange(other.m_oldest, 0);
    m_end = std::exchange(other.m_end, 0);
    return *this;
}

void SnapshotHistory::addNewest(Snapshot snapshot) {
    if (m_end == m_capacity) {
        if (m_oldest > 0) {
            closeFrontGap();
        } else {
            reallocate(grownCapacity(m_end), 0);
        }
    }
    m_block.get()[m_end++] = snapshot;
}

void SnapshotHistory::dropOldest() {
    if (!empty()) {
        ++m_oldest;
        clearIfEmpty();
    }
}

void SnapshotHistory::insert(int position, Snapshot snapshot) {
    Snapshot* slots = m_block.get();
    const std::size_t index = m_end - static_cast<std::size_t>(position);
    if (m_oldest > 0) {
        // Older ones move one slot down into the free room.
        moveSlots(slots + m_oldest - 1, slots + m_oldest, index - m_oldest);
        --m_oldest;
        slots[index - 1] = snapshot;
        return;
    }
    if (m_end == m_capacity) {
        reallocate(grownCapacity(m_end), 0);
        slots = m_block.get();
    }
    moveSlots(slots + index + 1, slots + index, m_end - index);
    slots[index] = snapshot;
    ++m_end;
}

void SnapshotHistory::erase(int position) {
    Snapshot* slots = m_block.get();
    const std::size_t index = m_end - 1 - static_cast<std::size_t>(position);
    const std::size_t older = index - m_oldest;
    if (older < static_cast<std::size_t>(position)) {
        // Fewer older Snapshots than newer: they move up, freeing a slot.
        moveSlots(slots + m_oldest + 1, slots + m_oldest, older);
        ++m_oldest;
    } else {
        moveSlots(slots + index, slots + index + 1, m_end - index - 1);
        --m_end;
    }
    clearIfEmpty();
}

std::span<Snapshot> SnapshotHistory::roomForOldest(int count) {
    const std::size_t added = static_cast<std::size_t>(std::max(count, 0));
    if (m_oldest < added) {
        // Room for these and, when they are few, for more to come.
        const std::size_t held = static_cast<std::size_t>(size());
        const std::size_t room = std::max(added, grownCapacity(held) - held);
        reallocate(room + held, room);
    }
    return {m_block.get() + (m_oldest - added), added};
}

void SnapshotHistory::takeOldest(int count) {
    const std::size_t taken = static_cast<std::size_t>(std::max(count, 0));
    assert(taken <= m_oldest);
    m_oldest -= taken;
}

void SnapshotHistory::reallocate(std::size_t capacity, std::size_t freeBefore) {
    const std::size_t held = static_cast<std::size_t>(size());
    std::unique_ptr<Snapshot, BlockRelease> block(allocateSlots(capacity));
    moveSlots(block.get() + freeBefore, m_block.get() + m_oldest, held);
    m_block = std::move(block);
    m_capacity = capacity;
    m_oldest = freeBefore;
    m_end = freeBefore + held;
}

void SnapshotHistory::closeFrontGap() {
    const std::size_t held = static_cast<std::size_t>(size());
    moveSlots(m_block.get(), m_block.get() + m_oldest, held);
    m_oldest = 0;
    m_end = held;
}

void SnapshotHistory::clearIfEmpty() {
    if (empty()) {
        m_oldest = 0;
        m_end = 0;
    }
}

}  // namespace quotarium
