/*
 * Converts UTF-8 text to single-byte Windows-1252 one code point at a time. decodeUtf8 checks each
 * sequence, windows1252Of maps the decoded code point to a byte, and any byte that begins no valid
 * sequence is copied unchanged.
 */
#include "quote/csv_text.h"

namespace quotarium {

namespace {

// The characters Windows-1252 places at 0x80-0x9F, by their Unicode code
// points (0 where the code page has none).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte. Any other code point
// is looked up in the table, and one not found becomes '?'.
char windows1252Of(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<char>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == codePoint) {
            // The table's index gives the byte: entry i is byte 0x80 + i, so entry 0 gives 0x80.
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Decodes the UTF-8 sequence at `position`: its length and code point, or
// length 0 when the bytes there are no valid, shortest-form sequence.
int decodeUtf8(std::string_view text, std::size_t position, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[position]);
    int length = 0;
    // Leads 0xC0 and 0xC1 are left out because they could only start an overlong two-byte form,
    // which is why the overlong check below covers only lengths 3 and 4.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid, and its lead byte is then copied as it
    // stands.
    if (position + length > text.size()) {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, which is below 0x800, so it is rejected as overlong.
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (overlong || surrogate || codePoint > 0x10FFFF) {
        return 0;
    }
    return length;
}

}  // namespace

std::string csvTextToWindows1252(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        char32_t codePoint = 0;
        const int length = decodeUtf8(text, position, codePoint);
        // An invalid byte is copied alone and decoding resumes at the next byte. A Windows-1252
        // 0xE9 followed by an ASCII letter fails the continuation check and is therefore kept.
        if (length == 0) {
            result += text[position];
            ++position;
        } else {
            result += windows1252Of(codePoint);
            position += static_cast<std::size_t>(length);
        }
    }
    return result;
}

}  // namespace quotarium
