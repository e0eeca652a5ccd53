/*
 * Tests the history tables, one subclass per snapshot field: bid, offer, spread, mid, change and
 * volume. Each table lays a stock's values out over a range of snapshot positions, oldest on the
 * left, under headings taken from a reference stock's snapshot times. Only the mid and change
 * tables include the index row. The tests cover headings, widths, extent, row sets, colours
 * against the previous column, difference and percentage modes, zero bases, plain numbers, moving
 * the range, choosing the reference stock, and empty watches and out-of-range sizes. The last test
 * covers snapshotField, which reads one figure of a snapshot by number.
 */
#include "display/history_table.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table_fixture.h"

namespace quotarium {
namespace {

using testing::coloursFrom;
using testing::coloursOf;
using testing::day;
using testing::headersOf;
using testing::rowsOf;
using testing::textsFrom;
using testing::textsOf;

constexpr int kB = kCellBlack;
constexpr int kR = kCellRed;
constexpr int kG = kCellGreen;
constexpr int kU = kCellBlue;

// Three snapshots of the index and of Alpha (a daily one of 2 March, the
// close of 3 March, 16:35 on 4 March), one of Beta, none of Gamma. Shown
// four columns wide, so the leftmost column is beyond every history.
class HistoryTableTest : public testing::TableTest {
protected:
    HistoryTableTest() {
        addDays(index(), {{0, 0, 6000, 0, 0}, {0, 0, 6100, 100, 0}, {0, 0, 6050, 50, 0}});
        Stock& alpha = addStock("ALP", "Alpha plc");
        addDays(alpha,
                {{100, 102, 101, 1, 1000}, {105, 107, 106, 6, 2000000}, {95, 97, 96, -4, 1500000}});
        // Snapshot 0 is the newest, 4 March; its marker gives Alpha an "A" in the marker column.
        alpha.snapshotAt(0)->marker = true;
        Quote beta = quote(10, 11, 10.5, 0, 500);
        beta.date = day(4);
        beta.time = Time(16, 35);
        addQuote(addStock("BET", "Beta plc"), beta);
        addStock("GAM", "Gamma plc");
    }

    // One day's figures, in the order quote() takes them.
    struct Figures {
        double bid, offer, mid, change;
        std::uint32_t volume;
    };

    // Days run from 2 March. The first day is daily and headed "02/03"; the first two are closes,
    // so 3 March is headed "03-CL"; 4 March is not a close and is headed "04-16:35".
    void addDays(Stock& stock, std::initializer_list<Figures> days) {
        int dayOfMonth = 2;
        for (const Figures& f : days) {
            Quote q = quote(f.bid, f.offer, f.mid, f.change, f.volume);
            q.date = day(dayOfMonth);
            q.time = Time(16, 35);
            q.isClose = dayOfMonth < 4;
            Snapshot& added = addQuote(stock, q);
            added.isDaily = dayOfMonth == 2;
            ++dayOfMonth;
        }
    }

