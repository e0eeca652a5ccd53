/*
 * Tests the reading of a quote web page, meaning the header that gives the index quote and the
 * table rows that give one stock each, and the applying of a saved page to a Stockwatch.
 * EsiReaderTest feeds text through a fresh QuoteScanner to readEsiHeader and readEsiRow, which
 * write the name and EPIC into the fixture's strings and return a Snapshot. EsiPageTest writes a
 * page to a temporary file, then calls applyEsiPage or collectMissingEpics with a FixedClock set
 * to the day after the page date. Pages come from the esiHeader and esiRow helpers, whose defaults
 * give the index figures and a VOD row that most cases vary by one field.
 */
#include "quote/esi_page.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stock_order.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/quote_scanner.h"
#include "scripted/fixed_clock.h"
#include "support/esi_page_builder.h"

namespace quotarium {
namespace {

using Row = testing::EsiRow;
using testing::esiHeader;
using testing::esiRow;
using testing::padded;

// Shorthand for a row that sets only the link text, the bold mid price and the time; the time
// defaults to 16:35, the time most cases expect.
Row rowOf(const std::string& link, const std::string& mid, const std::string& time = "16:35") {
    return testing::esiRowOf(link, mid, time);
}

// Tests compare the formatted times as text such as "16:35:00", which shows the seconds even when
// the page gave none.
std::string format(Time time) {
    return time.format(Time::kAll);
}

// The date on the default header; kToday is the clock's day in EsiPageTest, and kFriday is an
// older day used for existing history.
const Date kPageDate = Date::fromParts(7, 3, 2005);
const Date kToday = Date::fromParts(8, 3, 2005);
const Date kFriday = Date::fromParts(4, 3, 2005);

// Reading single headers and rows from text.
class EsiReaderTest : public ::testing::Test {
protected:
    // The old scanner is released before its stream is replaced because it reads from that stream;
    // the new scanner starts at the beginning of text, and returning it lets a test read on after
    // a call.
    QuoteScanner& scan(const std::string& text) {
        m_scanner.reset();
        m_input = std::make_unique<std::istringstream>(text);
        m_scanner = std::make_unique<QuoteScanner>(*m_input);
        return *m_scanner;
    }
    // name and epic are out-parameters that the readers overwrite; tests preset them to see
    // whether a read leaves them unchanged.
    std::unique_ptr<Snapshot> readHeader(const std::string& text) {
        return readEsiHeader(scan(text), name, epic, preferences);
    }
    std::unique_ptr<Snapshot> readRow(const std::string& text) {
        return readEsiRow(scan(text), name, epic);
    }

