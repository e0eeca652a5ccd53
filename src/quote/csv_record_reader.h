#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

// Reads a delimited file (comma, semicolon or tab) one line at a time, each line one record, so
// that a file of any size is read in the memory of one line: a line longer
// than kMaxLineLength is skipped to its end, not kept.
//
// Lines end in LF, CR LF or CR. A UTF-8 byte-order mark at the start of the
// input is dropped. Lines holding nothing but blanks and tabs are passed
// over. A field may be quoted in double quotes, inside which separators are
// plain characters and "" stands for one quote; a quoted field must end on its
// own line and be followed by nothing but blanks before the next separator.
class CsvRecordReader {
public:
    enum class Status {
        kFields,     // fields() holds the record
        kTooLong,    // the line ran past kMaxLineLength
        kMalformed,  // a quote left open, or text after a closing quote
    };

    explicit CsvRecordReader(std::istream& input, char separator = ',');
    CsvRecordReader(const CsvRecordReader&) = delete;
    CsvRecordReader& operator=(const CsvRecordReader&) = delete;

    // Moves to the next line that is not blank; false at the end of the input.
    bool next();

    Status status() const { return m_status; }
    // The fields of the record, as written but unquoted; empty unless kFields.
    const std::vector<std::string>& fields() const { return m_fields; }
    // The number of the line just read, counting from 1.
    long lineNumber() const { return m_lineNumber; }
    // The line just read as it stands (cut at kMaxLineLength).
    const std::string& line() const { return m_line; }
    // Splits the records from now on at `separator`.
    void setSeparator(char separator) { m_separator = separator; }
    // Splits the line just read again, at the separator now set.
    void resplit();

    static constexpr std::size_t kMaxLineLength = 4096;

private:
    // Reads one line into m_line; false at the end of the input. Sets
    // m_lineTooLong when the line had to be cut.
    bool readLine();

    std::streambuf* m_buffer;
    char m_separator;
    bool m_atStart = true;
    long m_lineNumber = 0;
    bool m_lineTooLong = false;
    std::string m_line;
    Status m_status = Status::kFields;
    std::vector<std::string> m_fields;
};

// Splits one line into its fields as CsvRecordReader does; false when a quote
// is left open or text follows a closing quote. A line without separators is
// one field, and an empty line one empty field.
bool splitCsvLine(std::string_view line, std::vector<std::string>& fields, char separator = ',');

}  // namespace quotarium
