/*
 * Percent-encodes and decodes text for web addresses. Encoding keeps letters, digits, "-._~" and
 * any characters the caller lists, and writes every other byte as "%" with two capital hex digits;
 * decoding accepts either case of digit and gives none for a malformed escape.
 */
#include "update/percent_encoding.h"

namespace quotarium {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    // Not a hex digit; the caller treats any negative value as a malformed escape.
    return -1;
}

}  // namespace

std::string percentEncoded(std::string_view text, std::string_view alsoPlain) {
    static const char* kHex = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        // Taken unsigned so that a byte above 0x7F indexes kHex from 8 to F instead of going
        // negative; a space, 0x20, becomes "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_' || c == '~' ||
                           alsoPlain.find(c) != std::string_view::npos;
        if (plain) {
            result += c;
        } else {
            result += '%';
            result += kHex[byte >> 4];
            result += kHex[byte & 0x0F];
        }
    }
    return result;
}

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        // Two characters must follow the "%": in "a%4" it sits at 1, and 1 + 2 reaches the size 3,
        // so the text is refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        result += static_cast<char>(high * 16 + low);
        // Steps past the two digits just read; the loop's own increment moves past the last.
        i += 2;
    }
    return result;
}

}  // namespace quotarium
