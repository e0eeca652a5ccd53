#include "quote/csv_quote_file.h"

#include <fstream>
#include <optional>
#include <unordered_set>

#include "model/date.h"
#include "model/snapshot.h"
#include "model/time.h"
#include "quote/csv_quote_columns.h"
#include "quote/csv_quote_row.h"
#include "quote/csv_record_reader.h"
#include "quote/page_application.h"
#include "quote/page_file.h"

namespace quotarium {

namespace {

constexpr const char* kIndexEpic = "UKX";
constexpr const char* kIndexName = "FTSE 100";

// The columns of the file's header, read from `reader` positioned at the
// start; none when the first line that is not blank is no quote header.
std::optional<CsvQuoteColumns> readHeader(CsvRecordReader& reader) {
    if (!reader.next() || reader.status() != CsvRecordReader::Status::kFields) {
        return std::nullopt;
    }
    return csvQuoteColumns(reader.fields());
}

bool allFieldsBlank(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (field.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

void countUnreadable(CsvQuoteFileOutcome& outcome, long line, const std::string& problem) {
    if (outcome.unreadableLines++ == 0) {
        outcome.firstUnreadableLine = line;
        outcome.firstProblem = problem;
    }
}

// The row read from the record under `reader`, or none (counted in
// `outcome`) when it cannot be read. A record of blank fields is none too,
// but not counted: spreadsheets end their files with such lines.
std::optional<CsvQuoteRow> readRow(const CsvRecordReader& reader, const CsvQuoteColumns& columns,
                                   CsvQuoteFileOutcome& outcome) {
    switch (reader.status()) {
        case CsvRecordReader::Status::kTooLong:
            countUnreadable(
                outcome, reader.lineNumber(),
                "longer than " + std::to_string(CsvRecordReader::kMaxLineLength) + " characters");
            return std::nullopt;
        case CsvRecordReader::Status::kMalformed:
            countUnreadable(outcome, reader.lineNumber(), "its quotes do not pair up");
            return std::nullopt;
        case CsvRecordReader::Status::kFields:
            break;
    }
    if (allFieldsBlank(reader.fields())) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<CsvQuoteRow> row = readCsvQuoteRow(reader.fields(), columns, problem);
    if (!row) {
        countUnreadable(outcome, reader.lineNumber(), problem);
    }
    return row;
}

// The Snapshot of `row`, dated today and timed now where the row is not.
Snapshot snapshotOf(const CsvQuoteRow& row, Date today, Time now) {
    Snapshot snapshot(row.quote);
    if (!row.hasDate) {
        snapshot.date = today;
    }
    if (!row.hasTime) {
        snapshot.time = now;
    }
    return snapshot;
}

}  // namespace

bool isCsvQuoteFile(const std::string& path) {
    std::ifstream file;
    if (!openPage(path, file)) {
        return false;
    }
    CsvRecordReader reader(file);
    return readHeader(reader).has_value();
}

CsvQuoteFileOutcome applyCsvQuoteFile(Stockwatch& stockwatch, const std::string& path,
                                      const Preferences& preferences, const Clock& clock) {
    CsvQuoteFileOutcome outcome;
    std::ifstream file;
    if (!openPage(path, file)) {
        return outcome;
    }
    CsvRecordReader reader(file);
    std::optional<CsvQuoteColumns> columns = readHeader(reader);
    if (!columns) {
        return outcome;
    }
    outcome.applied = true;
    const Date today = Date::today(clock);
    const Time now = Time::now(clock);
    PageApplication application(stockwatch, today, preferences);
    // The EPICs quoted so far: at most one per stock, however long the file.
    std::unordered_set<std::string> quoted;
    int added = 0;
    while (reader.next()) {
        std::optional<CsvQuoteRow> row = readRow(reader, *columns, outcome);
        if (!row || quoted.contains(row->epic)) {
            continue;
        }
        const bool adds = !application.isWaiting(row->epic);
        if (adds && added >= kMaxCsvStocksAdded) {
            continue;
        }
        if (application.apply(snapshotOf(*row, today, now), row->name, row->epic)) {
            quoted.insert(row->epic);
            added += adds ? 1 : 0;
        }
    }
    if (!quoted.contains(kIndexEpic)) {
        CsvQuoteRow index;
        index.epic = kIndexEpic;
        application.apply(snapshotOf(index, today, now), kIndexName, kIndexEpic);
    }
    application.finish();
    return outcome;
}

}  // namespace quotarium
