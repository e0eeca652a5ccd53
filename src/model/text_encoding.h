#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// Watch lists, stock files and quote pages hold text in the Windows Western
// code page (Windows-1252, a superset of Latin-1), and so does every text the
// core keeps. Whatever shows text to the outside world as UTF-8 (JSON, the
// terminal, SVG, the desktop program) converts it with windows1252ToUtf8, and
// text coming from that side is converted back with utf8ToWindows1252.

// The UTF-8 form of `text`. Every byte is a character, so any input converts:
// the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same number, as in Latin-1, so
// that the conversion back gives the same bytes.
std::string windows1252ToUtf8(std::string_view text);

// What to make of a byte that is not part of a valid UTF-8 sequence: '?', or
// the byte itself, taken as Windows-1252 already (for files that may have been
// written in either, such as CSV quote files).
enum class StrayByte { Replace, Keep };

// The Windows-1252 form of the UTF-8 `text`. A character the code page does
// not have becomes '?', and so does each stray byte unless `stray` keeps it.
std::string utf8ToWindows1252(std::string_view text, StrayByte stray = StrayByte::Replace);

// Appends the UTF-8 bytes of the character `code` to `out`.
void appendUtf8(std::string& out, char32_t code);

}  // namespace quotarium
