/*
 * Drives applyQuoteFiles end to end. Each test writes text to a temporary file and applies it to a
 * Stockwatch under a FixedClock and Preferences. It then checks the QuoteFileOutcome (applied,
 * failure, notes, rowsRefused) and the stocks' newest Snapshots. The fixture seeds a watch list
 * whose prices from yesterday let the reader tell pence from pounds. Tests cover provider layouts,
 * refused rows and their reasons, unit and date inference, whole files refused without touching
 * the list, caps on named refusals and added stocks, several files at once, and parity with an ESI
 * page.
 */
#include "quote/quote_file.h"

#include <unistd.h>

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

// kToday and kNow match the clock set in SetUp. kYesterday is the date fillWatchList's quotes
// carry, and kLastMonth dates older history.
const Date kToday = Date::fromParts(9, 12, 2026);
const Time kNow(12, 5, 30);
const Date kYesterday = Date::fromParts(8, 12, 2026);
const Date kLastMonth = Date::fromParts(30, 11, 2026);

class QuoteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock must agree with kToday and kNow, because a row without a date or time is read
        // as of the clock's now.
        clock.set(2026, 12, 9, 12, 5, 30);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The suite name, test name and process id keep tests running side by side, or in parallel
        // processes, off each other's files.
        path = ::testing::TempDir() + "quotarium_quotes_" + test->test_suite_name() + "_" +
               test->name() + "_" + std::to_string(::getpid()) + ".csv";
    }
    void TearDown() override {
        // Takes the error_code overload so that a test which never wrote the file, or removed it
        // already, does not throw in teardown.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    void writeFile(const std::string& text) {
        // Binary mode passes "\r\n" and raw bytes to the reader unchanged. Truncation lets a
        // second apply in the same test replace the first text.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // A fatal assertion in this void helper returns only from the helper, so callers carry on
        // even after a failed write.
        ASSERT_TRUE(file.good());
    }
    QuoteFileOutcome apply(Stockwatch& stockwatch, const std::string& text,
                           const QuoteReadOptions& options = {}) {
        writeFile(text);
        return applyQuoteFiles(stockwatch, {{path, "Quote file", ""}}, options, preferences, clock);
    }
    QuoteFileOutcome apply(const std::string& text) { return apply(watch, text); }

    static Stock& addStock(Stockwatch& stockwatch, const std::string& epic,
                           const std::string& name) {
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = name;
        return stock;
    }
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
    // The FTSE 100, Vodafone and AstraZeneca, each with one quote from
    // yesterday: their prices show that a file is in pence or in pounds.
    static void fillWatchList(Stockwatch& stockwatch) {
        // Index 0 is used without being added, so every Stockwatch starts with the index stock,
        // which the tests below find as "UKX".
        stockwatch.stockAt(0)->name = "FTSE 100";
        addHistory(*stockwatch.stockAt(0), 9700);
        addHistory(addStock(stockwatch, "VOD", "Vodafone"), 70);
        addHistory(addStock(stockwatch, "AZN", "AstraZeneca"), 11400);
    }
    static const Snapshot& newest(const Stockwatch& stockwatch, const std::string& epic) {
        // After a non-fatal failure the caller still needs a reference, so an empty static
        // Snapshot is returned and later checks run against it.
        static const Snapshot none;
        const Stock* stock = stockwatch.findByEpic(epic);
        if (!stock || !stock->newest()) {
            ADD_FAILURE() << "no Snapshot for " << epic;
            return none;
        }
        return *stock->newest();
    }
    const Snapshot& newest(const std::string& epic) { return newest(watch, epic); }

    // The note that holds `text`, or "".
    static std::string noteWith(const QuoteFileOutcome& outcome, const std::string& text) {
        for (const std::string& note : outcome.notes) {
            if (note.find(text) != std::string::npos) {
                return note;
            }
        }
        return "";
    }
    // Puts every note on its own line, for printing in failure messages.
    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    Stockwatch watch;
    Preferences preferences;
    FixedClock clock;
    std::string path;
};

