/*
 * Applies one quote page to a Stockwatch. The constructor puts every stock on the waiting list and
 * counts each EPIC in m_waitingCount. apply checks that count before walking the list, gives each
 * matching stock its own dated copy of the Snapshot, then removes that EPIC from both containers
 * together so they stay in step. release removes an EPIC without changing its stocks. finish marks
 * whatever still waits and re-sorts the stocks.
 */
#include "quote/page_application.h"

#include <memory>

#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"

namespace quotarium {

namespace {

constexpr const char* kEpicNotFound = "EPIC Not Found";

// The copy of `snapshot` that `stock` receives, dated and timed for it.
std::unique_ptr<Snapshot> snapshotFor(Stock& stock, const Snapshot& snapshot, Date pageDate,
                                      const Preferences& preferences) {
    // The copy is bound to this stock, so each stock sharing an EPIC gets a separate Snapshot.
    auto copy = std::make_unique<Snapshot>(&stock, snapshot);
    // An undated closing quote takes the date of the stock's newest Snapshot and the trading end
    // time. Without that history, or when the quote is not a close, it takes the page date.
    if (copy->date.isEmpty()) {
        const Snapshot* newest = stock.newest();
        if (copy->isClose && newest) {
            copy->date = newest->date;
            copy->time = preferences.tradingEndTime;
        } else {
            copy->date = pageDate;
        }
    }
    // A midnight time counts as missing and becomes the trading start time.
    if (copy->time == Time()) {
        copy->time = preferences.tradingStartTime;
    }
    return copy;
}

}  // namespace

PageApplication::PageApplication(Stockwatch& stockwatch, Date pageDate,
                                 const Preferences& preferences)
    : m_stockwatch(stockwatch), m_pageDate(pageDate), m_preferences(preferences) {
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        Stock* stock = stockwatch.stockAt(i);
        m_waiting.push_back(stock);
        // Two stocks with the same EPIC give a count of 2, and a single apply serves both of them.
        ++m_waitingCount[stock->epic];
    }
}

bool PageApplication::isWaiting(const std::string& epic) const {
    return m_waitingCount.contains(epic);
}

void PageApplication::release(const std::string& epic) {
    std::erase_if(m_waiting, [&epic](const Stock* stock) { return stock->epic == epic; });
    m_waitingCount.erase(epic);
}

bool PageApplication::apply(const Snapshot& snapshot, const std::string& name,
                            const std::string& epic) {
    // The count map answers this check, so rows for stocks not on the list cost no walk.
    if (!isWaiting(epic)) {
        if (!m_preferences.autoAddStocks || epic.empty()) {
            return false;
        }
        // The new stock goes onto the waiting list, so the loop below gives it the Snapshot like
        // any other.
        m_waiting.push_back(&m_stockwatch.appendStock(epic));
    }
    auto hasEpic = [&epic](const Stock* stock) { return stock->epic == epic; };
    for (Stock* stock : m_waiting) {
        if (!hasEpic(stock)) {
            continue;
        }
        // A name the user set is kept; only an empty name or the placeholder is replaced.
        if (stock->name.empty() || stock->name == kEpicNotFound) {
            stock->name = name;
        }
        stock->addSnapshot(snapshotFor(*stock, snapshot, m_pageDate, m_preferences),
                           m_stockwatch.intraDayHistory(), m_stockwatch.dailyHistoryDays());
    }
    // Every stock with this EPIC is served at once, so a later row with the same EPIC no longer
    // finds them waiting.
    std::erase_if(m_waiting, hasEpic);
    m_waitingCount.erase(epic);
    return true;
}

void PageApplication::finish() {
    // A stock whose row never came gets the placeholder name and a repeat of its newest Snapshot,
    // so its history still gains an entry for this page.
    for (Stock* stock : m_waiting) {
        stock->name = kEpicNotFound;
        if (const Snapshot* newest = stock->newest()) {
            stock->addSnapshot(std::make_unique<Snapshot>(stock, *newest),
                               m_stockwatch.intraDayHistory(), m_stockwatch.dailyHistoryDays());
        }
    }
    m_waiting.clear();
    m_waitingCount.clear();
    // Sorting comes last because names may have just changed.
    m_stockwatch.sortStocks();
}

}  // namespace quotarium
