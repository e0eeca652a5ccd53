/*
 * Runs the commands that set a stock's stop-loss or start-rise percentage or its alert price, and
 * that acknowledge its alerts. Each command looks up the stock by position, shows a warning and
 * returns false when there is none, builds a FormDescription and runs it through the FormHost. The
 * stock changes only when OK, or Clear for the alert price, is pressed. Setting a percentage also
 * restarts the matching level on snapshot 0. The *Command wrappers take the position from the
 * CommandTarget.
 */
#include "alerts/alert_commands.h"

#include <charconv>
#include <string>
#include <vector>

#include "model/command_target.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

// These are the upper bounds of the number fields; both fields have 0 as their lower bound.
constexpr double kPercentLimit = 100;
constexpr double kAlertPriceLimit = 99999;

// A stored float as a person would type it: the shortest decimal that reads
// back as the same float, so that 7.3 is not shown as 7.30000019073486.
double shown(float value) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    // result starts as the widened float, so if reading back fails the value is still the stored
    // number. Example: 7.3f gives "7.3" and then 7.3.
    double result = value;
    std::from_chars(buffer, written.ptr, result);
    return result;
}

Stock* stockOrComplain(const Stockwatch& stockwatch, int position, FormHost& forms) {
    Stock* stock = stockwatch.stockAt(position);
    // When there is no stock at the position, the warning is shown and null is returned; every
    // caller then returns false without showing a form.
    if (stock == nullptr) {
        forms.messageBox(kAlertSelectStockFirst, MessageKind::Warning);
    }
    return stock;
}

// `percent` below the bid, or below the mid when the bid is not known.
double stopLossLevelFrom(const Snapshot& snapshot, double percent) {
    const double bid = snapshot.bid();
    const double mid = snapshot.midPrice;
    // A bid of zero or less counts as unknown. Examples: a bid of 200 at 5 % gives 190; with no
    // bid, a mid of 150 at 10 % gives 135.
    if (bid <= 0) {
        return static_cast<float>(mid - mid * percent * 0.01);
    }
    return bid - percent * bid * 0.01;
}

void restartStopLoss(Stock& stock) {
    if (Snapshot* newest = stock.snapshotAt(0)) {
        const double percent = stock.stopLossPercent;
        // A percentage of zero or less clears the level to 0 instead of putting it at the price.
        newest->setStopLossLevel(percent <= 0 ? 0 : stopLossLevelFrom(*newest, percent));
    }
}

void restartStartRise(Stock& stock) {
    if (Snapshot* newest = stock.snapshotAt(0)) {
        const double percent = stock.startRisePercent;
        const double offer = newest->offer();
        const double mid = newest->midPrice;
        double level = 0;
        if (percent > 0) {
            // Examples: an offer of 200 at 10 % gives 220; with no offer, a mid of 150 at 10 %
            // gives 165. A percentage of 0 leaves the level at 0.
            level = offer > 0 ? offer + percent * offer * 0.01 : mid + mid * percent * 0.01;
        }
        newest->setStartRiseLevel(level);
    }
}

// The stop-loss and start-rise forms differ only in their texts and in the
// field of the stock they set.
bool setTrailingPercent(Stockwatch& stockwatch, int position, FormHost& forms, const char* title,
                        const char* heading, const char* label, float Stock::*percent,
                        void (*restart)(Stock&)) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    FormDescription form(title);
    form.addFixedText(heading)
        .addFixedText(stock->title())
        .addNumber(label, shown(stock->*percent), 0, kPercentLimit)
        .addUnit("%")
        .addUnit("(zero to clear)")
        .addCheckBox(kApplyToAllLabel, false)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    const float entered = static_cast<float>(form.number(label));
    // The percentage is stored before restart is called, because the restart functions read it
    // from the stock.
    auto apply = [&](Stock& each) {
        each.*percent = entered;
        restart(each);
    };
    if (form.checked(kApplyToAllLabel)) {
        // The FTSE 100 at position 0 is an index, not a holding to guard.
        for (int i = 1; i < stockwatch.stockCount(); ++i) {
            apply(*stockwatch.stockAt(i));
        }
    } else {
        apply(*stock);
    }
    return true;
}

