/*
 * Converts between Windows-1252 and UTF-8 one character at a time. Bytes 0x80-0x9F go through the
 * kHighControls table in both directions, and every other byte stands for the code point of the
 * same number. UTF-8 is read by decodeUtf8, which rejects malformed sequences, and written by
 * appendUtf8.
 */
#include "model/text_encoding.h"

#include <array>
#include <cstddef>
#include <utility>

namespace quotarium {

namespace {

// The characters of bytes 0x80..0x9F; the unassigned ones stand for
// themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t characterOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

// The Windows-1252 byte of `code`, or '?'.
char byteOf(char32_t code) {
    // Codes 0x80-0x9F are found only through the table, so an unassigned byte comes back as
    // itself, while any other code in that range becomes '?'.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Decodes the UTF-8 sequence at `text[at]`: its code point and length, or a
// length of 0 when the bytes there are no valid sequence.
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Leads 0x80-0xC1 and above 0xF4 get length 0: continuation bytes, the overlong two-byte leads
    // and leads beyond U+10FFFF.
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length <= 1) {
        return {lead, length};
    }
    if (at + length > text.size()) {
        return {0, 0};
    }
    // The lead keeps only its payload bits (0x1F for two bytes, 0x0F for three, 0x07 for four);
    // for C3 A9, 0x03 shifted by six and joined with 0x29 gives 0xE9.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {0, 0};
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Two-byte overlongs are already shut out by the lead test; surrogates are not characters in
    // UTF-8.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

}  // namespace

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        appendUtf8(out, characterOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text, StrayByte stray) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        auto [code, length] = decodeUtf8(text, at);
        // A bad sequence consumes one byte only, so decoding restarts at the next byte, and each
        // of the remaining bytes is judged as a stray of its own.
        if (length == 0) {
            out += stray == StrayByte::Keep ? text[at] : '?';
            ++at;
            continue;
        }
        out += byteOf(code);
        at += length;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // 0xE9 takes two bytes: 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace quotarium
