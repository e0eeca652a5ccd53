#pragma once

#include "alerts/alert_log.h"

namespace quotarium {

class FormHost;
class Stockwatch;
struct CommandTarget;

inline constexpr const char* kAlertSelectStockFirst = "Please select a stock first";

inline constexpr const char* kStopLossTitle = "Set Stop Loss";
inline constexpr const char* kStopLossLabel = "Stop Loss";
inline constexpr const char* kStartRiseTitle = "Set Start Rise";
inline constexpr const char* kStartRiseLabel = "Start Rise";
inline constexpr const char* kApplyToAllLabel = "Apply to all stocks in this file";
inline constexpr const char* kAlertPriceTitle = "Set Price Alert";
inline constexpr const char* kAlertPriceLabel = "Alert Price";
inline constexpr const char* kClearButton = "Clear";
inline constexpr const char* kAcknowledgeTitle = "Acknowledge Alert";
inline constexpr const char* kResetStopLossLabel = "Reset Stop Loss";
inline constexpr const char* kResetStartRiseLabel = "Reset Start Rise";
inline constexpr const char* kApplyToAllAlertedLabel = "Apply to all alerted stocks";
inline constexpr const char* kAlertSummaryTitle = "Alert Summary Report";
inline constexpr const char* kAlertSummaryLabel = "Alerts";

// The stock commands act on the stock at `position` of the Stockwatch; with
// none there they show kAlertSelectStockFirst and change nothing, as Cancel
// does. They return true once a form is confirmed: the caller then marks the
// document modified and redraws all its views.

// "Set Stop Loss": the stock's stopLossPercent (0 to 100, 0 for none), or
// every stock's but the FTSE 100's with "Apply to all stocks in this file".
// Each such stock's newest Snapshot gets a stop-loss level that far below its
// bid (below its mid when the bid is not known); none for 0.
bool setStopLoss(Stockwatch& stockwatch, int position, FormHost& forms);

// "Set Start Rise": startRisePercent likewise, the level that far above the
// offer (above the mid when the offer is not known).
bool setStartRise(Stockwatch& stockwatch, int position, FormHost& forms);

// "Set Price Alert": the stock's alertPrice (0 to 99999), proposing the newest
// mid price when it has none. "Clear" stores 0 whatever was typed.
bool setAlertPrice(Stockwatch& stockwatch, int position, FormHost& forms);

// "Acknowledge Alert": clears the stock's alerted flag (or that of every
// alerted stock but the FTSE 100) and, when asked, restarts the newest
// Snapshot's stop-loss and start-rise levels from the current price.
bool acknowledgeAlerts(Stockwatch& stockwatch, int position, FormHost& forms);

// The view's commands. Stop Loss, Start Rise and Acknowledge Alerts act on
// the picked stock; Alert Price on the stock of the highlighted row (the
// picked stock in the Single table and in Graph mode).
bool stopLossCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);
bool startRiseCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);
bool alertPriceCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);
bool acknowledgeAlertsCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);

// "Alert Summary Report": the log's lines as they are when it opens, newest
// first, and an OK button. Changes nothing.
void showAlertSummary(const AlertLog& log, FormHost& forms);

}  // namespace quotarium