    Preferences preferences;
    std::string name;
    std::string epic;

private:
    std::unique_ptr<std::istringstream> m_input;
    std::unique_ptr<QuoteScanner> m_scanner;
};

TEST_F(EsiReaderTest, HeaderGivesTheIndexQuote) {
    preferences.tradingEndTime = Time(17, 30, 45);  // the header drops the seconds
    // A Closed or PRE_MQP header gives a close at the trading end without its seconds, and PRE_MQP
    // also gives no change and no date. A missing "at", an impossible date such as 31/02/05, or a
    // page with no header still returns a Snapshot with zero or empty parts.
    struct {
        std::string page;
        double mid, change;
        bool isClose;
        std::string time;
        Date date;
    } cases[] = {
        {esiHeader(), 6012, 12.5, false, "16:35:00", kPageDate},
        {esiHeader("6012.3 -3.25</font> Closed on 07/03/05"), 6012, -3.25, true, "17:30:00",
         kPageDate},
        {esiHeader("5012 PRE_MQP</font> at 16:35 on 07/03/05"), 5012, 0, true, "17:30:00", Date()},
        // Only the text from the first "P" counts.
        {esiHeader("5012 PX PRE_MQP</font> at 16:35 on 07/03/05"), 5012, 0, false, "16:35:00",
         kPageDate},
        {esiHeader("5012 +1.5</font>x on 07/03/05"), 5012, 1.5, false, "00:00:00", kPageDate},
        {esiHeader("5012 +1.5</font> at 16:35 on 31/02/05"), 5012, 1.5, false, "16:35:00", Date()},
        {"<html>Service unavailable</html>", 0, 0, false, "00:00:00", Date()},
        {"", 0, 0, false, "00:00:00", Date()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        name = "before";
        epic = "before";
        std::unique_ptr<Snapshot> header = readHeader(c.page);
        ASSERT_NE(header, nullptr);
        EXPECT_DOUBLE_EQ(header->midPrice, c.mid);
        EXPECT_DOUBLE_EQ(header->change(), c.change);
        EXPECT_EQ(header->bid(), 0);
        EXPECT_EQ(header->volume, 0u);
        EXPECT_EQ(header->isClose, c.isClose);
        EXPECT_EQ(format(header->time), c.time);
        EXPECT_EQ(header->date.format(), c.date.format());
        // The index name and EPIC are set even when the page holds no header at all.
        EXPECT_EQ(name, "FTSE 100");
        EXPECT_EQ(epic, "UKX");
    }
}

TEST_F(EsiReaderTest, PreMarketHeaderReadsNothingFurther) {
    QuoteScanner& scanner = scan(esiHeader("5012 PRE_MQP</font> at 16:35 on 07/03/05"));
    readEsiHeader(scanner, name, epic, preferences);
    // After a PRE_MQP header the scanner stops just past the closing font tag, so the time and
    // date text after it is left unread.
    EXPECT_EQ(scanner.readUntil("<", 30), " at 16:35 on 07/03/05");
}

TEST_F(EsiReaderTest, RowGivesEveryFieldOfTheStock) {
    // The name keeps the blank before the bracketed EPIC, and a row carries no date of its own;
    // applying the page supplies one.
    std::unique_ptr<Snapshot> snapshot = readRow(esiRow({.tail = " A"}));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(name, "Vodafone Group ");
    EXPECT_EQ(epic, "VOD");
    EXPECT_DOUBLE_EQ(snapshot->bid(), 123.5);
    EXPECT_DOUBLE_EQ(snapshot->offer(), 124.5);
    EXPECT_DOUBLE_EQ(snapshot->midPrice, 124);
    EXPECT_DOUBLE_EQ(snapshot->change(), 1.5);
    EXPECT_DOUBLE_EQ(snapshot->high(), 125);
    EXPECT_DOUBLE_EQ(snapshot->low(), 122.5);
    EXPECT_DOUBLE_EQ(snapshot->open(), 123);
    EXPECT_EQ(snapshot->volume, 1234567u);
    EXPECT_FALSE(snapshot->isClose);
    EXPECT_EQ(format(snapshot->time), "16:35:00");
    EXPECT_TRUE(snapshot->date.isEmpty());
    EXPECT_TRUE(snapshot->marker);
}

TEST_F(EsiReaderTest, RowFieldsVaryAsThePageWritesThem) {
    // Each case overrides only the defaults it changes, so the default member values are what the
    // plain row reads as.
    struct Case {
        std::string what;
        Row row;
        std::string priorName = "";
        std::string name = "Vodafone Group ";
        std::string epic = "VOD";
        double offer = 124.5;
        std::uint32_t volume = 1234567;
        bool isClose = false;
        std::string time = "16:35:00";
        bool marker = false;
    };
    // The word after the volume ends at a blank, which the marker text then
    // starts with; its second character is the marker.
    const Case cases[] = {
        {.what = "closed", .row = {.time = "CLOSE"}, .isClose = true, .time = "00:00:00"},
        {.what = "marker after a line end", .row = {.tail = "\nA"}, .marker = true},
        {.what = "marker too late", .row = {.tail = " xA"}},
        {.what = "seconds", .row = {.time = "16:35:07"}, .time = "16:35:07"},
        {.what = "bid alone", .row = {.bidOffer = "123.5"}, .offer = 0},
        {.what = "volume with a blank", .row = {.volume = "12 345"}, .volume = 12},
        {.what = "volume not a number", .row = {.volume = "n/a"}, .volume = 0},
        {.what = "volume too large", .row = {.volume = "99999999999"}, .volume = 4294967295u},
        {.what = "long name",
         .row = {.link = "Scottish & Southern Energy (SSE)"},
         .name = "Scottish & Southern En",
         .epic = "SSE"},
        {.what = "no closing bracket",
         .row = {.link = "Tesco (TSCO"},
         .priorName = "Earlier ",
         .name = "Earlier ",
         .epic = ""},
        {.what = "no brackets",
         .row = {.link = "Tesco"},
         .priorName = "Earlier ",
         .name = "Earlier ",
         .epic = ""},
        {.what = "no brackets after the header",
         .row = {.link = "Tesco"},
         .priorName = "FTSE 100",
         .name = "FTSE 100",
         .epic = "UKX"},
    };
    // CLOSE gives a close with a zero time, and a missing second price gives offer 0. The volume
    // stops at its first blank, is 0 when not a number and is capped at the largest 32-bit
    // unsigned value. Names are cut to 22 characters. Without a closing bracket the name stays as
    // before and the EPIC is cleared, unless the name still holds the index name, as right after
    // the header, when the EPIC becomes UKX.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        name = c.priorName;
        // The preset EPIC is a value no case expects, so each case shows that the EPIC was
        // written.
        epic = "previous";
        std::unique_ptr<Snapshot> snapshot = readRow(esiRow(c.row));
        ASSERT_NE(snapshot, nullptr);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(epic, c.epic);
        EXPECT_DOUBLE_EQ(snapshot->offer(), c.offer);
        EXPECT_EQ(snapshot->volume, c.volume);
        EXPECT_EQ(snapshot->isClose, c.isClose);
        EXPECT_EQ(format(snapshot->time), c.time);
        EXPECT_EQ(snapshot->marker, c.marker);
    }
}

// The limit counts the whole link text. 44 N's plus " (VOD)" is 50 characters and is read whole,
// and the name is then cut to 22 N's; at 45 the closing bracket falls at character 51, so neither
// name nor EPIC is taken.
TEST_F(EsiReaderTest, TheLinkTextIsReadUpToFiftyCharacters) {
    struct {
        std::size_t nameLength;  // before " (VOD)"
        std::string epic;
    } cases[] = {
        {44, "VOD"},  // 50 characters in all: read whole
        {45, ""},     // 51: the closing bracket is past the limit
        {57, ""},     // 63
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLength);
        name = "Earlier";
        epic = "previous";
        readRow(esiRow(rowOf(std::string(c.nameLength, 'N') + " (VOD)", "124")));
        EXPECT_EQ(epic, c.epic);
        EXPECT_EQ(name, c.epic.empty() ? "Earlier" : std::string(22, 'N'));
    }
}

// A bold cell that is not a number gives null and leaves the scanner failed, so the well-formed
// row after it also gives null.
TEST_F(EsiReaderTest, ABoldCellWithoutANumberLosesTheRowAndTheInput) {
    for (const Row& row : {Row{.mid = "n/a"}, Row{.change = "-"}}) {
        SCOPED_TRACE(esiRow(row));
        QuoteScanner& scanner = scan(esiRow(row) + esiRow(Row()));
        EXPECT_EQ(readEsiRow(scanner, name, epic), nullptr);
        EXPECT_TRUE(scanner.failed());
        EXPECT_EQ(readEsiRow(scanner, name, epic), nullptr) << "the next row is lost too";
    }
}

TEST_F(EsiReaderTest, ARowCutShortAnywhereGivesNoSnapshot) {
    const std::string row = esiRow(Row());
    // The row is read up to the "<" after its time.
    const std::size_t complete = row.find("16:35 <") + 7;
    // Every shorter prefix, including the empty one, must give null; the 7 covers "16:35 <", so
    // complete ends just after the "<" that closes the time.
    for (std::size_t length = 0; length < complete; ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(readRow(row.substr(0, length)), nullptr);
    }
    EXPECT_NE(readRow(row.substr(0, complete)), nullptr);
}

class EsiPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is set to 10:00 on the day after the page date, so kToday shows where a
        // snapshot falls back to the clock's day.
        clock.set(2005, 3, 8, 10, 0);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the suite at once (two builds,
        // ctest -j) from writing each other's page.
        path = ::testing::TempDir() + "quotarium_esi_" + test->test_suite_name() + "_" +
               test->name() + "_" + std::to_string(::getpid()) + ".html";
    }
    void TearDown() override {
        // A test that never wrote the page leaves nothing to remove, so the removal error is
        // ignored.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }

    void keepOnlyTheIndex() {
        // Deletes at position 1 until deleteStockAt fails, leaving only the stock at 0; a new
        // Stockwatch already holds the UKX index, as a count of 2 after one addStock shows.
        while (watch.deleteStockAt(1)) {
        }
    }
    Stock& addStock(const std::string& epic, const std::string& name = "") {
        Stock& stock = watch.appendStock(epic);
        stock.name = name;
        return stock;
    }
    void addHistory(Stock& stock, Date date, Time time, double mid = 100) {
        // Records an earlier quote with a spread of one either side of mid, kept under the watch's
        // history limits.
        Quote quote;
        quote.mid = mid;
        quote.bid = mid - 1;
        quote.offer = mid + 1;
        quote.date = date;
        quote.time = time;
        stock.addSnapshot(std::make_unique<Snapshot>(quote), watch.intraDayHistory(),
                          watch.dailyHistoryDays());
    }
    void writePage(const std::string& text) {
        // Binary mode writes the bytes unchanged, so junk and line-end bytes reach the reader as
        // given; a failed write fails the test at once.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        ASSERT_TRUE(file.good());
    }
    bool applyPage(const std::string& text) {
        writePage(text);
        return applyEsiPage(watch, path, preferences, clock);
    }
    std::vector<std::string> missingEpics(const std::string& text) {
        writePage(text);
        return collectMissingEpics(watch, path);
    }
    Stock& stock(const std::string& epic) {
        Stock* found = watch.findByEpic(epic);
        // A missing EPIC is reported and a placeholder stock is added, so the test can go on
        // without a null reference.
        if (!found) {
            ADD_FAILURE() << "no stock " << epic;
            return addStock("missing " + epic);
        }
        return *found;
    }
    // The newest Snapshot of `stock`; fails the test when there is none.
    const Snapshot& newest(const Stock& stock) {
        // A static empty Snapshot gives a reference that outlives the call when the stock has
        // none.
        static const Snapshot none;
        if (!stock.newest()) {
            ADD_FAILURE() << "no Snapshot for " << stock.epic;
            return none;
        }
        return *stock.newest();
    }
    const Snapshot& newest(const std::string& epic) { return newest(stock(epic)); }

    Stockwatch watch;
    Preferences preferences;
    FixedClock clock;
    std::string path;
};

TEST_F(EsiPageTest, AppliesTheHeaderAndEachRowToItsStock) {
    addStock("VOD");
    addStock("BARC");
    Row barclays{.link = "Barclays (BARC)", .mid = "540.25", .time = "16:36", .tail = " A"};
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(Row()) + esiRow(barclays) + "</table>"));

    // The count of 3 is UKX, VOD and BARC, so no stock is added. Rows take the header date, and a
    // name read from the link is set where the stock had none.
    EXPECT_EQ(watch.stockCount(), 3);
    EXPECT_EQ(stock("UKX").name, "FTSE 100");
    EXPECT_DOUBLE_EQ(newest("UKX").midPrice, 6012);
    EXPECT_DOUBLE_EQ(newest("UKX").change(), 12.5);
    EXPECT_EQ(format(newest("UKX").time), "16:35:00");

    EXPECT_EQ(stock("VOD").name, "Vodafone Group ");
    EXPECT_EQ(stock("VOD").snapshotCount(), 1);
    EXPECT_DOUBLE_EQ(newest("VOD").bid(), 123.5);
    EXPECT_EQ(newest("VOD").volume, 1234567u);
    EXPECT_EQ(newest("VOD").date, kPageDate);
    EXPECT_EQ(format(newest("VOD").time), "16:35:00");
    EXPECT_FALSE(newest("VOD").marker);

    EXPECT_EQ(stock("BARC").name, "Barclays ");
    EXPECT_DOUBLE_EQ(newest("BARC").midPrice, 540.25);
    EXPECT_EQ(newest("BARC").date, kPageDate);
    EXPECT_EQ(format(newest("BARC").time), "16:36:00");
    EXPECT_TRUE(newest("BARC").marker);
}

