/*
 * Reads the records of a quote file after a first judgement of its layout: openQuoteFile samples
 * the file's head and rewinds, and readQuoteTable then dispatches on the layout's kind. Delimited
 * files go through CsvRecordReader, skipping everything up to the header line and passing each
 * later record, good, too long or malformed, to the visitor with the layout's columns. JSON
 * answers are read whole, within a size cap, into a table whose header gives the columns, which
 * are checked against the mode before any row is visited. Both paths refuse a file priced in
 * another currency before visiting a record.
 */
#include "quote/quote_table.h"

#include <optional>

#include "quote/csv_record_reader.h"
#include "quote/json_quotes.h"
#include "quote/page_file.h"

namespace quotarium {

namespace {

// A JSON answer is read whole; one larger than this is no quote answer.
constexpr std::size_t kMaxJsonSize = 32 * 1024 * 1024;

// The symbol field of a line whose quotes do not pair up, as far as plain
// splitting finds it.
std::string symbolOfMalformed(const std::string& line, const QuoteFileLayout& layout) {
    // Example: with the symbol in column 2, "a,b,SYM,c" passes two separators to start at 4 and
    // ends at 7, giving "SYM"; fewer separators than the column give an empty symbol. Quotes are
    // not honoured.
    std::size_t start = 0;
    for (int i = 0; i < layout.columns[QuoteField::kSymbol]; ++i) {
        start = line.find(layout.separator, start);
        if (start == std::string::npos) {
            return {};
        }
        ++start;
    }
    const std::size_t end = line.find(layout.separator, start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool checkCurrency(const QuoteColumns& columns, std::string& problem) {
    if (!columns.otherUnit.empty()) {
        problem = "gives prices in another currency (" + columns.otherUnit + ")";
        return false;
    }
    return true;
}

bool readDelimited(std::istream& file, const QuoteFileLayout& layout,
                   const QuoteRecordVisitor& visit, std::string& problem) {
    if (!checkCurrency(layout.columns, problem)) {
        return false;
    }
    CsvRecordReader reader(file, layout.separator);
    // The empty loop consumes records up to and including the one on headerLine, whose line number
    // ends it after next() has read it, so the main loop starts with the first record after the
    // header.
    while (reader.next() && reader.lineNumber() < layout.headerLine) {
    }
    // One record is reused; fields and symbol are cleared each time so that a too-long record
    // never carries the previous record's values.
    QuoteRecord record;
    while (reader.next()) {
        record.line = reader.lineNumber();
        record.fields.clear();
        record.symbol.clear();
        switch (reader.status()) {
            case CsvRecordReader::Status::kTooLong:
                record.kind = QuoteRecord::Kind::kTooLong;
                break;
            case CsvRecordReader::Status::kMalformed:
                record.kind = QuoteRecord::Kind::kMalformed;
                if (layout.columns.has(QuoteField::kSymbol)) {
                    record.symbol = symbolOfMalformed(reader.line(), layout);
                }
                break;
            case CsvRecordReader::Status::kFields:
                record.kind = QuoteRecord::Kind::kFields;
                record.fields = reader.fields();
                break;
        }
        visit(layout.columns, record);
    }
    return true;
}

bool readJson(std::istream& file, QuoteFileMode mode, const QuoteRecordVisitor& visit,
              std::string& problem) {
    // Reading one byte more than the cap tells an answer of exactly 32 MB from a larger one
    // without reading the rest of the file.
    std::string text(kMaxJsonSize + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxJsonSize) {
        problem = "is a JSON answer of more than 32 MB";
        return false;
    }
    std::string why;
    std::optional<JsonQuoteTable> table = readJsonQuotes(text, why);
    // Releases the text buffer of up to 32 MB before the rows are visited.
    text = {};
    if (!table) {
        problem = "holds no quotes: " + why;
        return false;
    }
    const QuoteColumns columns = quoteColumns(table->header);
    if (!isHeaderOf(columns, mode)) {
        if (mode == QuoteFileMode::kHistory) {
            problem = "has no quote objects with a date and a price";
        } else {
            problem = columns.isHistoryHeader()
                          ? "is a daily price history (Import Price History reads it)"
                          : "has no quote objects with a symbol and a price";
        }
        return false;
    }
    if (!checkCurrency(columns, problem)) {
        return false;
    }
    QuoteRecord record;
    for (JsonQuoteTable::Row& row : table->rows) {
        record.line = row.line;
        // JSON records keep the default kFields kind and an empty symbol; each row's fields are
        // moved out, as the table is not used again.
        record.fields = std::move(row.fields);
        visit(columns, record);
    }
    return true;
}

}  // namespace

bool openQuoteFile(const std::string& path, QuoteFileMode mode, std::ifstream& file,
                   QuoteFileLayout& layout) {
    if (!openPage(path, file)) {
        return false;
    }
    std::string head(kQuoteFileHeadSize, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    // A head shorter than kQuoteFileHeadSize sets eof and fail, and seekg does nothing on a failed
    // stream, so the flags are cleared first and the readers start from the first byte.
    file.clear();
    file.seekg(0);
    layout = judgeQuoteFile(head, mode);
    return true;
}

bool readQuoteTable(std::istream& file, const QuoteFileLayout& layout, QuoteFileMode mode,
                    const QuoteRecordVisitor& visit, std::string& problem) {
    if (layout.kind == QuoteFileLayout::Kind::kJson) {
        return readJson(file, mode, visit, problem);
    }
    if (layout.kind == QuoteFileLayout::Kind::kDelimited) {
        return readDelimited(file, layout, visit, problem);
    }
    // Any other kind carries its reason in layout.problem.
    problem = layout.problem;
    return false;
}

}  // namespace quotarium