// Vodafone's row as each layout writes it; AstraZeneca's (where there is one)
// shows the same unit. Every file is read right: Vodafone's new quote is 71.75p.
TEST_F(QuoteFileTest, LayoutsAsProvidersWriteThemAreReadRight) {
    struct {
        const char* layout;
        std::string text;
        // A bid, offer or change of 0 means the file leaves that value out. The checks then expect
        // 71.75 for a missing bid or offer and 0 for a missing change.
        double bid, offer, change;
        Date date;
        Time time;
    } cases[] = {
        {"a quote download with .UK symbols",
         "Symbol,Date,Time,Open,High,Low,Close,Volume\r\n"
         "VOD.UK,2026-12-09,12:05:00,71,72.25,70.75,71.75,1234567\r\n"
         "AZN.UK,2026-12-09,12:05:00,11420,11551,11402,11482,500000\r\n",
         0, 0, 0, kToday, Time(12, 5)},
        {"Yahoo's .L symbols", "Symbol,Last,Change\nVOD.L,71.75,-0.25\nAZN.L,11482,64\n", 0, 0,
         -0.25, kToday, kNow},
        {"a spreadsheet's LON: symbols", "Ticker,Price,Change\nLON:VOD,71.75,-0.25\n", 0, 0, -0.25,
         kToday, kNow},
        {"a broker's column names",
         "Last Price,Bid Price,Ask Price,Net Change,Symbol\n71.75,71.5,72,-0.25,VOD\n", 71.5, 72,
         -0.25, kToday, kNow},
        {"semicolons and decimal commas",
         "Symbol;Name;Bid;Ask;Last\nVOD.L;Vodafone;71,50;72,00;71,75\n"
         "AZN.L;AstraZeneca;11.474,00;11.490,00;11.482,00\n",
         71.5, 72, 0, kToday, kNow},
        {"tabs", "Symbol\tBid\tOffer\tPrice\nVOD\t71.5\t72\t71.75\n", 71.5, 72, 0, kToday, kNow},
        {"a title and a date line above the header",
         "My shares\nPrices as at 09/12/2026\n\nEPIC,Price\nVOD,71.75\n", 0, 0, 0, kToday, kNow},
        {"pounds without a currency column", "Symbol,Price\nVOD.L,0.7175\nAZN.L,114.82\n", 0, 0, 0,
         kToday, kNow},
        {"lower-case symbols", "symbol,price\nvod,71.75\nazn,11482\n", 0, 0, 0, kToday, kNow},
        {"pounds in the header", "Symbol,Price (GBP),Bid (£)\nVOD,0.7175,0.715\n", 71.5, 0, 0,
         kToday, kNow},
        {"pence in the header", "Symbol,Price (p)\nVOD,71.75\n", 0, 0, 0, kToday, kNow},
        {"a Currency column", "EPIC,Mid,Currency\nVOD,0.7175,GBP\nAZN,11482,GBX\n", 0, 0, 0, kToday,
         kNow},
        {"a percentage change", "Symbol,Price,% Change\nVOD,71.75,-0.35%\n", 0, 0, -0.25, kToday,
         kNow},
        {"no-data markers", "Symbol,Bid,Ask,Last,Volume\nVOD,N/D,n/a,71.75,-\n", 0, 0, 0, kToday,
         kNow},
        {"an offer alone", "Symbol,Ask\nVOD,71.75\n", 71.75, 71.75, 0, kToday, kNow},
        {"times with a zone", "Symbol,Price,Date,Time\nVOD,71.75,09/12/2026,12:05 GMT\n", 0, 0, 0,
         kToday, Time(12, 5)},
        {"a JSON list",
         R"([{"symbol":"VOD.L","name":"Vodafone","price":71.75,"change":-0.25,)"
         R"("currency":"GBp","date":"2026-12-09","time":"12:05:00"}])",
         0, 0, -0.25, kToday, Time(12, 5)},
        {"a JSON answer in a quote site's own names",
         R"({"quoteResponse":{"result":[{"symbol":"VOD.L","currency":"GBp",)"
         R"("regularMarketPrice":71.75,"regularMarketChange":-0.25,"bid":71.5,"ask":72,)"
         R"("regularMarketTime":1765281900}],"error":null}})",
         71.5, 72, -0.25, kToday, kNow},
        {"a JSON object holding the list",
         R"({"quotes":[{"ticker":"VOD","bid":71.5,"ask":72,"last":71.75}]})", 71.5, 72, 0, kToday,
         kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // A fresh list per case keeps one case's quote from making the next case's row a repeat,
        // or dated before the newest quote.
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        QuoteFileOutcome outcome = apply(stockwatch, c.text);
        ASSERT_TRUE(outcome.applied) << outcome.failure;
        EXPECT_EQ(outcome.rowsRefused, 0) << joined(outcome.notes);
        // Every form of the symbol (.UK, .L, LON:, lower case) must resolve to the listed VOD
        // rather than add a stock.
        EXPECT_EQ(stockwatch.stockCount(), 3) << "no stock added";
        const Snapshot& vodafone = newest(stockwatch, "VOD");
        EXPECT_FLOAT_EQ(vodafone.midPrice, 71.75f);
        // A bid or offer the file leaves out is the price it gives, never
        // yesterday's.
        EXPECT_NEAR(vodafone.bid(), c.bid ? c.bid : 71.75, 0.25);
        EXPECT_NEAR(vodafone.offer(), c.offer ? c.offer : 71.75, 0.25);
        EXPECT_NEAR(vodafone.change(), c.change, 0.25);
        EXPECT_EQ(vodafone.date, c.date);
        EXPECT_EQ(vodafone.time, c.time);
        EXPECT_EQ(stockwatch.findByEpic("VOD")->name, "Vodafone");
    }
}

// Each file's Vodafone row is refused; the file's AstraZeneca row is still
// read, and Vodafone keeps its name and history.
TEST_F(QuoteFileTest, ARefusedRowChangesNothingAndSaysWhy) {
    struct {
        const char* what;
        std::string vodafone;
        const char* reason;
    } cases[] = {
        {"a decimal comma in a comma-separated file", "VOD,\"71,75\",,", "thousands"},
        {"a price a hundred times off", "VOD,7175,,", "far from VOD's last price"},
        {"a date after today", "VOD,71.75,2026-12-10,", "after today"},
        {"a date before the newest quote", "VOD,71.75,2026-12-07,", "before VOD's newest quote"},
        {"a date that does not exist", "VOD,71.75,31/11/2026,", "not a day of the calendar"},
        {"a currency that is not sterling", "VOD,71.75,,USD", "not sterling"},
        {"text for a price", "VOD,seventy,,", "not a number"},
        {"a negative price", "VOD,-71.75,,", "negative"},
        {"no price at all", "VOD,N/D,,", "holds no price"},
        {"a row with a field too many", "VOD,71.75,,,x", "fields where the header has 4"},
        {"a second row for the stock", "AZN,11490,,", "quoted already"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        QuoteFileOutcome outcome =
            apply(stockwatch, "EPIC,Mid,Date,Currency\nAZN,11482,,\n" + c.vodafone + "\n");
        ASSERT_TRUE(outcome.applied) << outcome.failure;
        EXPECT_EQ(outcome.rowsRefused, 1);
        const std::string note = noteWith(outcome, "Quote file line 3 refused: ");
        EXPECT_NE(note.find(c.reason), std::string::npos) << joined(outcome.notes);
        EXPECT_EQ(newest(stockwatch, "AZN").midPrice, 11482);
        const Stock& vodafone = *stockwatch.findByEpic("VOD");
        // When the second AZN row is refused, the file has no row for VOD. VOD is then handled as
        // not found (renamed and given a repeated quote, as a later test shows), so the name and
        // count checks hold only for the other cases.
        if (std::string(c.what) != "a second row for the stock") {
            EXPECT_EQ(vodafone.name, "Vodafone") << "a refused row renames nothing";
            EXPECT_EQ(vodafone.snapshotCount(), 1) << "and stores nothing";
        }
        EXPECT_EQ(stockwatch.stockCount(), 3);
    }
}

TEST_F(QuoteFileTest, SymbolsOfOtherMarketsAreRefusedAndNeverAdded) {
    fillWatchList(watch);
    QuoteFileOutcome outcome =
        apply("Symbol,Price\nAAPL.US,19000\nNASDAQ:MSFT,40000\nSAP.DE,20000\nVOD.L,71.75\n");
    ASSERT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.rowsRefused, 3);
    EXPECT_EQ(watch.stockCount(), 3);
    ASSERT_GE(outcome.notes.size(), 1u);
    EXPECT_EQ(outcome.notes[0],
              "Quote file line 2 refused: AAPL.US is not a symbol of the London Stock Exchange");
    EXPECT_FLOAT_EQ(newest("VOD").midPrice, 71.75f);
}

TEST_F(QuoteFileTest, TheFtse100UnderAnyOfItsNamesIsTheIndex) {
    for (const char* symbol : {"^FTSE", "FTSE", "UKX", "ukx.l", "LON:UKX"}) {
        SCOPED_TRACE(symbol);
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        // The price is quoted so that its comma is a thousands separator, not a field break. Every
        // name must update stock 0, whose epic is UKX.
        apply(stockwatch, std::string("Symbol,Price\n") + symbol + ",\"9,712.25\"\nVOD,71.75\n");
        EXPECT_EQ(stockwatch.stockCount(), 3) << "no second index";
        EXPECT_FLOAT_EQ(newest(stockwatch, "UKX").midPrice, 9712.25f);
    }
}

TEST_F(QuoteFileTest, UnmarkedPricesAreReadInTheUnitTheStocksShowAndSaySo) {
    fillWatchList(watch);
    // VOD's last price of 70 shows 0.7175 to be pounds. BARC has no history of its own, so it
    // takes the same unit: 1.985 pounds gives 198.5 pence.
    QuoteFileOutcome outcome = apply("Symbol,Price\nVOD,0.7175\nBARC,1.985\n");
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_EQ(outcome.rowsRefused, 0) << joined(outcome.notes);
    EXPECT_FLOAT_EQ(newest("VOD").midPrice, 71.75f);
    EXPECT_FLOAT_EQ(newest("BARC").midPrice, 198.5f) << "a new stock takes the file's unit";
    EXPECT_EQ(noteWith(outcome, "Prices without"),
              "Prices without a unit read as pounds, as the stocks' last prices show");
}

TEST_F(QuoteFileTest, UnmarkedPricesThatNoStockCanJudgeAreRefusedUntilMarked) {
    // VOD has no history and neither has the fresh list's index, so no stock shows which unit the
    // unmarked prices are in.
    addStock(watch, "VOD", "Vodafone");
    QuoteFileOutcome outcome = apply("Symbol,Price\nVOD,71.75\n");
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.failure, "No quote could be read");
    ASSERT_FALSE(outcome.notes.empty());
    EXPECT_NE(outcome.notes[0].find("cannot tell pence from pounds"), std::string::npos);
    // The whole file is refused with a note telling how to mark the unit. Nothing is stored and
    // VOD keeps its name.
    EXPECT_NE(outcome.notes[0].find("#pence"), std::string::npos) << "it says how to mark it";
    EXPECT_EQ(watch.findByEpic("VOD")->snapshotCount(), 0);
    EXPECT_EQ(watch.findByEpic("VOD")->name, "Vodafone");

    QuoteReadOptions inPence;
    // Naming the unit in the read options lets the same file through.
    inPence.unmarkedPrices = PriceUnit::kPence;
    outcome = apply(watch, "Symbol,Price\nVOD,71.75\n", inPence);
    EXPECT_TRUE(outcome.applied);
    EXPECT_FLOAT_EQ(newest("VOD").midPrice, 71.75f);
}

