/*
 * Reads one update's quote files into the watch list. applyQuoteFiles makes a QuoteFileReading,
 * calls read on each source in order, then calls finish once. read opens each file and hands a
 * saved ESI page straight to applyEsiPage when it is the only source. Otherwise it passes each
 * table record through take and keep, which refuse unusable or repeated symbols, and readRows
 * parses the kept rows into PendingRow entries. finish decides one unit for unmarked prices across
 * all files, turns each row into a Snapshot through readPrices and readMoment, and applies the
 * accepted ones through a PageApplication. Refusals accumulate as notes in the returned
 * QuoteFileOutcome.
 */
#include "quote/quote_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "model/date.h"
#include "model/ftse_index.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/time.h"
#include "quote/csv_record_reader.h"
#include "quote/esi_page.h"
#include "quote/london_symbol.h"
#include "quote/page_application.h"
#include "quote/price_unit.h"
#include "quote/quote_file_layout.h"
#include "quote/quote_row.h"
#include "quote/quote_table.h"

namespace quotarium {

namespace {

// A price further than this factor from the stock's last one is taken for a
// slip of unit or of the decimal point, never for a move of the market.
constexpr double kImplausibleFactor = 30;

std::string moment(Date date, Time time) {
    return date.format(Date::kDayMonthYear, true) + " " + time.format();
}

using AcceptedRow = std::pair<Snapshot, const QuoteRow*>;

// A row read, waiting for the file's unit and dates to be decided.
struct PendingRow {
    QuoteRow row;
    // The file's label, kept so that refusals made in finish can still name the file.
    std::string label;
    // The date order found over this row's own file, not across all files.
    DateOrder order = DateOrder::kUnknown;
    // What the stock's newest mid says about the unit of this row's unmarked prices. It is kNone
    // when the stock has no snapshot or the row needs no unit.
    UnitShown shown = UnitShown::kNone;
};

// One update's reading of its quote files.
class QuoteFileReading {
public:
    // m_today and m_now are taken once, so every row of the update is compared with the same
    // moment.
    QuoteFileReading(Stockwatch& stockwatch, bool onlySource, const QuoteReadOptions& options,
                     const Preferences& preferences, const Clock& clock)
        : m_stockwatch(stockwatch),
          m_onlySource(onlySource),
          m_options(options),
          m_preferences(preferences),
          m_clock(clock),
          m_today(Date::today(clock)),
          m_now(Time::now(clock)) {}

    // Reads one file. A saved ESI page, when it is the only file to read, is
    // applied at once as it stands.
    void read(const QuoteSource& source);
    // Must run once, after read has seen every source: only here are the collected rows turned
    // into snapshots and applied.
    QuoteFileOutcome finish();

private:
    // Keeps a record that can be read; refuses the others.
    void take(const QuoteSource& source, const QuoteColumns& columns, const QuoteRecord& record,
              std::vector<WrittenQuoteRow>& kept);
    // Keeps the record's fields when its symbol is a stock to quote; refuses it otherwise.
    void keep(const QuoteSource& source, const QuoteColumns& columns, long line,
              const std::vector<std::string>& fields, std::vector<WrittenQuoteRow>& kept);
    void readRows(const QuoteSource& source, const QuoteColumns& columns, char separator,
                  const std::vector<WrittenQuoteRow>& kept);
    std::string epicOf(const std::string& epic) const;
    // The EPIC of a symbol of a row that cannot be read, so that its stock is
    // left alone; empty when it names none.
    std::string epicNamed(const std::string& symbol) const;

    void refuse(const std::string& label, long line, const std::string& reason,
                const std::string& epic);
    void fileFailed(const QuoteSource& source, const std::string& problem);

    std::optional<PriceUnit> decideUnit();
    // Says which stocks of the list no row quoted: they become "EPIC Not Found".
    void noteStocksWithoutARow(const std::vector<AcceptedRow>& accepted);
    // The row's Snapshot, or none when the row is refused.
    std::optional<Snapshot> snapshotOf(PendingRow& pending, std::optional<PriceUnit> unit);
    bool readPrices(PendingRow& pending, std::optional<PriceUnit> unit);
    // Refuses a row whose price only a slip of unit or decimal point explains.
    bool isPlausible(const PendingRow& pending);
    bool readMoment(PendingRow& pending, Quote& quote);