TEST_F(EsiPageTest, SnapshotsTakeTheHeaderDateOrTodayAndTheTradingStartForMidnight) {
    struct {
        std::string figures;
        Date date;
        std::string indexTime;
    } cases[] = {
        {"6012.3 +12.5</font> at 16:35 on 07/03/05", kPageDate, "16:35:00"},
        {"6012.3 +12.5</font> at 16:35 on 31/02/05", kToday, "16:35:00"},
        {"6012.3 +12.5</font>x on 07/03/05", kPageDate, "08:00:00"},
    };
    // A valid header date dates every snapshot and an impossible one falls back to the clock's
    // day. A header without a time puts the index at the trading start, 08:00 by default, while
    // rows keep their own times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.figures);
        keepOnlyTheIndex();
        addStock("VOD");
        ASSERT_TRUE(applyPage(esiHeader(c.figures) + esiRow(Row())));
        EXPECT_EQ(newest("UKX").date.format(), c.date.format());
        EXPECT_EQ(format(newest("UKX").time), c.indexTime);
        EXPECT_EQ(newest("VOD").date.format(), c.date.format());
        EXPECT_EQ(format(newest("VOD").time), "16:35:00");
    }
}

TEST_F(EsiPageTest, ClosedRowsTakeTheNewestDateAndTradingEndOrThePageDateAndStart) {
    preferences.tradingStartTime = Time(8, 15);
    preferences.tradingEndTime = Time(16, 30);
    Stock& vodafone = addStock("VOD", "Vodafone");
    addHistory(vodafone, kFriday, Time(12, 0));
    addStock("BARC", "Barclays");
    // VOD already has history on kFriday, so its close is dated that day at the trading end; BARC
    // has none, so its close takes the page date at the trading start.
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Vodafone (VOD)", "124", "CLOSE")) +
                          esiRow(rowOf("Barclays (BARC)", "540", "CLOSE"))));

    EXPECT_TRUE(newest("VOD").isClose);
    EXPECT_EQ(newest("VOD").date, kFriday);
    EXPECT_EQ(format(newest("VOD").time), "16:30:00");
    EXPECT_TRUE(newest("BARC").isClose);
    EXPECT_EQ(newest("BARC").date, kPageDate);
    EXPECT_EQ(format(newest("BARC").time), "08:15:00");
}

