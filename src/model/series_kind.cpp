#include "model/series_kind.h"

#include <array>
#include <cstddef>

namespace quotarium {

namespace {

struct KindInfo {
    int secondaryColour;
    bool hasSwitch;
};

// Indexed by SeriesKind.
constexpr std::array<KindInfo, kSeriesKindCount> kKinds = {{
    {4, true},   // mid price
    {1, true},   // bid price
    {3, true},   // offer price
    {4, true},   // spread
    {4, true},   // change
    {4, true},   // volume
    {3, false},  // stop loss
    {2, false},  // start rise
    {1, false},  // moving average
    {0, true},   // volume difference
    {4, true},   // overlay
}};

}  // namespace

bool isSeriesKind(int kind) {
    return kind >= 0 && kind < kSeriesKindCount;
}

bool hasSwitchOption(int kind) {
    return isSeriesKind(kind) && kKinds[static_cast<std::size_t>(kind)].hasSwitch;
}

int secondaryColour(int kind) {
    return isSeriesKind(kind) ? kKinds[static_cast<std::size_t>(kind)].secondaryColour : -1;
}

}  // namespace quotarium
