/*
 * Splits delimited text into records one physical line at a time. CsvRecordReader pulls bytes
 * straight from the stream's streambuf into a line buffer of fixed capacity (readLine), and next
 * passes over blank lines. resplit then turns the kept line into fields through splitCsvLine and
 * sets the Status. The line count, the start-of-input flag for the byte-order mark and the
 * too-long flag carry from call to call. Calling setSeparator and then resplit splits the same
 * line again without reading more input.
 */
#include "quote/csv_record_reader.h"

#include <string_view>

namespace quotarium {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isBlankLine(std::string_view line) {
    for (char c : line) {
        if (!isBlank(c)) {
            return false;
        }
    }
    return true;
}

// Reads the quoted field that starts at `position` (on its opening quote)
// into `field`; `position` ends just past the closing quote. False when the
// line ends first.
bool readQuotedField(std::string_view line, std::size_t& position, std::string& field) {
    for (++position; position < line.size(); ++position) {
        if (line[position] != '"') {
            field += line[position];
        } else if (position + 1 < line.size() && line[position + 1] == '"') {
            field += '"';
            ++position;
        } else {
            ++position;
            return true;
        }
    }
    return false;
}

}  // namespace

bool splitCsvLine(std::string_view line, std::vector<std::string>& fields, char separator) {
    fields.clear();
    // A tab that separates fields is no blank around one.
    auto isPadding = [separator](char c) { return c == ' ' || (c == '\t' && separator != '\t'); };
    std::size_t position = 0;
    while (true) {
        std::string field;
        // start is taken before the padding is skipped, so an unquoted field keeps its blanks: " a
        // ,b" gives " a " and "b".
        std::size_t start = position;
        while (position < line.size() && isPadding(line[position])) {
            ++position;
        }
        if (position < line.size() && line[position] == '"') {
            if (!readQuotedField(line, position, field)) {
                return false;
            }
            while (position < line.size() && isPadding(line[position])) {
                ++position;
            }
            // After a quoted field and its padding, only a separator or the line's end may follow:
            // "\"a\"x,b" fails.
            if (position < line.size() && line[position] != separator) {
                return false;
            }
        } else {
            std::size_t end = line.find(separator, start);
            position = end == std::string_view::npos ? line.size() : end;
            field.assign(line.substr(start, position - start));
        }
        fields.push_back(std::move(field));
        // The end is reached only when no separator follows. A trailing separator therefore gives
        // one more, empty field: "a," gives "a" and "".
        if (position >= line.size()) {
            return true;
        }
        ++position;  // past the separator
    }
}

CsvRecordReader::CsvRecordReader(std::istream& input, char separator)
    : m_buffer(input.rdbuf()), m_separator(separator) {
    m_line.reserve(kMaxLineLength);
}

bool CsvRecordReader::readLine() {
    m_line.clear();
    m_lineTooLong = false;
    // A stream without a buffer reads as already at its end.
    int c = m_buffer ? m_buffer->sbumpc() : std::char_traits<char>::eof();
    if (c == std::char_traits<char>::eof()) {
        return false;
    }
    // The count goes up before any byte is kept, so an empty line is still numbered.
    ++m_lineNumber;
    for (; c != std::char_traits<char>::eof(); c = m_buffer->sbumpc()) {
        if (c == '\n') {
            break;
        }
        if (c == '\r') {
            // CR LF is one line ending, and a lone CR also ends the line.
            if (m_buffer->sgetc() == '\n') {
                m_buffer->sbumpc();
            }
            break;
        }
        // Bytes past the limit are still read up to the line's end but dropped, so the next read
        // starts on the next line and memory stays at one line.
        if (m_line.size() < kMaxLineLength) {
            m_line += static_cast<char>(c);
        } else {
            m_lineTooLong = true;
        }
    }
    // Only the first line of the input is checked for the mark, and only once.
    if (m_atStart) {
        m_atStart = false;
        if (std::string_view(m_line).starts_with(kByteOrderMark)) {
            m_line.erase(0, kByteOrderMark.size());
        }
    }
    return true;
}

bool CsvRecordReader::next() {
    m_fields.clear();
    do {
        if (!readLine()) {
            return false;
        }
    } while (!m_lineTooLong && isBlankLine(m_line));
    resplit();
    return true;
}

void CsvRecordReader::resplit() {
    if (m_lineTooLong) {
        m_fields.clear();
        m_status = Status::kTooLong;
    } else if (!splitCsvLine(m_line, m_fields, m_separator)) {
        m_fields.clear();
        m_status = Status::kMalformed;
    } else {
        m_status = Status::kFields;
    }
}

}  // namespace quotarium