TEST_F(EsiPageTest, PreMarketIndexIsDatedByItsHistoryAtTheTradingEnd) {
    // A pre-market index takes the date of its newest history and the trading end, 17:30 by
    // default, as the expected time shows.
    addHistory(stock("UKX"), kFriday, Time(16, 35), 6000);
    ASSERT_TRUE(applyPage(esiHeader("6012.3 PRE_MQP</font> at 16:35 on 07/03/05")));
    const Snapshot& index = newest("UKX");
    EXPECT_TRUE(index.isClose);
    EXPECT_EQ(index.date, kFriday);
    EXPECT_EQ(format(index.time), "17:30:00");
    EXPECT_DOUBLE_EQ(index.midPrice, 6012);
    EXPECT_DOUBLE_EQ(index.change(), 0);
}

TEST_F(EsiPageTest, PreMarketIndexWithoutHistoryIsDatedToday) {
    // With no history to date it, the index takes the clock's day.
    ASSERT_TRUE(applyPage(esiHeader("6012.3 PRE_MQP</font> at 16:35 on 07/03/05")));
    EXPECT_EQ(newest("UKX").date, kToday);
    EXPECT_EQ(format(newest("UKX").time), "17:30:00");
}

TEST_F(EsiPageTest, OnlyAnEmptyOrNotFoundNameIsReplaced) {
    // A name is replaced only when it is empty or "EPIC Not Found", which is also the name that
    // applying gives a stock the page does not list.
    addStock("VOD", "My Vodafone");
    addStock("BARC", "EPIC Not Found");
    addStock("TSCO");
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Vodafone Group (VOD)", "124")) +
                          esiRow(rowOf("Barclays (BARC)", "540")) +
                          esiRow(rowOf("Tesco (TSCO)", "250"))));
    EXPECT_EQ(stock("VOD").name, "My Vodafone");
    EXPECT_EQ(stock("BARC").name, "Barclays ");
    EXPECT_EQ(stock("TSCO").name, "Tesco ");
}

