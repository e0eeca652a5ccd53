#include "platform/canvas.h"

#include <iterator>

namespace quotarium {

Colour paletteColour(int index) {
    static constexpr Colour kPalette[] = {kBlack, kRed, kGreen, kBlue, kGrey, kLightGrey};
    if (index < 0 || index >= static_cast<int>(std::size(kPalette))) {
        return kBlack;
    }
    return kPalette[index];
}

}  // namespace quotarium
