/*
 * Tests the watch-list file: its exact bytes, reading of every older layout, and saving and
 * opening files on disk. encode and decode run storeStockwatch and loadStockwatch through
 * in-memory archives, while LayoutBuilder lays down expected bytes field by field, independently
 * of the writer. A Snapshot is saved as a 42-byte record of 16-bit quarter-unit deltas around an
 * f32 mid, unless some price lies too far from its mid, in which case the whole list uses the f32
 * layout of kFloatPriceFileVersion. The WatchListFiles fixture gives each test a temporary folder
 * for whole files, including huge sparse ones read through FileSource with a bounded read-ahead.
 */
#include "persistence/watch_list_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <limits>

#include <gtest/gtest.h>

#include "layout_builder.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/file_source.h"
#include "support/history_builder.h"
#include "support/temp_folder.h"
#include "watch_list_fixtures.h"

namespace quotarium {
namespace {

using testing::day;
using testing::LayoutBuilder;

// The writer chooses the version itself, so the first four bytes returned show which layout it
// picked.
std::string encode(const Stockwatch& stockwatch) {
    OutputArchive archive;
    storeStockwatch(archive, stockwatch);
    return archive.bytes();
}

// Loads into a fresh Stockwatch and, when asked, reports the version the archive read from the
// head; a FileFormatError from loadStockwatch passes straight through to the caller.
std::unique_ptr<Stockwatch> decode(const std::string& bytes, float* version = nullptr) {
    auto stockwatch = std::make_unique<Stockwatch>();
    InputArchive archive(bytes);
    loadStockwatch(archive, *stockwatch);
    if (version) {
        *version = archive.version;
    }
    return stockwatch;
}

// A new document's settings, up to and including the sort criterion.
std::string newDocumentSettings() {
    // The first twenty fields of NewDocumentBytes, so that the hostile and count tests can append
    // their own memo count and stocks after valid settings.
    return LayoutBuilder()
        .f32(2.21f)
        .i32(200)
        .i32(100)
        .str("")
        .str("")
        .str("")
        .str("")
        .i32(0)
        .i32(3)
        .i32(10)
        .i32(0)
        .i32(0)
        .i32(3)
        .i32(1)
        .i32(0)
        .i32(-1)
        .f32(1)
        .boolean(true)
        .f32(0.5f)
        .i32(0)
        .bytes();
}

TEST(WatchListFile, NewDocumentBytes) {
    std::string expected = LayoutBuilder()
                               .f32(2.21f)
                               .i32(200)
                               .i32(100)
                               .str("")
                               .str("")
                               .str("")
                               .str("")
                               .i32(0)
                               .i32(3)
                               .i32(10)
                               .i32(0)
                               .i32(0)
                               .i32(3)
                               .i32(1)
                               .i32(0)
                               .i32(-1)
                               .f32(1.0f)
                               .boolean(true)
                               .f32(0.5f)
                               .i32(0)
                               .u32(0)
                               .i32(1)
                               // The UKX stock: no Snapshots, empty graphs, no notes.
                               .f32(0)
                               .u32(0)
                               .str("")
                               .str("UKX")
                               .f32(0)
                               .f32(0)
                               .boolean(false)
                               .f32(0)
                               .u16(0)
                               .u32(0)
                               .f32(0)
                               .u16(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(0)
                               .i32(300)
                               .u32(0)
                               .bytes();
    // A default Stockwatch writes these settings, a memo count of 0, a stock count of 1 and only
    // the UKX stock, whose 300 and final count of 0 close its record.
    EXPECT_EQ(encode(Stockwatch()), expected);
}

TEST(WatchListFile, SnapshotRecordIs42Bytes) {
    Quote quote;
    quote.bid = 149.5;
    quote.offer = 150.5;
    quote.mid = 150;
    quote.change = 2.25;
    quote.high = 151;
    quote.low = 148;
    quote.open = 149;
    quote.volume = 123456;
    quote.date = day(12, 3, 2026);
    quote.time = Time(16, 35);
    Snapshot snapshot(quote);
    snapshot.setStopLossLevel(135);
    snapshot.setStartRiseLevel(158);
    snapshot.marker = true;
    OutputArchive archive;
    storeSnapshot(archive, snapshot, kCurrentFileVersion);
    // Each 16-bit price is (mid − price) × 4, in quarters: bid 149.5 gives (150 − 149.5) × 4 = 2,
    // offer 150.5 gives −2, change 2.25 gives 591, high 151 gives −4, stop-loss 135 gives 60 and
    // start-rise 158 gives −32.
    std::string expected = LayoutBuilder()
                               .i16(2)
                               .i16(-2)
                               .f32(150)
                               .i16(591)
                               .i16(-4)
                               .i16(8)
                               .i16(4)
                               .u32(123456)
                               .u16(12 | (3 << 5) | (36 << 9))
                               .u32((16u << 12) | (35u << 6))
                               .boolean(false)
                               .i16(60)
                               .i16(-32)
                               .boolean(true)
                               .boolean(false)
                               .bytes();
    // 8 bytes for bid, offer and mid, 8 for four i16 prices, 10 for volume, date and time, 4 for
    // the closed flag, 4 for the two levels and 8 for the last two flags make 42.
    EXPECT_EQ(archive.bytes().size(), 42u);
    EXPECT_EQ(archive.bytes(), expected);
}

// A damaged record's mid that is no price (not a number, infinite, beyond
// the largest price) reads as not known; every other mid as it stands.
TEST(WatchListFile, AMidThatIsNoPriceReadsAsNotKnown) {
    // The largest price lies between 2.5e8, which is kept, and 2.6e8, which reads as 0; the sign
    // does not change which side a value falls on.
    const struct {
        float stored;
        float read;
    } cases[] = {
        {std::nanf(""), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {2.6e8f, 0},
        {-2.6e8f, 0},
        {2.5e8f, 2.5e8f},
        {-3.5f, -3.5f},
        {150.25f, 150.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string record = LayoutBuilder()
                                       .i16(2)
                                       .i16(-2)
                                       .f32(c.stored)
                                       .i16(0)
                                       .i16(0)
                                       .i16(0)
                                       .i16(0)
                                       .u32(0)
                                       .u16(0)
                                       .u32(0)
                                       .boolean(false)
                                       .i16(0)
                                       .i16(0)
                                       .boolean(false)
                                       .boolean(false)
                                       .bytes();
        // The record is read without a file header, so the version that chooses the 42-byte layout
        // is set by hand.
        InputArchive archive(record);
        archive.version = kCurrentFileVersion;
        EXPECT_EQ(loadSnapshot(archive).midPrice, c.read);
        // Every case consumes exactly the 42 bytes, so a bad mid changes neither the record's
        // length nor where the next one starts.
        EXPECT_TRUE(archive.atEnd());
    }
}

// An f32 record's prices become deltas by the rule every price is set by,
// whatever they hold: not a number, infinite, beyond the largest price,
// negative, fractions of a quarter either side of the mid.
TEST(WatchListFile, FloatPricesBecomeDeltasByTheRuleOfEveryPrice) {
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const float mids[] = {9745.5f, 0.0f, -3.0f, 2.5e8f, nan};
    // bid, offer, change, high, low, open, stop-loss level, start-rise level
    const float prices[] = {nan, inf, -2.6e8f, 2.5e8f, -3.25f, 9745.3f, 0.0f, -inf};
    // Each mid, including 0, a negative value, the largest price and NaN, is paired with all eight
    // awkward prices at once, one in each price field.
    for (float mid : mids) {
        SCOPED_TRACE(mid);
        const std::string record = LayoutBuilder()
                                       .f32(prices[0])
                                       .f32(prices[1])
                                       .f32(mid)
                                       .f32(prices[2])
                                       .f32(prices[3])
                                       .f32(prices[4])
                                       .f32(prices[5])
                                       .u32(7)  // volume
                                       .u16(0)
                                       .u32(0)
                                       .boolean(true)  // closed
                                       .f32(prices[6])
                                       .f32(prices[7])
                                       .boolean(false)  // marker
                                       .boolean(true)   // daily
                                       .bytes();
        InputArchive archive(record);
        // kFloatPriceFileVersion selects the f32 record: seven f32 prices, volume, date, time,
        // closed, two f32 levels and two flags, 58 bytes in all.
        archive.version = kFloatPriceFileVersion;
        const Snapshot loaded = loadSnapshot(archive);
        EXPECT_TRUE(archive.atEnd());

        // The expected deltas come from the Snapshot setters fed through sanePrice, so loading an
        // f32 record must give exactly what setting those prices directly would; only a NaN mid is
        // replaced, by 0.
        Snapshot expected;
        expected.midPrice = std::isnan(mid) ? 0.0f : mid;
        expected.setBid(sanePrice(prices[0]));
        expected.setOffer(sanePrice(prices[1]));
        expected.setChange(sanePrice(prices[2]));
        expected.setHigh(sanePrice(prices[3]));
        expected.setLow(sanePrice(prices[4]));
        expected.setOpen(sanePrice(prices[5]));
        expected.setStopLossLevel(sanePrice(prices[6]));
        expected.setStartRiseLevel(sanePrice(prices[7]));
        EXPECT_EQ(loaded.midPrice, expected.midPrice);
        EXPECT_EQ(loaded.bidDelta, expected.bidDelta);
        EXPECT_EQ(loaded.offerDelta, expected.offerDelta);
        EXPECT_EQ(loaded.changeDelta, expected.changeDelta);
        EXPECT_EQ(loaded.highDelta, expected.highDelta);
        EXPECT_EQ(loaded.lowDelta, expected.lowDelta);
        EXPECT_EQ(loaded.openDelta, expected.openDelta);
        EXPECT_EQ(loaded.stopLossDelta, expected.stopLossDelta);
        EXPECT_EQ(loaded.startRiseDelta, expected.startRiseDelta);
        // Volume and the three flags sit around the prices, so reading them back shows that each
        // f32 field was taken from its own place.
        EXPECT_EQ(loaded.volume, 7u);
        EXPECT_TRUE(loaded.isClose);
        EXPECT_FALSE(loaded.marker);
        EXPECT_TRUE(loaded.isDaily);
    }
}

// A watch list that uses every field, for round trips.
std::unique_ptr<Stockwatch> richStockwatch(double priceLevel) {
    // Mids step by 10.3 from priceLevel, with other prices up to 20 away, so priceLevel alone
    // decides whether some delta leaves the 16-bit range and with it which layout is written.
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->setIntraDayHistory(30);
    stockwatch->setDailyHistoryDays(12);
    stockwatch->setHswtFile("/home/investor/page.htm");
    stockwatch->setEsiSettings("4", "investor", std::string(300, 'p'), 2);
    stockwatch->updateType = kUpdateEsi;
    stockwatch->sortCriterion = 1;
    stockwatch->commission = 1250;
    stockwatch->commissionIsPercent = false;
    stockwatch->stampDutyPercent = 0.25f;
    stockwatch->memo = {"Watch the results", "", "Ex-dividend in May"};
    stockwatch->rangeSize = 25;
    stockwatch->displayMode = 3;
    stockwatch->previousDisplayMode = 1;
    stockwatch->historyField = 5;
    stockwatch->diffAsPercent = 0;
    stockwatch->historyAsDiffs = 1;
    stockwatch->selectedStock = 2;
    Stock& ftse = *stockwatch->stockAt(0);
    ftse.name = "FTSE 100";
    Stock& shell = stockwatch->addStock("SHEL");
    shell.name = "Shell";
    shell.alertPrice = 2700.5f;
    shell.stopLossPercent = 10;
    shell.startRisePercent = 7.5f;
    shell.alerted = true;
    shell.purchasePrice = 2500.25f;
    shell.purchaseDate = day(3, 1, 2025);
    shell.salePrice = 2800;
    shell.saleDate = day(4, 6, 2026);
    shell.quantity = 4000;
    shell.notes = {"Bought on the dip", "Sold half"};
    for (Stock* stock : {&ftse, &shell}) {
        for (int i = 0; i < 5; ++i) {
            Quote quote;
            quote.mid = priceLevel + i * 10.3;
            quote.bid = quote.mid - 1.5;
            quote.offer = quote.mid + 2;
            quote.change = -3.75 * i;
            quote.high = quote.mid + 20;
            quote.low = quote.mid - 20;
            quote.open = quote.mid - 5;
            quote.volume = 1000000u * static_cast<unsigned>(i);
            quote.isClose = i == 4;
            quote.date = day(1 + i);
            quote.time = Time(9 + i, 5 * i, i);
            // The limits passed, 30 and 12, match the list's own history settings above.
            stock->addSnapshot(std::make_unique<Snapshot>(quote), 30, 12);
        }
        // Marking the second Snapshot of each stock makes the marker differ between neighbouring
        // records.
        stock->snapshotAt(1)->marker = true;
    }
    GraphSetRecord graphs;
    // Only graphs 0 and 5 are filled, so the round trip also checks that empty graph slots stay
    // empty.
    graphs.graphs[0] = GraphSetRecord::Graph{1, {{8, 20, ""}, {8, 40, ""}, {6, 0, ""}}};
    graphs.graphs[5] = GraphSetRecord::Graph{0, {{10, 1, "UKX"}}};
    graphs.currentGraph = 5;
    graphs.pointsOffset = 2;
    graphs.pointsShown = 17;
    shell.graph().fromRecord(graphs);
    return stockwatch;
}

// Compares the stored numbers, the deltas rather than prices derived from them, with exact
// equality, since a save and load must return the very same values.
void expectSameSnapshot(const Snapshot& a, const Snapshot& b) {
    EXPECT_EQ(a.midPrice, b.midPrice);
    EXPECT_EQ(a.bidDelta, b.bidDelta);
    EXPECT_EQ(a.offerDelta, b.offerDelta);
    EXPECT_EQ(a.changeDelta, b.changeDelta);
    EXPECT_EQ(a.highDelta, b.highDelta);
    EXPECT_EQ(a.lowDelta, b.lowDelta);
    EXPECT_EQ(a.openDelta, b.openDelta);
    EXPECT_EQ(a.stopLossDelta, b.stopLossDelta);
    EXPECT_EQ(a.startRiseDelta, b.startRiseDelta);
    EXPECT_EQ(a.volume, b.volume);
    EXPECT_EQ(a.isClose, b.isClose);
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.marker, b.marker);
    EXPECT_EQ(a.isDaily, b.isDaily);
}

// Compares every setting, then the stocks position by position, and checks that each loaded
// Snapshot points back at the loaded Stock that holds it.
void expectSameStockwatch(const Stockwatch& a, const Stockwatch& b) {
    EXPECT_EQ(a.intraDayHistory(), b.intraDayHistory());
    EXPECT_EQ(a.dailyHistoryDays(), b.dailyHistoryDays());
    EXPECT_EQ(a.hswtFile, b.hswtFile);
    EXPECT_EQ(a.esiPage, b.esiPage);
    EXPECT_EQ(a.esiUser, b.esiUser);
    EXPECT_EQ(a.esiPassword, b.esiPassword);
    EXPECT_EQ(a.esiService, b.esiService);
    EXPECT_EQ(a.updateType, b.updateType);
    EXPECT_EQ(a.sortCriterion, b.sortCriterion);
    EXPECT_EQ(a.commission, b.commission);
    EXPECT_EQ(a.commissionIsPercent, b.commissionIsPercent);
    EXPECT_EQ(a.stampDutyPercent, b.stampDutyPercent);
    EXPECT_EQ(a.memo, b.memo);
    EXPECT_EQ(a.rangeSize, b.rangeSize);
    EXPECT_EQ(a.displayMode, b.displayMode);
    EXPECT_EQ(a.previousDisplayMode, b.previousDisplayMode);
    EXPECT_EQ(a.historyField, b.historyField);
    EXPECT_EQ(a.diffAsPercent, b.diffAsPercent);
    EXPECT_EQ(a.historyAsDiffs, b.historyAsDiffs);
    EXPECT_EQ(a.selectedStock, b.selectedStock);
    // Stops here on a different count so that the loop below never reads past either list.
    ASSERT_EQ(a.stockCount(), b.stockCount());
    for (int i = 0; i < a.stockCount(); ++i) {
        const Stock& x = *a.stockAt(i);
        const Stock& y = *b.stockAt(i);
        SCOPED_TRACE(x.epic);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.epic, y.epic);
        EXPECT_EQ(x.alertPrice, y.alertPrice);
        EXPECT_EQ(x.stopLossPercent, y.stopLossPercent);
        EXPECT_EQ(x.startRisePercent, y.startRisePercent);
        EXPECT_EQ(x.alerted, y.alerted);
        EXPECT_EQ(x.purchasePrice, y.purchasePrice);
        EXPECT_EQ(x.purchaseDate, y.purchaseDate);
        EXPECT_EQ(x.salePrice, y.salePrice);
        EXPECT_EQ(x.saleDate, y.saleDate);
        EXPECT_EQ(x.quantity, y.quantity);
        EXPECT_EQ(x.notes, y.notes);
        EXPECT_EQ(x.graph().toRecord(), y.graph().toRecord());
        ASSERT_EQ(x.snapshotCount(), y.snapshotCount());
        for (int s = 0; s < x.snapshotCount(); ++s) {
            SCOPED_TRACE(s);
            expectSameSnapshot(*x.snapshotAt(s), *y.snapshotAt(s));
            EXPECT_EQ(y.snapshotAt(s)->stock, &y);
        }
    }
}

// At a price level of 250.3 every delta fits 16 bits, so the current version 2.21 is written.
TEST(WatchListFile, EveryFieldSurvivesASaveAndLoad) {
    auto original = richStockwatch(250.3);
    float version = 0;
    auto loaded = decode(encode(*original), &version);
    EXPECT_EQ(version, 2.21f);
    expectSameStockwatch(*original, *loaded);
}

TEST(WatchListFile, PricesBeyondSixteenBitDeltasAreWrittenAsFloats) {
    // The FTSE 100 above 8,192 and a share at 9,000p: their "not known" prices
    // and levels lie further from the mid than 16 bits can hold.
    auto original = richStockwatch(9000.55);
    original->stockAt(1)->snapshotAt(2)->setHigh(0);
    // The newest FTSE mid is 9000.55 + 4 × 10.3 = 9041.75, so a level of 0 lies about 36,167
    // quarters away, beyond 32767.
    ASSERT_GT(original->stockAt(0)->newest()->stopLossDelta, 32767);
    ASSERT_GT(original->stockAt(1)->snapshotAt(2)->highDelta, 32767);
    std::string bytes = encode(*original);
    float version = 0;
    auto loaded = decode(bytes, &version);
    // A delta outside the i16 range moves the whole list to the f32 layout, not just the stock
    // that holds it.
    EXPECT_EQ(version, kFloatPriceFileVersion);
    expectSameStockwatch(*original, *loaded);
    EXPECT_EQ(loaded->stockAt(0)->newest()->startRiseLevel(), 0);
    EXPECT_EQ(loaded->stockAt(1)->snapshotAt(2)->high(), 0);
    EXPECT_NEAR(loaded->stockAt(1)->newest()->stopLossLevel(),
                original->stockAt(1)->newest()->stopLossLevel(), 1e-9);
}

// Expected results for one version in ReadsEveryOlderLayout: the flags say whether that version
// stores a field, and the ints give what should be read.
struct FixtureCase {
    float version;
    int dailyHistoryDays;
    int updateType;
    int rangeSize;
    bool hasViewState;
    bool hasCommission;
    bool commissionIsPercent;
    bool hasMemo;
    bool hasLevels;
    bool hasDates;
    bool hasDaily;
    int currentGraph;
    int pointsShown;
    int secondaryOption;  // of the first moving average; 0 when not stored
};

TEST(WatchListFile, ReadsEveryOlderLayout) {
    FixtureCase cases[] = {
        // v     daily type range view  comm   pct    memo   levels dates  daily graph shown opt
        {1.3f, 100, 2, 15, true, false, true, false, false, false, false, 0, 2, 0},
        {1.41f, 100, 2, 15, true, true, true, false, true, false, false, 0, 2, 0},
        {1.5f, 100, 2, 15, true, true, true, false, true, true, false, 0, 2, 0},
        {1.55f, 100, 2, 15, true, true, false, false, true, true, false, 5, 2, 0},
        {2.0f, 100, 2, 15, true, true, false, false, true, true, false, 5, 40, 20},
        {2.1f, 100, 2, 15, true, true, false, true, true, true, false, 5, 40, 20},
        {2.14f, 100, 2, 15, true, true, false, true, true, true, false, 5, 40, 20},
        {2.15f, 100, 2, 15, true, true, false, true, true, true, false, 5, 40, 20},
        {2.17f, 20, 2, 15, true, true, false, true, true, true, true, 5, 40, 20},
        {2.21f, 20, 2, 15, true, true, false, true, true, true, true, 5, 40, 20},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << c.version);
        float version = 0;
        std::unique_ptr<Stockwatch> loaded;
        // Each version's fixture must load without throwing and report its own version.
        ASSERT_NO_THROW(loaded = decode(testing::watchListFixture(c.version), &version));
        const Stockwatch& w = *loaded;
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(w.intraDayHistory(), 50);
        EXPECT_EQ(w.dailyHistoryDays(), c.dailyHistoryDays);
        EXPECT_EQ(w.hswtFile, "C:\\quotes\\page.htm");
        EXPECT_EQ(w.esiUser, "investor");
        EXPECT_EQ(w.updateType, c.updateType);
        EXPECT_EQ(w.rangeSize, c.rangeSize);
        EXPECT_EQ(w.displayMode, 2);
        EXPECT_EQ(w.historyField, 4);
        EXPECT_EQ(w.selectedStock, 1);
        EXPECT_EQ(w.previousDisplayMode, c.version > 1.55f ? 1 : 0);
        // A file without a stored commission leaves the default of 1.
        EXPECT_EQ(w.commission, c.hasCommission ? 12.5f : 1.0f);
        EXPECT_EQ(w.commissionIsPercent, c.commissionIsPercent);
        EXPECT_EQ(w.memo.size(), c.hasMemo ? 2u : 0u);

        ASSERT_EQ(w.stockCount(), 2);
        const Stock& ftse = *w.stockAt(0);
        const Stock& vodafone = *w.stockAt(1);
        EXPECT_EQ(ftse.name, "FTSE 100");
        EXPECT_EQ(ftse.epic, "UKX");
        // Files without EPICs kept them in the name, after a blank that stays.
        EXPECT_EQ(vodafone.name, c.version > 2.01f ? "Vodafone Group" : "Vodafone Group ");
        EXPECT_EQ(vodafone.epic, "VOD");
        EXPECT_EQ(vodafone.alertPrice, 150);
        EXPECT_EQ(vodafone.stopLossPercent, c.hasLevels ? 10 : 0);
        EXPECT_EQ(vodafone.purchasePrice, c.hasCommission ? 120.5f : 0);
        EXPECT_EQ(vodafone.salePrice, c.version > 2.12f ? 130 : 0);
        EXPECT_EQ(vodafone.notes.size(), c.version > 1.6f ? 1u : 0u);

        ASSERT_EQ(vodafone.snapshotCount(), 2);
        const Snapshot& s = *vodafone.snapshotAt(1);
        EXPECT_EQ(s.stock, &vodafone);
        EXPECT_EQ(s.midPrice, 150);
        EXPECT_DOUBLE_EQ(s.bid(), 149.5);
        EXPECT_DOUBLE_EQ(s.offer(), 150.5);
        EXPECT_DOUBLE_EQ(s.change(), 2.25);
        EXPECT_DOUBLE_EQ(s.low(), 148);
        EXPECT_EQ(s.volume, 123456u);
        EXPECT_EQ(s.time, Time(16, 35));
        EXPECT_EQ(s.date, c.hasDates ? day(12, 3, 2026) : Date());
        EXPECT_DOUBLE_EQ(s.stopLossLevel(), c.hasLevels ? 135 : 0);
        EXPECT_DOUBLE_EQ(s.startRiseLevel(), c.hasLevels ? 158 : 0);
        EXPECT_EQ(s.marker, c.version > 1.4f);
        EXPECT_EQ(s.isDaily, c.hasDaily);

        GraphSetRecord graphs = vodafone.graph().toRecord();
        EXPECT_EQ(graphs.currentGraph, c.currentGraph);
        EXPECT_EQ(graphs.pointsShown, c.pointsShown);
        // Graph sets are stored only above 1.53; earlier files leave the record at its default,
        // with pointsShown 2.
        if (c.version > 1.53f) {
            ASSERT_TRUE(graphs.graphs[0].has_value());
            ASSERT_EQ(graphs.graphs[0]->secondaries.size(), 2u);
            EXPECT_EQ(graphs.graphs[0]->primaryOption, c.version > 2.07f ? 1 : 0);
            EXPECT_EQ(graphs.graphs[0]->secondaries[0].option, c.secondaryOption);
            EXPECT_EQ(graphs.graphs[0]->secondaries[1].extra, "UKX");
            EXPECT_TRUE(graphs.graphs[5].has_value());
            EXPECT_FALSE(graphs.graphs[1].has_value());
        } else {
            EXPECT_EQ(graphs, (GraphSetRecord{{}, 0, 0, 2}));
        }
    }
}

// Every version at which the layout changes, with the versions just below and
// above it: each file is read to its last byte, every field from its place.
TEST(WatchListFile, ReadsEverySideOfEveryVersionThreshold) {
    // Fields are read only for versions strictly above a threshold, so the threshold itself must
    // read like the version below it; at 1.41f, for instance, the Snapshot date is still absent.
    const float thresholds[] = {1.1f,  1.2f,  1.21f, 1.22f, 1.23f, 1.3f,  1.31f, 1.32f,
                                1.4f,  1.41f, 1.42f, 1.44f, 1.5f,  1.53f, 1.54f, 1.55f,
                                1.56f, 1.57f, 1.6f,  2.01f, 2.02f, 2.03f, 2.04f, 2.07f,
                                2.11f, 2.12f, 2.13f, 2.15f, 2.16f, 2.17f, 2.18f};
    for (float threshold : thresholds) {
        for (float v :
             {std::nextafter(threshold, 0.0f), threshold, std::nextafter(threshold, 3.0f)}) {
            SCOPED_TRACE(::testing::Message() << std::setprecision(9) << "version " << v);
            const std::string bytes = testing::watchListFixture(v);
            InputArchive archive(bytes);
            Stockwatch w;
            ASSERT_NO_THROW(loadStockwatch(archive, w, 7));
            // Reaching the end shows that every field present was read and no absent one was,
            // since a field read or skipped wrongly would leave bytes over or run short.
            EXPECT_TRUE(archive.atEnd()) << archive.remaining() << " bytes left unread";

            EXPECT_EQ(w.intraDayHistory(), 50);
            EXPECT_EQ(w.dailyHistoryDays(), v > 2.15f ? 20 : 100);
            EXPECT_EQ(w.esiUser, v > 1.1f ? "investor" : "");
            EXPECT_EQ(w.esiService, v > 1.1f ? 1 : 0);
            EXPECT_EQ(w.updateType, kUpdateHswt);
            EXPECT_EQ(w.rangeSize, v > 1.21f ? 15 : 7);
            EXPECT_EQ(w.displayMode, v > 1.22f ? 2 : 0);
            EXPECT_EQ(w.previousDisplayMode, v > 1.55f ? 1 : 0);
            EXPECT_EQ(w.historyAsDiffs, v > 1.22f ? 1 : 0);
            // Before 1.24 no selection is stored, and the list loads with -1.
            EXPECT_EQ(w.selectedStock, v > 1.23f ? 1 : -1);
            EXPECT_EQ(w.commission, v > 1.32f ? 12.5f : 1.0f);
            // The commission is a percentage up to 1.5 and a fixed amount above it.
            EXPECT_EQ(w.commissionIsPercent, !(v > 1.5f));
            EXPECT_EQ(w.stampDutyPercent, v > 1.32f ? 0.25f : 0.5f);
            EXPECT_EQ(w.sortCriterion, v > 2.04f ? 1 : 0);
            EXPECT_EQ(w.memo.size(), v > 2.03f ? 2u : 0u);

            ASSERT_EQ(w.stockCount(), 2);
            EXPECT_EQ(w.stockAt(0)->epic, "UKX");
            EXPECT_EQ(w.stockAt(0)->name, "FTSE 100");
            const Stock& vodafone = *w.stockAt(1);
            EXPECT_EQ(vodafone.epic, "VOD");
            EXPECT_EQ(vodafone.name, v > 2.01f ? "Vodafone Group" : "Vodafone Group ");
            EXPECT_EQ(vodafone.alertPrice, v > 1.2f ? 150 : 0);
            EXPECT_EQ(vodafone.stopLossPercent, v > 1.3f ? 10 : 0);
            EXPECT_EQ(vodafone.alerted, v > 1.31f);
            EXPECT_EQ(vodafone.purchasePrice, v > 1.32f ? 120.5f : 0);
            EXPECT_EQ(vodafone.quantity, v > 1.32f ? 1000u : 0u);
            EXPECT_EQ(vodafone.salePrice, v > 2.12f ? 130 : 0);
            EXPECT_EQ(vodafone.notes.size(), v > 1.6f ? 1u : 0u);

            ASSERT_EQ(vodafone.snapshotCount(), 2);
            for (int position : {0, 1}) {
                const Snapshot& s = *vodafone.snapshotAt(position);
                EXPECT_EQ(s.midPrice, 150);
                EXPECT_DOUBLE_EQ(s.bid(), 149.5);
                EXPECT_DOUBLE_EQ(s.low(), 148);
                EXPECT_EQ(s.volume, 123456u);
                EXPECT_EQ(s.time, Time(16, 35));
                EXPECT_EQ(s.date, v > 1.41f ? day(12, 3, 2026) : Date());
                EXPECT_DOUBLE_EQ(s.stopLossLevel(), v > 1.3f ? 135 : 0);
                EXPECT_EQ(s.marker, v > 1.4f);
                EXPECT_EQ(s.isDaily, position == 1 && v > 2.16f);
            }

            GraphSetRecord graphs = vodafone.graph().toRecord();
            EXPECT_EQ(graphs.currentGraph, v > 1.54f ? 5 : 0);
            EXPECT_EQ(graphs.pointsOffset, v > 1.56f ? 3 : 0);
            EXPECT_EQ(graphs.pointsShown, v > 1.56f ? 40 : 2);
            EXPECT_EQ(graphs.graphs[0].has_value(), v > 1.53f);
            if (graphs.graphs[0]) {
                ASSERT_EQ(graphs.graphs[0]->secondaries.size(), 2u);
                EXPECT_EQ(graphs.graphs[0]->primaryOption, v > 2.07f ? 1 : 0);
                EXPECT_EQ(graphs.graphs[0]->secondaries[0].option, v > 1.57f ? 20 : 0);
                EXPECT_EQ(graphs.graphs[0]->secondaries[1].extra, "UKX");
            }
        }
    }
}

TEST(WatchListFile, DerivesTheUpdateSourceOfOldFiles) {
    // From 2.03 on the stored number is read, and its meaning depends on the version: 0 gives
    // kUpdateNone at 2.21 but kUpdateEsi at 2.1, while 3 and 2 give kUpdateYahoo. Before that
    // nothing is stored (-1 marks those rows) and the source follows from the strings: an ESI page
    // gives kUpdateEsi, otherwise an HSWT file gives kUpdateHswt, otherwise kUpdateYahoo.
    struct {
        float version;
        std::int32_t stored;
        const char* esiPage;
        const char* hswtFile;
        int expected;
    } cases[] = {
        {2.21f, 0, "", "", kUpdateNone},  {2.13f, 3, "", "", kUpdateYahoo},
        {2.1f, 0, "", "", kUpdateEsi},    {2.03f, 2, "", "", kUpdateYahoo},
        {2.0f, -1, "7", "f", kUpdateEsi}, {2.0f, -1, "", "f", kUpdateHswt},
        {2.0f, -1, "", "", kUpdateYahoo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.version << " " << c.stored);
        LayoutBuilder b;
        b.f32(c.version).i32(10);
        // Each optional field is written only above its version, as the reader expects, so the
        // decode reaches its end cleanly.
        if (c.version > 2.15f)
            b.i32(100);
        b.str(c.hswtFile).str(c.esiPage).str("").str("").i32(0);
        if (c.version > 2.02f)
            b.i32(c.stored);
        b.i32(10).i32(0).i32(0).i32(3).i32(1).i32(0).i32(-1);
        b.f32(1).boolean(true).f32(0.5f);
        if (c.version > 2.04f)
            b.i32(0);
        // The memo count is written only above 2.03 and the sort criterion only above 2.04, just
        // before it.
        if (c.version > 2.03f)
            b.u32(0);
        // The last i32 is a stock count of zero, which ends the list.
        b.i32(0);
        EXPECT_EQ(decode(b.bytes())->updateType, c.expected);
    }
}

// Every prefix of a valid file, the empty one included, must throw rather than load part of a
// list.
TEST(WatchListFile, RefusesTruncatedFilesAtEveryByte) {
    std::string whole = encode(*richStockwatch(120));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(decode(whole.substr(0, length)), FileFormatError);
    }
}

// Each count asks for far more than the bytes that follow could hold, and a NaN or negative
// version is refused outright, as is an empty file.
TEST(WatchListFile, RefusesHostileCountsAndVersions) {
    std::string header = newDocumentSettings();
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"2^31 memo lines", header + LayoutBuilder().u32(0x80000000u).bytes()},
        {"2^31 stocks", header + LayoutBuilder().u32(0).i32(0x7FFFFFFF).bytes()},
        {"2^31 Snapshots", header + LayoutBuilder()
                                        .u32(0)
                                        .i32(1)
                                        .f32(0)
                                        .u32(0x80000000u)
                                        .str("X")
                                        .str("X")
                                        .raw(std::string(64, '\0'))
                                        .bytes()},
        {"a string past the end", header + LayoutBuilder().u32(1).u8(200).raw("short").bytes()},
        {"a NaN version", LayoutBuilder().f32(std::nanf("")).raw(header.substr(4)).bytes()},
        {"a negative version", LayoutBuilder().f32(-2.21f).raw(header.substr(4)).bytes()},
        {"an empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(decode(c.bytes), FileFormatError);
    }
}

