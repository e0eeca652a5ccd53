#pragma once

#include <cstddef>
#include <string_view>

namespace quotarium {

// Splits text at `separator` into up to `count` parts and reads each part as a
// decimal number without checking its characters: every character adds its
// code minus the code of '0' to ten times the value so far. This is how dates
// and times have always been read from quote pages and forms, so "CLOSE" reads
// as some out-of-range number rather than failing. Parts not present are 0.
// Values are held within +-1e9 so that long junk cannot overflow.
void splitUncheckedNumbers(std::string_view text, char separator, long* parts, std::size_t count);

}  // namespace quotarium
