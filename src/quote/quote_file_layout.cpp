/*
 * Decides what kind of file a head of bytes is. It drops a leading byte order mark and blanks,
 * refuses empty text and text holding a NUL byte, and takes a leading '[' or '{' as JSON.
 * Otherwise it splits each of the first kMaxLinesAboveHeader + 1 lines under every separator to
 * find a header, and only when none fits does it look for ESI page markers. The returned
 * QuoteFileLayout carries either a kind with its separator, header line and columns, or a problem
 * chosen in order: another mode's header was seen, the text looks like HTML, or neither.
 */
#include "quote/quote_file_layout.h"

#include <sstream>

#include "quote/csv_record_reader.h"

namespace quotarium {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEsiMarkers[] = {"FTSE 100: <font size=+1>", "<a href=stock.cgi/"};
constexpr char kSeparators[] = {'\t', ';', ','};

std::string_view withoutLeadingBlanks(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Only these four blank characters are skipped; a head of nothing but blanks becomes empty and
    // is reported as "is empty".
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

int recognisedColumns(const QuoteColumns& columns) {
    int count = 0;
    for (int index : columns.index) {
        count += index >= 0 ? 1 : 0;
    }
    return count;
}

bool looksLikeHtml(std::string_view text) {
    if (text.starts_with('<')) {
        return true;
    }
    // Only the first 1024 bytes are searched, lowered for ASCII letters only, so a tag that starts
    // further in is not seen.
    std::string lower(text.substr(0, 1024));
    for (char& c : lower) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return lower.find("<html") != std::string::npos || lower.find("<!doctype") != std::string::npos;
}

// Whether `columns` are the header of the other mode's files.
bool isOtherHeader(const QuoteColumns& columns, QuoteFileMode mode) {
    // In quotes mode a line is also taken as a history header when it names an adjusted-close
    // column, even without a full history header.
    return mode == QuoteFileMode::kQuotes ? columns.isHistoryHeader() || columns.adjustedClose
                                          : columns.isQuoteHeader();
}

// The best reading of `line` as a header, over the separators: the one that
// recognises the most columns. `other` is set when it is a header of the
// other mode's files.
bool judgeHeaderLine(const std::string& line, long number, QuoteFileMode mode,
                     QuoteFileLayout& layout, bool& other) {
    int best = 0;
    for (char separator : kSeparators) {
        std::vector<std::string> fields;
        // A line split at a separator it does not contain yields one field and is skipped, so each
        // line can only be a header under the separators it actually uses.
        if (!splitCsvLine(line, fields, separator) || fields.size() < 2) {
            continue;
        }
        QuoteColumns columns = quoteColumns(fields);
        // Only a strictly greater count replaces the best, so on a tie the earlier separator in
        // kSeparators (tab, then semicolon, then comma) wins; `layout` is written only when a
        // reading becomes the best.
        if (isHeaderOf(columns, mode) && recognisedColumns(columns) > best) {
            best = recognisedColumns(columns);
            layout.kind = QuoteFileLayout::Kind::kDelimited;
            layout.separator = separator;
            layout.headerLine = number;
            layout.columns = std::move(columns);
        } else if (isOtherHeader(columns, mode)) {
            other = true;
        }
    }
    return best > 0;
}

}  // namespace

bool isHeaderOf(const QuoteColumns& columns, QuoteFileMode mode) {
    return mode == QuoteFileMode::kQuotes
               ? columns.isQuoteHeader()
               : columns.has(QuoteField::kDate) && columns.has(QuoteField::kMid);
}

QuoteFileLayout judgeQuoteFile(std::string_view head, QuoteFileMode mode) {
    QuoteFileLayout layout;
    const std::string_view text = withoutLeadingBlanks(head);
    if (text.empty()) {
        layout.problem = "is empty";
        return layout;
    }
    // Checked on the raw head rather than the trimmed text, so a NUL byte anywhere in the judged
    // bytes refuses the file.
    if (head.find('\0') != std::string_view::npos) {
        layout.problem = "is not a text file";
        return layout;
    }
    if (text.starts_with('[') || text.starts_with('{')) {
        layout.kind = QuoteFileLayout::Kind::kJson;
        return layout;
    }
    std::istringstream lines{std::string(head)};
    CsvRecordReader reader(lines);
    bool other = false;
    // Lines reported too long still count toward the limit but are never judged; the loop also
    // stops once any line was seen as the other mode's header, so that header refuses the file
    // even if a real header lies below it.
    for (int i = 0; i < kMaxLinesAboveHeader + 1 && !other && reader.next(); ++i) {
        if (reader.status() != CsvRecordReader::Status::kTooLong &&
            judgeHeaderLine(reader.line(), reader.lineNumber(), mode, layout, other)) {
            return layout;
        }
    }
    for (std::string_view marker : kEsiMarkers) {
        // ESI markers are looked for only in quotes mode and only after no header was found, so a
        // page whose lines also form a header is read as delimited text.
        if (mode == QuoteFileMode::kQuotes && head.find(marker) != std::string_view::npos) {
            layout.kind = QuoteFileLayout::Kind::kEsiPage;
            return layout;
        }
    }
    // A header of the other mode outranks the HTML test, so its more precise reason is the one
    // reported.
    if (other) {
        layout.problem = mode == QuoteFileMode::kQuotes
                             ? "is a daily price history (Import Price History reads it)"
                             : "holds quotes without dates, not a daily price history";
    } else if (looksLikeHtml(text)) {
        layout.problem = "is a web page, not a quote file";
    } else {
        layout.problem = mode == QuoteFileMode::kQuotes
                             ? "has no header line naming a symbol column and a price column"
                             : "has no header line naming a date column and a price column";
    }
    return layout;
}

}  // namespace quotarium