// A stock count of zero or below loads an empty list rather than failing, and not even the UKX a
// new Stockwatch holds is kept.
TEST(WatchListFile, ACountOfNoStocksLoadsNone) {
    std::string header = newDocumentSettings() + LayoutBuilder().u32(0).bytes();
    for (int count : {0, -5}) {
        EXPECT_EQ(decode(header + LayoutBuilder().i32(count).bytes())->stockCount(), 0);
    }
}

class WatchListFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Counts the entries directly in the folder, files and folders alike, to show what a save left
    // behind.
    std::size_t fileCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                      std::filesystem::directory_iterator()));
    }

    testing::TempFolder temp;
    // A reference into temp, valid because temp is declared, and so constructed, first.
    const std::filesystem::path& folder = temp.path();
};

TEST_F(WatchListFiles, SavesAndOpens) {
    auto original = richStockwatch(400);
    ASSERT_TRUE(writeStockwatchFile(path("list.qtw"), *original));
    EXPECT_EQ(fileCount(), 1u) << "no temporary file is left behind";
    std::string error;
    float version = 0;
    auto loaded = readStockwatchFile(path("list.qtw"), error, &version);
    ASSERT_NE(loaded, nullptr) << error;
    EXPECT_EQ(version, 2.21f);
    expectSameStockwatch(*original, *loaded);
}

