/*
 * Backs the Profit Calculator dialog. From a quantity, two prices and a profit percentage it
 * solves for whichever of the three is missing, along with the values, dealing costs and totals of
 * both deals. calculateProfit chooses among findBuyPrice, findSellPrice and findProfit; each runs
 * purchaseFromBuyPrice or saleFromSellPrice forward for the known side and inverts the other.
 * Prices are in pence and every derived value is in pounds, hence the 0.01 factors. The Calculate
 * action reads the boxes, calls calculateProfit, shows its messages and writes the rounded results
 * back into the same form. The Stockwatch is only read.
 */
#include "portfolio/profit_calculator.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "portfolio/dealing_cost.h"

namespace quotarium {

namespace {

constexpr const char* kOnlyOneZero = "Only one field must be set to zero - this is then calculated";
constexpr const char* kQuantityNeeded = "The quantity must have a value entered";
constexpr const char* kNoBuyPriceAtLoss =
    "The buy price cannot be calculated for a profit of -100%, please change the Profit %";
constexpr const char* kNoBuyPriceForCosts =
    "The buy price cannot be calculated with dealing costs of -100%, please check the "
    "stockwatch's dealing costs";
constexpr const char* kNoSellPriceForCommission =
    "The sell price cannot be calculated with a commission of 100%";
constexpr const char* kNoProfitWithoutPurchase =
    "The profit % cannot be calculated when the total purchase is 0, please change the Buy Price";

constexpr const char* kTitle = "Profit Calculator";
constexpr const char* kQuantity = "Quantity";
constexpr const char* kBuyPrice = "Buy Price";
constexpr const char* kSellPrice = "Sell Price";
constexpr const char* kProfitPercent = "Profit %";
constexpr const char* kBuyValue = "Buy value";
constexpr const char* kBuyCosts = "Buy costs";
constexpr const char* kTotalPurchase = "Total purchase";
constexpr const char* kSellValue = "Sell value";
constexpr const char* kSellCosts = "Sell costs";
constexpr const char* kTotalSale = "Total sale";
constexpr const char* kProfitValue = "Profit value";
constexpr const char* kPence = "p";
constexpr const char* kPounds = "\xa3";  // Windows-1252, as all the core's text
constexpr const char* kCalculate = "Calculate";

constexpr long kQuantityLimit = 9999999;
// Limits only so that a box holds a number: any price or percentage is worked with.
constexpr double kFigureLimit = 1e9;

// This rounds half up to hundredths. For example, 1.006 becomes floor(101.1) / 100 = 1.01.
double roundedToHundredths(double value) {
    return std::floor(value * 100 + 0.5) / 100;
}

// Pounds as the form shows them, whatever the C library's locale.
std::string pounds(double value) {
    char buffer[64];
    auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, written.ptr);
}

// The purchase side when the buy price is known: commission and stamp duty on top.
void purchaseFromBuyPrice(const Stockwatch& stockwatch, ProfitFigures& f) {
    // Example: 1000 shares at 150p is a deal of 150000p, a buy value of 1500 pounds. Stamp duty at
    // 0.5% puts 750p beside what dealingCost charges on 150000p, and the final 0.01 turns that
    // pence sum into pounds.
    const double dealValue = static_cast<double>(f.quantity) * f.buyPrice;
    f.buyValue = dealValue * 0.01;
    f.buyCosts = (dealingCost(stockwatch, dealValue) +
                  f.buyValue * static_cast<double>(stockwatch.stampDutyPercent)) *
                 0.01;
    f.totalPurchase = f.buyValue + f.buyCosts;
}

// The sale side when the sell price is known: commission taken off.
void saleFromSellPrice(const Stockwatch& stockwatch, ProfitFigures& f) {
    // The sale uses the same units as the purchase side but pays no stamp duty.
    const double dealValue = static_cast<double>(f.quantity) * f.sellPrice;
    f.sellValue = dealValue * 0.01;
    f.sellCosts = dealingCost(stockwatch, dealValue) * 0.01;
    f.totalSale = f.sellValue - f.sellCosts;
}

// Each returns "" or why the figure cannot be found (a divisor is 0).
std::string findBuyPrice(const Stockwatch& stockwatch, ProfitFigures& f) {
    const double commission = stockwatch.commission;
    const double stampDuty = stockwatch.stampDutyPercent;
    saleFromSellPrice(stockwatch, f);
    // This works back from the sale, using totalPurchase × (1 + p/100) = totalSale. Example: a
    // total sale of 1100 pounds at 10% gives a total purchase of 1000 and a profit of 100.
    const double growth = 1 + f.profitPercent * 0.01;
    if (growth == 0) {
        return kNoBuyPriceAtLoss;
    }
    f.totalPurchase = f.totalSale / growth;
    f.profitValue = f.totalPurchase * f.profitPercent * 0.01;
    if (stockwatch.commissionIsPercent) {
        // This solves totalPurchase = buyValue × (1 + (commission + stamp duty)/100) for the buy
        // value.
        const double withCosts = 1 + (commission + stampDuty) * 0.01;
        if (withCosts == 0) {
            return kNoBuyPriceForCosts;
        }
        f.buyValue = f.totalPurchase / withCosts;
    } else {
        const double withStampDuty = 1 + stampDuty * 0.01;
        if (withStampDuty == 0) {
            return kNoBuyPriceForCosts;
        }
        // A fixed commission is taken here as pence, so 0.01 turns it into pounds before it comes
        // off the total.
        f.buyValue = (f.totalPurchase - commission * 0.01) / withStampDuty;
    }
    f.buyCosts = f.totalPurchase - f.buyValue;
    // The result goes back to pence per share. The quantity is at least 1 by calculateProfit's
    // first check.
    f.buyPrice = f.buyValue / static_cast<double>(f.quantity) * 100;
    return {};
}

std::string findSellPrice(const Stockwatch& stockwatch, ProfitFigures& f) {
    const double commission = stockwatch.commission;
    purchaseFromBuyPrice(stockwatch, f);
    // Example: a total purchase of 1000 pounds at 10% makes a total sale of 1100. With a 1%
    // commission the sell value is 1100 / 0.99 = 1111.11 and the sell costs are 11.11.
    f.profitValue = f.totalPurchase * f.profitPercent * 0.01;
    f.totalSale = f.totalPurchase + f.profitValue;
    if (stockwatch.commissionIsPercent) {
        const double kept = 1 - commission * 0.01;
        if (kept == 0) {
            return kNoSellPriceForCommission;
        }
        f.sellValue = f.totalSale / kept;
    } else {
        // A fixed commission comes on top of the sale total.
        f.sellValue = f.totalSale + commission * 0.01;
    }
    f.sellCosts = f.sellValue - f.totalSale;
    f.sellPrice = f.sellValue / static_cast<double>(f.quantity) * 100;
    return {};
}

std::string findProfit(const Stockwatch& stockwatch, ProfitFigures& f) {
    // Both prices are known, so both sides run forward.
    purchaseFromBuyPrice(stockwatch, f);
    saleFromSellPrice(stockwatch, f);
    // A total purchase of 0 leaves nothing to take a percentage of.
    if (f.totalPurchase == 0) {
        return kNoProfitWithoutPurchase;
    }
    f.profitValue = f.totalSale - f.totalPurchase;
    f.profitPercent = f.profitValue / f.totalPurchase * 100;
    return {};
}

// Only the four input boxes are read; every derived figure starts at 0.
ProfitFigures enteredFigures(const FormDescription& form) {
    ProfitFigures figures;
    figures.quantity = form.integer(kQuantity);
    figures.buyPrice = form.number(kBuyPrice);
    figures.sellPrice = form.number(kSellPrice);
    figures.profitPercent = form.number(kProfitPercent);
    return figures;
}

// The three inputs go back as numbers, so the missing one is filled in. The derived values are
// shown as text in pounds.
void showFigures(FormDescription& form, const ProfitFigures& figures) {
    form.setNumber(kBuyPrice, figures.buyPrice);
    form.setNumber(kSellPrice, figures.sellPrice);
    form.setNumber(kProfitPercent, figures.profitPercent);
    form.setText(kBuyValue, pounds(figures.buyValue));
    form.setText(kBuyCosts, pounds(figures.buyCosts));
    form.setText(kTotalPurchase, pounds(figures.totalPurchase));
    form.setText(kSellValue, pounds(figures.sellValue));
    form.setText(kSellCosts, pounds(figures.sellCosts));
    form.setText(kTotalSale, pounds(figures.totalSale));
    form.setText(kProfitValue, pounds(figures.profitValue));
}

void calculate(const Stockwatch& stockwatch, FormHost& forms, FormDescription& form) {
    const ProfitCalculation result = calculateProfit(stockwatch, enteredFigures(form));
    // Warnings come first, in order. Figures are shown only when the calculation succeeded, so a
    // refusal leaves the boxes as they were.
    for (const std::string& message : result.messages) {
        forms.messageBox(message, MessageKind::Warning);
    }
    if (result.calculated) {
        showFigures(form, result.figures);
    }
}

}  // namespace

