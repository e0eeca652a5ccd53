/*
 * Works out one deal's commission, either a percentage of its value or a flat amount.
 */
#include "portfolio/dealing_cost.h"

#include "model/stockwatch.h"

namespace quotarium {

double dealingCost(const Stockwatch& stockwatch, double value) {
    const double commission = stockwatch.commission;
    // For example, 1.5 percent of 20000 gives 300.
    return stockwatch.commissionIsPercent ? commission * value * 0.01 : commission;
}

}  // namespace quotarium
