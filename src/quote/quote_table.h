#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "quote/quote_columns.h"
#include "quote/quote_file_layout.h"

namespace quotarium {

// One record of a quote file after its header.
struct QuoteRecord {
    enum class Kind {
        kFields,     // `fields` holds it
        kTooLong,    // its line ran past CsvRecordReader::kMaxLineLength
        kMalformed,  // its quotes do not pair up
    };
    Kind kind = Kind::kFields;
    long line = 0;  // counting from 1; in JSON the line its object starts on
    std::vector<std::string> fields;
    std::string symbol;  // kMalformed: the symbol field, as far as plain splitting finds it
};

// Opens the file at `path` and judges it from its first bytes, leaving
// `file` at its start; false when it cannot be opened.
bool openQuoteFile(const std::string& path, QuoteFileMode mode, std::ifstream& file,
                   QuoteFileLayout& layout);

using QuoteRecordVisitor = std::function<void(const QuoteColumns&, const QuoteRecord&)>;

// Reads the table of a file judged kDelimited or kJson from `file`, handing
// each record after the header to `visit` with the header's columns. False,
// with the reason in `problem`, when the file turns out to hold no table of
// the kind `mode` looks for (a JSON answer without one, or one over 32 MB) or
// its prices are in another currency.
bool readQuoteTable(std::istream& file, const QuoteFileLayout& layout, QuoteFileMode mode,
                    const QuoteRecordVisitor& visit, std::string& problem);

}  // namespace quotarium
