#pragma once

#include <string>
#include <string_view>

namespace quotarium {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The palette shared by tables and graphs.
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kRed{255, 0, 0};
inline constexpr Colour kGreen{0, 180, 0};
inline constexpr Colour kBlue{0, 0, 255};
inline constexpr Colour kGrey{150, 150, 150};
inline constexpr Colour kLightGrey{220, 220, 220};
inline constexpr Colour kWhite{255, 255, 255};

// The colour of palette index 0-5 (black, red, green, blue, grey, light
// grey); black for any other index.
Colour paletteColour(int index);

// The colours tables and graphs are drawn in on one surface: paper, or a
// window in the desktop's light or dark theme.
struct DisplayPalette {
    static constexpr int kSize = 6;
    Colour colours[kSize] = {kBlack, kRed, kGreen, kBlue, kGrey, kLightGrey};  // by palette index
    Colour background = kWhite;
    Colour highlight = kLightGrey;  // behind the selected row

    // The colour of palette index `index`; the text colour for any other.
    Colour colour(int index) const {
        return index >= 0 && index < kSize ? colours[index] : colours[0];
    }
    friend bool operator==(const DisplayPalette&, const DisplayPalette&) = default;
};

// The palette of a surface whose theme draws `text` on `background`: the
// theme's own two colours, with red, green, blue and the greys chosen to
// keep their contrast on that background (brighter on a dark one).
DisplayPalette displayPaletteOn(Colour background, Colour text);

// A font as the settings file records it: the numbers of a logical font and
// a face name. A height of 0 leaves the size to the platform; a negative
// height is a character height in pixels.
struct FontSpec {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    std::string faceName;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
    int averageCharWidth = 0;
    int height = 0;
    int externalLeading = 0;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle from (left, top) up to, not including, (right, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A drawing surface: a window, a printer page, an image or a file. Positions
// are in pixels from the top left, y growing downwards. Text is drawn with its
// top-left corner at the position given, in the text colour, on the
// background colour when opaque. Texts are in Windows-1252, as the core holds
// them (see model/text_encoding.h); each byte is one character.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual Size clientSize() const = 0;

    // The part of the drawing that will be seen, in drawing coordinates: for
    // a window, the area its paint updates. Drawing elsewhere is lost, so
    // long tables leave out the rows outside it. Surfaces that keep all they
    // are given (files, recordings, pages) keep the default: no bounds.
    virtual Rect clipBox() const;

    // Selects `font` and returns the font selected before.
    virtual FontSpec selectFont(const FontSpec& font) = 0;
    virtual FontMetrics fontMetrics() const = 0;
    virtual Size textExtent(std::string_view text) const = 0;

    // Each returns the colour or mode set before, for restoring.
    virtual Colour setTextColour(Colour colour) = 0;
    virtual Colour setBackgroundColour(Colour colour) = 0;
    virtual bool setOpaqueText(bool opaque) = 0;
    virtual void drawText(int x, int y, std::string_view text) = 0;

    // The colours to draw in; paper's unless the surface says otherwise.
    virtual const DisplayPalette& palette() const;

    // Fills `area` with `colour`, leaving the pen and text settings as they
    // are. The default draws it line by line with the pen; surfaces that can
    // fill do so at once.
    virtual void fillRect(const Rect& area, Colour colour);

    // A solid pen one pixel wide.
    virtual void selectPen(Colour colour) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
};

}  // namespace quotarium
