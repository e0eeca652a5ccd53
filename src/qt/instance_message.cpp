/*
 * Builds and checks the line-based message that a second start sends to the running program.
 * Encoding refuses any path that travels rejects. The progress check tells a reader whether to
 * wait, decode or drop the connection. Decoding accepts only a message whose first line is
 * kInstanceMagic, whose every later line passes the same travels test, and which ends exactly at
 * its ending empty line. An empty path list still encodes, as the magic line followed by the empty
 * line.
 */
#include "qt/instance_message.h"

namespace quotarium {

namespace {

// Every path is non-empty, so within a well-formed message the first blank line can only be the
// ending one.
constexpr std::string_view kEnd = "\n\n";

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned int code = 0;
        // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above
        // would pass U+10FFFF, so the ranges leave them out.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
            code = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            code = lead & 0x0f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3f);
        }
        // For example, E0 80 80 decodes to 0, below 0x800, so this overlong form is refused. ED A0
        // 80 decodes to 0xD800, a surrogate, and is refused too.
        const unsigned int smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) {
            return false;
        }
        i += length;
    }
    return true;
}

// The path must be absolute, and it must hold no byte that would end its line early or cut a C
// string.
bool travels(std::string_view path) {
    return !path.empty() && path.front() == '/' && path.find('\n') == std::string_view::npos &&
           path.find('\r') == std::string_view::npos && path.find('\0') == std::string_view::npos &&
           isUtf8(path);
}

}  // namespace

std::optional<std::string> encodeInstanceMessage(const std::vector<std::string>& paths) {
    std::string message(kInstanceMagic);
    message += '\n';
    for (const std::string& path : paths) {
        if (!travels(path)) {
            return std::nullopt;
        }
        message += path;
        message += '\n';
    }
    message += '\n';
    return message;
}

InstanceMessageProgress instanceMessageProgress(std::string_view received) {
    // Checked first, so that a sender that never ends cannot fill the memory.
    if (received.size() > kInstanceMessageLimit) {
        return InstanceMessageProgress::kRefused;
    }
    return received.find(kEnd) != std::string_view::npos ? InstanceMessageProgress::kComplete
                                                         : InstanceMessageProgress::kIncomplete;
}

std::optional<std::vector<std::string>> decodeInstanceMessage(std::string_view message) {
    // The limit is checked again here, so a caller that skips instanceMessageProgress still cannot
    // decode an oversized message.
    if (message.size() > kInstanceMessageLimit) {
        return std::nullopt;
    }
    const std::size_t end = message.find(kEnd);
    // Bytes after the first blank line are refused. For example, "M\n\n\n" finds the end at 1, but
    // 1 + 2 is not the size 4.
    if (end == std::string_view::npos || end + kEnd.size() != message.size()) {
        return std::nullopt;
    }
    // Traced with "M\n/a\n\n": end is 4 and lines is "M\n/a\n". The magic line ends at 1, and the
    // path "/a" runs from 2 to the break at 4. The loop stops when start reaches 5, the size of
    // lines. With no paths, lines is only the magic line, and the vector comes back empty.
    std::string_view lines = message.substr(0, end + 1);  // each line with its break
    std::size_t lineEnd = lines.find('\n');
    if (lines.substr(0, lineEnd) != kInstanceMagic) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (std::size_t start = lineEnd + 1; start < lines.size(); start = lineEnd + 1) {
        lineEnd = lines.find('\n', start);
        const std::string_view path = lines.substr(start, lineEnd - start);
        if (!travels(path)) {
            return std::nullopt;
        }
        paths.emplace_back(path);
    }
    return paths;
}

}  // namespace quotarium
