/*
 * Raises alerts by comparing each stock's newest Snapshot with the one before it. Three local
 * tests each look for a threshold passed between those two Snapshots; evaluateAlerts gathers their
 * messages for one stock; checkStockwatchAlerts runs it over every stock, sets the alerted flag
 * and only afterwards writes the collected messages to the log, where countAlertedStocks later
 * reads those flags.
 */
#include "alerts/alert_evaluation.h"

#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/timestamped_log.h"

namespace quotarium {

namespace {

bool stopLossBroken(const Snapshot& current, const Snapshot& previous) {
    double level = current.stopLossLevel();
    // The previous bid must be at or above the level, so a bid that stays below it alerts once and
    // not on every later update; a level of 0 means none is set.
    return level > 0 && current.bid() < level && previous.bid() >= level;
}

bool startRiseBroken(const Snapshot& current, const Snapshot& previous) {
    double level = current.startRiseLevel();
    return level > 0 && current.offer() > level && previous.offer() <= level;
}

bool alertPriceCrossed(float alertPrice, const Snapshot& current, const Snapshot& previous) {
    if (alertPrice <= 0) {
        return false;
    }
    // Equality counts on the current side only. With alertPrice 150, a mid moving from 149 to 150
    // is upward, while 150 to 151 is neither, because the previous mid had already reached the
    // price.
    bool upward = current.midPrice >= alertPrice && previous.midPrice < alertPrice;
    bool downward = current.midPrice <= alertPrice && previous.midPrice > alertPrice;
    return upward || downward;
}

}  // namespace

bool evaluateAlerts(const Stock& stock, std::vector<std::string>& messages) {
    const Snapshot* current = stock.snapshotAt(0);
    const Snapshot* previous = stock.snapshotAt(1);
    if (!current || !previous) {
        return false;
    }
    // Measuring from the size on entry lets one vector collect messages for many stocks and still
    // tell whether this stock added any.
    std::size_t before = messages.size();
    if (stopLossBroken(*current, *previous)) {
        messages.push_back(stock.title() + ": Stop Loss broken");
    }
    if (startRiseBroken(*current, *previous)) {
        messages.push_back(stock.title() + ": Start Rise broken");
    }
    if (alertPriceCrossed(stock.alertPrice, *current, *previous)) {
        messages.push_back(stock.title() + ": Alert price crossed");
    }
    return messages.size() > before;
}

bool checkStockwatchAlerts(Stockwatch& stockwatch, TimestampedLog& log, const Clock& clock) {
    std::vector<std::string> messages;
    for (int position = 0; position < stockwatch.stockCount(); ++position) {
        Stock& stock = *stockwatch.stockAt(position);
        if (evaluateAlerts(stock, messages)) {
            stock.alerted = true;
        }
    }
    for (const std::string& message : messages) {
        log.append(message, clock);
    }
    return !messages.empty();
}

int countAlertedStocks(const Stockwatch& stockwatch) {
    int count = 0;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        count += stockwatch.stockAt(i)->alerted ? 1 : 0;
    }
    return count;
}

}  // namespace quotarium
