#pragma once

#include <cmath>
#include <cstdint>

#include "model/date.h"
#include "model/time.h"

namespace quotarium {

class Clock;
class Stock;

// The prices given to build a Snapshot, in pence; 0 means "not known".
struct Quote {
    double bid = 0;
    double offer = 0;
    double mid = 0;
    double change = 0;
    double high = 0;
    double low = 0;
    double open = 0;
    std::uint32_t volume = 0;
    bool isClose = false;
    Date date;
    Time time;
};

// One set of prices for one stock at one moment.
//
// Every price except the mid is held as a count of quarter pence below the
// mid: delta = trunc((midPrice - price) * 4) in double, price = midPrice -
// delta * 0.25. The counts are 32-bit here so that no price of a real share or
// index wraps; the file formats decide how they are written. A price of 0
// ("not known") is held as trunc(midPrice * 4) and always reads back as
// exactly 0. Everything reads prices through the accessors; only the file
// formats touch the deltas.
struct Snapshot {
    Stock* stock = nullptr;  // the stock whose history holds this Snapshot; not owned
    float midPrice = 0;
    std::int32_t bidDelta = 0;
    std::int32_t offerDelta = 0;
    std::int32_t changeDelta = 0;
    std::int32_t highDelta = 0;
    std::int32_t lowDelta = 0;
    std::int32_t openDelta = 0;
    std::int32_t stopLossDelta = 0;
    std::int32_t startRiseDelta = 0;
    std::uint32_t volume = 0;
    Time time;
    Date date;
    // Flags as single bits: a Snapshot fills 56 bytes rather than 64, and a
    // loaded history stays close to the size of its file.
    bool isClose : 1 = false;
    bool marker : 1 = false;
    bool isDaily : 1 = false;
    // The rest of the flags' byte, always 0. With it the flags fill their
    // byte, so that setting all of them writes the byte without first reading
    // it: a loader decoding many thousand Snapshots waits on no read.
    std::uint8_t unusedFlags : 5 = 0;

    Snapshot() = default;
    // A Snapshot of the given prices, with no stop-loss or start-rise level.
    // A price that is not a finite number within kMaxPrice counts as not known.
    explicit Snapshot(const Quote& quote);
    // A copy of `source` (every field) belonging to `owner`.
    Snapshot(Stock* owner, const Snapshot& source);
    // A blank Snapshot of `owner`: all prices 0, closed, dated today at 00:00.
    static Snapshot blank(Stock* owner, const Clock& clock);

    double bid() const { return price(bidDelta); }
    double offer() const { return price(offerDelta); }
    double change() const { return price(changeDelta); }
    double high() const { return price(highDelta); }
    double low() const { return price(lowDelta); }
    double open() const { return price(openDelta); }
    double stopLossLevel() const { return price(stopLossDelta); }
    double startRiseLevel() const { return price(startRiseDelta); }
    double spread() const { return offer() - bid(); }
    // (offer - bid) / bid * 100, or 0 when the offer or the bid is 0.
    double spreadPercent() const;

    void setBid(double value) { bidDelta = deltaOf(value); }
    void setOffer(double value) { offerDelta = deltaOf(value); }
    void setChange(double value) { changeDelta = deltaOf(value); }
    void setHigh(double value) { highDelta = deltaOf(value); }
    void setLow(double value) { lowDelta = deltaOf(value); }
    void setOpen(double value) { openDelta = deltaOf(value); }
    void setStopLossLevel(double level) { stopLossDelta = deltaOf(level); }
    void setStartRiseLevel(double level) { startRiseDelta = deltaOf(level); }
    // Changes the mid price and re-expresses bid, offer, high, low and open
    // against it, so that they keep their values (a price not known stays so).
    // The change and the two levels keep their deltas.
    void replaceMidPrice(double mid);

    // The delta that holds `price` against this Snapshot's mid price.
    std::int32_t deltaOf(double price) const;
    double price(std::int32_t delta) const;

    // Prices beyond this (in pence) are treated as not known: far above any
    // quoted share, and small enough that every delta fits in 32 bits.
    static constexpr double kMaxPrice = 2.5e8;
};

// A price from a quote source: itself when finite and within kMaxPrice,
// otherwise 0 (not known). Inline: loading calls it for every Snapshot.
inline double sanePrice(double price) {
    return std::isfinite(price) && std::fabs(price) <= Snapshot::kMaxPrice ? price : 0.0;
}

// Inline, as every price read and every price set goes through them: a
// table reads hundreds of thousands, loading an older file sets as many.
inline std::int32_t Snapshot::deltaOf(double price) const {
    constexpr double kLargest = 2147483647.0;
    if (std::isnan(price)) {
        price = 0;
    }
    const double quarters = (static_cast<double>(midPrice) - price) * 4;
    if (std::isnan(quarters)) {  // a mid that is not a number, read from a damaged file
        return 0;
    }
    // Beyond the range of a count it is held at its end; within it the
    // conversion truncates toward zero.
    if (quarters >= kLargest) {
        return 2147483647;
    }
    if (quarters <= -kLargest) {
        return -2147483647;
    }
    return static_cast<std::int32_t>(quarters);
}

inline double Snapshot::price(std::int32_t delta) const {
    // Storing 0 gives trunc(mid * 4), which read back by the rule would leave a
    // fraction of a penny whenever the mid is not a whole number of quarters.
    if (delta == deltaOf(0)) {
        return 0;
    }
    return static_cast<double>(midPrice) - delta * 0.25;
}

}  // namespace quotarium