    // Position 0 is the newest snapshot, and the range reaches back rangeSize columns from
    // rangeStart. The default arm takes the volume field and any unknown field alike.
    std::unique_ptr<HistoryTable> table(int field, int rangeStart = 0, int rangeSize = 4) {
        TableViewState at = state(rangeStart, rangeSize);
        switch (field) {
            case kHistoryBid:
                return std::make_unique<BidHistoryTable>(stockwatch, at);
            case kHistoryOffer:
                return std::make_unique<OfferHistoryTable>(stockwatch, at);
            case kHistorySpread:
                return std::make_unique<SpreadHistoryTable>(stockwatch, at);
            case kHistoryMid:
                return std::make_unique<MidHistoryTable>(stockwatch, at);
            case kHistoryChange:
                return std::make_unique<ChangeHistoryTable>(stockwatch, at);
            default:
                return std::make_unique<VolumeHistoryTable>(stockwatch, at);
        }
    }
};

TEST_F(HistoryTableTest, HeadsTheValueColumnsWithTheReferenceStocksTimes) {
    auto bid = table(kHistoryBid);
    EXPECT_EQ(headersOf(*bid),
              (std::vector<std::string>{"Name", "EPIC", "", "None", "02/03", "03-CL", "04-16:35"}));
    // The name, EPIC and marker columns are left-aligned and the values right-aligned.
    std::vector<Alignment> expected(7, Alignment::kRight);
    expected[0] = expected[1] = expected[2] = Alignment::kLeft;
    EXPECT_EQ(bid->columnAlignments(), expected);
    std::vector<int> widths;
    bid->columnWidths(widths);
    EXPECT_EQ(widths, (std::vector<int>{20, 5, 2, 8, 8, 8, 8}));
    // The rows leave the index out, but the extent counts every stock.
    EXPECT_EQ(bid->extent(), (TableExtent{20 + 5 + 2 + 4 * 8, 5}));

    std::vector<int> volumeWidths;
    // Volume columns take width 10, against 8 for the other fields, to hold figures such as
    // 2,000,000.
    table(kHistoryVolume)->columnWidths(volumeWidths);
    EXPECT_EQ(volumeWidths, (std::vector<int>{20, 5, 2, 10, 10, 10, 10}));
}

TEST_F(HistoryTableTest, EachFieldShowsItsValuesOldestOnTheLeft) {
    const std::vector<std::string> gamma{"", "", "", ""};
    // Each value is coloured against the column to its left. The first value, with only an empty
    // column before it, is black; a rise is blue and a fall red. Spread is a percentage of the
    // bid: 2/100 = 2.00, 2/105 = 1.90 and 2/95 = 2.11, so it falls and then rises.
    struct Case {
        int field;
        std::vector<std::string> firstEpics;  // the first rows' EPICs
        std::vector<std::string> alpha;       // Alpha's value cells
        std::vector<int> alphaColours;
    } cases[] = {
        {kHistoryBid, {"ALP", "BET", "GAM"}, {"", "100.00", "105.00", "95.00"}, {kB, kB, kU, kR}},
        {kHistoryOffer, {"ALP", "BET", "GAM"}, {"", "102.00", "107.00", "97.00"}, {kB, kB, kU, kR}},
        {kHistorySpread, {"ALP", "BET", "GAM"}, {"", "2.00", "1.90", "2.11"}, {kB, kB, kR, kU}},
        {kHistoryMid,
         {"UKX", "ALP", "BET", "GAM"},
         {"", "101.00", "106.00", "96.00"},
         {kB, kB, kU, kR}},
        {kHistoryChange,
         {"UKX", "ALP", "BET", "GAM"},
         {"", "1.00", "6.00", "-4.00"},
         {kB, kB, kU, kR}},
        {kHistoryVolume,
         {"ALP", "BET", "GAM"},
         {"", "1,000", "2,000,000", "1,500,000"},
         {kB, kB, kU, kR}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto history = table(c.field);
        auto rows = rowsOf(*history);
        ASSERT_EQ(rows.size(), c.firstEpics.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r][1].text, c.firstEpics[r]);
        }
        // Alpha, Beta and Gamma are always the last three rows, so Alpha is third from the end
        // whether or not the index leads.
        const auto& alpha = rows[rows.size() - 3];
        EXPECT_EQ(textsOf(alpha), (std::vector<std::string>{"Alpha plc", "ALP", "A", c.alpha[0],
                                                            c.alpha[1], c.alpha[2], c.alpha[3]}));
        EXPECT_EQ(coloursOf(alpha),
                  (std::vector<int>{kB, kB, kB, c.alphaColours[0], c.alphaColours[1],
                                    c.alphaColours[2], c.alphaColours[3]}));
        // Gamma has no snapshots, so all four of its value cells are empty.
        EXPECT_EQ(textsFrom(rows.back(), 3), gamma);
    }
}

TEST_F(HistoryTableTest, TheIndexRowLeadsTheMidAndChangeTables) {
    auto mid = table(kHistoryMid);
    auto rows = rowsOf(*mid);
    EXPECT_EQ(textsOf(rows[0]), (std::vector<std::string>{"FTSE 100", "UKX", "", "", "6000.00",
                                                          "6100.00", "6050.00"}));
    // The index's first value has nothing before it and stays black; 6100 is a rise and 6050 a
    // fall.
    EXPECT_EQ(coloursOf(rows[0]), (std::vector<int>{kB, kB, kB, kB, kB, kU, kR}));
    // Beta's single snapshot has nothing before it: its value is black.
    EXPECT_EQ(textsOf(rows[2]),
              (std::vector<std::string>{"Beta plc", "BET", "", "", "", "", "10.50"}));
    EXPECT_EQ(coloursOf(rows[2]), (std::vector<int>{kB, kB, kB, kB, kB, kB, kB}));
}

TEST_F(HistoryTableTest, DifferencesAreAbsoluteOrPercentages) {
    // With historyAsDiffs set, the first shown value stays whole and each later column holds the
    // difference from the column before. Bid percentages: 5 on 100 is 5.00 and -10 on 105 is
    // -9.52. Volume percentages: 1,999,000 on 1,000 is 199900.00 and -500,000 on 2,000,000 is
    // -25.00.
    struct Case {
        int field;
        int diffAsPercent;
        std::vector<std::string> alpha;
        std::vector<int> colours;
    } cases[] = {
        {kHistoryBid, 0, {"", "100.00", "5.00", "-10.00"}, {kB, kB, kU, kR}},
        {kHistoryBid, 1, {"", "100.00", "5.00", "-9.52"}, {kB, kB, kU, kR}},
        {kHistoryVolume, 0, {"", "1,000", "1,999,000", "-500,000"}, {kB, kB, kU, kR}},
        // A percentage is never a whole number, not even of volumes.
        {kHistoryVolume, 1, {"", "1000.00", "199900.00", "-25.00"}, {kB, kB, kU, kR}},
    };
    stockwatch.historyAsDiffs = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << (c.diffAsPercent ? " in %" : ""));
        stockwatch.diffAsPercent = c.diffAsPercent;
        auto history = table(c.field);
        // With the index left out, Alpha leads both the bid and the volume tables.
        const auto alpha = rowsOf(*history)[0];
        EXPECT_EQ(textsFrom(alpha, 3), c.alpha);
        EXPECT_EQ(coloursFrom(alpha, 3), c.colours);
    }
}