TEST_F(EsiPageTest, AnUnknownEpicAddsAStockOnlyWhenAutoAddIsOn) {
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd ? "auto add" : "no auto add");
        keepOnlyTheIndex();
        preferences.autoAddStocks = autoAdd;
        ASSERT_TRUE(
            applyPage(esiHeader() + esiRow(rowOf("Scottish & Southern Energy (SSE)", "880"))));
        if (!autoAdd) {
            EXPECT_EQ(watch.stockCount(), 1);
            EXPECT_EQ(watch.findByEpic("SSE"), nullptr);
            continue;
        }
        ASSERT_EQ(watch.stockCount(), 2);
        // The added stock takes the name as the reader cut it, at 22 characters.
        EXPECT_EQ(stock("SSE").name, "Scottish & Southern En");
        EXPECT_EQ(stock("SSE").snapshotCount(), 1);
        EXPECT_DOUBLE_EQ(newest("SSE").midPrice, 880);
        EXPECT_EQ(newest("SSE").date, kPageDate);
    }
}

TEST_F(EsiPageTest, StocksSharingAnEpicAllTakeTheFirstRow) {
    for (bool autoAdd : {false, true}) {
        SCOPED_TRACE(autoAdd ? "auto add" : "no auto add");
        keepOnlyTheIndex();
        preferences.autoAddStocks = autoAdd;
        Stock& first = addStock("VOD", "First");
        Stock& second = addStock("VOD", "Second");
        ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Vodafone Group (VOD)", "124")) +
                              esiRow(rowOf("Vodafone Group (VOD)", "130"))));
        EXPECT_DOUBLE_EQ(newest(first).midPrice, 124);
        EXPECT_DOUBLE_EQ(newest(second).midPrice, 124);
        EXPECT_EQ(first.snapshotCount(), 1);
        EXPECT_EQ(second.snapshotCount(), 1);
        // The first row for an EPIC goes to every stock with that EPIC. The second row for it
        // finds none left, so it is added as a third stock when auto-add is on and dropped
        // otherwise.
        ASSERT_EQ(watch.stockCount(), autoAdd ? 4 : 3);
        if (autoAdd) {
            Stock* third = nullptr;
            for (int i = 1; i < watch.stockCount(); ++i) {
                if (watch.stockAt(i) != &first && watch.stockAt(i) != &second) {
                    third = watch.stockAt(i);
                }
            }
            ASSERT_NE(third, nullptr);
            EXPECT_EQ(third->epic, "VOD");
            EXPECT_EQ(third->name, "Vodafone Group ");
            EXPECT_DOUBLE_EQ(newest(*third).midPrice, 130);
        }
    }
}

