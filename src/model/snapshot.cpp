/*
 * Builds Snapshots from quotes, as copies for an owner and as blanks, and derives spread percent
 * and mid-price changes through the delta accessors.
 */
#include "model/snapshot.h"

#include <cmath>

namespace quotarium {

// Long histories are held by value, many thousands to a watch list.
static_assert(sizeof(void*) != 8 || sizeof(Snapshot) == 56, "a Snapshot fills 56 bytes");

// The mid is set in the initialiser list before any setter runs, since every delta is taken
// against it; levels stored as 0 read back as not known.
Snapshot::Snapshot(const Quote& quote)
    : midPrice(static_cast<float>(sanePrice(quote.mid))),
      volume(quote.volume),
      time(quote.time),
      date(quote.date),
      isClose(quote.isClose) {
    setBid(sanePrice(quote.bid));
    setOffer(sanePrice(quote.offer));
    setChange(sanePrice(quote.change));
    setHigh(sanePrice(quote.high));
    setLow(sanePrice(quote.low));
    setOpen(sanePrice(quote.open));
    setStopLossLevel(0);
    setStartRiseLevel(0);
}

Snapshot::Snapshot(Stock* owner, const Snapshot& source) : Snapshot(source) {
    stock = owner;
}

Snapshot Snapshot::blank(Stock* owner, const Clock& clock) {
    Snapshot snapshot;
    snapshot.stock = owner;
    snapshot.isClose = true;
    snapshot.date = Date::today(clock);
    return snapshot;
}

double Snapshot::spreadPercent() const {
    double b = bid();
    double o = offer();
    if (b == 0 || o == 0) {
        return 0;
    }
    return (o - b) / b * 100;
}

void Snapshot::replaceMidPrice(double mid) {
    // Values are read before the mid changes, as each delta means something only against the old
    // mid: bid 99 at mid 100 is delta 4, and at mid 102 becomes 12.
    double values[] = {bid(), offer(), high(), low(), open()};
    midPrice = static_cast<float>(sanePrice(mid));
    setBid(values[0]);
    setOffer(values[1]);
    setHigh(values[2]);
    setLow(values[3]);
    setOpen(values[4]);
}

}  // namespace quotarium
