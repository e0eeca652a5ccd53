#include "history_builder.h"

#include <algorithm>
#include <cmath>

#include "page_text.h"
#include "quote_symbol.h"
#include "seeded_random.h"
#include "stock_table.h"

namespace quotarium::service {

namespace {

constexpr const char* kHeader = "Date,Open,High,Low,Close,Adj Close,Volume\r\n";
// Per day, relative to the price: the move from the open to the close, the gap from one close
// to the next open, and how far the day's range reaches beyond them.
constexpr double kDayMove = 0.012;
constexpr double kOvernightGap = 0.003;
constexpr double kRangeReach = 0.006;
// The share of the distance from the level that each day pulls back.
constexpr double kReversion = 0.02;
// Pence traded per day, so that cheap shares trade in millions and dear ones in thousands.
constexpr double kDailyTurnoverPence = 2e9;

bool isWeekend(const QuoteMoment& day) {
    return day.dayOfWeek() == 0 || day.dayOfWeek() == 6;
}

QuoteMoment weekdayBefore(QuoteMoment day) {
    do {
        day = day.previousDay();
    } while (isWeekend(day));
    return day;
}

// `price` on the live prices' tick: quarter pence, whole pence from 1,000p; quarter points
// for the index.
double onTick(double price, bool isIndex) {
    const auto quarters = std::llround(price * 4);
    const long long tick = !isIndex && quarters >= 4000 ? 4 : 1;
    return static_cast<double>((quarters + tick / 2) / tick * tick) / 4;
}

// One random move back in time from `price`, pulled towards `level` and kept within a quarter
// and four times of it.
double stepBack(double price, double level, double deviation, std::uint64_t& random) {
    const double moved =
        price - price * deviation * normalRandom(random) + kReversion * (level - price);
    return std::clamp(moved, level / 4, level * 4);
}

}  // namespace

std::vector<HistoryDay> dailyHistory(const HistoryQuery& query) {
    const bool isIndex = query.epic == kIndexEpic;
    const double level = isIndex ? kFtseLevel : listingFor(query.epic).level;
    std::uint64_t random = query.seed ^ stableHash("history " + query.epic);
    nextRandom(random);

    QuoteMoment date = query.lastDay;
    if (isWeekend(date)) {
        date = weekdayBefore(date);
    }
    std::vector<HistoryDay> days;
    double close = level;
    // From the newest day back, so that the history ends where the live prices start.
    for (int i = 0; i < query.days; ++i) {
        HistoryDay day;
        day.date = date;
        const double open = stepBack(close, level, kDayMove, random);
        day.open = onTick(open, isIndex);
        day.close = onTick(close, isIndex);
        const double top = std::max(day.open, day.close);
        const double bottom = std::min(day.open, day.close);
        day.high = std::max(top, onTick(top * (1 + kRangeReach * uniformRandom(random)), isIndex));
        day.low =
            std::min(bottom, onTick(bottom * (1 - kRangeReach * uniformRandom(random)), isIndex));
        if (!isIndex) {
            day.volume = static_cast<std::uint64_t>(
                std::llround(kDailyTurnoverPence / level * (0.5 + uniformRandom(random))));
        }
        days.push_back(day);
        close = stepBack(open, level, kOvernightGap, random);
        date = weekdayBefore(date);
    }
    std::reverse(days.begin(), days.end());
    return days;
}

std::string buildHistoryCsv(const std::vector<HistoryDay>& days) {
    std::string text = kHeader;
    for (const HistoryDay& day : days) {
        text += isoDate(day.date) + "," + shortPrice(day.open) + "," + shortPrice(day.high) + "," +
                shortPrice(day.low) + "," + shortPrice(day.close) + "," + shortPrice(day.close) +
                "," + std::to_string(day.volume) + "\r\n";
    }
    return text;
}

}  // namespace quotarium::service
