/*
 * Tests that read a CSV file of quotes into a watch list, checking each snapshot that results. The
 * fixture fixes the clock, writes each test's text to its own temporary file and passes it through
 * applyCsvQuoteFile, with helpers that build a watch list with one earlier quote per stock. The
 * tests cover the column and price forms accepted, stocks left out of the file, stocks added from
 * it, duplicate rows, the cap on new stocks, unreadable lines and files that are not CSV quote
 * files at all. One test checks that a CSV row leaves a stock just as the matching ESI page would.
 */
#include "quote/csv_quote_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/csv_record_reader.h"
#include "quote/esi_page.h"
#include "scripted/fixed_clock.h"
#include "support/esi_page_builder.h"

namespace quotarium {
namespace {

// kToday and kNow match the time the fixture sets on the clock, so rows without a date or time are
// expected to take these.
const Date kToday = Date::fromParts(9, 12, 2026);
const Time kNow(12, 5, 30);
const Date kYesterday = Date::fromParts(8, 12, 2026);

class CsvQuoteFileTest : public ::testing::Test {
protected:
    // Rows that carry no date or time take the clock's, so every expectation using kToday and kNow
    // relies on this setting.
    void SetUp() override {
        clock.set(2026, 12, 9, 12, 5, 30);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The file is named after the suite and the test, so tests never share a file.
        path = ::testing::TempDir() + "quotarium_csv_" + test->test_suite_name() + "_" +
               test->name() + ".csv";
    }
    void TearDown() override {
        // The error_code overload keeps TearDown from throwing when the file was never written or
        // has already gone.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    void writeFile(const std::string& text) {
        // Binary mode writes bytes exactly, so CR LF endings, a byte-order mark and single high
        // bytes reach the reader as given.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        ASSERT_TRUE(file.good());
    }
    CsvQuoteFileOutcome apply(Stockwatch& stockwatch, const std::string& text) {
        writeFile(text);
        return applyCsvQuoteFile(stockwatch, path, preferences, clock);
    }
    CsvQuoteFileOutcome apply(const std::string& text) { return apply(watch, text); }

    static Stock& addStock(Stockwatch& stockwatch, const std::string& epic,
                           const std::string& name) {
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = name;
        return stock;
    }
    // Each history quote gets a bid one below and an offer one above its mid. It is added with the
    // watch list's own intraday and daily history limits, as a new quote would be.
    static void addHistory(Stock& stock, double mid, Date date = kYesterday,
                           Time time = Time(16, 30)) {
        Quote quote;
        quote.mid = mid;
        quote.bid = mid - 1;
        quote.offer = mid + 1;
        quote.date = date;
        quote.time = time;
        stock.addSnapshot(std::make_unique<Snapshot>(quote), stock.stockwatch().intraDayHistory(),
                          stock.stockwatch().dailyHistoryDays());
    }
    // The watch list most tests use: the FTSE 100, Vodafone and AstraZeneca,
    // each with one quote from yesterday.
    void fillWatchList(Stockwatch& stockwatch) {
        // Stock 0 already exists in a fresh Stockwatch, so it is named and given history rather
        // than appended.
        stockwatch.stockAt(0)->name = "FTSE 100";
        addHistory(*stockwatch.stockAt(0), 9700);
        addHistory(addStock(stockwatch, "VOD", "Vodafone"), 70);
        addHistory(addStock(stockwatch, "AZN", "AstraZeneca"), 11400);
    }
    // Returns a static empty snapshot after recording a failure, so that a missing stock fails the
    // test without dereferencing null.
    static const Snapshot& newest(const Stockwatch& stockwatch, const std::string& epic) {
        static const Snapshot none;
        const Stock* stock = stockwatch.findByEpic(epic);
        if (!stock || !stock->newest()) {
            ADD_FAILURE() << "no Snapshot for " << epic;
            return none;
        }
        return *stock->newest();
    }
    const Snapshot& newest(const std::string& epic) { return newest(watch, epic); }

