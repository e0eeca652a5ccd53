#pragma once

namespace quotarium {

class Stock;
struct Snapshot;

// The trailing stop-loss level of a new Snapshot `next`, whose previous
// Snapshot (the stock's newest before it) is `previous` or nullptr. With the
// stock's stopLossPercent above 0 the level is that percentage below the bid
// (or the previous level when the bid is not known) and never falls below the
// previous level; otherwise `next` gets no level. A level that is no sane
// price (see sanePrice) is no level, as a percentage from a damaged file can
// make it.
void computeStopLossLevel(const Stock& stock, Snapshot& next, const Snapshot* previous);

// The trailing start-rise level: startRisePercent above the offer (or the
// previous level when the offer is not known), never rising above a previous
// level that is set; no level when the percentage is 0 or below. A previous
// level of none does not hold the new level at none: it starts from the offer.
// A level that is no sane price is no level.
void computeStartRiseLevel(const Stock& stock, Snapshot& next, const Snapshot* previous);

}  // namespace quotarium
