#pragma once

namespace quotarium {

class Stock;

// Sort criteria of a Stockwatch.
enum SortCriterion : int {
    kSortByName = 0,
    kSortByEpic = 1,
    kSortByPriceChange = 2,
    kSortByBuyDate = 3,
    kSortBySellDate = 4,
};

// Whether `a` goes before `b` under `criterion` (unknown criteria sort by
// name). Names and EPICs compare byte by byte. Price change puts the largest
// percentage rise first; stocks without any Snapshot have no change and go
// after all others, among themselves by name. Buy and sell dates put the
// earliest first, the empty date earliest of all. Ties go by name. This is a
// strict weak ordering, as sorting requires.
bool stockGoesBefore(int criterion, const Stock& a, const Stock& b);

}  // namespace quotarium