TEST_F(QuoteFileTest, ADayGoneByWithoutATimeIsThatDaysClose) {
    fillWatchList(watch);
    addHistory(*watch.findByEpic("VOD"), 70, kLastMonth, Time(9, 0));
    // VOD in this list was last quoted a month ago, so a price dated yesterday is newer than its
    // history and is accepted.
    Stockwatch older;
    older.stockAt(0)->name = "FTSE 100";
    addHistory(addStock(older, "VOD", "Vodafone"), 70, kLastMonth, Time(9, 0));
    apply(older, "Symbol,Price,Date\nVOD,71.75,08/12/2026\n");
    EXPECT_EQ(newest(older, "VOD").date, kYesterday);
    // A past day given without a time is stored at the preferences' trading end time, as that
    // day's close.
    EXPECT_EQ(newest(older, "VOD").time, preferences.tradingEndTime);
    // VOD's newest quote is now yesterday's close, and a quote dated today must come after it.
    apply(older, "Symbol,Price,Date\nVOD,71.75,09/12/2026\n");
    EXPECT_EQ(newest(older, "VOD").time, kNow) << "today's quote without a time is of now";
}

TEST_F(QuoteFileTest, MonthFirstDatesAreReadSoWhenTheFileShowsIt) {
    preferences.autoAddStocks = true;
    fillWatchList(watch);
    // The p suffix marks BARC's price as pence. BARC's 11/30 can only be month first, since no
    // month has 30 as its number, and that tells the reader the whole file puts months first. BARC
    // is added because autoAddStocks is on.
    apply("Symbol,Price,Date\nBARC,198.5p,11/30/2026\nVOD,71.75,12/09/2026\n");
    EXPECT_EQ(newest("BARC").date, kLastMonth);
    EXPECT_EQ(newest("VOD").date, kToday) << "12/09 is 9 December in this file";

    Stockwatch british;
    fillWatchList(british);
    // 09/12 reads either way, and with no sign in the file the day comes first.
    apply(british, "Symbol,Price,Date\nVOD,71.75,09/12/2026\n");
    EXPECT_EQ(newest(british, "VOD").date, kToday) << "without a sign, the day comes first";
}

