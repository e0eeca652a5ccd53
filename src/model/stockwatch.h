#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quotarium {

class Stock;

// Update sources of a Stockwatch.
enum UpdateType : int { kUpdateNone = 0, kUpdateEsi = 1, kUpdateHswt = 2, kUpdateYahoo = 3 };

// The data behind one document: its stocks in display order (the FTSE 100
// pseudo-stock "UKX" at position 0), the history limits every stock is held
// to, the watch list's own settings and the view state saved with it.
class Stockwatch {
public:
    // A Stockwatch holding only the FTSE 100 pseudo-stock, unnamed until the
    // first quote update names it.
    Stockwatch();
    ~Stockwatch();
    Stockwatch(const Stockwatch&) = delete;
    Stockwatch& operator=(const Stockwatch&) = delete;

    // Settings, read and written directly by the commands that own them.
    std::string hswtFile;
    std::string esiPage;
    std::string esiUser;
    std::string esiPassword;
    int esiService = 0;  // 0 Silver, 1 Bronze, 2 Free
    int updateType = kUpdateYahoo;
    int sortCriterion = 0;
    float commission = 1.0f;
    bool commissionIsPercent = true;
    float stampDutyPercent = 0.5f;
    std::vector<std::string> memo;

    // View state saved with the watch list.
    int rangeSize = 10;
    int displayMode = 0;
    int previousDisplayMode = 0;
    int historyField = 3;
    int diffAsPercent = 1;
    int historyAsDiffs = 0;
    int selectedStock = -1;

    int intraDayHistory() const { return m_intraDayHistory; }
    int dailyHistoryDays() const { return m_dailyHistoryDays; }
    // intraDayHistory + dailyHistoryDays: the most Snapshots a stock keeps.
    int totalCapacity() const;
    // Change a limit and re-trim every stock at once. A graph that showed the
    // whole old capacity goes on showing the whole new one.
    void setIntraDayHistory(int count);
    void setDailyHistoryDays(int count);

    void setHswtFile(const std::string& file) { hswtFile = file; }
    void setEsiSettings(const std::string& page, const std::string& user,
                        const std::string& password, int service);

    int stockCount() const { return static_cast<int>(m_stocks.size()); }
    // The stock at `position`, or nullptr outside 0 .. stockCount() - 1.
    Stock* stockAt(int position) const;
    // The first stock whose EPIC equals `epic` exactly (case-sensitive).
    Stock* findByEpic(const std::string& epic) const;

    // Appends a new unnamed stock without re-sorting (for page updates, which
    // sort once at the end).
    Stock& appendStock(const std::string& epic);
    // Appends a new unnamed stock, then sorts.
    Stock& addStock(const std::string& epic);
    // Appends a deep copy of `source`, then sorts.
    Stock& addStockCopy(const Stock& source);
    // Destroys every stock, the FTSE 100 included (for file loaders, which
    // append the stocks of the file).
    void removeAllStocks();
    // Removes the first stock with the EPIC of `stock`, if any, then appends a
    // deep copy of `stock` and sorts; a stock at position 0 (the FTSE 100) is
    // replaced there instead. `stock` stays with the caller.
    Stock& replaceOrAddStock(const Stock& stock);
    // Destroys the stock at `position` (0 or below: the first). Returns false,
    // changing nothing, when the position is past the last stock; the caller
    // then reports kSelectedStockNotFound.
    bool deleteStockAt(int position);
    static constexpr const char* kSelectedStockNotFound = "Selected stock not found";

    // Orders positions 1 to the last by sortCriterion; position 0 stays and
    // fewer than three stocks are left as they are.
    void sortStocks();

    // Removes the Snapshot at `position` from every stock that has one there.
    void removeSnapshotFromAll(int position);

    // The shared walk over the stocks, with the modes of Stock::snapshotCursor.
    Stock* stockCursor(int mode);

    // Move selectedStock one position on or back, never past the last stock
    // nor below position 0.
    void selectNextStock();
    void selectPreviousStock();

private:
    void changeLimits(int intraDay, int daily);

    std::vector<std::unique_ptr<Stock>> m_stocks;
    int m_intraDayHistory = 200;
    int m_dailyHistoryDays = 100;
    int m_cursor = -1;  // -1: past the end
};

}  // namespace quotarium