TEST_F(EsiPageTest, ARowWithoutEpicGoesOnlyToAWaitingStockWithoutEpic) {
    for (bool emptyEpicStock : {true, false}) {
        SCOPED_TRACE(emptyEpicStock ? "a stock without EPIC" : "none");
        keepOnlyTheIndex();
        if (emptyEpicStock) {
            addStock("");
        }
        // A row whose link has no EPIC reaches only a stock whose EPIC is empty and never adds a
        // stock; the name it brings is the one the reader kept from the previous row.
        ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Vodafone Group (VOD)", "124")) +
                              esiRow(rowOf("Mystery Holdings", "77"))));
        EXPECT_EQ(watch.stockCount(), emptyEpicStock ? 3 : 2) << "no stock added for no EPIC";
        if (emptyEpicStock) {
            // The name text still holds the previous row's name.
            EXPECT_EQ(stock("").name, "Vodafone Group ");
            EXPECT_DOUBLE_EQ(newest("").midPrice, 77);
        }
    }
}

TEST_F(EsiPageTest, ALinkWithoutEpicRightAfterTheHeaderCountsAsTheIndex) {
    // The row reads as the index, but the stock at 0 already took the header's 6012, so the row's
    // 77 goes to a second stock with the index's name and EPIC.
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Mystery Holdings", "77"))));
    ASSERT_EQ(watch.stockCount(), 2);
    EXPECT_DOUBLE_EQ(newest(*watch.stockAt(0)).midPrice, 6012);
    EXPECT_EQ(watch.stockAt(1)->epic, "UKX");
    EXPECT_EQ(watch.stockAt(1)->name, "FTSE 100");
    EXPECT_DOUBLE_EQ(newest(*watch.stockAt(1)).midPrice, 77);
}

TEST_F(EsiPageTest, ABoldCellWithoutANumberLeavesThatAndLaterStocksMissing) {
    for (const char* epic : {"VOD", "BARC", "TSCO"}) {
        addHistory(addStock(epic, std::string("Old ") + epic), kFriday, Time(16, 35));
    }
    // Reading stops at the failed bold cell, so BARC and TSCO are named "EPIC Not Found" and get a
    // second snapshot copied from their last one (kFriday, 16:35, mid 100). VOD, read before the
    // failure, keeps its name and gets the page date.
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Vodafone (VOD)", "124")) +
                          esiRow(rowOf("Barclays (BARC)", "n/a")) +
                          esiRow(rowOf("Tesco (TSCO)", "250"))));
    EXPECT_EQ(stock("VOD").name, "Old VOD");
    EXPECT_EQ(newest("VOD").date, kPageDate);
    for (const char* epic : {"BARC", "TSCO"}) {
        SCOPED_TRACE(epic);
        EXPECT_EQ(stock(epic).name, "EPIC Not Found");
        ASSERT_EQ(stock(epic).snapshotCount(), 2);
        EXPECT_EQ(newest(epic).date, kFriday);
        EXPECT_EQ(format(newest(epic).time), "16:35:00");
        EXPECT_DOUBLE_EQ(newest(epic).midPrice, 100);
    }
}

