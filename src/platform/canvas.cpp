#include "platform/canvas.h"

#include <iterator>
#include <limits>

namespace quotarium {

Rect Canvas::clipBox() const {
    constexpr int kLeast = std::numeric_limits<int>::min();
    constexpr int kMost = std::numeric_limits<int>::max();
    return {kLeast, kLeast, kMost, kMost};
}

const DisplayPalette& Canvas::palette() const {
    static const DisplayPalette kPaper;
    return kPaper;
}

namespace {

// Relative luminance on a 0-255 scale, as the eye weighs the three colours.
int luminance(Colour colour) {
    return (colour.red * 299 + colour.green * 587 + colour.blue * 114) / 1000;
}

Colour between(Colour from, Colour to, int percent) {
    auto mix = [percent](int a, int b) { return a + (b - a) * percent / 100; };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

}  // namespace

DisplayPalette displayPaletteOn(Colour background, Colour text) {
    DisplayPalette palette;
    palette.background = background;
    palette.colours[0] = text;
    if (luminance(background) >= 128) {
        return palette;  // paper's colours read as well on any light background
    }
    // Pure red, green and blue are too dark to read on a dark background, and
    // the light greys would glare.
    palette.colours[1] = {255, 110, 100};
    palette.colours[2] = {90, 215, 110};
    palette.colours[3] = {125, 170, 255};
    palette.colours[4] = between(background, text, 55);
    palette.colours[5] = between(background, text, 20);
    palette.highlight = between(background, text, 25);
    return palette;
}

void Canvas::fillRect(const Rect& area, Colour colour) {
    // The pen selected before cannot be asked for, so it is not put back:
    // drawing code selects its pen before each run of lines.
    selectPen(colour);
    for (int y = area.top; y < area.bottom; ++y) {
        moveTo(area.left, y);
        lineTo(area.right, y);
    }
}

Colour paletteColour(int index) {
    static constexpr Colour kPalette[] = {kBlack, kRed, kGreen, kBlue, kGrey, kLightGrey};
    if (index < 0 || index >= static_cast<int>(std::size(kPalette))) {
        return kBlack;
    }
    return kPalette[index];
}

}  // namespace quotarium
