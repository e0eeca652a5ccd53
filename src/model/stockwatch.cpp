/*
 * Keeps the stocks of one watch list as owned heap objects, so a Stock reference returned by an
 * add method stays valid while sorting moves only the pointers. Position 0 holds the FTSE 100
 * pseudo-stock from construction: sorting skips it and replaceOrAddStock replaces it in place. The
 * history limits live here, and changeLimits pushes every change to them into each stock's graph
 * and history. stockCursor keeps its position in m_cursor between calls.
 */
#include "model/stockwatch.h"

#include <algorithm>

#include "model/cursor.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stock_order.h"

namespace quotarium {

Stockwatch::Stockwatch() {
    m_stocks.push_back(std::make_unique<Stock>(*this, "", kFtseEpic));
}

Stockwatch::~Stockwatch() = default;

int Stockwatch::totalCapacity() const {
    // Added in long so that two large limits do not overflow int before the clamp brings the sum
    // back into int's range.
    long total = static_cast<long>(m_intraDayHistory) + m_dailyHistoryDays;
    return static_cast<int>(std::clamp<long>(total, -2147483647L, 2147483647L));
}

void Stockwatch::setIntraDayHistory(int count) {
    changeLimits(count, m_dailyHistoryDays);
}

void Stockwatch::setDailyHistoryDays(int count) {
    changeLimits(m_intraDayHistory, count);
}

void Stockwatch::changeLimits(int intraDay, int daily) {
    // Read before the limits change: a graph showing exactly the old capacity is taken to show the
    // whole history, and it follows the new capacity.
    int oldCapacity = totalCapacity();
    m_intraDayHistory = intraDay;
    m_dailyHistoryDays = daily;
    for (auto& stock : m_stocks) {
        if (stock->graph().pointsShown == oldCapacity) {
            stock->graph().pointsShown = totalCapacity();
        }
        stock->retrimHistory(m_intraDayHistory, m_dailyHistoryDays);
    }
}

void Stockwatch::setEsiSettings(const std::string& page, const std::string& user,
                                const std::string& password, int service) {
    esiPage = page;
    esiUser = user;
    esiPassword = password;
    esiService = service;
}

Stock* Stockwatch::stockAt(int position) const {
    if (position < 0 || position >= stockCount()) {
        return nullptr;
    }
    return m_stocks[static_cast<std::size_t>(position)].get();
}

Stock* Stockwatch::findByEpic(const std::string& epic) const {
    for (const auto& stock : m_stocks) {
        if (stock->epic == epic) {
            return stock.get();
        }
    }
    return nullptr;
}

Stock& Stockwatch::appendStock(const std::string& epic) {
    m_stocks.push_back(std::make_unique<Stock>(*this, "", epic));
    return *m_stocks.back();
}

Stock& Stockwatch::addStock(const std::string& epic) {
    Stock& stock = appendStock(epic);
    sortStocks();
    return stock;
}

Stock& Stockwatch::addStockCopy(const Stock& source) {
    m_stocks.push_back(std::make_unique<Stock>(*this, source));
    Stock& stock = *m_stocks.back();
    sortStocks();
    return stock;
}

void Stockwatch::removeAllStocks() {
    m_stocks.clear();
}

Stock& Stockwatch::replaceOrAddStock(const Stock& stock) {
    // Copied before anything is removed, so that `stock` may even be one of ours.
    auto copy = std::make_unique<Stock>(*this, stock);
    auto same =
        std::find_if(m_stocks.begin(), m_stocks.end(),
                     [&copy](const std::unique_ptr<Stock>& s) { return s->epic == copy->epic; });
    // The first position is the FTSE 100's, which the History tables leave
    // out by position: its replacement takes its place.
    if (same == m_stocks.begin()) {
        *same = std::move(copy);
        return **same;
    }
    // Any other match is erased, destroying that Stock; the copy then goes in at the end, and
    // sorting moves it to its place.
    if (same != m_stocks.end()) {
        m_stocks.erase(same);
    }
    m_stocks.push_back(std::move(copy));
    Stock& added = *m_stocks.back();
    sortStocks();
    return added;
}

bool Stockwatch::deleteStockAt(int position) {
    std::size_t index = static_cast<std::size_t>(std::max(position, 0));
    if (index >= m_stocks.size()) {
        return false;
    }
    m_stocks.erase(m_stocks.begin() + static_cast<long>(index));
    return true;
}

void Stockwatch::sortStocks() {
    // With fewer than three stocks, at most one lies after position 0, so there is nothing to
    // order; stable_sort leaves stocks that compare equal in their current order.
    if (m_stocks.size() < 3) {
        return;
    }
    int criterion = sortCriterion;
    std::stable_sort(m_stocks.begin() + 1, m_stocks.end(),
                     [criterion](const std::unique_ptr<Stock>& a, const std::unique_ptr<Stock>& b) {
                         return stockGoesBefore(criterion, *a, *b);
                     });
}

void Stockwatch::removeSnapshotFromAll(int position) {
    for (auto& stock : m_stocks) {
        stock->removeSnapshotAt(position);
    }
}

Stock* Stockwatch::stockCursor(int mode) {
    m_cursor = moveCursor(m_cursor, mode, stockCount());
    // At -1, past the end, stockAt gives nullptr.
    return stockAt(m_cursor);
}

void Stockwatch::selectNextStock() {
    // From -1, no selection, this moves to 0 when there is a stock; with no stocks the test fails
    // and -1 stays.
    if (selectedStock < stockCount() - 1) {
        ++selectedStock;
    }
}

void Stockwatch::selectPreviousStock() {
    if (selectedStock > 0) {
        --selectedStock;
    }
}

}  // namespace quotarium