TEST_F(QuoteFileTest, AFileThatIsNoQuoteFileChangesNothing) {
    std::string binary = "EPIC,Mid\n";
    for (int i = 0; i < 5000; ++i) {
        // Because 7919 is odd, the bytes run through every value from 0 to 255, NUL and control
        // bytes included.
        binary += static_cast<char>((i * 7919) % 256);
    }
    struct {
        const char* what;
        std::string text;
        const char* failure;
    } cases[] = {
        {"empty", "", "Quote file is empty"},
        {"blank lines only", "\n \r\n\t\n", "Quote file is empty"},
        {"a login page", "<!DOCTYPE html><html><body><form>Password</form></body></html>",
         "Quote file is a web page, not a quote file"},
        {"no symbol column", "Name,Bid,Offer\nVodafone,71,72\n",
         "Quote file has no header line naming a symbol column and a price column"},
        {"no price column", "Symbol,Name\nVOD,Vodafone\n",
         "Quote file has no header line naming a symbol column and a price column"},
        {"a daily history",
         "Date,Open,High,Low,Close,Adj Close,Volume\n2026-12-08,70,71,69,70.5,70.5,1000\n",
         "Quote file is a daily price history (Import Price History reads it)"},
        {"binary", binary, "Quote file is not a text file"},
        {"JSON without quotes", R"({"error":"Invalid API key"})",
         "Quote file holds no quotes: no list of quote objects"},
        {"prices in dollars", "Symbol,Price (USD)\nVOD,0.9\n",
         "Quote file gives prices in another currency (Price (USD))"},
        {"a header of 10,000 columns",
         [] {
             // Ten thousand extra columns push the header beyond what is read, so no usable header
             // line is found.
             std::string header = "Symbol,Price";
             for (int i = 0; i < 10000; ++i) {
                 header += ",C" + std::to_string(i);
             }
             return header + "\nVOD,71.75\n";
         }(),
         "Quote file has no header line naming a symbol column and a price column"},
        {"every row refused", "Symbol,Price\nVOD,seventy\nAZN,lots\n", "No quote could be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        QuoteFileOutcome outcome = apply(stockwatch, c.text);
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(outcome.failure, c.failure);
        // A refused file leaves every stock with only its seeded snapshot, and no stock is marked
        // not found.
        for (int i = 0; i < stockwatch.stockCount(); ++i) {
            EXPECT_EQ(stockwatch.stockAt(i)->snapshotCount(), 1) << "nothing changed";
        }
        EXPECT_EQ(stockwatch.findByEpic("VOD")->name, "Vodafone");
    }
    QuoteFileOutcome missing =
        applyQuoteFiles(watch, {{path + ".nowhere", "Quote file", ""}}, {}, preferences, clock);
    EXPECT_FALSE(missing.applied);
    EXPECT_EQ(missing.failure, "Quote file could not be opened");
}

TEST_F(QuoteFileTest, ASavedEsiPageIsReadOnlyWhereOneMayStand) {
    fillWatchList(watch);
    const std::string page = testing::esiHeader() + testing::esiRow(testing::EsiRow()) + "</table>";
    EXPECT_TRUE(apply(page).applied);
    // Reading the page stores VOD's second snapshot.
    EXPECT_EQ(watch.findByEpic("VOD")->snapshotCount(), 2);

    QuoteReadOptions download;
    // With ESI pages not allowed, the same page is refused and VOD keeps its two snapshots.
    download.esiPageAllowed = false;
    QuoteFileOutcome outcome = apply(watch, page, download);
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(watch.findByEpic("VOD")->snapshotCount(), 2);
}

TEST_F(QuoteFileTest, NamesTheFirstRefusedRowsAndCountsTheRest) {
    fillWatchList(watch);
    std::string text = "Symbol,Price\nVOD,71.75\n";
    // kMaxRefusalsNamed + 5 rows have "lots" for a price, and one more line runs past
    // kMaxLineLength. That makes kMaxRefusalsNamed + 6 refusals: the first kMaxRefusalsNamed get
    // their own notes and the other 6 share one summary note.
    for (int i = 0; i < kMaxRefusalsNamed + 5; ++i) {
        text += "X" + std::to_string(i) + ",lots\n";
    }
    text += std::string(CsvRecordReader::kMaxLineLength + 10, 'x') + "\n";
    QuoteFileOutcome outcome = apply(text);
    ASSERT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.rowsRefused, kMaxRefusalsNamed + 6);
    int named = 0;
    for (const std::string& note : outcome.notes) {
        named += note.find(" refused: ") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(named, kMaxRefusalsNamed);
    EXPECT_EQ(noteWith(outcome, "more rows"), "... and 6 more rows refused");
    EXPECT_EQ(watch.stockCount(), 3) << "refused rows add nothing";
}

TEST_F(QuoteFileTest, ALineOfAMegabyteIsRefusedAndTheRestRead) {
    fillWatchList(watch);
    QuoteFileOutcome outcome =
        apply("Symbol,Price\nVOD,71.75\n" + std::string(1 << 20, '7') + "\nAZN,11482\n");
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_EQ(noteWith(outcome, "line 3"), "Quote file line 3 refused: longer than " +
                                               std::to_string(CsvRecordReader::kMaxLineLength) +
                                               " characters");
    EXPECT_FLOAT_EQ(newest("VOD").midPrice, 71.75f);
    EXPECT_FLOAT_EQ(newest("AZN").midPrice, 11482);
}

TEST_F(QuoteFileTest, AStockWithoutARowIsNotFoundAndTheIndexRepeats) {
    fillWatchList(watch);
    QuoteFileOutcome outcome = apply("EPIC,Mid\nAZN,11482\n");
    EXPECT_EQ(noteWith(outcome, "No quote"), "No quote for VOD: named \"EPIC Not Found\"");
    const Stock& vodafone = *watch.findByEpic("VOD");
    // A listed stock with no row in the file is renamed "EPIC Not Found" yet still gets a second
    // snapshot; the one at index 0 keeps the seeded 70.
    EXPECT_EQ(vodafone.name, "EPIC Not Found");
    ASSERT_EQ(vodafone.snapshotCount(), 2);
    EXPECT_EQ(vodafone.snapshotAt(0)->midPrice, 70);
    const Stock& index = *watch.stockAt(0);
    ASSERT_EQ(index.snapshotCount(), 2);
    // The index has no row either, so its last price of 9700 is repeated and stamped with today
    // and now.
    EXPECT_EQ(index.newest()->midPrice, 9700);
    EXPECT_EQ(index.newest()->date, kToday);
    EXPECT_EQ(index.newest()->time, kNow);
}

TEST_F(QuoteFileTest, RowsForStocksNotInTheListAreAddedOnlyWhenAutoAddIsOn) {
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd ? "auto-add on" : "auto-add off");
        Stockwatch stockwatch;
        fillWatchList(stockwatch);
        preferences.autoAddStocks = autoAdd;
        QuoteFileOutcome outcome =
            apply(stockwatch, "EPIC,Name,Mid\nVOD,Vodafone,71\nBARC.L,Barclays,198.5\n");
        // BARC.L resolves to the epic BARC. With auto-add off, the row is refused and counted, and
        // nothing is added.
        const Stock* barclays = stockwatch.findByEpic("BARC");
        ASSERT_EQ(barclays != nullptr, autoAdd);
        if (barclays) {
            EXPECT_EQ(barclays->name, "Barclays");
            ASSERT_EQ(barclays->snapshotCount(), 1);
            EXPECT_EQ(barclays->newest()->midPrice, 198.5f);
        } else {
            EXPECT_EQ(outcome.rowsRefused, 1) << "the row says why it was not read";
        }
    }
}

