/*
 * Imports a daily price history file into one Stock. HistoryReading works in stages that depend on
 * one another: run streams records through take, which filters them and keeps up to
 * kMaxHistoryRows written rows. readDays parses those rows with one decimal mark and one date
 * order chosen across all of them. decideUnit settles the unit once, readPrices converts each day
 * to pence, and addDays merges the new days into the stock. Every refusal passes through refuse
 * into m_outcome, which run returns.
 */
#include "quote/price_history.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>

#include "model/date.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/csv_record_reader.h"
#include "quote/london_symbol.h"
#include "quote/price_unit.h"
#include "quote/quote_row.h"
#include "quote/quote_table.h"

namespace quotarium {

namespace {

// Starts every note and failure written by this import.
constexpr const char* kLabel = "History file";

// One day of the history, read and checked.
struct HistoryDay {
    Date date;
    QuoteRow row;
};

// Holds the state of one import, and importPriceHistory builds a fresh one for each call. Because
// the fields accumulate, run is meant to be called once per object.
class HistoryReading {
public:
    HistoryReading(Stock& stock, PriceUnit unmarkedPrices, const Preferences& preferences,
                   const Clock& clock)
        : m_stock(stock),
          m_unmarkedPrices(unmarkedPrices),
          m_preferences(preferences),
          m_today(Date::today(clock)) {}

    HistoryImportOutcome run(const std::string& path);

private:
    void refuse(long line, const std::string& reason);
    void take(const QuoteColumns& columns, const QuoteRecord& record);
    bool isThisStock(const std::string& symbol) const;
    void readDays(const QuoteColumns& columns, bool decimalPoint);
    std::optional<PriceUnit> decideUnit() const;
    // Puts the row's prices in pence; false, refused, when they cannot be.
    bool readPrices(QuoteRow& row, std::optional<PriceUnit> unit);
    int addDays();