TEST_F(EsiPageTest, APageWithoutHeaderOrRowsKeepsEveryStockAsItWas) {
    // The index still gains a snapshot copied from its last one, dated today at the trading start.
    // VOD gains a copy of its kFriday snapshot, and BARC, which has no history, gains nothing.
    addHistory(stock("UKX"), kFriday, Time(16, 35), 5000);
    addHistory(addStock("VOD", "Vodafone"), kFriday, Time(16, 35), 124);
    addStock("BARC", "Barclays");
    ASSERT_TRUE(applyPage("<html><body>Service unavailable</body></html>"));

    ASSERT_EQ(stock("UKX").snapshotCount(), 2);
    EXPECT_DOUBLE_EQ(newest("UKX").midPrice, 5000) << "taken from the previous Snapshot";
    EXPECT_EQ(newest("UKX").date, kToday);
    EXPECT_EQ(format(newest("UKX").time), "08:00:00");
    EXPECT_EQ(stock("UKX").name, "FTSE 100");

    EXPECT_EQ(stock("VOD").name, "EPIC Not Found");
    ASSERT_EQ(stock("VOD").snapshotCount(), 2);
    EXPECT_EQ(newest("VOD").date, kFriday);
    EXPECT_EQ(format(newest("VOD").time), "16:35:00");
    EXPECT_DOUBLE_EQ(newest("VOD").midPrice, 124);

    EXPECT_EQ(stock("BARC").name, "EPIC Not Found");
    EXPECT_EQ(stock("BARC").snapshotCount(), 0);
}

std::string binaryJunk(std::size_t size) {
    // A linear congruential generator with a fixed seed, keeping the top byte of each state, so
    // the junk is the same on every run.
    std::string junk(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : junk) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    return junk;
}