ProfitCalculation calculateProfit(const Stockwatch& stockwatch, const ProfitFigures& entered) {
    ProfitCalculation result;
    result.figures = entered;
    // The form's box has a minimum of 1, but calculateProfit takes any figures, and every division
    // by the quantity relies on this check.
    if (entered.quantity < 1) {
        result.messages.emplace_back(kQuantityNeeded);
        return result;
    }
    const int zeros =
        (entered.buyPrice == 0) + (entered.sellPrice == 0) + (entered.profitPercent == 0);
    // Several zeros draw a warning, yet the calculation goes on and solves for the first zero in
    // buy, sell, profit order.
    if (zeros > 1) {
        result.messages.emplace_back(kOnlyOneZero);
    }

    ProfitFigures f = entered;
    if (zeros == 0) {
        f.profitPercent = 0;  // all three given: the profit is worked out afresh
    }
    std::string refusal;
    if (f.buyPrice == 0) {
        refusal = findBuyPrice(stockwatch, f);
    } else if (f.sellPrice == 0) {
        refusal = findSellPrice(stockwatch, f);
    } else {
        refusal = findProfit(stockwatch, f);
    }
    // result.figures still holds the entered figures, and any warning about zeros stays ahead of
    // the refusal.
    if (!refusal.empty()) {
        result.messages.push_back(std::move(refusal));
        return result;
    }

    // Pointers into f let one loop round every double but the quantity.
    for (double* figure :
         {&f.buyPrice, &f.sellPrice, &f.profitPercent, &f.buyValue, &f.buyCosts, &f.totalPurchase,
          &f.sellValue, &f.sellCosts, &f.totalSale, &f.profitValue}) {
        *figure = roundedToHundredths(*figure);
    }
    result.figures = f;
    result.calculated = true;
    return result;
}

