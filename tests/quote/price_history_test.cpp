/*
 * Tests importPriceHistory, which reads a daily price history file into one Stock's snapshots and
 * returns a HistoryImportOutcome. The outcome carries counts, a summary, per-row notes and a
 * failure reason. The fixture writes each test's text to a temporary file and fixes the clock at
 * 12:05 on 9 December 2026. It can also add intra-day quotes first. The tests check where imported
 * days go behind those quotes, that only days the stock lacks and that fit its daily limit are
 * added, and that bad rows or files are refused without changing the stock.
 */
#include "quote/price_history.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "model/date.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "scripted/fixed_clock.h"

namespace quotarium {
namespace {

// Matches the fixture clock's date, so a row dated after it is in the future.
const Date kToday = Date::fromParts(9, 12, 2026);

class PriceHistoryTest : public ::testing::Test {
protected:
    // vodafone binds to a Stock that watch owns; watch is declared before vodafone, so it is
    // constructed first and the reference is valid when bound.
    PriceHistoryTest() : vodafone(watch.appendStock("VOD")) {
        clock.set(2026, 12, 9, 12, 5);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The file name carries the test name and process id, so tests run in separate processes
        // do not write to the same file.
        path = ::testing::TempDir() + "quotarium_history_" + test->name() + "_" +
               std::to_string(::getpid()) + ".csv";
    }
    ~PriceHistoryTest() override {
        std::error_code ignored;
        // The error_code overload of remove reports failure without throwing, so a file that was
        // never written cannot break teardown.
        std::filesystem::remove(path, ignored);
    }

    HistoryImportOutcome import(const std::string& text, PriceUnit unit = PriceUnit::kUnmarked) {
        // Binary mode writes line ends exactly as given. The temporary stream is flushed and
        // closed at the end of the statement, before the import opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        // unit defaults to kUnmarked, which leaves the importer to judge pence or pounds itself.
        return importPriceHistory(vodafone, path, unit, preferences, clock);
    }
    // An intra-day quote of Vodafone at `mid`.
    void quote(double mid, Date date, Time time) {
        Quote q;
        // A single price stands for mid, bid and offer alike.
        q.mid = q.bid = q.offer = mid;
        q.date = date;
        q.time = time;
        // Each snapshot is added with the watch's current intra-day and daily history settings.
        vodafone.addSnapshot(std::make_unique<Snapshot>(q), watch.intraDayHistory(),
                             watch.dailyHistoryDays());
    }
    // The dates of Vodafone's history, newest first.
    std::vector<Date> dates() const {
        std::vector<Date> result;
        for (int i = 0; i < vodafone.snapshotCount(); ++i) {
            result.push_back(vodafone.snapshotAt(i)->date);
        }
        return result;
    }