    Stock& m_stock;
    PriceUnit m_unmarkedPrices;
    const Preferences& m_preferences;
    const Date m_today;
    HistoryImportOutcome m_outcome;
    // Written rows waiting to be parsed, emptied once readDays has used them.
    std::vector<WrittenQuoteRow> m_kept;
    // Rows left out because the kMaxHistoryRows limit was already reached.
    long m_passedOver = 0;
    std::vector<HistoryDay> m_days;
};

void HistoryReading::refuse(long line, const std::string& reason) {
    // rowsRefused counts every refusal, but only the first kMaxRefusalsNamed get a note of their
    // own. moreRefusalsLine reports the remainder at the end of run.
    if (m_outcome.rowsRefused++ < kMaxRefusalsNamed) {
        m_outcome.notes.push_back(refusalLine(kLabel, line, reason));
    }
}

bool HistoryReading::isThisStock(const std::string& symbol) const {
    const LondonSymbol london = readLondonSymbol(symbol);
    // A file symbol of "BP" also matches a stock whose EPIC is "BP.", since readLondonSymbol keeps
    // a closing point only when the file writes one.
    return london.kind == LondonSymbol::Kind::kEpic &&
           (london.epic == m_stock.epic || london.epic + "." == m_stock.epic);
}

void HistoryReading::take(const QuoteColumns& columns, const QuoteRecord& record) {
    switch (record.kind) {
        case QuoteRecord::Kind::kTooLong:
            refuse(record.line, "longer than " + std::to_string(CsvRecordReader::kMaxLineLength) +
                                    " characters");
            return;
        case QuoteRecord::Kind::kMalformed:
            refuse(record.line, "its quotes do not pair up");
            return;
        case QuoteRecord::Kind::kFields:
            break;
    }
    // Blank records are skipped silently and do not count as refusals.
    if (isBlankRecord(record.fields)) {
        return;
    }
    if (!fitsHeader(record.fields, columns.fieldCount)) {
        refuse(record.line, std::to_string(record.fields.size()) + " fields where the header has " +
                                std::to_string(columns.fieldCount));
        return;
    }
    WrittenQuoteRow row = writtenRowOf(columns, record.line, m_stock.epic, record.fields);
    const std::string& symbol = row[QuoteField::kSymbol];
    // A row with no symbol is taken to belong to this stock.
    if (!symbol.empty() && !isThisStock(symbol)) {
        refuse(record.line, "it is the history of " + symbol + ", not of " + m_stock.epic);
        return;
    }
    // Rows past the limit are counted rather than refused. For example, 10,003 valid rows leave 3
    // passed over.
    if (m_kept.size() >= static_cast<std::size_t>(kMaxHistoryRows)) {
        ++m_passedOver;
        return;
    }
    m_kept.push_back(std::move(row));
}

std::optional<PriceUnit> HistoryReading::decideUnit() const {
    // A unit the caller gives wins over any guess.
    if (m_unmarkedPrices == PriceUnit::kPence || m_unmarkedPrices == PriceUnit::kPounds) {
        return m_unmarkedPrices;
    }
    // The newest day of the file is set beside the stock's last price.
    const Snapshot* last = m_stock.newest();
    const auto newest =
        std::max_element(m_days.begin(), m_days.end(),
                         [](const HistoryDay& a, const HistoryDay& b) { return a.date < b.date; });
    if (!last || newest == m_days.end()) {
        return std::nullopt;
    }
    // The newest day's first unmarked price is set against the last mid. With a last mid of 250, a
    // price of 2.48 gives a ratio of about 0.0099, which is 0.99 after multiplying by 100, so
    // pounds. Undecided cases give nullopt.
    switch (unitShown(unmarkedReference(newest->row), last->midPrice)) {
        case UnitShown::kPence:
            return PriceUnit::kPence;
        case UnitShown::kPounds:
            return PriceUnit::kPounds;
        case UnitShown::kNone:
            break;
    }
    return std::nullopt;
}

void HistoryReading::readDays(const QuoteColumns& columns, bool decimalPoint) {
    // A decimal point is forced when the caller says so; otherwise one mark is chosen by looking
    // at all kept rows together.
    const DecimalMark mark = decimalPoint ? DecimalMark::kPoint : decimalMarkOf(m_kept);
    // A single order is chosen for the whole file, so every day-month pair is read the same way.
    const DateOrder order = dateOrderOf(m_kept);
    std::set<Date> seen;
    for (const WrittenQuoteRow& written : m_kept) {
        std::string problem;
        std::optional<QuoteRow> row = readQuoteRow(written, columns, mark, problem);
        if (!row) {
            refuse(written.line, problem);
            continue;
        }
        if (!row->date) {
            refuse(written.line, "it has no date");
            continue;
        }
        // When the order is mixed, every row that has a date is refused, because none of them can
        // be read with certainty.
        if (order == DateOrder::kMixed) {
            refuse(written.line, "the file writes some dates day first and others month first");
            continue;
        }
        std::optional<Date> date = dateOf(*row->date, order);
        if (!date) {
            refuse(written.line, "its date is not a day of the calendar");
            continue;
        }
        if (*date > m_today) {
            refuse(written.line,
                   "dated " + date->format(Date::kDayMonthYear, true) + ", after today");
            continue;
        }
        // When a day appears twice, the first row in the file wins and later ones are refused.
        if (!seen.insert(*date).second) {
            refuse(written.line, "a second row for " + date->format(Date::kDayMonthYear, true));
            continue;
        }
        m_days.push_back({*date, std::move(*row)});
    }
    // Frees the written rows, which are no longer needed once parsed.
    m_kept = {};
}

bool HistoryReading::readPrices(QuoteRow& row, std::optional<PriceUnit> unit) {
    if (std::string problem; !putPricesInPence(row, unit, problem)) {
        refuse(row.line, problem);
        return false;
    }
    return true;
}

// A day's Snapshot: its close as the mid (and as the bid and offer it does
// not give), closed at the trading end time; the change from the close of
// the day before in the file when the file gives none.
Snapshot snapshotOf(const HistoryDay& day, const HistoryDay* before, Time close) {
    const QuoteRow& row = day.row;
    Quote quote;
    quote.mid = row.prices[kMidPrice];
    quote.bid = row.prices[kBidPrice] > 0 ? row.prices[kBidPrice] : quote.mid;
    quote.offer = row.prices[kOfferPrice] > 0 ? row.prices[kOfferPrice] : quote.mid;
    quote.change = row.prices[kChangePrice];
    // The change is derived only when the file gives none and the previous day has a mid. For
    // example, a mid of 105 after 100 gives a change of 5. The previous day is its neighbour in
    // the file, whether or not that day is added.
    if (quote.change == 0 && before && before->row.prices[kMidPrice] > 0) {
        quote.change = quote.mid - before->row.prices[kMidPrice];
    }
    quote.high = row.prices[kHighPrice];
    quote.low = row.prices[kLowPrice];
    quote.open = row.prices[kOpenPrice];
    quote.volume = row.volume;
    quote.isClose = true;
    quote.date = day.date;
    quote.time = close;
    return Snapshot(quote);
}

int HistoryReading::addDays() {
    // Sorting oldest first makes i-1 the day before and keeps the wanted indexes in ascending
    // order.
    std::sort(m_days.begin(), m_days.end(),
              [](const HistoryDay& a, const HistoryDay& b) { return a.date < b.date; });
    std::set<Date> held;
    int daily = 0;
    // Dates from every Snapshot block a day from being added, but only daily Snapshots use up
    // room.
    for (int i = 0; i < m_stock.snapshotCount(); ++i) {
        held.insert(m_stock.snapshotAt(i)->date);
        daily += m_stock.snapshotAt(i)->isDaily ? 1 : 0;
    }
    // Only days before the boundary are added; an empty boundary sets no limit.
    const Date boundary = m_stock.dailyImportBoundary();
    std::vector<std::size_t> wanted;
    for (std::size_t i = 0; i < m_days.size(); ++i) {
        const Date date = m_days[i].date;
        if (!held.contains(date) && (boundary.isEmpty() || date < boundary)) {
            wanted.push_back(i);
        }
    }
    // The room left is the daily limit minus the daily Snapshots already held, never below zero.
    // With a limit of 250, 240 already held and 30 wanted, the room is 10, so the 20 oldest days
    // are dropped.
    const std::size_t room =
        static_cast<std::size_t>(std::max(m_stock.stockwatch().dailyHistoryDays() - daily, 0));
    if (wanted.size() > room) {
        // The newest days count most: the oldest give way.
        wanted.erase(wanted.begin(), wanted.end() - static_cast<std::ptrdiff_t>(room));
    }
    for (std::size_t i : wanted) {
        const HistoryDay* before = i > 0 ? &m_days[i - 1] : nullptr;
        // Days are inserted oldest first.
        m_stock.insertDailySnapshot(snapshotOf(m_days[i], before, m_preferences.tradingEndTime));
    }
    return static_cast<int>(wanted.size());
}

HistoryImportOutcome HistoryReading::run(const std::string& path) {
    std::ifstream file;
    QuoteFileLayout layout;
    if (!openQuoteFile(path, QuoteFileMode::kHistory, file, layout)) {
        m_outcome.failure = std::string(kLabel) + " could not be opened";
        return m_outcome;
    }
    std::optional<QuoteColumns> columns;
    std::string problem;
    const bool read = readQuoteTable(
        file, layout, QuoteFileMode::kHistory,
        [&](const QuoteColumns& header, const QuoteRecord& record) {
            // The first header is kept for readDays, while take receives the header with every
            // record.
            if (!columns) {
                columns = header;
            }
            take(header, record);
        },
        problem);
    if (!read) {
        m_outcome.failure = std::string(kLabel) + " " + problem;
        return m_outcome;
    }
    if (columns) {
        // JSON and comma-separated files can only write decimals with a point, so the mark is not
        // guessed for them.
        const bool decimalPoint =
            layout.kind == QuoteFileLayout::Kind::kJson || layout.separator == ',';
        readDays(*columns, decimalPoint);
    }
    const std::optional<PriceUnit> unit = decideUnit();
    // A day whose prices cannot be put into pence is refused and removed.
    std::erase_if(m_days, [&](HistoryDay& day) { return !readPrices(day.row, unit); });
    if (m_passedOver > 0) {
        m_outcome.notes.push_back(
            std::string(kLabel) + " is longer than " + std::to_string(kMaxHistoryRows) +
            " days: " + std::to_string(m_passedOver) + " more rows passed over");
    }
    if (std::string more = moreRefusalsLine(m_outcome.rowsRefused); !more.empty()) {
        m_outcome.notes.push_back(std::move(more));
    }
    // When no day is left, run stops before addDays, so the stock stays unchanged.
    if (m_days.empty()) {
        m_outcome.failure = "No day of the history file could be read";
        return m_outcome;
    }
    // applied becomes true even when every day was already held and none was added.
    m_outcome.daysAdded = addDays();
    m_outcome.applied = true;
    m_outcome.summary = "Added " + std::to_string(m_outcome.daysAdded) +
                        (m_outcome.daysAdded == 1 ? " day to " : " days to ") + m_stock.epic;
    if (m_outcome.rowsRefused > 0) {
        m_outcome.summary += " (" + std::to_string(m_outcome.rowsRefused) +
                             (m_outcome.rowsRefused == 1 ? " row" : " rows") +
                             " refused: see the comms log)";
    }
    return m_outcome;
}

}  // namespace

HistoryImportOutcome importPriceHistory(Stock& stock, const std::string& path,
                                        PriceUnit unmarkedPrices, const Preferences& preferences,
                                        const Clock& clock) {
    return HistoryReading(stock, unmarkedPrices, preferences, clock).run(path);
}

}  // namespace quotarium