    Stockwatch& m_stockwatch;
    const bool m_onlySource;  // one file to read: its own problem is the failure
    const QuoteReadOptions& m_options;
    const Preferences& m_preferences;
    const Clock& m_clock;
    const Date m_today;
    const Time m_now;
    QuoteFileOutcome m_outcome;
    std::vector<PendingRow> m_rows;
    std::unordered_map<std::string, long> m_quotedAt;  // EPIC -> the line that quotes it
    std::unordered_set<std::string> m_refusedEpics;
    int m_added = 0;
    std::string m_firstFileProblem;
    bool m_esiApplied = false;
};

void QuoteFileReading::refuse(const std::string& label, long line, const std::string& reason,
                              const std::string& epic) {
    // Every refusal is counted, but only the first kMaxRefusalsNamed get a note of their own;
    // finish adds one line for the rest.
    if (m_outcome.rowsRefused++ < kMaxRefusalsNamed) {
        m_outcome.notes.push_back(refusalLine(label, line, reason));
    }
    // A refused EPIC is later passed to PageApplication::release and left out of the note about
    // stocks with no quote.
    if (!epic.empty()) {
        m_refusedEpics.insert(epic);
    }
}

void QuoteFileReading::fileFailed(const QuoteSource& source, const std::string& problem) {
    const std::string message = source.label + " " + problem;
    if (m_firstFileProblem.empty()) {
        m_firstFileProblem = message;
    }
    // With a single source, no note is added; finish uses the first problem as the failure text
    // when no row is accepted.
    if (!m_onlySource) {
        m_outcome.notes.push_back(message);
    }
    // A failed file tied to one EPIC counts that stock as refused, so it is not reported as having
    // no quote.
    if (!source.epic.empty()) {
        m_refusedEpics.insert(epicOf(source.epic));
    }
}

// Only a symbol that reads as an EPIC names a stock. Any other kind gives an empty string, which
// refuse ignores.
std::string QuoteFileReading::epicNamed(const std::string& symbol) const {
    const LondonSymbol london = readLondonSymbol(symbol);
    return london.kind == LondonSymbol::Kind::kEpic ? epicOf(london.epic) : std::string();
}

// The watch list's dotted spelling is used only when the bare EPIC is absent from the list and the
// dotted form is present.
std::string QuoteFileReading::epicOf(const std::string& epic) const {
    // "BP.L" names the stock a watch list keeps as "BP.".
    if (!m_stockwatch.findByEpic(epic) && m_stockwatch.findByEpic(epic + ".")) {
        return epic + ".";
    }
    return epic;
}

void QuoteFileReading::read(const QuoteSource& source) {
    if (!source.failure.empty()) {
        fileFailed(source, source.failure);
        return;
    }
    std::ifstream file;
    QuoteFileLayout layout;
    if (!openQuoteFile(source.path, QuoteFileMode::kQuotes, file, layout)) {
        fileFailed(source, "could not be opened");
        return;
    }
    // An ESI page is applied at once only when it is the sole source and the options allow it, and
    // nothing more is read from it. In every other case the file counts as failed.
    if (layout.kind == QuoteFileLayout::Kind::kEsiPage) {
        if (m_onlySource && m_options.esiPageAllowed) {
            applyEsiPage(m_stockwatch, file, m_preferences, m_clock);
            m_esiApplied = true;
        } else {
            fileFailed(source, "is an ESI page, which is read only from a file of its own");
        }
        return;
    }
    std::vector<WrittenQuoteRow> kept;
    std::optional<QuoteColumns> columns;
    std::string problem;
    const bool read = readQuoteTable(
        file, layout, QuoteFileMode::kQuotes,
        [&](const QuoteColumns& header, const QuoteRecord& record) {
            // Only the first header's columns are kept for readRows, while take receives each
            // record's own header.
            if (!columns) {
                columns = header;
            }
            take(source, header, record, kept);
        },
        problem);
    // A failed table read reports the file, and none of its kept rows reach m_rows.
    if (!read) {
        fileFailed(source, problem);
        return;
    }
    // columns stays empty when no record arrived, so an empty table adds nothing.
    if (columns) {
        // JSON writes its numbers with decimal points, as comma-separated files do.
        const bool json = layout.kind == QuoteFileLayout::Kind::kJson;
        readRows(source, *columns, json ? ',' : layout.separator, kept);
    }
}

void QuoteFileReading::take(const QuoteSource& source, const QuoteColumns& columns,
                            const QuoteRecord& record, std::vector<WrittenQuoteRow>& kept) {
    switch (record.kind) {
        case QuoteRecord::Kind::kTooLong:
            // An over-long line yields no symbol, so no stock is marked refused.
            refuse(source.label, record.line,
                   "longer than " + std::to_string(CsvRecordReader::kMaxLineLength) + " characters",
                   {});
            break;
        case QuoteRecord::Kind::kMalformed:
            // The malformed record's symbol, if it reads as an EPIC, marks that stock refused.
            refuse(source.label, record.line, "its quotes do not pair up",
                   epicNamed(record.symbol));
            break;
        case QuoteRecord::Kind::kFields:
            keep(source, columns, record.line, record.fields, kept);
            break;
    }
}

void QuoteFileReading::keep(const QuoteSource& source, const QuoteColumns& columns, long line,
                            const std::vector<std::string>& fields,
                            std::vector<WrittenQuoteRow>& kept) {
    if (isBlankRecord(fields)) {
        return;  // spreadsheets end their files with such lines
    }
    // With no symbol column the index is -1, which converts to the largest size_t, so the bounds
    // test leaves the symbol empty.
    const auto symbolField = static_cast<std::size_t>(columns[QuoteField::kSymbol]);
    const std::string symbol = symbolField < fields.size() ? trimmedField(fields[symbolField]) : "";
    // The symbol is read before the width check, so a row of the wrong width can still mark its
    // stock refused.
    if (!fitsHeader(fields, columns.fieldCount)) {
        refuse(source.label, line,
               std::to_string(fields.size()) + " fields where the header has " +
                   std::to_string(columns.fieldCount),
               epicNamed(symbol));
        return;
    }
    const LondonSymbol london = readLondonSymbol(symbol);
    if (london.kind == LondonSymbol::Kind::kOtherMarket) {
        refuse(source.label, line, symbol + " is not a symbol of the London Stock Exchange", {});
        return;
    }
    if (london.kind == LondonSymbol::Kind::kNotASymbol) {
        refuse(source.label, line, "no symbol", {});
        return;
    }
    const std::string epic = epicOf(london.epic);
    // Each EPIC is taken from the first row that quotes it across all files of the update. Later
    // rows are refused and pointed to that line.
    if (auto quoted = m_quotedAt.find(epic); quoted != m_quotedAt.end()) {
        refuse(source.label, line,
               epic + " is quoted already (line " + std::to_string(quoted->second) + ")", {});
        return;
    }
    // A stock not in the list is admitted only with Auto Add Stocks on, and at most
    // kMaxQuoteStocksAdded per update. m_added counts it as soon as its row is kept, even if the
    // row is refused later.
    if (!m_stockwatch.findByEpic(epic)) {
        if (!m_preferences.autoAddStocks) {
            refuse(source.label, line, epic + " is not in the watch list (Auto Add Stocks is off)",
                   {});
            return;
        }
        if (m_added >= kMaxQuoteStocksAdded) {
            refuse(source.label, line,
                   "no more than " + std::to_string(kMaxQuoteStocksAdded) +
                       " stocks are added by one update",
                   {});
            return;
        }
        ++m_added;
    }
    // Recorded before the row is parsed, so a repeat is refused even if this row later fails.
    m_quotedAt.emplace(epic, line);
    kept.push_back(writtenRowOf(columns, line, epic, fields));
}

void QuoteFileReading::readRows(const QuoteSource& source, const QuoteColumns& columns,
                                char separator, const std::vector<WrittenQuoteRow>& kept) {
    // Comma-separated files and JSON write decimal points; the others may
    // write either, as their rows show.
    const DecimalMark mark = separator == ',' ? DecimalMark::kPoint : decimalMarkOf(kept);
    // The date order is decided once from all kept rows of this file and shared by each of them.
    const DateOrder order = dateOrderOf(kept);
    for (const WrittenQuoteRow& written : kept) {
        std::string problem;
        std::optional<QuoteRow> row = readQuoteRow(written, columns, mark, problem);
        if (!row) {
            refuse(source.label, written.line, problem, written.epic);
            continue;
        }
        PendingRow pending{std::move(*row), source.label, order, UnitShown::kNone};
        // A unit hint is taken only when the stock has a newest snapshot and the row has prices
        // without a unit.
        if (const Stock* stock = m_stockwatch.findByEpic(pending.row.epic);
            stock && stock->newest() && pending.row.needsUnit()) {
            pending.shown = unitShown(unmarkedReference(pending.row), stock->newest()->midPrice);
        }
        m_rows.push_back(std::move(pending));
    }
}

std::optional<PriceUnit> QuoteFileReading::decideUnit() {
    // A unit set in the options wins. Otherwise the rows vote by what their stocks' last prices
    // show.
    if (m_options.unmarkedPrices == PriceUnit::kPence ||
        m_options.unmarkedPrices == PriceUnit::kPounds) {
        return m_options.unmarkedPrices;
    }
    int pence = 0;
    int pounds = 0;
    bool needed = false;
    for (const PendingRow& pending : m_rows) {
        needed = needed || pending.row.needsUnit();
        pence += pending.shown == UnitShown::kPence ? 1 : 0;
        pounds += pending.shown == UnitShown::kPounds ? 1 : 0;
    }
    // No unit is decided when no row needs one, or when the votes tie, including zero to zero.
    // With three rows pointing to pounds and one to pence, pounds wins and a note says so.
    if (!needed || pence == pounds) {
        return std::nullopt;
    }
    const bool inPounds = pounds > pence;
    m_outcome.notes.push_back(std::string("Prices without a unit read as ") +
                              (inPounds ? "pounds" : "pence") +
                              ", as the stocks' last prices show");
    return inPounds ? PriceUnit::kPounds : PriceUnit::kPence;
}

bool QuoteFileReading::readPrices(PendingRow& pending, std::optional<PriceUnit> unit) {
    QuoteRow& row = pending.row;
    // Once a unit is decided, a row whose own stock points to the other unit is refused rather
    // than converted a hundredfold off. With no decided unit this check is skipped.
    if (row.needsUnit() && unit) {
        const UnitShown expected =
            *unit == PriceUnit::kPounds ? UnitShown::kPounds : UnitShown::kPence;
        if (pending.shown != UnitShown::kNone && pending.shown != expected) {
            refuse(pending.label, row.line,
                   "its prices are a hundred times off " + row.epic +
                       "'s last price in the unit the file is read in: " + kHowToMarkUnit,
                   row.epic);
            return false;
        }
    }
    if (std::string problem; !putPricesInPence(row, unit, problem)) {
        refuse(pending.label, row.line, problem, row.epic);
        return false;
    }
    return isPlausible(pending);
}

bool QuoteFileReading::isPlausible(const PendingRow& pending) {
    const QuoteRow& row = pending.row;
    const Stock* stock = m_stockwatch.findByEpic(row.epic);
    const double last = stock && stock->newest() ? stock->newest()->midPrice : 0;
    double price = row.prices[kMidPrice];
    // A missing mid falls back to the average of bid and offer for this check only.
    if (price == 0 && row.prices[kBidPrice] > 0 && row.prices[kOfferPrice] > 0) {
        price = (row.prices[kBidPrice] + row.prices[kOfferPrice]) / 2;
    }
    // Indices, stocks without a positive last mid, and rows without a positive price are never
    // refused here.
    if (row.isIndex() || last <= 0 || price <= 0) {
        return true;
    }
    // A factor of more than 30 either way is refused. With a last price of 250p the bound is
    // 7500p, so 7600p is refused and 7400p passes; the lower bound is 250 / 30, about 8.3p.
    if (price > last * kImplausibleFactor || price * kImplausibleFactor < last) {
        refuse(pending.label, row.line,
               "its price of " + formatPence(price) + "p is far from " + row.epic +
                   "'s last price of " + formatPence(last) + "p: " + kHowToMarkUnit,
               row.epic);
        return false;
    }
    return true;
}

bool QuoteFileReading::readMoment(PendingRow& pending, Quote& quote) {
    const QuoteRow& row = pending.row;
    // A row without a date counts as today's.
    quote.date = m_today;
    if (row.date) {
        // In a file that mixes orders, every dated row is refused, since none of its dates can be
        // resolved.
        if (pending.order == DateOrder::kMixed) {
            refuse(pending.label, row.line,
                   "the file writes some dates day first and others month first", row.epic);
            return false;
        }
        std::optional<Date> date = dateOf(*row.date, pending.order);
        if (!date) {
            refuse(pending.label, row.line, "its date is not a day of the calendar", row.epic);
            return false;
        }
        quote.date = *date;
    }
    // A day gone by without a time is that day's close.
    quote.time = row.time.value_or(quote.date < m_today ? m_preferences.tradingEndTime : m_now);
    // Only the date is compared here, so a time later than now on today's date passes.
    if (quote.date > m_today) {
        refuse(pending.label, row.line,
               "dated " + quote.date.format(Date::kDayMonthYear, true) + ", after today", row.epic);
        return false;
    }
    const Stock* stock = m_stockwatch.findByEpic(row.epic);
    const Snapshot* newest = stock ? stock->newest() : nullptr;
    // Date and time are compared together. A row at exactly the newest quote's moment passes; only
    // a strictly earlier one is refused.
    if (newest && std::tie(quote.date, quote.time) < std::tie(newest->date, newest->time)) {
        refuse(pending.label, row.line,
               "dated " + moment(quote.date, quote.time) + ", before " + row.epic +
                   "'s newest quote of " + moment(newest->date, newest->time),
               row.epic);
        return false;
    }
    return true;
}

std::optional<Snapshot> QuoteFileReading::snapshotOf(PendingRow& pending,
                                                     std::optional<PriceUnit> unit) {
    Quote quote;
    // readMoment runs only when readPrices succeeds, so each row gets at most one refusal.
    if (!readPrices(pending, unit) || !readMoment(pending, quote)) {
        return std::nullopt;
    }
    const QuoteRow& row = pending.row;
    quote.bid = row.prices[kBidPrice];
    quote.offer = row.prices[kOfferPrice];
    quote.mid = row.prices[kMidPrice];
    quote.change = row.prices[kChangePrice];
    quote.high = row.prices[kHighPrice];
    quote.low = row.prices[kLowPrice];
    quote.open = row.prices[kOpenPrice];
    quote.volume = row.volume;
    // For example, a bid of 100 and an offer of 102 with no mid give a mid of 101.
    if (quote.mid == 0 && quote.bid > 0 && quote.offer > 0) {
        quote.mid = (quote.bid + quote.offer) / 2;
    } else if (quote.mid == 0) {
        // The one price given, so that no earlier mid is carried into today.
        quote.mid = std::max(quote.bid, quote.offer);
    }
    if (!row.isIndex() && quote.mid > 0) {
        // The only price known stands for the bid and offer the file leaves
        // out, so that an old bid and offer never stand beside today's price.
        quote.bid = quote.bid > 0 ? quote.bid : quote.mid;
        quote.offer = quote.offer > 0 ? quote.offer : quote.mid;
    }
    // For example, a mid of 110 at +10% gives 110 - 110 / 1.1 = 10. A change written in the file
    // is never replaced.
    if (quote.change == 0 && row.changePercent && quote.mid > 0) {
        // The change from the previous close that the percentage gives.
        quote.change = quote.mid - quote.mid / (1 + *row.changePercent / 100);
    }
    return Snapshot(quote);
}

void QuoteFileReading::noteStocksWithoutARow(const std::vector<AcceptedRow>& accepted) {
    // Refused stocks count as quoted here, so they are not reported as having no quote.
    std::unordered_set<std::string> quoted(m_refusedEpics);
    for (const AcceptedRow& row : accepted) {
        quoted.insert(row.second->epic);
    }
    std::string missing;
    int count = 0;
    for (int i = 0; i < m_stockwatch.stockCount(); ++i) {
        const std::string& epic = m_stockwatch.stockAt(i)->epic;
        // The index and any quoted or refused stock are skipped. At most kMaxRefusalsNamed are
        // named, and the rest are summed up as "and N more".
        if (epic == kFtseEpic || quoted.contains(epic)) {
            continue;
        }
        if (count++ < kMaxRefusalsNamed) {
            missing += (missing.empty() ? "" : ", ") + epic;
        }
    }
    if (count > kMaxRefusalsNamed) {
        missing += " and " + std::to_string(count - kMaxRefusalsNamed) + " more";
    }
    if (count > 0) {
        m_outcome.notes.push_back("No quote for " + missing + ": named \"EPIC Not Found\"");
    }
}

QuoteFileOutcome QuoteFileReading::finish() {
    // The ESI page has already updated the list, and as the only source it left no rows to handle.
    if (m_esiApplied) {
        m_outcome.applied = true;
        return m_outcome;
    }
    // The unit is decided once, over the rows of every file, before any row is converted.
    const std::optional<PriceUnit> unit = decideUnit();
    std::vector<AcceptedRow> accepted;
    for (PendingRow& pending : m_rows) {
        if (std::optional<Snapshot> snapshot = snapshotOf(pending, unit)) {
            accepted.emplace_back(std::move(*snapshot), &pending.row);
        }
    }
    if (std::string more = moreRefusalsLine(m_outcome.rowsRefused); !more.empty()) {
        m_outcome.notes.push_back(std::move(more));
    }
    m_outcome.rowsRead = static_cast<long>(accepted.size());
    if (accepted.empty()) {
        // With no accepted row nothing is applied. A single source's own problem, if any, becomes
        // the failure text.
        m_outcome.failure = m_onlySource && !m_firstFileProblem.empty() ? m_firstFileProblem
                                                                        : "No quote could be read";
        return m_outcome;
    }
    noteStocksWithoutARow(accepted);
    PageApplication application(m_stockwatch, m_today, m_preferences);
    // Every refused stock is released before any snapshot is applied.
    for (const std::string& epic : m_refusedEpics) {
        application.release(epic);
    }
    // A refused index row counts as quoted, so no placeholder is applied over it.
    bool indexQuoted = m_refusedEpics.contains(kFtseEpic);
    for (const auto& [snapshot, row] : accepted) {
        application.apply(snapshot, row->name, row->epic);
        indexQuoted = indexQuoted || row->isIndex();
    }
    if (!indexQuoted) {
        // As a page without its header: the index repeats its newest value.
        Quote none;
        // The placeholder carries only today's date and the current time; no price is set in the
        // Quote.
        none.date = m_today;
        none.time = m_now;
        application.apply(Snapshot(none), kFtseName, kFtseEpic);
    }
    // Called once, after every release and apply.
    application.finish();
    m_outcome.applied = true;
    return m_outcome;
}

}  // namespace

QuoteFileOutcome applyQuoteFiles(Stockwatch& stockwatch, const std::vector<QuoteSource>& sources,
                                 const QuoteReadOptions& options, const Preferences& preferences,
                                 const Clock& clock) {
    // onlySource is true only for exactly one source; it decides whether an ESI page may be
    // applied and how file failures are reported.
    QuoteFileReading reading(stockwatch, sources.size() == 1, options, preferences, clock);
    for (const QuoteSource& source : sources) {
        reading.read(source);
    }
    return reading.finish();
}

}  // namespace quotarium