TEST_F(HistoryTableTest, APercentageOfAZeroValueIsZeroColouredByTheMove) {
    stockwatch.historyAsDiffs = 1;
    stockwatch.diffAsPercent = 1;
    auto change = table(kHistoryChange);
    const auto index = rowsOf(*change)[0];
    // 0 -> 100 -> 50: the first step starts from 0.
    EXPECT_EQ(textsFrom(index, 3), (std::vector<std::string>{"", "0.00", "0.00", "-50.00"}));
    // The first step is 0.00 because its base is zero, yet it is blue because the value rose from
    // 0 to 100.
    EXPECT_EQ(coloursFrom(index, 3), (std::vector<int>{kB, kB, kU, kR}));
}

TEST_F(HistoryTableTest, PlainNumbersDropTheThousandsSeparators) {
    auto volume = table(kHistoryVolume);
    // Alpha's 3 March column, the sixth cell, holds 2,000,000 without separators.
    EXPECT_EQ(textsOf(rowsOf(*volume, true)[0])[5], "2000000");
}

TEST_F(HistoryTableTest, TheRangeEndsAtItsPosition) {
    // A start of 1 ends the range at 3 March and reaches back one more column to 2 March; Alpha is
    // the first row and Beta the second.
    auto bid = table(kHistoryBid, 1, 2);
    EXPECT_EQ(headersOf(*bid), (std::vector<std::string>{"Name", "EPIC", "", "02/03", "03-CL"}));
    auto rows = rowsOf(*bid);
    EXPECT_EQ(textsOf(rows[0]),
              (std::vector<std::string>{"Alpha plc", "ALP", "A", "100.00", "105.00"}));
    // Beta has no snapshot at position 1: its name is not red even when alerted.
    stockwatch.stockAt(2)->alerted = true;
    stockwatch.stockAt(1)->alerted = true;
    rows = rowsOf(*bid);
    EXPECT_EQ(rows[0][0].colour, kCellRed);
    EXPECT_EQ(rows[1][0].colour, kCellBlack);
    // Moving the same table back to the newest position gives Beta a snapshot, so its alert now
    // turns its name red; the table reads the range again on each pass.
    bid->setRangeStart(0);
    EXPECT_EQ(rowsOf(*bid)[1][0].colour, kCellRed);
}

