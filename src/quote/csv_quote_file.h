#pragma once

#include <string>

namespace quotarium {

class Clock;
class Stockwatch;
struct Preferences;

// A CSV quote file, as brokers, data vendors and spreadsheets write them: a
// header row of column names that includes an EPIC column (see
// csvQuoteColumns), then one row per stock (see readCsvQuoteRow). It is read
// line by line, so a file of any size takes the memory of one line.

// What applying a CSV quote file did.
struct CsvQuoteFileOutcome {
    // False when the file could not be opened or has no quote header; the
    // Stockwatch is then unchanged.
    bool applied = false;
    long unreadableLines = 0;      // rows that gave no Snapshot because they could not be read
    long firstUnreadableLine = 0;  // the line number of the first of them, counting from 1
    std::string firstProblem;      // and why it could not be read
};

// Whether the file at `path` opens and its first line that is not blank is
// the header of a CSV quote file.
bool isCsvQuoteFile(const std::string& path);

// Applies the CSV quote file at `path` to `stockwatch` as a quote page is
// applied (see PageApplication): each row's Snapshot goes to the stock with
// its EPIC, a row without a date or time taking today's date or the time now;
// a stock without a row is named "EPIC Not Found" and repeats its newest
// Snapshot. A file without a FTSE 100 row is read as if it had one with no
// figures, which repeats the index's newest value, as a page without its
// header does. A row that cannot be read gives nothing and is counted; so is
// a line longer than CsvRecordReader::kMaxLineLength. A later row for a stock
// already quoted by the file is passed over, and at most
// kMaxCsvStocksAdded stocks are added by one file.
CsvQuoteFileOutcome applyCsvQuoteFile(Stockwatch& stockwatch, const std::string& path,
                                      const Preferences& preferences, const Clock& clock);

inline constexpr int kMaxCsvStocksAdded = 1000;

}  // namespace quotarium