TEST_F(EsiPageTest, BadPagesApplyWithoutHarm) {
    const std::string header = esiHeader();
    const std::string vodafone = esiRow(Row());
    const std::string barclays = esiRow(rowOf("Barclays (BARC)", "540"));
    std::string fragments;
    // Repeats a link start, a bold tag and a font end for about four million bytes, with no EPIC
    // or number to complete a row.
    while (fragments.size() < 4'000'000) {
        fragments += "<a href=stock.cgi/<b></font>";
    }
    struct {
        std::string what;
        std::string page;
        // vodafoneFound marks the cases where the whole VOD link comes before the damage, even
        // when a word after it runs on for two million characters.
        bool vodafoneFound;
    } cases[] = {
        {"empty", "", false},
        {"binary", binaryJunk(1 << 16), false},
        {"binary after the header", header + binaryJunk(1 << 16), false},
        {"cut mid-row", header + vodafone + barclays.substr(0, barclays.size() / 2), true},
        {"link never closed", header + "<a href=stock.cgi/q>" + std::string(3'000'000, 'x'), false},
        {"marker fragments", header + fragments, false},
        {"endless time word", header + esiRow({.time = std::string(2'000'000, 'x')}), true},
        {"endless bold number", header + esiRow({.mid = std::string(2'000'000, '7')}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keepOnlyTheIndex();
        preferences.autoAddStocks = false;
        // The index keeps its history from case to case, so its count is read first and must grow
        // by exactly one.
        int indexHistory = stock("UKX").snapshotCount();
        addHistory(addStock("VOD", "Vodafone"), kFriday, Time(16, 35), 124);
        addHistory(addStock("BARC", "Barclays"), kFriday, Time(16, 35), 540);
        ASSERT_TRUE(applyPage(c.page));
        EXPECT_EQ(watch.stockCount(), 3);
        EXPECT_EQ(stock("UKX").snapshotCount(), indexHistory + 1);
        EXPECT_EQ(stock("VOD").name, c.vodafoneFound ? "Vodafone" : "EPIC Not Found");
        EXPECT_EQ(stock("VOD").snapshotCount(), 2);
        EXPECT_EQ(newest("VOD").date, c.vodafoneFound ? kPageDate : kFriday);
        EXPECT_EQ(stock("BARC").name, "EPIC Not Found");
        EXPECT_EQ(stock("BARC").snapshotCount(), 2);
    }
}

TEST_F(EsiPageTest, AFileThatCannotBeOpenedChangesNothing) {
    Stock& vodafone = addStock("VOD", "Vodafone");
    addHistory(vodafone, kFriday, Time(16, 35));
    // Neither a missing file nor a directory can be read. applyEsiPage returns false without
    // touching any stock, and no missing EPICs are reported.
    for (const std::string& unreadable : {path + ".absent", ::testing::TempDir()}) {
        SCOPED_TRACE(unreadable);
        EXPECT_FALSE(applyEsiPage(watch, unreadable, preferences, clock));
        EXPECT_EQ(watch.stockCount(), 2);
        EXPECT_EQ(vodafone.name, "Vodafone");
        EXPECT_EQ(vodafone.snapshotCount(), 1);
        EXPECT_EQ(stock("UKX").snapshotCount(), 0);
        EXPECT_TRUE(collectMissingEpics(watch, unreadable).empty());
    }
}

TEST_F(EsiPageTest, StocksAreSortedAfterTheUpdate) {
    // After the update, sorting by name puts the auto-added TSCO before ZETA, with UKX first.
    watch.sortCriterion = kSortByName;
    addStock("ZETA");
    ASSERT_TRUE(applyPage(esiHeader() + esiRow(rowOf("Zeta Resources (ZETA)", "10")) +
                          esiRow(rowOf("Tesco (TSCO)", "250"))));
    ASSERT_EQ(watch.stockCount(), 3);
    EXPECT_EQ(watch.stockAt(0)->epic, "UKX");
    EXPECT_EQ(watch.stockAt(1)->epic, "TSCO");
    EXPECT_EQ(watch.stockAt(2)->epic, "ZETA");
}

TEST_F(EsiPageTest, AppliesAPageOfFiveHundredRows) {
    // Each of the 500 stocks must get its own name and the price 100 + i, so no row is lost or
    // given to the wrong stock.
    constexpr int kRows = 500;
    std::string page = esiHeader();
    for (int i = 0; i < kRows; ++i) {
        std::string epic = "E" + std::to_string(i);
        addStock(epic);
        page += esiRow(
            rowOf("Company " + std::to_string(i) + " (" + epic + ")", std::to_string(100 + i)));
    }
    ASSERT_TRUE(applyPage(page));
    EXPECT_EQ(watch.stockCount(), kRows + 1);
    for (int i = 0; i < kRows; ++i) {
        std::string epic = "E" + std::to_string(i);
        SCOPED_TRACE(epic);
        EXPECT_EQ(stock(epic).name, "Company " + std::to_string(i) + " ");
        EXPECT_DOUBLE_EQ(newest(epic).midPrice, 100 + i);
    }
}

TEST_F(EsiPageTest, MissingEpicsAreTheStocksNoLinkNames) {
    // collectMissingEpics lists, in the order the stocks were added, every EPIC other than the
    // index that no link on the page names; a page with no links names none of them, so all four
    // are listed.
    for (const char* epic : {"VOD", "BARC", "TSCO", "LLOY"}) {
        addStock(epic);
    }
    struct {
        std::string what;
        std::string page;
        std::vector<std::string> missing;
    } cases[] = {
        {"two rows",
         esiHeader() + esiRow(rowOf("Vodafone (VOD)", "124")) +
             esiRow(rowOf("Tesco (TSCO)", "250")),
         {"BARC", "LLOY"}},
        // Only the links are read, so a row without a number does not hide later ones.
        {"bad row",
         esiHeader() + esiRow(rowOf("Vodafone (VOD)", "n/a")) +
             esiRow(rowOf("Tesco (TSCO)", "250")),
         {"BARC", "LLOY"}},
        {"no rows", "<html>Service unavailable</html>", {"VOD", "BARC", "TSCO", "LLOY"}},
        {"empty", "", {"VOD", "BARC", "TSCO", "LLOY"}},
        {"binary", binaryJunk(1 << 16), {"VOD", "BARC", "TSCO", "LLOY"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(missingEpics(c.page), c.missing);
    }
}

}  // namespace
}  // namespace quotarium