    Stockwatch watch;
    Stock& vodafone;
    Preferences preferences;
    FixedClock clock;
    std::string path;
};

// The file lists the 8th, which the stock already holds as an intra-day quote, so only the 7th and
// 4th are added. With today's quote first, the history becomes today, the 8th, the 7th, then the
// 4th.
TEST_F(PriceHistoryTest, AddsTheDaysTheHistoryLacksBeforeItsIntraDayQuotes) {
    quote(71, Date::fromParts(8, 12, 2026), Time(12, 0));
    quote(71.5, kToday, Time(12, 0));
    // Newest first, as many sites write it; the 8th is held already.
    HistoryImportOutcome outcome = import(
        "Date,Open,High,Low,Close,Adj Close,Volume\n"
        "2026-12-08,70,72,69,70.5,70.5,1000\n"
        "2026-12-07,69,71,68,70,70,2000\n"
        "2026-12-04,68,70,67,69.25,69.25,3000\n");
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_EQ(outcome.daysAdded, 2);
    EXPECT_EQ(outcome.summary, "Added 2 days to VOD");
    EXPECT_EQ(dates(),
              (std::vector<Date>{kToday, Date::fromParts(8, 12, 2026), Date::fromParts(7, 12, 2026),
                                 Date::fromParts(4, 12, 2026)}));
    // Index 2 is the 7th, an added day, marked as a daily close and stamped at the preferences'
    // trading end time.
    const Snapshot& seventh = *vodafone.snapshotAt(2);
    EXPECT_TRUE(seventh.isDaily);
    EXPECT_TRUE(seventh.isClose);
    EXPECT_EQ(seventh.time, preferences.tradingEndTime);
    EXPECT_FLOAT_EQ(seventh.midPrice, 70);
    // 0.75 is the 7th's close of 70 less the 4th's close of 69.25, the next older row in the file.
    EXPECT_EQ(seventh.change(), 0.75) << "from the close of the day before in the file";
    EXPECT_EQ(seventh.high(), 71);
    EXPECT_EQ(seventh.low(), 68);
    EXPECT_EQ(seventh.open(), 69);
    EXPECT_EQ(seventh.volume, 2000u);
    EXPECT_EQ(seventh.bid(), 70) << "the close stands for the bid and offer";
    EXPECT_FALSE(vodafone.snapshotAt(1)->isDaily) << "the day held is left as it was";
    EXPECT_FLOAT_EQ(vodafone.snapshotAt(1)->midPrice, 71);

    // The next update still keeps the intra-day quotes at the front.
    quote(72, kToday, Time(13, 0));
    EXPECT_EQ(vodafone.snapshotAt(0)->time, Time(13, 0));
    // Five snapshots: today at 13:00 and at 12:00, then the 8th, the 7th and the 4th.
    EXPECT_EQ(vodafone.snapshotCount(), 5);
}

// With eight days and a limit of 3, the three newest, the 6th to the 8th, are kept. kPence is
// given because this stock has no quote to judge the unit by.
TEST_F(PriceHistoryTest, TheNewestDaysFillTheDailyLimit) {
    watch.setDailyHistoryDays(3);
    std::string text = "Date,Close\n";
    for (int day = 1; day <= 8; ++day) {
        text += "2026-12-0" + std::to_string(day) + ",70\n";
    }
    HistoryImportOutcome outcome = import(text, PriceUnit::kPence);
    ASSERT_TRUE(outcome.applied);
    EXPECT_EQ(outcome.daysAdded, 3);
    EXPECT_EQ(dates(),
              (std::vector<Date>{Date::fromParts(8, 12, 2026), Date::fromParts(7, 12, 2026),
                                 Date::fromParts(6, 12, 2026)}));
    EXPECT_EQ(import(text, PriceUnit::kPence).daysAdded, 0) << "no room left";
}

TEST_F(PriceHistoryTest, RowsThatCannotBeReadRightAreRefused) {
    quote(71, kToday, Time(12, 0));
    HistoryImportOutcome outcome = import(
        "Symbol,Date,Close\n"
        "VOD.L,2026-12-08,70.5\n"
        "AZN.L,2026-12-07,11400\n"
        "VOD.L,2026-12-08,70.75\n"
        "VOD.L,2026-12-10,70\n"
        "VOD.L,,70\n"
        "VOD.L,2026-12-03,\"7,00\"\n");
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_EQ(outcome.daysAdded, 1);
    EXPECT_EQ(outcome.rowsRefused, 5);
    EXPECT_EQ(outcome.summary, "Added 1 day to VOD (5 rows refused: see the comms log)");
    ASSERT_EQ(outcome.notes.size(), 5u);
    EXPECT_EQ(outcome.notes[0],
              "History file line 3 refused: it is the history of AZN.L, not of VOD");
    EXPECT_EQ(outcome.notes[1], "History file line 4 refused: a second row for 08/12/2026");
    EXPECT_EQ(outcome.notes[2], "History file line 5 refused: dated 10/12/2026, after today");
    EXPECT_EQ(outcome.notes[3], "History file line 6 refused: it has no date");
    // The quoted "7,00" has a comma inside the price, and the note must mention thousands rather
    // than the row being read as some other number.
    EXPECT_NE(outcome.notes[4].find("thousands"), std::string::npos) << outcome.notes[4];
}

// With no unit given, 0.705 is judged against the stock's last price of 71 and scaled by 100 to
// 70.5.
TEST_F(PriceHistoryTest, PricesWithoutAUnitAreJudgedByTheStocksLastPrice) {
    quote(71, kToday, Time(12, 0));
    HistoryImportOutcome outcome = import("Date,Close\n2026-12-08,0.705\n2026-12-07,0.70\n");
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    EXPECT_FLOAT_EQ(vodafone.snapshotAt(1)->midPrice, 70.5f) << "pounds, as the stock shows";

    // A stock with no snapshots has no last price to judge by, so the unmarked file is refused
    // whole and nothing is added. The same file marked kPence then adds its one day.
    Stockwatch fresh;
    Stock& barclays = fresh.appendStock("BARC");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "Date,Close\n2026-12-08,198.5\n";
    outcome = importPriceHistory(barclays, path, PriceUnit::kUnmarked, preferences, clock);
    EXPECT_FALSE(outcome.applied);
    EXPECT_EQ(outcome.failure, "No day of the history file could be read");
    ASSERT_FALSE(outcome.notes.empty());
    EXPECT_NE(outcome.notes[0].find("cannot tell pence from pounds"), std::string::npos);
    EXPECT_EQ(barclays.snapshotCount(), 0);
    outcome = importPriceHistory(barclays, path, PriceUnit::kPence, preferences, clock);
    EXPECT_EQ(outcome.daysAdded, 1);
}

// Each failure text is checked word for word, and the one intra-day quote must still be there
// after every refused file.
TEST_F(PriceHistoryTest, AFileThatIsNoHistoryChangesNothing) {
    quote(71, kToday, Time(12, 0));
    struct {
        const char* what;
        std::string text;
        const char* failure;
    } cases[] = {
        {"quotes without dates", "Symbol,Bid,Offer\nVOD,71,72\n",
         "History file holds quotes without dates, not a daily price history"},
        {"a web page", "<html><body>Not found</body></html>",
         "History file is a web page, not a quote file"},
        {"empty", "", "History file is empty"},
        {"JSON without dates", R"([{"symbol":"VOD","price":71}])",
         "History file has no quote objects with a date and a price"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HistoryImportOutcome outcome = import(c.text);
        EXPECT_FALSE(outcome.applied);
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(vodafone.snapshotCount(), 1);
    }
}

// Day and month advance with i and the year with every 336 rows (28 × 12); for example i = 336
// gives 1 January 1992. The file has 500 rows more than kMaxHistoryRows, and a note must count
// those 500 as passed over.
TEST_F(PriceHistoryTest, AVeryLongHistoryIsReadOnlySoFar) {
    std::string text = "Date,Close\n";
    // 28 days a month from 1991 on: every date a real one, none repeated.
    for (int i = 0; i < kMaxHistoryRows + 500; ++i) {
        const Date day = Date::fromParts(1 + i % 28, 1 + (i / 28) % 12, 1991 + i / 336);
        // Dates are written dd/mm/yyyy, the format the refusal notes also use.
        text += day.format(Date::kDayMonthYear, true) + ",70\n";
    }
    HistoryImportOutcome outcome = import(text, PriceUnit::kPence);
    ASSERT_TRUE(outcome.applied) << outcome.failure;
    // However long the file, the days added come to exactly the watch's daily limit.
    EXPECT_EQ(outcome.daysAdded, watch.dailyHistoryDays());
    bool noted = false;
    for (const std::string& note : outcome.notes) {
        noted = noted || note.find("500 more rows passed over") != std::string::npos;
    }
    EXPECT_TRUE(noted);
}

}  // namespace
}  // namespace quotarium