TEST_F(WatchListFiles, ReportsUnreadableAndMalformedFiles) {
    std::string error;
    EXPECT_EQ(readStockwatchFile(path("missing.qtw"), error), nullptr);
    EXPECT_EQ(error, kFailedToOpenDocument);
    // A folder cannot be opened as a document and gets the same message as a missing file.
    EXPECT_EQ(readStockwatchFile(folder.string(), error), nullptr);
    EXPECT_EQ(error, kFailedToOpenDocument);

    std::ofstream(path("junk.qtw"), std::ios::binary) << "this is not a watch list";
    EXPECT_EQ(readStockwatchFile(path("junk.qtw"), error), nullptr);
    // Text that opens but does not parse gets the format message instead.
    EXPECT_EQ(error, kUnexpectedFileFormat);
}

// A huge file whose head is no watch list is refused after its first bytes:
// read whole, this one would take 8 GB of memory and many seconds.
TEST_F(WatchListFiles, AHugeFileThatIsNoWatchListIsRefusedUnread) {
    { std::ofstream(path("huge.qtw"), std::ios::binary) << ""; }
    std::filesystem::resize_file(path("huge.qtw"), 8ull << 30);  // sparse: zeros
    std::string error;
    // The refusal alone does not show how much was read, so readFileBytes is then called directly
    // with a check on the file's head.
    EXPECT_EQ(readStockwatchFile(path("huge.qtw"), error), nullptr);
    EXPECT_EQ(error, kUnexpectedFileFormat);

    std::string bytes;
    bool refused = false;
    int asked = 0;
    EXPECT_FALSE(readFileBytes(
        path("huge.qtw"), bytes,
        [&asked](std::string_view head) {
            // The check runs once on the head; returning false for a non-empty head refuses the
            // file, sets refused, and leaves bytes empty.
            ++asked;
            return head.empty();
        },
        refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bytes.empty());
}

// A file that begins as a watch list but goes on past its last stock, made
// huge (sparse, so it takes no room on disk): the list opens, and no more is
// read than its records call for and one piece of reading ahead.
TEST_F(WatchListFiles, AHugeFileThatBeginsAsAWatchListIsReadOnlyAsFarAsItsRecords) {
    const auto original = richStockwatch(120);
    ASSERT_TRUE(writeStockwatchFile(path("huge.qtw"), *original));
    // The size of the complete list, before the file is stretched to 8 GiB with zeros.
    const std::uint64_t listSize = std::filesystem::file_size(path("huge.qtw"));
    constexpr std::uint64_t kHuge = 8ull << 30;
    std::filesystem::resize_file(path("huge.qtw"), kHuge);
    std::string error;
    const auto loaded = readStockwatchFile(path("huge.qtw"), error);
    ASSERT_NE(loaded, nullptr) << error;
    expectSameStockwatch(*original, *loaded);

    FileSource file(path("huge.qtw"));
    InputArchive archive(file);
    Stockwatch stockwatch;
    ASSERT_NO_THROW(loadStockwatch(archive, stockwatch));
    // Loading stops after the last record, leaving the whole zero tail unread in the archive.
    EXPECT_EQ(archive.remaining(), kHuge - listSize);
    // At most one 1 MiB piece of read-ahead beyond the list itself.
    EXPECT_LE(file.bytesRead(), listSize + (1u << 20));
}

// Counts in a huge watch-list file bound what is read: a count of Snapshots
// beyond what the file could hold is refused before any of them is read, and
// one it could hold reads those Snapshots and no further.
TEST_F(WatchListFiles, TheCountsOfAHugeFileBoundWhatIsRead) {
    constexpr std::uint64_t kHuge = 8ull << 30;
    // One stock whose Snapshot count is the only variable; the name and EPIC are both X and no
    // record bytes follow, so the sparse zeros after them are read as records.
    auto stockWith = [](std::uint32_t snapshots) {
        return newDocumentSettings() +
               LayoutBuilder().u32(0).i32(1).f32(0).u32(snapshots).str("X").str("X").bytes();
    };
    // 0xFFFFFFFF records of 42 bytes would need about 180 GB, more than the 8 GiB file, so nothing
    // beyond the first piece may be read; 100,000 records take 4,200,000 bytes, allowed one piece
    // of read-ahead plus 4096 bytes.
    struct {
        const char* what;
        std::uint32_t snapshots;
        std::uint64_t mostRead;
    } cases[] = {
        {"more Snapshots than 8 GB holds", 0xFFFFFFFFu, 1u << 20},
        {"100,000 Snapshots", 100000, 100000 * 42 + (1u << 20) + 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        { std::ofstream(path("counts.qtw"), std::ios::binary) << stockWith(c.snapshots); }
        std::filesystem::resize_file(path("counts.qtw"), kHuge);

        FileSource file(path("counts.qtw"));
        InputArchive archive(file);
        Stockwatch stockwatch;
        // Either case may end in FileFormatError; only the amount read and the source's state are
        // checked.
        try {
            loadStockwatch(archive, stockwatch);
        } catch (const FileFormatError&) {
        }
        EXPECT_LE(file.bytesRead(), c.mostRead);
        // failed stays false, so a refusal here comes from the counts and not from a read that
        // went wrong.
        EXPECT_FALSE(file.failed());
    }
}

// A list larger than the piece the reader reads ahead comes back whole, and
// so does a history longer than the batch of records decoded at once, in
// both layouts a list is saved in: 42-byte records, and f32 prices where a
// price lies too far from its mid (any list with the FTSE 100 above 8,192).
TEST_F(WatchListFiles, AListLargerThanOneReadPieceOpensWhole) {
    // With bids from 100 every delta fits 16 bits and 2.21 is written; from 9000 a level of 0 lies
    // beyond 32767 quarters, and the f32 layout of 2.17 is written.
    const struct {
        int lowestPrice;
        float version;
    } layouts[] = {{100, 2.21f}, {9000, 2.17f}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.version);
        Stockwatch original;
        // Both limits lie above what the loop adds, at most 8,500 quotes spread over 85 days.
        original.setIntraDayHistory(9999);
        original.setDailyHistoryDays(1000);
        for (int s = 0; s < 16; ++s) {
            Stock& stock = original.addStock("S" + std::to_string(s));
            // Stock 7 gets 8,500 quotes, a history much longer than the other fifteen.
            const int quotes = s == 7 ? 8500 : 2500;
            for (int i = 0; i < quotes; ++i) {
                // i % 3000 keeps each bid within 3,000 of lowestPrice, so lowestPrice alone
                // settles the layout.
                const double bid = layout.lowestPrice + i % 3000;
                testing::addQuote(stock, day(1 + i / 100), Time(9 + i % 8, i % 60), bid, bid + 1);
            }
        }
        ASSERT_TRUE(writeStockwatchFile(path("large.qtw"), original));
        // The file must exceed one 1 MiB read piece, or the test would not cross a piece boundary.
        ASSERT_GT(std::filesystem::file_size(path("large.qtw")), 1u << 20);
        std::string error;
        float version = 0;
        auto loaded = readStockwatchFile(path("large.qtw"), error, &version);
        ASSERT_NE(loaded, nullptr) << error;
        EXPECT_EQ(version, layout.version) << "records decoded in batches";
        expectSameStockwatch(original, *loaded);
    }
}

// A save killed between naming its complete copy and renaming it leaves
// "NAME.saving-DIGITS"; opening the watch list clears it.
TEST_F(WatchListFiles, OpeningAWatchListRemovesTheCopyAKilledSaveLeft) {
    ASSERT_TRUE(writeStockwatchFile(path("list.qtw"), *richStockwatch(3)));
    // Only copies named after list.qtw are removed on opening; the other list's copy stays.
    std::ofstream(path("list.qtw.saving-4242"), std::ios::binary) << "a complete copy";
    std::ofstream(path("other.qtw.saving-1"), std::ios::binary) << "another list's";
    std::string error;
    ASSERT_NE(readStockwatchFile(path("list.qtw"), error), nullptr) << error;
    EXPECT_FALSE(std::filesystem::exists(path("list.qtw.saving-4242")));
    EXPECT_TRUE(std::filesystem::exists(path("other.qtw.saving-1")));
}

TEST_F(WatchListFiles, AFailedSaveLeavesTheOldFile) {
    ASSERT_TRUE(writeStockwatchFile(path("list.qtw"), *richStockwatch(100)));
    std::string before;
    ASSERT_TRUE(readFileBytes(path("list.qtw"), before));

    // A target that is a folder cannot be replaced.
    std::filesystem::create_directories(folder / "taken.qtw");
    // A folder standing at the target path makes the save fail, and list.qtw must stay as it was.
    EXPECT_FALSE(writeStockwatchFile(path("taken.qtw"), Stockwatch()));

    // A folder that cannot be written to keeps its file as it was.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The probe shows whether the permission change took hold; when it did not, the read-only
    // checks are skipped.
    bool writable = std::ofstream(path("probe")).good();  // root can write anyway
    if (!writable) {
        EXPECT_FALSE(writeStockwatchFile(path("list.qtw"), Stockwatch()));
    }
    // Permissions are restored before any assertion can end the test, so the folder can still be
    // read back and removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove(path("probe"));
    std::string after;
    ASSERT_TRUE(readFileBytes(path("list.qtw"), after));
    if (!writable) {
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(fileCount(), 2u) << "only list.qtw and the taken.qtw folder";
}

}  // namespace
}  // namespace quotarium