FormDescription profitCalculatorForm(const Stockwatch& stockwatch, FormHost& forms) {
    // Each read-only box starts as "0.00".
    const std::string zero = pounds(0);
    FormDescription form(kTitle);
    form.addFixedText("Enter figures into all bar one of the edit boxes in pence")
        .addFixedText("Click the calculate button and the empty figure will be calculated")
        .addFixedText(kQuantityNeeded)
        .addFixedText("If all fields have values in")
        .addFixedText("then a new percentage")
        .addFixedText("profit is calculated.")
        .addInteger(kQuantity, 0, 1, kQuantityLimit)
        .addNumber(kBuyPrice, 0, -kFigureLimit, kFigureLimit)
        .addUnit(kPence)
        .addNumber(kSellPrice, 0, -kFigureLimit, kFigureLimit)
        .addUnit(kPence)
        .addNumber(kProfitPercent, 0, -kFigureLimit, kFigureLimit)
        .nextColumn();
    for (const char* figure :
         {kBuyValue, kBuyCosts, kTotalPurchase, kSellValue, kSellCosts, kTotalSale, kProfitValue}) {
        form.addReadOnlyText(figure, zero).addUnit(kPounds);
    }
    form.addFixedText("Note: costs are calculated based on the figures for the currently")
        .addFixedText("open stockwatch")
        .addAction(kCalculate, [&stockwatch, &forms](
                                   FormDescription& shown) { calculate(stockwatch, forms, shown); })
        .addButton("Close", Validation::Skip)
        .pressedByEnter(kCalculate);
    return form;
}

void showProfitCalculator(const Stockwatch& stockwatch, FormHost& forms) {
    // The result of runForm is not used, since the work happens in the Calculate action while the
    // form is open.
    FormDescription form = profitCalculatorForm(stockwatch, forms);
    forms.runForm(form);
}

}  // namespace quotarium
