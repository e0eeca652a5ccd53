#include "model/snapshot_history.h"

#include <deque>
#include <random>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// Snapshots told apart by their mid price alone.
Snapshot numbered(int number) {
    Snapshot snapshot;
    snapshot.midPrice = static_cast<float>(number);
    return snapshot;
}

// The history newest first as "3 2 1", checked both by position and in
// memory order, which must agree.
std::string listed(const SnapshotHistory& history) {
    std::string out;
    for (int position = 0; position < history.size(); ++position) {
        out += (out.empty() ? "" : " ") +
               std::to_string(static_cast<int>(history.at(position).midPrice));
    }
    std::string inMemory;
    std::span<const Snapshot> all = history.oldestFirst();
    for (auto at = all.rbegin(); at != all.rend(); ++at) {
        inMemory += (inMemory.empty() ? "" : " ") + std::to_string(static_cast<int>(at->midPrice));
    }
    EXPECT_EQ(inMemory, out) << "positions and memory order differ";
    return out;
}

std::string listed(const std::deque<Snapshot>& model) {
    std::string out;
    for (const Snapshot& snapshot : model) {
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(snapshot.midPrice));
    }
    return out;
}

TEST(SnapshotHistory, EachChangeKeepsTheOrderOfTheRest) {
    SnapshotHistory history;
    for (int n = 1; n <= 5; ++n) {
        history.addNewest(numbered(n));
    }
    EXPECT_EQ(listed(history), "5 4 3 2 1");
    history.dropOldest();
    EXPECT_EQ(listed(history), "5 4 3 2");
    history.erase(3);  // the oldest: the older side is empty
    EXPECT_EQ(listed(history), "5 4 3");
    history.insert(3, numbered(9));  // as the oldest, into a free slot
    EXPECT_EQ(listed(history), "5 4 3 9");
    history.erase(0);  // the newest
    EXPECT_EQ(listed(history), "4 3 9");
    history.insert(0, numbered(7));
    EXPECT_EQ(listed(history), "7 4 3 9");
    history.erase(1);
    EXPECT_EQ(listed(history), "7 3 9");
    history.insert(1, numbered(8));
    EXPECT_EQ(listed(history), "7 8 3 9");
    std::span<Snapshot> loaded = history.roomForOldest(2);
    ASSERT_EQ(loaded.size(), 2u);
    loaded[0] = numbered(11);  // the oldest of the two
    loaded[1] = numbered(10);
    EXPECT_EQ(listed(history), "7 8 3 9") << "the room is not part of the history yet";
    history.takeOldest(2);
    EXPECT_EQ(listed(history), "7 8 3 9 10 11");
    while (!history.empty()) {
        history.dropOldest();
    }
    EXPECT_EQ(listed(history), "");
    history.addNewest(numbered(1));
    EXPECT_EQ(listed(history), "1");
}

TEST(SnapshotHistory, LoadingAllocatesOnceAndTakesTheRoomInPieces) {
    SnapshotHistory history;
    history.addNewest(numbered(1));
    std::span<Snapshot> room = history.roomForOldest(300);
    ASSERT_EQ(room.size(), 300u);
    const Snapshot* block = &history.at(0);
    // A loader reading in batches takes the newest end of the room first.
    for (int i = 0; i < 300; ++i) {
        room[static_cast<std::size_t>(299 - i)] = numbered(2 + i);
        if (i % 100 == 99) {
            history.takeOldest(100);
            ASSERT_EQ(history.size(), 2 + i);
            EXPECT_EQ(history.at(1 + i).midPrice, static_cast<float>(2 + i));
        }
    }
    EXPECT_EQ(&history.at(0), block) << "the Snapshot held stayed where the room was made";
    EXPECT_EQ(history.at(0).midPrice, 1);
    EXPECT_EQ(history.at(300).midPrice, 301);
    // Free slots before the oldest are reused, never a new block.
    history.dropOldest();
    history.roomForOldest(1)[0] = numbered(5);
    history.takeOldest(1);
    EXPECT_EQ(&history.at(0), block);
    EXPECT_EQ(history.at(300).midPrice, 5);
}

// Copies own their Snapshots; a moved-from history is empty and usable.
TEST(SnapshotHistory, CopiesAndMovesKeepTheOrder) {
    SnapshotHistory history;
    for (int n = 1; n <= 4; ++n) {
        history.addNewest(numbered(n));
    }
    history.dropOldest();  // a free slot before the oldest
    SnapshotHistory copy(history);
    history.addNewest(numbered(9));
    EXPECT_EQ(listed(copy), "4 3 2");
    copy = history;
    EXPECT_EQ(listed(copy), "9 4 3 2");
    SnapshotHistory moved(std::move(copy));
    EXPECT_EQ(listed(moved), "9 4 3 2");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from history is empty
    copy.addNewest(numbered(7));
    EXPECT_EQ(listed(copy), "7");
    moved = SnapshotHistory();
    EXPECT_TRUE(moved.empty());
}

// A long run of every change against a plain deque: any slip in the index
// arithmetic of the free slots shows as a difference.
TEST(SnapshotHistory, MatchesAPlainDequeThroughAThousandChanges) {
    SnapshotHistory history;
    std::deque<Snapshot> model;  // newest first
    std::mt19937 random(23);
    int next = 1;
    for (int step = 0; step < 3000; ++step) {
        const int size = static_cast<int>(model.size());
        switch (random() % 6) {
            case 0:
            case 1:
                history.addNewest(numbered(next));
                model.push_front(numbered(next++));
                break;
            case 2:
                history.dropOldest();
                if (!model.empty()) {
                    model.pop_back();
                }
                break;
            case 3:
                if (size > 0) {
                    int position = static_cast<int>(random() % static_cast<unsigned>(size));
                    history.erase(position);
                    model.erase(model.begin() + position);
                }
                break;
            case 4: {
                int position = static_cast<int>(random() % static_cast<unsigned>(size + 1));
                history.insert(position, numbered(next));
                model.insert(model.begin() + position, numbered(next++));
                break;
            }
            case 5: {
                int count = static_cast<int>(random() % 4);
                std::span<Snapshot> slots = history.roomForOldest(count);
                for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
                    *slot = numbered(next);
                    model.push_back(numbered(next++));
                }
                history.takeOldest(count);
                break;
            }
        }
        ASSERT_EQ(history.size(), static_cast<int>(model.size())) << "step " << step;
        ASSERT_EQ(listed(history), listed(model)) << "step " << step;
    }
}

}  // namespace
}  // namespace quotarium
