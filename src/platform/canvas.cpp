#include "platform/canvas.h"

#include <iterator>
#include <limits>

namespace quotarium {

Rect Canvas::clipBox() const {
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    return {kLeast, kLeast, kMost, kMost};
}

Colour paletteColour(int index) {
    static constexpr Colour kPalette[] = {kBlack, kRed, kGreen, kBlue, kGrey, kLightGrey};
    if (index < 0 || index >= static_cast<int>(std::size(kPalette))) {
        return kBlack;
    }
    return kPalette[index];
}

}  // namespace quotarium