    Stockwatch watch;
    Preferences preferences;
    FixedClock clock;
    std::string path;
};

// Each case uses a fresh watch list with two stocks and checks the newest snapshot of one stock.
// For example, GBP 114.74 and 114.90 become 11474 and 11490 pence, and the missing mid becomes
// their average, 11482. A bid and offer of 71 and 72 with no mid give 71.5.
TEST_F(CsvQuoteFileTest, EachFileShowsOneRule) {
    struct {
        const char* rule;
        std::string text;
        const char* epic;
        double mid, bid, offer;
        Date date;
        Time time;
    } cases[] = {
        {"columns in any order, by other names", "Ask,Symbol,Bid,Last\n72,VOD.L,71,71.5\n", "VOD",
         71.5, 71, 72, kToday, kNow},
        {"pounds by the currency", "EPIC,Bid,Offer,Currency\nAZN,114.74,114.90,GBP\n", "AZN", 11482,
         11474, 11490, kToday, kNow},
        {"pence by the currency", "EPIC,Bid,Offer,Currency\nVOD,71,72,GBX\n", "VOD", 71.5, 71, 72,
         kToday, kNow},
        {"a pound sign in UTF-8",
         "EPIC,Mid\nAZN,\xC2\xA3"
         "114.82\n",
         "AZN", 11482, 0, 0, kToday, kNow},
        {"a pound sign in Windows-1252",
         "EPIC,Mid\nAZN,\xA3"
         "114.82\n",
         "AZN", 11482, 0, 0, kToday, kNow},
        {"pence marked with p in a pounds row", "EPIC,Mid,Currency\nVOD,71.5p,GBP\n", "VOD", 71.5,
         0, 0, kToday, kNow},
        {"a missing mid", "EPIC,Bid,Offer\nVOD,71,72\n", "VOD", 71.5, 71, 72, kToday, kNow},
        {"quoted fields with commas and thousands",
         "EPIC,Name,Mid\nAZN,\"AstraZeneca, plc\",\"11,482.25\"\n", "AZN", 11482.25, 0, 0, kToday,
         kNow},
        {"CR LF and a byte-order mark",
         "\xEF\xBB\xBF"
         "EPIC,Mid\r\nVOD,71.5\r\n",
         "VOD", 71.5, 0, 0, kToday, kNow},
        {"dd/mm/yyyy and hh:mm", "EPIC,Mid,Date,Time\nVOD,71.5,08/12/2026,16:35\n", "VOD", 71.5, 0,
         0, kYesterday, Time(16, 35)},
        {"yyyy-mm-dd and hh:mm:ss", "EPIC,Mid,Date,Time\nVOD,71.5,2026-12-08,16:35:09\n", "VOD",
         71.5, 0, 0, kYesterday, Time(16, 35, 9)},
        {"a row without a date or time", "EPIC,Mid,Date,Time\nVOD,71.5,,\n", "VOD", 71.5, 0, 0,
         kToday, kNow},
        {"the FTSE 100 as ^FTSE", "EPIC,Mid\n^FTSE,9712.25\n", "UKX", 9712.25, 0, 0, kToday, kNow},
        {"the FTSE 100 as UKX", "Code,Price\nUKX,\"9,712.25\"\n", "UKX", 9712.25, 0, 0, kToday,
         kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        Stockwatch stockwatch;
        addStock(stockwatch, "VOD", "Vodafone");
        addStock(stockwatch, "AZN", "AstraZeneca");
        CsvQuoteFileOutcome outcome = apply(stockwatch, c.text);
        EXPECT_TRUE(outcome.applied);
        EXPECT_EQ(outcome.unreadableLines, 0) << outcome.firstProblem;
        const Snapshot& snapshot = newest(stockwatch, c.epic);
        EXPECT_FLOAT_EQ(snapshot.midPrice, static_cast<float>(c.mid));
        // Bid and offer are checked within 0.25, while the mid must match as a float.
        EXPECT_NEAR(snapshot.bid(), c.bid, 0.25);
        EXPECT_NEAR(snapshot.offer(), c.offer, 0.25);
        EXPECT_EQ(snapshot.date, c.date);
        EXPECT_EQ(snapshot.time, c.time);
        // A stock the file quotes must not carry the name given to stocks the file leaves out.
        EXPECT_NE(stockwatch.findByEpic(c.epic)->name, "EPIC Not Found");
    }
}

// The UKX row has no bid, offer or currency. The AZN row has no mid, so it is the average of 11474
// and 11490. The VOD row is in pounds, so 0.7175 becomes 71.75 pence, while its change, marked p,
// stays at -0.25 pence. Its empty time falls back to kNow.
TEST_F(CsvQuoteFileTest, TheDocumentedExampleReadsAsDocumented) {
    CsvQuoteFileOutcome outcome = apply(
        "EPIC,Name,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time,Currency\n"
        "UKX,FTSE 100,,,9712.25,+32.25,,,,,2026-12-09,12:05:00,\n"
        "AZN.L,\"AstraZeneca, plc\",\"11,474\",\"11,490\",,+64,11551,11402,11420,500000,"
        "09/12/2026,12:05,GBX\n"
        "VOD,Vodafone Group,\xC2\xA3"
        "0.715,\xC2\xA3"
        "0.72,\xC2\xA3"
        "0.7175,-0.25p,,,,"
        "\"1,234,567\",,,GBP\n");
    EXPECT_EQ(outcome.unreadableLines, 0) << outcome.firstProblem;
    EXPECT_EQ(newest("UKX").midPrice, 9712.25f);
    EXPECT_EQ(newest("UKX").time, Time(12, 5));
    const Snapshot& azn = newest("AZN");
    EXPECT_EQ(watch.findByEpic("AZN")->name, "AstraZeneca, plc");
    EXPECT_EQ(azn.midPrice, 11482);
    EXPECT_EQ(azn.change(), 64);
    EXPECT_EQ(azn.volume, 500000u);
    EXPECT_EQ(azn.date, kToday);
    const Snapshot& vod = newest("VOD");
    EXPECT_FLOAT_EQ(vod.midPrice, 71.75f);
    EXPECT_EQ(vod.bid(), 71.5);
    EXPECT_EQ(vod.offer(), 72);
    EXPECT_EQ(vod.change(), -0.25);
    EXPECT_EQ(vod.volume, 1234567u);
    EXPECT_EQ(vod.time, kNow);
}

// Bid, offer, change, high, low and open are checked exactly at prices in the tens of thousands,
// including a quarter on the low.
TEST_F(CsvQuoteFileTest, PricesAboveTheShortDeltaAreHeldExactly) {
    fillWatchList(watch);
    apply(
        "EPIC,Bid,Offer,Mid,Change,High,Low,Open\n"
        "AZN,11474,11490,11482,+82,11600,11400.25,11450\n"
        "UKX,,,9712.25,+32.25,,,\n");
    const Snapshot& azn = newest("AZN");
    EXPECT_EQ(azn.midPrice, 11482);
    EXPECT_EQ(azn.bid(), 11474);
    EXPECT_EQ(azn.offer(), 11490);
    EXPECT_EQ(azn.change(), 82);
    EXPECT_EQ(azn.high(), 11600);
    EXPECT_EQ(azn.low(), 11400.25);
    EXPECT_EQ(azn.open(), 11450);
    EXPECT_EQ(newest("UKX").midPrice, 9712.25f);
    EXPECT_EQ(newest("UKX").change(), 32.25);
}

// An empty name is filled from the file's Name column.
TEST_F(CsvQuoteFileTest, NamesTheStocksThatHaveNone) {
    addStock(watch, "AZN", "");
    apply("EPIC,Name,Mid\nAZN,\"AstraZeneca, plc\",11482\n");
    EXPECT_EQ(watch.findByEpic("AZN")->name, "AstraZeneca, plc");
}

// VOD is on the list but not in the file. It is named "EPIC Not Found" and gets a second snapshot,
// while its earlier quote of 70 from yesterday is still there at index 0. AZN keeps its name
// because the file has no Name column.
TEST_F(CsvQuoteFileTest, AStockMissingFromTheFileRepeatsItsNewestQuote) {
    fillWatchList(watch);
    apply("EPIC,Mid\nAZN,11482\n^FTSE,9712\n");
    const Stock& vodafone = *watch.findByEpic("VOD");
    EXPECT_EQ(vodafone.name, "EPIC Not Found");
    ASSERT_EQ(vodafone.snapshotCount(), 2);
    EXPECT_EQ(vodafone.snapshotAt(0)->midPrice, 70);
    EXPECT_EQ(vodafone.snapshotAt(0)->date, kYesterday);
    EXPECT_EQ(watch.findByEpic("AZN")->name, "AstraZeneca");
}

// Unlike a missing stock, the index keeps its name. Its repeated quote of 9700 is dated today and
// now.
TEST_F(CsvQuoteFileTest, AFileWithoutTheFtse100RepeatsTheIndex) {
    fillWatchList(watch);
    apply("EPIC,Mid\nAZN,11482\nVOD,71\n");
    const Stock& index = *watch.stockAt(0);
    EXPECT_EQ(index.name, "FTSE 100");
    ASSERT_EQ(index.snapshotCount(), 2);
    EXPECT_EQ(index.newest()->midPrice, 9700);
    EXPECT_EQ(index.newest()->date, kToday);
    EXPECT_EQ(index.newest()->time, kNow);
}

// BARC.L is looked up as BARC, since the exchange suffix is dropped. The count is 4 with auto-add
// on and stays 3 with it off.
TEST_F(CsvQuoteFileTest, RowsForStocksNotInTheListAreAddedOnlyWhenAutoAddIsOn) {
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd ? "auto-add on" : "auto-add off");
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        preferences.autoAddStocks = autoAdd;
        apply(stockwatch, "EPIC,Name,Mid\nVOD,Vodafone,71\nBARC.L,Barclays,198.5\n");
        const Stock* barclays = stockwatch.findByEpic("BARC");
        ASSERT_EQ(barclays != nullptr, autoAdd);
        if (barclays) {
            EXPECT_EQ(barclays->name, "Barclays");
            ASSERT_EQ(barclays->snapshotCount(), 1);
            EXPECT_EQ(barclays->newest()->midPrice, 198.5f);
        }
        EXPECT_EQ(stockwatch.stockCount(), autoAdd ? 4 : 3);
    }
}

// With the default preferences BARC is added, as the count of 4 shows. Only the first row for each
// stock counts, so VOD gets 71 and not 72, and BARC gets 198.
TEST_F(CsvQuoteFileTest, ALaterRowForAStockAlreadyQuotedIsPassedOver) {
    fillWatchList(watch);
    apply("EPIC,Mid\nVOD,71\nVOD,72\nBARC,198\nBARC,199\n");
    EXPECT_EQ(watch.stockCount(), 4) << "no second Vodafone or Barclays";
    EXPECT_EQ(watch.findByEpic("VOD")->snapshotCount(), 2);
    EXPECT_EQ(newest("VOD").midPrice, 71);
    EXPECT_EQ(newest("BARC").midPrice, 198);
}

// The file lists kMaxCsvStocksAdded + 5 unknown stocks before VOD. The watch list starts with
// stock 0 and VOD, so it ends at 2 + kMaxCsvStocksAdded stocks, and VOD, placed after the cap is
// reached, is still quoted.
TEST_F(CsvQuoteFileTest, AddsNoMoreThanItsShareOfNewStocks) {
    std::string text = "EPIC,Mid\n";
    for (int i = 0; i < kMaxCsvStocksAdded + 5; ++i) {
        text += "N" + std::to_string(i) + ",100\n";
    }
    text += "VOD,71\n";
    addStock(watch, "VOD", "Vodafone");
    apply(text);
    EXPECT_EQ(watch.stockCount(), 2 + kMaxCsvStocksAdded);
    EXPECT_EQ(newest("VOD").midPrice, 71) << "stocks of the list are still quoted";
}

TEST_F(CsvQuoteFileTest, AppliesARowAsTheSameQuoteOnAnEsiPageWouldBe) {
    // Same history, levels and limits on both sides; one side takes an ESI
    // page and the other the CSV file of the same quotes.
    Stockwatch esi;
    Stockwatch csv;
    for (Stockwatch* stockwatch : {&esi, &csv}) {
        // The small intraday and daily history limits, together with the 2005 history, make both
        // sides trim and keep the same snapshots.
        stockwatch->setIntraDayHistory(2);
        stockwatch->setDailyHistoryDays(3);
        fillWatchList(*stockwatch);
        Stock& vodafone = *stockwatch->findByEpic("VOD");
        vodafone.name = "Vodafone Group ";
        vodafone.stopLossPercent = 5;
        vodafone.startRisePercent = 5;
        addHistory(vodafone, 120, Date::fromParts(7, 3, 2005), Time(10, 0));
        addHistory(vodafone, 121, Date::fromParts(7, 3, 2005), Time(11, 0));
    }
    // The default ESI row is set against the CSV row for VOD below, so both sides get the same
    // quote.
    writeFile(testing::esiHeader() + testing::esiRow(testing::EsiRow()) + "</table>");
    ASSERT_TRUE(applyEsiPage(esi, path, preferences, clock));
    apply(csv,
          "EPIC,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time\n"
          "UKX,,,6012,+12.5,,,,,07/03/2005,16:35\n"
          "VOD,123.5,124.5,124,+1.5,125,122.5,123,\"1,234,567\",07/03/2005,16:35\n");
    ASSERT_EQ(esi.stockCount(), csv.stockCount());
    for (int i = 0; i < esi.stockCount(); ++i) {
        const Stock& a = *esi.stockAt(i);
        const Stock& b = *csv.stockAt(i);
        SCOPED_TRACE(a.epic);
        EXPECT_EQ(a.epic, b.epic);
        EXPECT_EQ(a.name, b.name);
        ASSERT_EQ(a.snapshotCount(), b.snapshotCount());
        for (int s = 0; s < a.snapshotCount(); ++s) {
            const Snapshot& x = *a.snapshotAt(s);
            const Snapshot& y = *b.snapshotAt(s);
            SCOPED_TRACE(s);
            // Every stored field of every snapshot is compared, including the stop-loss and
            // start-rise deltas set by the 5% limits.
            EXPECT_EQ(x.midPrice, y.midPrice);
            EXPECT_EQ(x.bidDelta, y.bidDelta);
            EXPECT_EQ(x.offerDelta, y.offerDelta);
            EXPECT_EQ(x.changeDelta, y.changeDelta);
            EXPECT_EQ(x.highDelta, y.highDelta);
            EXPECT_EQ(x.lowDelta, y.lowDelta);
            EXPECT_EQ(x.openDelta, y.openDelta);
            EXPECT_EQ(x.stopLossDelta, y.stopLossDelta);
            EXPECT_EQ(x.startRiseDelta, y.startRiseDelta);
            EXPECT_EQ(x.volume, y.volume);
            EXPECT_EQ(x.date, y.date);
            EXPECT_EQ(x.time, y.time);
            EXPECT_EQ(x.isClose, y.isClose);
            EXPECT_EQ(x.isDaily, y.isDaily);
        }
    }
    // A nonzero stop-loss level shows that the limits took effect, so the equal deltas above are
    // not just two zeros.
    EXPECT_NE(esi.findByEpic("VOD")->newest()->stopLossLevel(), 0) << "a level moved";
}

TEST_F(CsvQuoteFileTest, AnUnreadableRowGivesItsStockNoNewPriceAndIsCounted) {
    struct {
        const char* bad;
        const char* problem;
    } cases[] = {
        {"VOD", "1 fields where the header has 2"},
        {"VOD,seventy-one", "Mid is not a number"},
        {"VOD,-71", "Mid is negative"},
        {"VOD,1e300", "Mid is not a number"},
        {"VOD,99999999999", "Mid is out of range"},
        {"VOD,\"71", "its quotes do not pair up"},
        {"\x01\x02\xff,\x7f", "no EPIC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        CsvQuoteFileOutcome outcome =
            apply(stockwatch, std::string("EPIC,Mid\n") + c.bad + "\nAZN,11482\n");
        EXPECT_TRUE(outcome.applied);
        EXPECT_EQ(outcome.unreadableLines, 1);
        EXPECT_EQ(outcome.firstUnreadableLine, 2);
        EXPECT_EQ(outcome.firstProblem, c.problem);
        const Stock& vodafone = *stockwatch.findByEpic("VOD");
        EXPECT_EQ(vodafone.name, "EPIC Not Found");
        EXPECT_EQ(vodafone.newest()->midPrice, 70);
        EXPECT_EQ(newest(stockwatch, "AZN").midPrice, 11482) << "later rows are still read";
        EXPECT_EQ(stockwatch.stockCount(), 3);
    }
}

TEST_F(CsvQuoteFileTest, CountsEveryUnreadableLineAndNamesTheFirst) {
    fillWatchList(watch);
    std::string text = "\n\nEPIC,Mid\r\nVOD,71\r\n,\r\n" + std::string(100000, 'x') +
                       "\r\nAZN,lots\r\nUKX,9712\r\n";
    CsvQuoteFileOutcome outcome = apply(text);
    EXPECT_EQ(outcome.unreadableLines, 2) << "the line of commas is passed over";
    EXPECT_EQ(outcome.firstUnreadableLine, 6);
    EXPECT_EQ(outcome.firstProblem,
              "longer than " + std::to_string(CsvRecordReader::kMaxLineLength) + " characters");
    EXPECT_EQ(newest("VOD").midPrice, 71);
    EXPECT_EQ(newest("UKX").midPrice, 9712);
    // AZN's bad row gives it no new price, so it is treated like a stock missing from the file.
    EXPECT_EQ(watch.findByEpic("AZN")->name, "EPIC Not Found");
}

// Each of these files is refused both by isCsvQuoteFile and by applyCsvQuoteFile, and the VOD
// stock keeps its single snapshot and its name. This includes a header one line longer than the
// limit.
TEST_F(CsvQuoteFileTest, FilesWithoutAQuoteHeaderAreNoCsvQuoteFiles) {
    std::string binary;
    for (int i = 0; i < 5000; ++i) {
        binary += static_cast<char>((i * 7919) % 256);
    }
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"blank lines only", "\n \r\n\t\n"},
        {"no EPIC column", "Name,Bid,Offer\nVodafone,71,72\n"},
        {"an ESI page", testing::esiHeader() + testing::esiRow(testing::EsiRow())},
        {"binary", binary},
        {"a header longer than a line may be",
         "EPIC," + std::string(CsvRecordReader::kMaxLineLength, 'x') + "\nVOD,71\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        writeFile(c.text);
        EXPECT_FALSE(isCsvQuoteFile(path));
        CsvQuoteFileOutcome outcome = applyCsvQuoteFile(stockwatch, path, preferences, clock);
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(stockwatch.findByEpic("VOD")->snapshotCount(), 1) << "nothing changed";
        EXPECT_EQ(stockwatch.findByEpic("VOD")->name, "Vodafone");
    }
    // A path that does not exist and a folder are refused as well.
    EXPECT_FALSE(isCsvQuoteFile(path + ".nowhere"));
    EXPECT_FALSE(applyCsvQuoteFile(watch, path + ".nowhere", preferences, clock).applied);
    EXPECT_FALSE(isCsvQuoteFile(::testing::TempDir()));
}

// The header makes the file applied, but the binary after it only adds unreadable lines and no new
// stocks. VOD is not quoted, so it is named as missing.
TEST_F(CsvQuoteFileTest, AHeaderFollowedByBinaryIsReadLineByLine) {
    fillWatchList(watch);
    std::string text = "EPIC,Mid\n";
    for (int i = 0; i < 200000; ++i) {
        text += static_cast<char>((i * 7919 + 13) % 256);
    }
    CsvQuoteFileOutcome outcome = apply(text);
    EXPECT_TRUE(outcome.applied);
    EXPECT_GT(outcome.unreadableLines, 0);
    EXPECT_EQ(watch.stockCount(), 3) << "nothing in it reads as a new stock";
    EXPECT_EQ(watch.findByEpic("VOD")->name, "EPIC Not Found");
}

}  // namespace
}  // namespace quotarium
