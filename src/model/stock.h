#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/cursor.h"
#include "model/date.h"
#include "model/graph_settings.h"
#include "model/snapshot.h"
#include "model/snapshot_history.h"

namespace quotarium {

class Stockwatch;

// One watched share: its name and EPIC, alert settings, holding, notes, graph
// properties and its history of Snapshots, newest first.
class Stock {
public:
    // A new stock of `owner` with an empty history; its graph shows the
    // owner's whole history capacity.
    Stock(Stockwatch& owner, std::string name, std::string epic);
    // A deep copy of `source` for `owner`: every field, every Snapshot (each
    // now belonging to the copy), the notes and the graph properties.
    Stock(Stockwatch& owner, const Stock& source);
    ~Stock();
    Stock(const Stock&) = delete;
    Stock& operator=(const Stock&) = delete;

    std::string name;
    std::string epic;
    float alertPrice = 0;
    float stopLossPercent = 0;
    float startRisePercent = 0;
    bool alerted = false;
    float purchasePrice = 0;
    Date purchaseDate;
    float salePrice = 0;
    Date saleDate;
    std::uint32_t quantity = 0;
    std::vector<std::string> notes;

    // The name and the EPIC in brackets; the FTSE 100 ("UKX") by name alone.
    std::string title() const;

    Stockwatch& stockwatch() const { return *m_stockwatch; }
    // The settings of the stock's graphs.
    GraphSettings& graph() { return m_graph; }
    const GraphSettings& graph() const { return m_graph; }

    // History, position 0 the newest. The Snapshots lie in one block that
    // adding, removing and loading may move: a Snapshot pointer lasts only
    // until the history next changes.
    int snapshotCount() const { return m_snapshots.size(); }
    const Snapshot* snapshotAt(int position) const;
    // A Snapshot the caller may change; changing whether it is daily is
    // allowed (the intra-day count is taken again when next wanted).
    Snapshot* snapshotAt(int position);
    const Snapshot* newest() const { return snapshotAt(0); }

    // Adds `snapshot` as the newest: fills a missing mid, bid or offer from
    // the previous newest Snapshot, moves the trailing stop-loss and start-rise
    // levels, then keeps at most `intraDayLimit` intra-day Snapshots and, older
    // than them, one Snapshot per day, `intraDayLimit + dailyLimit` in all.
    void addSnapshot(std::unique_ptr<Snapshot> snapshot, int intraDayLimit, int dailyLimit);
    // Applies the retention rule again after the limits have changed.
    void retrimHistory(int intraDayLimit, int dailyLimit);
    // For file loaders, which read a history newest first and write each
    // Snapshot once: `fill` gets uninitialised room for `count` Snapshots,
    // oldest first, and must write every one, filling from the back, each
    // with `stock` set to this stock. They then become the oldest of the
    // history, in one allocation at most. When `fill` throws, the history
    // stays as it was.
    template <class Fill>
    void appendLoadedSnapshots(int count, Fill&& fill) {
        std::span<Snapshot> room = m_snapshots.roomForOldest(count);
        fill(room);
        m_snapshots.takeOldest(count);
        // Which of them are daily was only known once they were filled in.
        m_intraDayCount = kIntraDayUnknown;
    }
    // Removes the Snapshot at `position`; nothing happens past the end.
    void removeSnapshotAt(int position);

    // Puts `snapshot` into the history as the daily Snapshot of its day, in
    // date order among the daily Snapshots. Its day must be older than every
    // intra-day Snapshot's and held by no other Snapshot (see
    // dailyImportBoundary), so that the history keeps its order: intra-day
    // Snapshots newest, then one Snapshot per day.
    void insertDailySnapshot(Snapshot snapshot);
    // The first day a daily Snapshot may no longer be put in for: the date of
    // the oldest intra-day Snapshot; the empty date when there is none.
    Date dailyImportBoundary() const;

    // The number of intra-day Snapshots: those newer than the newest daily
    // one. Kept up to date as the history changes rather than counted anew.
    int countIntraDay() const;

    // Walks the history: kCursorFirst the newest, kCursorNext one older,
    // kCursorPrevious one newer, kCursorLast the oldest, any other mode stays.
    // Stepping off either end leaves the cursor past the end (nullptr); from
    // there next goes to the newest and previous to the oldest.
    Snapshot* snapshotCursor(int mode);

private:
    static constexpr int kIntraDayUnknown = -1;

    // One thinning step at `position`; returns the position just newer.
    int compactAt(int position, long capacity, bool deleteOldest);
    void trimToCapacity(long capacity);
    // The changes of the history that keep the intra-day count right.
    void eraseAt(int position);
    void dropOldest();
    void markDaily(int position);

    Stockwatch* m_stockwatch;
    SnapshotHistory m_snapshots;
    // countIntraDay's answer, or kIntraDayUnknown once a Snapshot may have
    // changed outside this class.
    mutable int m_intraDayCount = 0;
    GraphSettings m_graph;
    int m_cursor = -1;  // -1: past the end
};

// Separates a quote page's "Company Name (EPIC)" text into `name` and `epic`.
// The name is what stands before the last "(" (with any blank before it) and
// the EPIC what stands between it and the following ")". With a "(" but no
// ")" the EPIC becomes empty and the name stays; without "(" the name stays and
// the EPIC is "UKX" for the name "FTSE 100", else empty.
void splitNameAndEpic(const std::string& text, std::string& name, std::string& epic);

}  // namespace quotarium
