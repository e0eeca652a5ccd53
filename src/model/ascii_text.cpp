/*
 * Case folding and comparison that touch only the bytes 'A'-'Z' and 'a'-'z', built on asciiLower
 * and asciiUpper. The prefix and suffix tests check the length first and then compare a slice of
 * the text with equalsIgnoringCase. trimmedBlanks returns a view into its argument, so the result
 * lasts only as long as the text it views.
 */
#include "model/ascii_text.h"

namespace quotarium {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string asciiLowerCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = asciiLower(c);
    }
    return result;
}

std::string asciiUpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = asciiUpper(c);
    }
    return result;
}

// Different lengths never match; otherwise each byte pair is compared after lowering, so non-ASCII
// bytes must be identical.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    // The size check keeps substr inside the text; an empty start always matches.
    return text.size() >= start.size() && equalsIgnoringCase(text.substr(0, start.size()), start);
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // After the size check, text.size() - ending.size() cannot wrap below zero.
    return text.size() >= ending.size() &&
           equalsIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

// Only spaces and tabs are removed, not line ends; all blanks give an empty view.
std::string_view trimmedBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace quotarium
