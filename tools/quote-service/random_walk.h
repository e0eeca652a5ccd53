#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stock_quote.h"
#include "stock_table.h"

namespace quotarium::service {

// The prices of every quoted stock and of the FTSE 100, moving one step at a time on a
// seeded random walk that is pulled back towards each listing's level. Each stock draws
// from its own generator, seeded from the seed and its EPIC, so one seed always gives one
// sequence whatever other stocks are added. The built-in listings are quoted from the start.
//
// Every price stays positive, within a quarter and four times the level, on the quarter
// penny (whole pence from 1,000p), with bid < mid < offer and low <= mid <= high.
class RandomWalk {
public:
    explicit RandomWalk(std::uint64_t seed);

    // Starts quoting `epic` at its listing's level; nothing when it is already quoted.
    void add(const std::string& epic);
    bool contains(const std::string& epic) const;
    // A held stock (suspended, or quoted as closed) does not move.
    void setHeld(const std::string& epic, bool held);

    // One step of every stock not held, and of the index; volumes grow with trading.
    void step();
    std::uint64_t stepCount() const { return m_steps; }

    // The quote of `epic`, which is added first when new.
    StockQuote quote(const std::string& epic);
    // Every quoted stock, in the order they were added.
    std::vector<StockQuote> quotes() const;
    IndexQuote index() const;

private:
    // A price walker; prices in quarter pence (quarter points for the index).
    struct Walker {
        Listing listing;
        std::uint64_t random = 0;
        std::int64_t mid = 0;
        std::int64_t previousClose = 0;
        std::int64_t open = 0;
        std::int64_t high = 0;
        std::int64_t low = 0;
        std::uint64_t volume = 0;
        bool held = false;
    };

    Walker startWalker(const Listing& listing, bool isIndex) const;
    static void stepWalker(Walker& walker, bool isIndex);
    static StockQuote quoteOf(const Walker& walker);
    Walker* find(const std::string& epic);
    const Walker* find(const std::string& epic) const;

    std::uint64_t m_seed;
    std::uint64_t m_steps = 0;
    std::vector<Walker> m_stocks;
    Walker m_index;
};

}  // namespace quotarium::service