TEST_F(QuoteFileTest, AWatchListsPointedEpicTakesTheQuoteOfItsLondonSymbol) {
    fillWatchList(watch);
    // The watch list's epic "BP." matches the file's BP.L, so the quote lands on it and no fourth
    // stock becomes a fifth.
    addHistory(addStock(watch, "BP.", "BP"), 420);
    apply("Symbol,Price\nBP.L,425.5\n");
    EXPECT_EQ(watch.stockCount(), 4);
    EXPECT_FLOAT_EQ(newest("BP.").midPrice, 425.5f);
}

TEST_F(QuoteFileTest, AddsNoMoreThanItsShareOfNewStocks) {
    std::string text = "EPIC,Mid\n";
    for (int i = 0; i < kMaxQuoteStocksAdded + 5; ++i) {
        // Each price has a p suffix because no stock here has history that could judge unmarked
        // prices.
        text += "N" + std::to_string(i) + ",100p\n";
    }
    text += "VOD,71p\n";
    addStock(watch, "VOD", "Vodafone");
    QuoteFileOutcome outcome = apply(text);
    // The count is the index, VOD, and kMaxQuoteStocksAdded new stocks; the five symbols past the
    // cap are refused, while VOD later in the file is still read.
    EXPECT_EQ(watch.stockCount(), 2 + kMaxQuoteStocksAdded);
    EXPECT_EQ(outcome.rowsRefused, 5);
    EXPECT_EQ(newest("VOD").midPrice, 71) << "stocks of the list are still quoted";
}

