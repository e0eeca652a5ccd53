#pragma once

#include <string>
#include <string_view>

#include "platform/canvas.h"

namespace quotarium {

// A canvas that builds an SVG document in memory, for writing graphs to files.
//
// Text is measured on a fixed-pitch model of the selected font: every
// character (one byte of Windows-1252, as every Canvas takes text) is
// charWidth() wide and every line lineHeight() high. So that what is drawn
// matches what was measured, each text is stretched or squeezed to exactly its
// measured width, whatever face the viewer substitutes. The document is UTF-8;
// characters XML cannot carry become "?".
class SvgCanvas : public Canvas {
public:
    explicit SvgCanvas(Size size);

    Size clientSize() const override { return m_size; }
    FontSpec selectFont(const FontSpec& font) override;
    FontMetrics fontMetrics() const override;
    Size textExtent(std::string_view text) const override;
    Colour setTextColour(Colour colour) override;
    Colour setBackgroundColour(Colour colour) override;
    bool setOpaqueText(bool opaque) override;
    void drawText(int x, int y, std::string_view text) override;
    void fillRect(const Rect& area, Colour colour) override;
    void selectPen(Colour colour) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    // The whole document drawn so far, on a white background.
    std::string document() const;

    // The character size in pixels of `font`: a negative height is the size
    // itself, a positive one the height of a line, 0 the platform default.
    static int pixelSize(const FontSpec& font);
    int charWidth() const;
    int ascent() const;
    int lineHeight() const;

private:
    // Ends the run of connected lines drawn with the current pen.
    void flushPath();

    Size m_size;
    FontSpec m_font;
    Colour m_textColour = kBlack;
    Colour m_background = kWhite;
    bool m_opaque = false;
    Colour m_pen = kBlack;
    int m_penX = 0;
    int m_penY = 0;
    std::string m_body;
    // Path data of the lines drawn since the pen was last selected or text
    // drawn, and where that path currently ends.
    std::string m_path;
    int m_pathX = 0;
    int m_pathY = 0;
};

// `text` as XML character data or attribute value: markup characters as
// entities, invalid UTF-8 read as Latin-1, characters XML forbids as "?".
std::string escapeXml(std::string_view text);

}  // namespace quotarium
