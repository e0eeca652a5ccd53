#include "model/trailing_levels.h"

#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

void computeStopLossLevel(const Stock& stock, Snapshot& next, const Snapshot* previous) {
    double percent = stock.stopLossPercent;
    if (percent <= 0) {
        next.setStopLossLevel(0);
        return;
    }
    double bid = next.bid();
    double level = 0;
    if (bid != 0) {
        level = bid - percent * bid * 0.01;
    } else if (previous) {
        level = previous->stopLossLevel();
    }
    if (previous && level < previous->stopLossLevel()) {
        level = static_cast<float>(previous->stopLossLevel());
    }
    // A percentage from a damaged file can put the level beyond any price the
    // files hold; it is then not known, in memory as after a save.
    next.setStopLossLevel(sanePrice(level));
}

void computeStartRiseLevel(const Stock& stock, Snapshot& next, const Snapshot* previous) {
    double percent = stock.startRisePercent;
    if (percent <= 0) {
        next.setStartRiseLevel(0);
        return;
    }
    double offer = next.offer();
    double level = 0;
    if (offer != 0) {
        level = offer + percent * offer * 0.01;
    } else if (previous) {
        level = previous->startRiseLevel();
    }
    // A previous level of none is no ceiling: holding to it would keep the
    // start rise off for good once a Snapshot without an offer had no level.
    if (previous && previous->startRiseLevel() > 0 && level > previous->startRiseLevel()) {
        level = previous->startRiseLevel();
    }
    next.setStartRiseLevel(sanePrice(level));
}

}  // namespace quotarium
