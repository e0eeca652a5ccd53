/*
 * Derives the Portfolio table's figures from the stocks and their snapshots. portfolioRows asks
 * each stock for the snapshot `position` steps back and hands it to portfolioRow, which picks the
 * row kind and fills in the prices, values, costs, profit and held days. portfolioTotals then sums
 * the holding rows and annualises their profit over the tax year so far. Both read the clock on
 * every call. percentOf and annualised give 0 instead of dividing by zero.
 */
#include "portfolio/portfolio_figures.h"

#include "model/calendar_days.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/clock.h"
#include "portfolio/dealing_cost.h"

namespace quotarium {

namespace {

constexpr int kTaxYearStartDay = 5;
constexpr int kTaxYearStartMonth = 4;

// Example: 50 of 200 is 25, and a whole of 0 gives 0.
double percentOf(double part, double whole) {
    return whole != 0 ? part / whole * 100 : 0;
}

// Example: 10% over 73 days is 10 × 365 / 73 = 50% a year.
double annualised(double percent, long days) {
    return days > 0 ? percent * 365 / static_cast<double>(days) : 0;
}

}  // namespace

// NaN is neither below nor above 0, so it is classed as zero.
SignClass signClassOf(double value) {
    if (value < 0) {
        return kSignNegative;
    }
    return value > 0 ? kSignPositive : kSignZero;
}

long heldDays(const Stock& stock, const LocalDateTime& today) {
    const bool bought = stock.purchasePrice != 0;
    const bool sold = stock.salePrice != 0;
    long days = 0;
    if (bought && sold) {
        days = daysBetween(stock.purchaseDate, stock.saleDate);
    } else if (bought) {
        days = daysSince(stock.purchaseDate, today);
    } else if (sold) {
        days = daysSince(stock.saleDate, today);
    }
    // A sale before the purchase, or a date after today, counts the same distance as the reverse.
    if (days < 0) {
        days = -days;
    }
    // A deal done today has still been held for a day.
    if (days == 0 && (bought || sold)) {
        days = 1;
    }
    return days;
}

// Example: on 4 April the start is 5 April a year earlier, 364 days back (365 across a 29
// February).
long taxYearDays(const LocalDateTime& today) {
    const bool beforeStart = today.month < kTaxYearStartMonth ||
                             (today.month == kTaxYearStartMonth && today.day < kTaxYearStartDay);
    const int startYear = beforeStart ? today.year - 1 : today.year;
    const long days = dayNumber(today) - dayNumber(startYear, kTaxYearStartMonth, kTaxYearStartDay);
    return days == 0 ? 1 : days;
}

PortfolioRow portfolioRow(const Stock& stock, const Snapshot* shown, const Clock& clock) {
    PortfolioRow row;
    row.name = stock.name;
    row.epic = stock.epic;
    if (shown == nullptr) {
        return row;
    }
    const Stockwatch& stockwatch = stock.stockwatch();
    // The index row is found by address, so it is whatever stock sits at position 0.
    row.kind =
        stockwatch.stockAt(0) == &stock ? PortfolioRowKind::kIndex : PortfolioRowKind::kHolding;
    row.quantity = stock.quantity;
    row.purchasePrice = stock.purchasePrice;
    row.purchaseDate = stock.purchaseDate;
    row.salePrice = stock.salePrice;
    row.saleDate = stock.saleDate;

    const double quantity = stock.quantity;
    // A price of 0 or below counts as no deal, so the snapshot's offer or bid values the holding
    // as it stands.
    row.buyPrice = row.purchasePrice > 0 ? row.purchasePrice : shown->offer();
    row.sellPrice = row.salePrice > 0 ? row.salePrice : shown->bid();
    row.buyValue = quantity * row.buyPrice;
    row.sellValue = quantity * row.sellPrice;
    // The index row keeps its values but gets no costs, profit or held days.
    if (row.kind == PortfolioRowKind::kIndex) {
        return row;
    }

    row.bid = shown->bid();
    row.offer = shown->offer();
    // Example of the stamp duty term: 0.5% on a buy value of 100000p adds 500p.
    if (stock.quantity != 0) {
        row.costs = dealingCost(stockwatch, row.buyValue) + dealingCost(stockwatch, row.sellValue) +
                    static_cast<double>(stockwatch.stampDutyPercent) * row.buyValue * 0.01;
    }
    row.profit = row.sellValue - row.buyValue - row.costs;
    // The percentage is of the whole outlay, costs included.
    row.profitPercent = percentOf(row.profit, row.costs + row.buyValue);
    row.heldDays = heldDays(stock, clock.now());
    row.annualPercent = annualised(row.profitPercent, row.heldDays);
    row.sign = signClassOf(row.profit);
    return row;
}

std::vector<PortfolioRow> portfolioRows(const Stockwatch& stockwatch, int position,
                                        const Clock& clock) {
    std::vector<PortfolioRow> rows;
    rows.reserve(static_cast<std::size_t>(stockwatch.stockCount()));
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const Stock& stock = *stockwatch.stockAt(i);
        // A nullptr snapshot yields a name-only row.
        rows.push_back(portfolioRow(stock, stock.snapshotAt(position), clock));
    }
    return rows;
}

PortfolioTotals portfolioTotals(std::span<const PortfolioRow> rows, const Clock& clock) {
    PortfolioTotals totals;
    for (const PortfolioRow& row : rows) {
        if (row.kind != PortfolioRowKind::kHolding) {
            continue;
        }
        totals.buyValue += row.buyValue;
        totals.sellValue += row.sellValue;
        totals.costs += row.costs;
        totals.profit += row.profit;
    }
    totals.profitPercent = percentOf(totals.profit, totals.costs + totals.buyValue);
    totals.taxYearDays = taxYearDays(clock.now());
    totals.annualPercent = annualised(totals.profitPercent, totals.taxYearDays);
    totals.sign = signClassOf(totals.profit);
    return totals;
}

}  // namespace quotarium
