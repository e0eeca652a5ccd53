#include "model/stock.h"

#include <gtest/gtest.h>

#include "graphs/graph_set.h"
#include "model/stockwatch.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::addQuote;
using testing::day;

TEST(Stock, TitleIsNameAndEpicExceptForTheFtse) {
    Stockwatch stockwatch;
    Stock& vodafone = stockwatch.addStock("VOD");
    vodafone.name = "Vodafone Group";
    EXPECT_EQ(vodafone.title(), "Vodafone Group (VOD)");
    Stock& ftse = *stockwatch.findByEpic("UKX");
    ftse.name = "FTSE 100";
    EXPECT_EQ(ftse.title(), "FTSE 100");
}

TEST(Stock, SplitsNameAndEpic) {
    struct {
        const char* text;
        const char* nameBefore;
        const char* name;
        const char* epic;
    } cases[] = {
        {"Vodafone Group (VOD)", "", "Vodafone Group ", "VOD"},
        {"A (B) Holdings (ABH)", "", "A (B) Holdings ", "ABH"},
        {"Broken (VOD", "old", "old", ""},
        {"No brackets", "old", "old", ""},
        {"No brackets", "FTSE 100", "FTSE 100", "UKX"},
        {"(X)", "old", "", "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string name = c.nameBefore;
        std::string epic = "previous";
        splitNameAndEpic(c.text, name, epic);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(epic, c.epic);
    }
}

class StockHistory : public ::testing::Test {
protected:
    StockHistory() : stock(stockwatch.addStock("TSCO")) {}

    // Three Snapshots with mids 10, 20 and 30, the newest last added.
    void addThree() {
        addQuote(stock, day(2), Time(9, 0), 10, 10);
        addQuote(stock, day(2), Time(10, 0), 20, 20);
        addQuote(stock, day(2), Time(11, 0), 30, 30);
    }

    double cursorMid(int mode) {
        Snapshot* snapshot = stock.snapshotCursor(mode);
        return snapshot ? snapshot->midPrice : -1;
    }

    Stockwatch stockwatch;
    Stock& stock;
};

TEST_F(StockHistory, CursorWalksBothWaysAndPastTheEnds) {
    addThree();
    struct {
        int mode;
        double mid;  // -1: none
    } steps[] = {
        {kCursorFirst, 30},    {kCursorNext, 20},
        {kCursorNext, 10},     {kCursorNext, -1},
        {kCursorNext, 30},     {kCursorPrevious, -1},
        {kCursorPrevious, 10}, {kCursorPrevious, 20},
        {kCursorCurrent, 20},  {99, 20},
        {kCursorLast, 10},     {kCursorNext, -1},
        {kCursorCurrent, -1},
    };
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << index++);
        EXPECT_EQ(cursorMid(step.mode), step.mid);
    }
}

TEST_F(StockHistory, CursorOnAnEmptyHistoryFindsNothing) {
    for (int mode : {kCursorFirst, kCursorNext, kCursorPrevious, kCursorLast, kCursorCurrent}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(stock.snapshotCursor(mode), nullptr);
    }
}

TEST_F(StockHistory, RemovesASnapshotByPosition) {
    addThree();
    stock.removeSnapshotAt(3);
    stock.removeSnapshotAt(-1);
    EXPECT_EQ(stock.snapshotCount(), 3);
    stock.removeSnapshotAt(1);
    ASSERT_EQ(stock.snapshotCount(), 2);
    EXPECT_EQ(stock.snapshotAt(0)->midPrice, 30);
    EXPECT_EQ(stock.snapshotAt(1)->midPrice, 10);
}

TEST_F(StockHistory, CopyIsDeepAndBelongsToItsNewOwner) {
    addThree();
    stock.name = "Tesco";
    stock.alertPrice = 250;
    stock.stopLossPercent = 5;
    stock.purchaseDate = day(1);
    stock.quantity = 1000;
    stock.notes = {"line one", "line two"};
    stock.graph().pointsShown = 42;

    Stockwatch other;
    Stock& copy = other.addStockCopy(stock);
    EXPECT_EQ(&copy.stockwatch(), &other);
    EXPECT_EQ(copy.title(), "Tesco (TSCO)");
    EXPECT_EQ(copy.alertPrice, 250);
    EXPECT_EQ(copy.stopLossPercent, 5);
    EXPECT_EQ(copy.purchaseDate, day(1));
    EXPECT_EQ(copy.quantity, 1000u);
    EXPECT_EQ(copy.notes, stock.notes);
    EXPECT_EQ(copy.graph().pointsShown, 42);
    ASSERT_EQ(copy.snapshotCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy.snapshotAt(i), stock.snapshotAt(i));
        EXPECT_EQ(copy.snapshotAt(i)->stock, &copy);
        EXPECT_EQ(copy.snapshotAt(i)->midPrice, stock.snapshotAt(i)->midPrice);
    }
    stock.removeSnapshotAt(0);
    EXPECT_EQ(copy.snapshotCount(), 3);
}

TEST_F(StockHistory, NewStockGraphShowsTheWholeCapacity) {
    EXPECT_EQ(stock.graph().pointsShown, 300);
    EXPECT_EQ(stock.graph().pointsOffset, 0);
}

}  // namespace
}  // namespace quotarium
