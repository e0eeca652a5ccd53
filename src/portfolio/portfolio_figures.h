#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/date.h"

namespace quotarium {

class Clock;
struct Snapshot;
class Stock;
class Stockwatch;
struct LocalDateTime;

// How a signed figure is coloured: its value is the palette index (red, green, blue).
enum SignClass : int { kSignNegative = 1, kSignZero = 2, kSignPositive = 3 };
SignClass signClassOf(double value);

enum class PortfolioRowKind {
    kNameOnly,  // no snapshot at the shown position: only name and EPIC are shown
    kIndex,     // the first row (the FTSE 100): no costs, profit, bid or offer; not totalled
    kHolding,   // every figure; buy value, sell value, costs and profit count in the totals
};

// The figures of one Portfolio table row, computed on demand. Prices and
// values are in pence; the table decides what is shown in pounds. The table
// leaves a cell empty for a quantity, price, value or date of 0, and for the
// figures its row kind does not show (which are 0 here).
struct PortfolioRow {
    PortfolioRowKind kind = PortfolioRowKind::kNameOnly;
    std::string name;
    std::string epic;

    // The holding as recorded.
    std::uint32_t quantity = 0;
    double purchasePrice = 0;
    Date purchaseDate;
    double salePrice = 0;
    Date saleDate;

    // The shown snapshot's prices.
    double bid = 0;
    double offer = 0;

    double buyPrice = 0;   // the purchase price, or the offer while not bought
    double buyValue = 0;   // quantity x buyPrice
    double sellPrice = 0;  // the sale price, or the bid while not sold
    double sellValue = 0;  // quantity x sellPrice
    // Commission on both deals and stamp duty on the purchase; 0 without shares.
    double costs = 0;
    double profit = 0;         // sellValue - buyValue - costs
    double profitPercent = 0;  // of costs + buyValue; 0 when that is 0
    double annualPercent = 0;  // profitPercent over a year of heldDays
    long heldDays = 0;
    SignClass sign = kSignZero;  // of the profit, for profit, profit % and annual %
};

// The Portfolio table's totals row, over the rows of kind kHolding.
struct PortfolioTotals {
    double buyValue = 0;
    double sellValue = 0;
    double costs = 0;
    double profit = 0;
    double profitPercent = 0;  // of costs + buyValue; 0 when that is 0
    // profitPercent over a year of taxYearDays: the tax year so far.
    double annualPercent = 0;
    long taxYearDays = 1;
    SignClass sign = kSignZero;  // of the profit
};

// Days a holding has been held: from purchase to today while not sold, from
// sale to today for a sale with no purchase price, from purchase to sale when
// both are set, 0 with neither. Counted either way round, and at least 1 when
// either price is set. An empty date counts 0 days.
long heldDays(const Stock& stock, const LocalDateTime& today);

// Days since the start of the current tax year (5 April, of last year while
// today is before it); 1 on the day itself.
long taxYearDays(const LocalDateTime& today);

// The row for `stock` showing `shown` (nullptr when the stock has no snapshot
// at the shown position). The stock at position 0 of its Stockwatch gives the
// kIndex row.
PortfolioRow portfolioRow(const Stock& stock, const Snapshot* shown, const Clock& clock);

// One row per stock in display order, each at the snapshot `position` steps
// back from its newest.
std::vector<PortfolioRow> portfolioRows(const Stockwatch& stockwatch, int position,
                                        const Clock& clock);

PortfolioTotals portfolioTotals(std::span<const PortfolioRow> rows, const Clock& clock);

}  // namespace quotarium
