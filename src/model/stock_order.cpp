/*
 * Compares two stocks for sorting a watch list: stockGoesBefore picks the key by criterion, and
 * the price-change and date keys fall back to the name when their keys are equal.
 */
#include "model/stock_order.h"

#include "model/stock.h"

namespace quotarium {

namespace {

// change / (mid - change) * 100 of the newest Snapshot; 0 when that divisor is 0.
double changePercent(const Snapshot& snapshot) {
    // The change is measured against the price before it, mid minus change: a mid of 110 with a
    // change of 10 gives 10 / 100 * 100, a 10 percent rise.
    double change = snapshot.change();
    double base = snapshot.midPrice - change;
    return base == 0 ? 0 : change / base * 100;
}

bool byPriceChange(const Stock& a, const Stock& b) {
    const Snapshot* newestA = a.newest();
    const Snapshot* newestB = b.newest();
    if (!newestA || !newestB) {
        // Exactly one of the two has no Snapshot: the one that has a Snapshot goes first.
        if (newestA || newestB) {
            return newestA != nullptr;
        }
        return a.name < b.name;
    }
    double changeA = changePercent(*newestA);
    double changeB = changePercent(*newestB);
    if (changeA != changeB) {
        return changeA > changeB;
    }
    return a.name < b.name;
}

bool byDate(Date dateA, Date dateB, const Stock& a, const Stock& b) {
    if (dateA != dateB) {
        return dateA < dateB;
    }
    return a.name < b.name;
}

}  // namespace

bool stockGoesBefore(int criterion, const Stock& a, const Stock& b) {
    switch (criterion) {
        case kSortByEpic:
            return a.epic < b.epic;
        case kSortByPriceChange:
            return byPriceChange(a, b);
        case kSortByBuyDate:
            return byDate(a.purchaseDate, b.purchaseDate, a, b);
        case kSortBySellDate:
            return byDate(a.saleDate, b.saleDate, a, b);
        default:
            return a.name < b.name;
    }
}

}  // namespace quotarium