TEST_F(QuoteFileTest, SeveralFilesAreReadAsOne) {
    fillWatchList(watch);
    const std::string second = path + ".2.json";
    {
        std::ofstream file(second, std::ios::binary);
        file << R"([{"symbol":"AZN.L","price":11482}])";
    }
    writeFile("Symbol,Price\nVOD.L,71.75\n");
    QuoteFileOutcome outcome =
        applyQuoteFiles(watch, {{path, "Quote for VOD", "VOD"}, {second, "Quote for AZN", "AZN"}},
                        {}, preferences, clock);
    std::filesystem::remove(second);
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_FLOAT_EQ(newest("VOD").midPrice, 71.75f);
    EXPECT_FLOAT_EQ(newest("AZN").midPrice, 11482);
}

TEST_F(QuoteFileTest, AFileThatFailsAmongSeveralLeavesOnlyItsStockAlone) {
    fillWatchList(watch);
    writeFile("Symbol,Price\nVOD.L,71.75\n");
    // The second file does not exist. That failure becomes a note while the first file's quote
    // still applies.
    QuoteFileOutcome outcome = applyQuoteFiles(
        watch, {{path, "Quote for VOD", "VOD"}, {path + ".gone", "Quote for AZN", "AZN"}}, {},
        preferences, clock);
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    ASSERT_FALSE(outcome.notes.empty());
    EXPECT_EQ(outcome.notes[0], "Quote for AZN could not be opened");
    // The stock of the failed file is neither marked not found nor given a repeated quote.
    EXPECT_EQ(watch.findByEpic("AZN")->name, "AstraZeneca") << "not \"EPIC Not Found\"";
    EXPECT_EQ(watch.findByEpic("AZN")->snapshotCount(), 1);
}

