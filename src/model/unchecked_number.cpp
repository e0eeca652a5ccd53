/*
 * Reads separator-split fields character by character with no check that they are digits, keeping
 * each running value within plus or minus kLimit.
 */
#include "model/unchecked_number.h"

namespace quotarium {

namespace {

constexpr long kLimit = 1000000000L;

long accumulate(long value, char c) {
    // A character below '0' adds a negative amount ('-' adds -3), so a part can fall under zero,
    // which is why both bounds are checked.
    long next = value * 10 + (static_cast<unsigned char>(c) - '0');
    if (next > kLimit) {
        return kLimit;
    }
    if (next < -kLimit) {
        return -kLimit;
    }
    return next;
}

}  // namespace

void splitUncheckedNumbers(std::string_view text, char separator, long* parts, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        parts[i] = 0;
    }
    std::size_t part = 0;
    for (char c : text) {
        if (c == separator) {
            // A separator found after the last slot ends the scan, so "1:2:3" with a count of 2
            // yields 1 and 2.
            if (++part == count) {
                return;
            }
            continue;
        }
        parts[part] = accumulate(parts[part], c);
    }
}

}  // namespace quotarium