TEST_F(HistoryTableTest, TheReferenceIsTheFirstStockWithEnoughSnapshots) {
    // FEW has one snapshot, MNY three and SOM two. A single column is filled by FEW, while three
    // columns need MNY. At position 1, MNY still heads the table even though its history falls
    // short of the leftmost column, which reads None.
    Stockwatch watch;
    Stock& few = watch.appendStock("FEW");
    Stock& many = watch.appendStock("MNY");
    Stock& some = watch.appendStock("SOM");
    for (int i = 0; i < 3; ++i) {
        Quote q = quote(10, 11, 10.5);
        q.date = day(10 + i);
        if (i == 0) {
            addQuote(few, q);
        }
        addQuote(many, q);
        if (i < 2) {
            addQuote(some, q);
        }
    }
    struct Case {
        int rangeStart;
        int rangeSize;
        std::string reference;
        std::vector<std::string> headings;
    } cases[] = {
        {0, 1, "FEW", {"10-09:05"}},
        {0, 3, "MNY", {"10-09:05", "11-09:05", "12-09:05"}},
        {1, 3, "MNY", {"None", "10-09:05", "11-09:05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rangeStart << "/" << c.rangeSize);
        MidHistoryTable mid(watch, state(c.rangeStart, c.rangeSize));
        ASSERT_NE(mid.referenceStock(), nullptr);
        EXPECT_EQ(mid.referenceStock()->epic, c.reference);
        auto headers = headersOf(mid);
        EXPECT_EQ(std::vector<std::string>(headers.begin() + 3, headers.end()), c.headings);
    }
}

TEST_F(HistoryTableTest, WithoutStocksEveryHeadingIsNone) {
    // After removeAllStocks there is no reference stock, so both headings read None and no rows
    // are built.
    Stockwatch empty;
    empty.removeAllStocks();
    BidHistoryTable bid(empty, state(0, 2));
    EXPECT_EQ(bid.referenceStock(), nullptr);
    EXPECT_EQ(headersOf(bid), (std::vector<std::string>{"Name", "EPIC", "", "None", "None"}));
    EXPECT_TRUE(rowsOf(bid).empty());
}

TEST_F(HistoryTableTest, TheIndexAloneHasNoBidRowsButHeadsTheColumns) {
    // The index alone still heads the column with its snapshot's time. The bid table leaves the
    // index row out, but its extent counts the index: one stock plus one gives 2 lines. The mid
    // table keeps the index as its one row.
    Stockwatch alone;
    addQuote(*alone.stockAt(0), quote(0, 0, 6000));
    BidHistoryTable bid(alone, state(0, 1));
    EXPECT_EQ(headersOf(bid), (std::vector<std::string>{"Name", "EPIC", "", "03-09:05"}));
    EXPECT_TRUE(rowsOf(bid).empty());
    EXPECT_EQ(bid.extent().lines, 2);
    MidHistoryTable mid(alone, state(0, 1));
    EXPECT_EQ(rowsOf(mid).size(), 1u);
}

TEST_F(HistoryTableTest, ARangeSizeFromADamagedFileCannotMakeColumnsItCannotHold) {
    // A negative size leaves no value columns, only name, EPIC and marker. A huge size is capped
    // at kMaxValueColumns. A huge start finds no snapshots, so the headings read None and the
    // cells are empty while the rows remain.
    EXPECT_EQ(table(kHistoryBid, 0, -5)->valueColumnCount(), 0);
    EXPECT_EQ(table(kHistoryBid, 0, -5)->columnCount(), 3);
    EXPECT_EQ(table(kHistoryBid, 0, 2000000000)->valueColumnCount(),
              HistoryTable::kMaxValueColumns);
    auto far = table(kHistoryBid, 2000000000, 2);
    EXPECT_EQ(headersOf(*far), (std::vector<std::string>{"Name", "EPIC", "", "None", "None"}));
    EXPECT_EQ(textsOf(rowsOf(*far)[0]),
              (std::vector<std::string>{"Alpha plc", "ALP", "A", "", ""}));
}

// Field numbers run bid, offer, spread, mid, change, volume, stop loss and start rise. The spread
// here is offer minus bid, 104 - 100 = 4, not a percentage, and the first number past the last
// field reads 0.
TEST(SnapshotField, ReadsEachFigure) {
    Quote quote;
    quote.bid = 100;
    quote.offer = 104;
    quote.mid = 102;
    quote.change = -3;
    quote.volume = 1234;
    Snapshot snapshot(quote);
    snapshot.setStopLossLevel(90);
    snapshot.setStartRiseLevel(110);
    const double expected[] = {100, 104, 4, 102, -3, 1234, 90, 110};
    for (int field = 0; field < kSnapshotFieldCount; ++field) {
        SCOPED_TRACE(field);
        EXPECT_DOUBLE_EQ(snapshotField(snapshot, field), expected[field]);
    }
    EXPECT_EQ(snapshotField(snapshot, kSnapshotFieldCount), 0);
}

}  // namespace
}  // namespace quotarium
