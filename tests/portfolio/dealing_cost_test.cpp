/*
 * Pins down dealingCost on a Stockwatch. A percentage commission scales with the deal value, a
 * fixed one comes back unchanged, and the stamp duty rate never changes the result.
 */
#include "portfolio/dealing_cost.h"

#include <gtest/gtest.h>

#include "model/stockwatch.h"

namespace quotarium {
namespace {

TEST(DealingCost, PercentageCommissionIsAShareOfTheDealValue) {
    Stockwatch stockwatch;
    stockwatch.commission = 1.0f;
    stockwatch.commissionIsPercent = true;
    struct {
        double value, cost;
    } cases[] = {{100000, 1000}, {110000, 1100}, {0, 0}, {250, 2.5}};
    // With a 1% commission, 100000 costs 1000, 250 costs 2.5, and a zero value costs nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(dealingCost(stockwatch, c.value), c.cost);
    }
}

TEST(DealingCost, FixedCommissionIsTheSameWhateverTheValue) {
    Stockwatch stockwatch;
    stockwatch.commission = 1000;  // £10, held in pence
    stockwatch.commissionIsPercent = false;
    for (double value : {0.0, 100000.0, 110000.0, 1e9}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(dealingCost(stockwatch, value), 1000);
    }
}

TEST(DealingCost, StampDutyIsNotPartOfIt) {
    Stockwatch stockwatch;
    stockwatch.commission = 1.0f;
    stockwatch.stampDutyPercent = 0.5f;
    // The same value is priced once with a duty rate and once without, and both prices must match.
    const double withDuty = dealingCost(stockwatch, 100000);
    stockwatch.stampDutyPercent = 0;
    EXPECT_EQ(dealingCost(stockwatch, 100000), withDuty);
}

}  // namespace
}  // namespace quotarium
