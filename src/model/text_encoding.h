#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// Text in the core is Windows-1252, the single-byte text the watch-list files
// store; the outside world speaks UTF-8.

// Every byte becomes its Windows-1252 character; the five bytes that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
// characters of the same number, as in Latin-1.
std::string windows1252ToUtf8(std::string_view text);

// Each character becomes its Windows-1252 byte; a character that code page
// cannot hold, and a byte that is not valid UTF-8, becomes '?'.
std::string utf8ToWindows1252(std::string_view text);

}  // namespace quotarium
