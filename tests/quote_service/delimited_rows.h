#pragma once

// Reading the service's delimited files back field by field, as a spreadsheet would, and
// their numbers without the C locale.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium::service {

// The lines of `text`, each of which must end in CR LF and hold no other line break.
inline std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF: " << text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, end - start));
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
        start = end + 2;
    }
    return lines;
}

// The fields of `line` between `separator`s; a field in double quotes may hold the separator
// and doubled quotes.
inline std::vector<std::string> splitFields(std::string_view line, char separator) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == separator && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    EXPECT_FALSE(quoted) << "an unclosed quote in " << line;
    return fields;
}

// A number with "." as its decimal point and nothing else: "11474.5", "-0.25".
inline double plainNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size())
        << "not a plain number: \"" << text << "\"";
    return value;
}

// A number with a decimal comma and "." between thousands: "11.474,50", "+64,00".
inline double continentalNumber(std::string_view text) {
    std::string plain;
    for (char c : text) {
        if (c == ',') {
            plain += '.';
        } else if (c != '.' && c != '+') {
            plain += c;
        }
    }
    return plainNumber(plain);
}

}  // namespace quotarium::service