TEST_F(QuoteFileTest, AppliesARowAsTheSameQuoteOnAnEsiPageWouldBe) {
    // Same history, levels and limits on both sides; one side takes an ESI
    // page and the other the CSV file of the same quotes.
    Stockwatch esi;
    Stockwatch csv;
    for (Stockwatch* stockwatch : {&esi, &csv}) {
        // Small history limits and 5% stop-loss and start-rise settings make snapshots fold and
        // levels move, so the comparison covers those paths as well.
        stockwatch->setIntraDayHistory(2);
        stockwatch->setDailyHistoryDays(3);
        stockwatch->stockAt(0)->name = "FTSE 100";
        addHistory(*stockwatch->stockAt(0), 6000, Date::fromParts(4, 3, 2005));
        Stock& vodafone = addStock(*stockwatch, "VOD", "Vodafone Group ");
        vodafone.stopLossPercent = 5;
        vodafone.startRisePercent = 5;
        addHistory(vodafone, 120, Date::fromParts(7, 3, 2005), Time(10, 0));
        addHistory(vodafone, 121, Date::fromParts(7, 3, 2005), Time(11, 0));
    }
    writeFile(testing::esiHeader() + testing::esiRow(testing::EsiRow()) + "</table>");
    // The page is read before apply rewrites the same path with the CSV text, so the order of
    // these steps matters.
    ASSERT_TRUE(applyEsiPage(esi, path, preferences, clock));
    QuoteFileOutcome outcome =
        apply(csv,
              "EPIC,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time\n"
              "UKX,,,6012,+12.5,,,,,07/03/2005,16:35\n"
              "VOD,123.5,124.5,124,+1.5,125,122.5,123,\"1,234,567\",07/03/2005,16:35\n");
    EXPECT_EQ(outcome.rowsRefused, 0) << joined(outcome.notes);
    ASSERT_EQ(esi.stockCount(), csv.stockCount());
    for (int i = 0; i < esi.stockCount(); ++i) {
        const Stock& a = *esi.stockAt(i);
        const Stock& b = *csv.stockAt(i);
        SCOPED_TRACE(a.epic);
        EXPECT_EQ(a.epic, b.epic);
        EXPECT_EQ(a.name, b.name);
        ASSERT_EQ(a.snapshotCount(), b.snapshotCount());
        // Every stored field must match one for one, including the deltas, the close and daily
        // flags, the date and the time.
        for (int s = 0; s < a.snapshotCount(); ++s) {
            const Snapshot& x = *a.snapshotAt(s);
            const Snapshot& y = *b.snapshotAt(s);
            SCOPED_TRACE(s);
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
    // Checks that a level really moved, so the matching deltas above prove more than two untouched
    // snapshots agreeing.
    EXPECT_NE(esi.findByEpic("VOD")->newest()->stopLossLevel(), 0) << "a level moved";
}

}  // namespace
}  // namespace quotarium
