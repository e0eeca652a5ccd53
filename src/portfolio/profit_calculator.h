#pragma once

#include <string>
#include <vector>

namespace quotarium {

class FormDescription;
class FormHost;
class Stockwatch;

// The Profit Calculator's figures: quantity in shares, prices in pence, the
// profit in percent, values and costs in pounds.
struct ProfitFigures {
    long quantity = 0;
    double buyPrice = 0;
    double sellPrice = 0;
    double profitPercent = 0;
    double buyValue = 0;
    double buyCosts = 0;
    double totalPurchase = 0;
    double sellValue = 0;
    double sellCosts = 0;
    double totalSale = 0;
    double profitValue = 0;
};

struct ProfitCalculation {
    // The results rounded to hundredths (all but the quantity); when not
    // calculated, the figures as entered.
    ProfitFigures figures;
    // To show in this order; a refusal comes last.
    std::vector<std::string> messages;
    bool calculated = false;
};

// One press of Calculate on `entered` (of which only the quantity, the two
// prices and the profit % are read) under the Stockwatch's dealing costs.
// The one of buy price, sell price and profit % that is 0 is calculated (the
// first of them in that order when several are, after the message "Only one
// field must be set to zero - this is then calculated"; the profit % when
// none is) with every value, cost and total. Stamp duty is paid
// on the purchase only, commission on both deals. Where the figure cannot be
// calculated because a divisor is 0 (or the quantity is below 1) the
// calculation is refused with a message and `entered` comes back unchanged.
ProfitCalculation calculateProfit(const Stockwatch& stockwatch, const ProfitFigures& entered);

// The "Profit Calculator" form, all figures 0: the prices in pence ("p"), the
// calculated figures read-only in pounds ("£"). Its "Calculate" button, which
// Enter presses, works on the figures shown (so a second press starts from
// the rounded results of the first), shows the messages on `forms` and keeps
// the form open; "Close" ends it. `stockwatch` and `forms` must outlive the
// form.
FormDescription profitCalculatorForm(const Stockwatch& stockwatch, FormHost& forms);

// The view's "Profit Calculator" command for the active document's Stockwatch.
// Nothing is stored.
void showProfitCalculator(const Stockwatch& stockwatch, FormHost& forms);

}  // namespace quotarium
