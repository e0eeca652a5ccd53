/*
 * Finds the quote columns in a CSV header by normalising each header name and comparing it with a
 * fixed table of accepted names per column. Each table row names, through a pointer to member, the
 * CsvQuoteColumns field it fills, so one loop serves every column.
 */
#include "quote/csv_quote_columns.h"

namespace quotarium {

namespace {

struct ColumnNames {
    // Pointer to the CsvQuoteColumns field that this row of names fills.
    int CsvQuoteColumns::*column;
    std::string_view keys[4];  // unused ones empty
};

const ColumnNames kColumnNames[] = {
    {&CsvQuoteColumns::epic, {"epic", "symbol", "ticker", "code"}},
    {&CsvQuoteColumns::name, {"name"}},
    {&CsvQuoteColumns::bid, {"bid"}},
    {&CsvQuoteColumns::offer, {"offer", "ask"}},
    {&CsvQuoteColumns::mid, {"mid", "price", "last"}},
    {&CsvQuoteColumns::change, {"change", "chg"}},
    {&CsvQuoteColumns::high, {"high"}},
    {&CsvQuoteColumns::low, {"low"}},
    {&CsvQuoteColumns::open, {"open"}},
    {&CsvQuoteColumns::volume, {"volume", "vol"}},
    {&CsvQuoteColumns::date, {"date"}},
    {&CsvQuoteColumns::time, {"time"}},
    {&CsvQuoteColumns::currency, {"currency"}},
};

}  // namespace

std::string csvColumnKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (c != ' ' && c != '\t') {
            // Only ASCII capitals are lowered; every other byte, including those of non-ASCII
            // letters, passes through unchanged.
            key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        }
    }
    return key;
}

std::optional<CsvQuoteColumns> csvQuoteColumns(const std::vector<std::string>& header) {
    CsvQuoteColumns columns;
    // Recorded so that rows with a different field count can be rejected later.
    columns.fieldCount = header.size();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string key = csvColumnKey(header[i]);
        for (const ColumnNames& names : kColumnNames) {
            int& column = columns.*names.column;
            for (std::string_view name : names.keys) {
                // The `column < 0` test keeps the first matching header: with "Price" at 2 and
                // "Mid" at 5, mid stays 2. Empty key slots are skipped, so a header that
                // normalises to empty matches nothing.
                if (column < 0 && !name.empty() && key == name) {
                    column = static_cast<int>(i);
                }
            }
        }
    }
    if (columns.epic < 0) {
        return std::nullopt;
    }
    return columns;
}

}  // namespace quotarium