void acknowledge(Stock& stock, bool resetStopLoss, bool resetStartRise) {
    // The alert is cleared even when the stock has no snapshot; only the level resets need one.
    stock.alerted = false;
    Snapshot* newest = stock.snapshotAt(0);
    if (newest == nullptr) {
        return;
    }
    // Unlike setting a percentage, a reset always restarts the level from the
    // price, even at 0 %: the level then sits at the price until the next update.
    if (resetStopLoss) {
        newest->setStopLossLevel(stopLossLevelFrom(*newest, stock.stopLossPercent));
    }
    if (resetStartRise) {
        const double offer = newest->offer();
        // Example: an offer of 200 at 0 % gives a start-rise level of 200. An offer of 0 gives 0
        // whatever the percentage.
        newest->setStartRiseLevel(offer + offer * stock.startRisePercent * 0.01);
    }
}

}  // namespace

bool setStopLoss(Stockwatch& stockwatch, int position, FormHost& forms) {
    return setTrailingPercent(stockwatch, position, forms, kStopLossTitle,
                              "Set stop loss value for", kStopLossLabel, &Stock::stopLossPercent,
                              restartStopLoss);
}

bool setStartRise(Stockwatch& stockwatch, int position, FormHost& forms) {
    return setTrailingPercent(stockwatch, position, forms, kStartRiseTitle,
                              "Set start rise value for", kStartRiseLabel, &Stock::startRisePercent,
                              restartStartRise);
}

bool setAlertPrice(Stockwatch& stockwatch, int position, FormHost& forms) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    float proposed = stock->alertPrice;
    // When no alert price is set, the form offers the newest mid price as its starting value.
    if (proposed == 0 && stock->newest() != nullptr) {
        proposed = stock->newest()->midPrice;
    }
    FormDescription form(kAlertPriceTitle);
    form.addFixedText("Stock alert value for")
        .addFixedText(stock->title())
        .addNumber(kAlertPriceLabel, shown(proposed), 0, kAlertPriceLimit)
        .addOkCancel()
        .addButton(kClearButton, Validation::Skip);
    const std::string result = forms.runForm(form);
    if (result == kOkButton) {
        stock->alertPrice = static_cast<float>(form.number(kAlertPriceLabel));
        return true;
    }
    // Any other result, such as Cancel, leaves the alert price unchanged and returns false.
    if (result == kClearButton) {
        stock->alertPrice = 0;
        return true;
    }
    return false;
}

bool acknowledgeAlerts(Stockwatch& stockwatch, int position, FormHost& forms) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    FormDescription form(kAcknowledgeTitle);
    form.addFixedText("Acknowledge alert for")
        .addFixedText(stock->title())
        .addCheckBox(kResetStopLossLabel, false)
        .addCheckBox(kResetStartRiseLabel, false)
        .addCheckBox(kApplyToAllAlertedLabel, false)
        .addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    const bool resetStopLoss = form.checked(kResetStopLossLabel);
    const bool resetStartRise = form.checked(kResetStartRiseLabel);
    if (form.checked(kApplyToAllAlertedLabel)) {
        // Position 0 and any stock not alerted are skipped, so the selected stock is acknowledged
        // only if it is itself alerted.
        for (int i = 1; i < stockwatch.stockCount(); ++i) {
            Stock& each = *stockwatch.stockAt(i);
            if (each.alerted) {
                acknowledge(each, resetStopLoss, resetStartRise);
            }
        }
    } else {
        acknowledge(*stock, resetStopLoss, resetStartRise);
    }
    return true;
}

bool stopLossCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    return setStopLoss(stockwatch, target.selectedStock, forms);
}

bool startRiseCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    return setStartRise(stockwatch, target.selectedStock, forms);
}

bool alertPriceCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    // The alert price is the only command here that takes its position from stockOfSelectedRow
    // rather than from target.selectedStock.
    return setAlertPrice(stockwatch, stockOfSelectedRow(target), forms);
}

bool acknowledgeAlertsCommand(Stockwatch& stockwatch, const CommandTarget& target,
                              FormHost& forms) {
    return acknowledgeAlerts(stockwatch, target.selectedStock, forms);
}

void showAlertSummary(const AlertLog& log, FormHost& forms) {
    FormDescription form(kAlertSummaryTitle);
    form.addListBox(kAlertSummaryLabel,
                    std::vector<std::string>(log.lines().begin(), log.lines().end()), -1)
        .addButton(std::string(kOkButton));
    // The form's result is not used: the only button is OK and the form changes nothing.
    forms.runForm(form);
}

}  // namespace quotarium
