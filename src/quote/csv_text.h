#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// A text from a CSV quote file as the watch lists hold names: single-byte
// Windows-1252. UTF-8 sequences become their Windows-1252 characters, and
// "?" when Windows-1252 has none; a byte that starts no valid UTF-8 sequence
// is taken as Windows-1252 already, so a file written in that code page
// reads the same.
std::string csvTextToWindows1252(std::string_view text);

}  // namespace quotarium
