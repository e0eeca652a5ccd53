#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "model/date.h"

namespace quotarium {

class Stock;
class Stockwatch;
struct Preferences;
struct Snapshot;

// One quote page being applied to a Stockwatch, the same way whatever the
// page's layout: every stock of the Stockwatch, in order, waits for one
// Snapshot; each Snapshot read from the page goes to the stocks still waiting
// with its EPIC; finish() gives the stocks left waiting what a page without
// their row gives.
class PageApplication {
public:
    // `pageDate` dates the Snapshots that come undated.
    PageApplication(Stockwatch& stockwatch, Date pageDate, const Preferences& preferences);
    PageApplication(const PageApplication&) = delete;
    PageApplication& operator=(const PageApplication&) = delete;

    // Gives a copy of `snapshot` to every waiting stock whose EPIC equals
    // `epic` (byte by byte), in stock order, naming it `name` when it is
    // unnamed or "EPIC Not Found". An undated copy takes the page date, or,
    // when closed and the stock has history, that history's newest date and
    // the trading end time; a time of 00:00:00 becomes the trading start time.
    // When no stock with the EPIC waits, a stock is added for it first if
    // autoAddStocks is on and the EPIC is not empty; otherwise the Snapshot is
    // dropped. Returns whether any stock took it.
    bool apply(const Snapshot& snapshot, const std::string& name, const std::string& epic);

    // Whether a stock with the EPIC `epic` still waits for its Snapshot.
    bool isWaiting(const std::string& epic) const;

    // Lets the stocks with the EPIC `epic` stop waiting, unchanged: their row
    // was there but could not be read, so they are neither "EPIC Not Found"
    // nor given a repeated Snapshot.
    void release(const std::string& epic);

    // Names every stock still waiting "EPIC Not Found" and gives it a copy of
    // its newest Snapshot (none when it has no history), then sorts the
    // stocks. Call once, after the last apply().
    void finish();

private:
    Stockwatch& m_stockwatch;
    Date m_pageDate;
    const Preferences& m_preferences;
    std::vector<Stock*> m_waiting;
    // How many waiting stocks have each EPIC, so that a page of many rows for
    // stocks not in the list costs no walk over the waiting list per row.
    std::unordered_map<std::string, int> m_waitingCount;
};

}  // namespace quotarium
