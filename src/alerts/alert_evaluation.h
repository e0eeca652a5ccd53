#pragma once

#include <string>
#include <vector>

namespace quotarium {

class Clock;
class Stock;
class Stockwatch;
class TimestampedLog;

// Compares the stock's newest two Snapshots and appends, in this order, its
// title followed by ": Stop Loss broken" when the bid fell below the newest
// stop-loss level from at or above it, ": Start Rise broken" when the offer
// rose above the newest start-rise level from at or below it, and ": Alert
// price crossed" when the mid price reached or passed the alert price from the
// other side. Levels and alert prices of 0 or below are never tested. Returns
// whether anything was appended; a stock with fewer than two Snapshots never
// alerts.
bool evaluateAlerts(const Stock& stock, std::vector<std::string>& messages);

// The alert pass after an update: evaluates every stock once in order (the
// FTSE 100 included), flags those that alerted, then appends their messages to
// `log` in the order found. Returns whether any stock alerted, in which case
// the caller marks the document modified and redraws it.
bool checkStockwatchAlerts(Stockwatch& stockwatch, TimestampedLog& log, const Clock& clock);

// How many stocks (the FTSE 100 included) are flagged by an alert not yet
// acknowledged.
int countAlertedStocks(const Stockwatch& stockwatch);

}  // namespace quotarium
