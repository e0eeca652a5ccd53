/*
 * Simulates prices as seeded random walks, one walker per built-in listing plus one for the FTSE
 * 100, each held in integer quarter pence. The constructor opens every walker a small random gap
 * away from its listing level. step() moves every walker that is not held. quote(), quotes() and
 * index() turn quarters back into pence. quote(), add() and setHeld() create a walker from
 * listingFor() the first time they see an unknown EPIC.
 */
#include "random_walk.h"

#include <algorithm>
#include <cmath>

#include "seeded_random.h"

namespace quotarium::service {

namespace {

// Per step: a move of this standard deviation, relative to the price, and a pull back of
// this share of the distance from the level (a daily spread of a few per cent).
constexpr double kStockVolatility = 0.003;
constexpr double kIndexVolatility = 0.0008;
constexpr double kReversion = 0.01;
// The opening price stands this far (one standard deviation) from the previous close.
constexpr double kStockOpeningGap = 0.004;
constexpr double kIndexOpeningGap = 0.002;
// Half the spread between bid and offer, relative to the mid.
constexpr double kHalfSpread = 0.0008;
// Pence traded per step, so that cheap shares trade in millions and dear ones in thousands.
constexpr double kTurnoverPence = 3e7;
// The volume column holds nine digits and their commas.
constexpr std::uint64_t kMaxVolume = 999'999'999;
// Large prices are quoted to the penny: 1,000p in quarter pence.
constexpr std::int64_t kWholePenceFrom = 4000;

// The price tick in quarters at a price of `quarters`.
std::int64_t tickAt(std::int64_t quarters, bool isIndex) {
    // For example, 4000 quarters (1,000p) and above moves in whole pence (4 quarters), and below
    // that in quarter pence. The index always moves in quarters.
    return !isIndex && quarters >= kWholePenceFrom ? 4 : 1;
}

std::int64_t snap(std::int64_t quarters, bool isIndex) {
    const std::int64_t tick = tickAt(quarters, isIndex);
    // Rounds to the nearest tick, with halves going up. For example, 4001 becomes 4000 and 4002
    // becomes 4004.
    return (quarters + tick / 2) / tick * tick;
}

std::int64_t quartersOf(double price, bool isIndex) {
    return snap(std::llround(price * 4), isIndex);
}

std::uint64_t sharesPerStep(const Listing& listing) {
    // Never fewer than one share. For example, a 300p level gives 3e7 / 300 = 100,000 shares per
    // step.
    return static_cast<std::uint64_t>(
        std::max<long long>(1, std::llround(kTurnoverPence / listing.level)));
}

}  // namespace

RandomWalk::RandomWalk(std::uint64_t seed) : m_seed(seed) {
    for (const Listing& listing : builtInListings()) {
        m_stocks.push_back(startWalker(listing, false));
    }
    m_index = startWalker({"UKX", "FTSE 100", kFtseLevel}, true);
}

RandomWalk::Walker RandomWalk::startWalker(const Listing& listing, bool isIndex) const {
    Walker walker;
    walker.listing = listing;
    // Each walker draws from its own state, seeded from the seed and its EPIC, so its path does
    // not depend on how many other listings exist or in what order.
    walker.random = m_seed ^ stableHash(listing.epic);
    nextRandom(walker.random);
    walker.previousClose = quartersOf(listing.level, isIndex);
    const double gap =
        (isIndex ? kIndexOpeningGap : kStockOpeningGap) * normalRandom(walker.random);
    // For example, a 500p stock with a normal draw of 1 opens at 502p (2008 quarters), while its
    // previous close stays at the level.
    walker.open = quartersOf(listing.level * (1 + gap), isIndex);
    walker.mid = walker.high = walker.low = walker.open;
    if (!isIndex) {
        // The opening volume is 5 to 14 steps' worth of shares.
        walker.volume = sharesPerStep(listing) * (5 + nextRandom(walker.random) % 10);
    }
    return walker;
}

void RandomWalk::stepWalker(Walker& walker, bool isIndex) {
    // A held walker keeps its price and volume, and its random state does not advance.
    if (walker.held) {
        return;
    }
    const double level = walker.listing.level;
    const double mid = static_cast<double>(walker.mid) / 4;
    const double volatility = isIndex ? kIndexVolatility : kStockVolatility;
    // The reversion term pulls the price back toward the level. For example, with a level of 100,
    // a mid of 110 and a draw of 0, the next price is 110 - 0.01 × 10 = 109.9. The clamp keeps it
    // between a quarter and four times the level.
    double next = mid + mid * volatility * normalRandom(walker.random) - kReversion * (mid - level);
    next = std::clamp(next, level / 4, level * 4);
    walker.mid = quartersOf(next, isIndex);
    walker.high = std::max(walker.high, walker.mid);
    walker.low = std::min(walker.low, walker.mid);
    if (!isIndex) {
        const auto traded =
            static_cast<std::uint64_t>(static_cast<double>(sharesPerStep(walker.listing)) *
                                       (0.5 + uniformRandom(walker.random)));
        // Once the volume reaches the cap, it stays there.
        walker.volume = std::min(kMaxVolume, walker.volume + traded);
    }
}

StockQuote RandomWalk::quoteOf(const Walker& walker) {
    const std::int64_t tick = tickAt(walker.mid, false);
    const double midPence = static_cast<double>(walker.mid) / 4;
    const std::int64_t halfSpread =
        tick * std::max<long long>(
                   1, std::llround(midPence * kHalfSpread * 4 / static_cast<double>(tick)));
    StockQuote quote;
    quote.epic = walker.listing.epic;
    quote.name = walker.listing.name;
    quote.mid = midPence;
    quote.bid = static_cast<double>(walker.mid - halfSpread) / 4;
    quote.offer = static_cast<double>(walker.mid + halfSpread) / 4;
    quote.previousClose = static_cast<double>(walker.previousClose) / 4;
    quote.change = static_cast<double>(walker.mid - walker.previousClose) / 4;
    quote.high = static_cast<double>(walker.high) / 4;
    quote.low = static_cast<double>(walker.low) / 4;
    quote.open = static_cast<double>(walker.open) / 4;
    quote.volume = static_cast<std::uint32_t>(std::min(kMaxVolume, walker.volume));
    return quote;
}

void RandomWalk::add(const std::string& epic) {
    // An EPIC that is already walked is not added a second time.
    if (!find(epic)) {
        m_stocks.push_back(startWalker(listingFor(epic), false));
    }
}

bool RandomWalk::contains(const std::string& epic) const {
    return find(epic) != nullptr;
}

void RandomWalk::setHeld(const std::string& epic, bool held) {
    add(epic);
    // Calling add() first means find() cannot return null here.
    find(epic)->held = held;
}

void RandomWalk::step() {
    for (Walker& walker : m_stocks) {
        stepWalker(walker, false);
    }
    stepWalker(m_index, true);
    // The step count grows on every call, even when every walker is held.
    ++m_steps;
}

StockQuote RandomWalk::quote(const std::string& epic) {
    // Asking for an unknown EPIC starts a walker for it, which step() and quotes() include from
    // then on.
    add(epic);
    return quoteOf(*find(epic));
}

std::vector<StockQuote> RandomWalk::quotes() const {
    std::vector<StockQuote> all;
    all.reserve(m_stocks.size());
    for (const Walker& walker : m_stocks) {
        all.push_back(quoteOf(walker));
    }
    return all;
}

IndexQuote RandomWalk::index() const {
    return {static_cast<double>(m_index.mid) / 4,
            static_cast<double>(m_index.mid - m_index.previousClose) / 4,
            static_cast<double>(m_index.open) / 4, static_cast<double>(m_index.high) / 4,
            static_cast<double>(m_index.low) / 4};
}

// A linear search for an exact EPIC match. The index walker is not in m_stocks, so it is never
// found here.
RandomWalk::Walker* RandomWalk::find(const std::string& epic) {
    const auto found = std::find_if(m_stocks.begin(), m_stocks.end(), [&](const Walker& walker) {
        return walker.listing.epic == epic;
    });
    return found == m_stocks.end() ? nullptr : &*found;
}

const RandomWalk::Walker* RandomWalk::find(const std::string& epic) const {
    const auto found = std::find_if(m_stocks.begin(), m_stocks.end(), [&](const Walker& walker) {
        return walker.listing.epic == epic;
    });
    return found == m_stocks.end() ? nullptr : &*found;
}

}  // namespace quotarium::service
