/*
 * Turns Canvas drawing calls into SVG text held in memory. Rectangles and text go into the body
 * straight away. Lines are gathered into one open path until the pen colour changes or something
 * else is drawn, and flushPath then writes that path so elements keep their drawing order. Text
 * metrics come from pixelSize, a fixed-pitch model scaled from the font height. document()
 * assembles the output without changing the canvas, so it can be called repeatedly.
 */
#include "scripted/svg_canvas.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "model/text_encoding.h"

namespace quotarium {

namespace {

constexpr int kDefaultPixelSize = 12;
constexpr int kLargestPixelSize = 1000;
constexpr int kBoldWeight = 600;

// The code point at `text[at]` and the bytes it takes; a byte that does not
// start a valid UTF-8 sequence stands for itself, as in Latin-1.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    // Lead bytes C0, C1 and F5 to FF never start a valid sequence. They fall to length 1, together
    // with ASCII and stray continuation bytes.
    std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                                                        : 1;
    // A sequence cut short by the end of the text decodes as its lead byte alone, and the bytes
    // after it are then read on their own.
    if (length == 1 || at + length > text.size()) {
        return {lead, 1};
    }
    // The lead byte keeps 7 − length payload bits. For the 3-byte lead 0xE2, 0x7F >> 3 = 0x0F,
    // which leaves 2.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {lead, 1};
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Two-byte overlong forms are already excluded by refusing leads C0 and C1. Three- and
    // four-byte overlong forms need the decoded value checked.
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // A lead of F4 can still decode above 0x10FFFF (F4 90 80 80), hence the upper bound.
    if (overlong || surrogate || code > 0x10FFFF) {
        return {lead, 1};
    }
    return {code, length};
}

// These are the characters XML 1.0 allows. Other control characters, surrogates, FFFE and FFFF
// cannot appear even as character references.
bool allowedInXml(char32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

std::string colourText(Colour colour) {
    // Room for "#rrggbb" plus the terminator. Clamping keeps each channel to two hex digits, so
    // the output is never truncated.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", std::clamp(colour.red, 0, 255),
                  std::clamp(colour.green, 0, 255), std::clamp(colour.blue, 0, 255));
    return text;
}

std::string pathElement(const std::string& data, Colour colour) {
    return "<path d=\"" + data + "\" stroke=\"" + colourText(colour) + "\" fill=\"none\"/>\n";
}

// The face name as a CSS font family list, ending in the generic face the
// fixed-pitch measurement stands for.
std::string fontFamily(const FontSpec& font) {
    std::string face;
    for (char c : font.faceName) {
        // Quotes and backslashes would end or escape the quoted CSS name, and control characters
        // are dropped. What remains is then XML-escaped for the attribute.
        if (c != '\'' && c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) {
            face += c;
        }
    }
    return face.empty() ? "monospace" : "'" + escapeXml(face) + "', monospace";
}

}  // namespace

std::string escapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Advances by the decoded length, so a multi-byte character is copied whole and an invalid
    // byte is taken as the Latin-1 character of the same value.
    for (std::size_t at = 0; at < text.size();) {
        auto [code, length] = decodeAt(text, at);
        at += length;
        switch (code) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Re-encoding turns a Latin-1 fallback byte into its two-byte UTF-8 form: 0xE9
                // becomes C3 A9.
                appendUtf8(out, allowedInXml(code) ? code : U'?');
        }
    }
    return out;
}

// Negative sizes become 0, so the width and height attributes are never negative.
SvgCanvas::SvgCanvas(Size size) : m_size{std::max(size.width, 0), std::max(size.height, 0)} {}

int SvgCanvas::pixelSize(const FontSpec& font) {
    long height = font.height;
    // A positive height is a line height, scaled by 5/6 and rounded to nearest: 24 gives (120+3)/6
    // = 20. The result is clamped to 1..kLargestPixelSize.
    long size = height < 0 ? -height : height > 0 ? (height * 5 + 3) / 6 : kDefaultPixelSize;
    return static_cast<int>(std::clamp<long>(size, 1, kLargestPixelSize));
}

int SvgCanvas::charWidth() const {
    // 0.55 of the pixel size, rounded to nearest and at least 1: size 12 gives (132+10)/20 = 7.
    return std::max(1, (pixelSize(m_font) * 11 + 10) / 20);
}

int SvgCanvas::ascent() const {
    // 0.9 of the pixel size: size 12 gives (108+5)/10 = 11.
    return (pixelSize(m_font) * 9 + 5) / 10;
}

int SvgCanvas::lineHeight() const {
    // Adds a descent of 0.3 of the pixel size: size 12 gives 11 + (36+5)/10 = 15.
    return ascent() + (pixelSize(m_font) * 3 + 5) / 10;
}

FontSpec SvgCanvas::selectFont(const FontSpec& font) {
    return std::exchange(m_font, font);
}

FontMetrics SvgCanvas::fontMetrics() const {
    return {charWidth(), lineHeight(), 0};
}

Size SvgCanvas::textExtent(std::string_view text) const {
    // Counts bytes, since each byte is one character. Five characters at size 12 are 35 wide.
    return {static_cast<int>(text.size()) * charWidth(), lineHeight()};
}

Colour SvgCanvas::setTextColour(Colour colour) {
    return std::exchange(m_textColour, colour);
}

Colour SvgCanvas::setBackgroundColour(Colour colour) {
    return std::exchange(m_background, colour);
}

bool SvgCanvas::setOpaqueText(bool opaque) {
    return std::exchange(m_opaque, opaque);
}

void SvgCanvas::drawText(int x, int y, std::string_view text) {
    if (text.empty()) {
        return;
    }
    // Writes out the open line path first, so lines drawn before this text come before it in the
    // document.
    flushPath();
    Size extent = textExtent(text);
    // Opaque text gets a background rectangle of exactly the measured extent. It is written before
    // the text so it sits underneath.
    if (m_opaque) {
        m_body += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                  std::to_string(extent.width) + "\" height=\"" + std::to_string(extent.height) +
                  "\" fill=\"" + colourText(m_background) + "\" stroke=\"none\"/>\n";
    }
    // SVG places text by its baseline, so the top y is moved down by the ascent.
    m_body += "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + ascent()) +
              "\" font-family=\"" + fontFamily(m_font) + "\" font-size=\"" +
              std::to_string(pixelSize(m_font)) + "\"";
    if (m_font.weight >= kBoldWeight) {
        m_body += " font-weight=\"bold\"";
    }
    if (m_font.italic != 0) {
        m_body += " font-style=\"italic\"";
    }
    if (m_font.underline != 0) {
        m_body += " text-decoration=\"underline\"";
    }
    m_body += " fill=\"" + colourText(m_textColour) + "\" stroke=\"none\" textLength=\"" +
              std::to_string(extent.width) +
              "\" lengthAdjust=\"spacingAndGlyphs\" xml:space=\"preserve\">" +
              escapeXml(windows1252ToUtf8(text)) + "</text>\n";
}

void SvgCanvas::fillRect(const Rect& area, Colour colour) {
    // An empty or inverted rectangle draws nothing and leaves the open path undisturbed.
    if (area.right <= area.left || area.bottom <= area.top) {
        return;
    }
    flushPath();
    m_body += "<rect x=\"" + std::to_string(area.left) + "\" y=\"" + std::to_string(area.top) +
              "\" width=\"" + std::to_string(area.right - area.left) + "\" height=\"" +
              std::to_string(area.bottom - area.top) + "\" fill=\"" + colourText(colour) +
              "\" stroke=\"none\"/>\n";
}

void SvgCanvas::selectPen(Colour colour) {
    // Only a change of colour ends the path; selecting the same pen again lets lines keep joining.
    if (!(colour == m_pen)) {
        flushPath();
    }
    m_pen = colour;
}

void SvgCanvas::moveTo(int x, int y) {
    m_penX = x;
    m_penY = y;
}

void SvgCanvas::lineTo(int x, int y) {
    // A new subpath opens with M only when the path is empty or the pen has moved off its end. So
    // moveTo(0,0), lineTo(5,0), lineTo(5,5) gives M0 0L5 0L5 5.
    if (m_path.empty() || m_pathX != m_penX || m_pathY != m_penY) {
        m_path += "M" + std::to_string(m_penX) + " " + std::to_string(m_penY);
    }
    m_path += "L" + std::to_string(x) + " " + std::to_string(y);
    m_pathX = m_penX = x;
    m_pathY = m_penY = y;
}

void SvgCanvas::flushPath() {
    if (!m_path.empty()) {
        m_body += pathElement(m_path, m_pen);
        m_path.clear();
    }
}

std::string SvgCanvas::document() const {
    std::string width = std::to_string(m_size.width);
    std::string height = std::to_string(m_size.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\">\n<rect width=\"" + width + "\" height=\"" + height +
        "\" fill=\"#ffffff\"/>\n"
        // Pixel centres, so that one-pixel lines stay sharp.
        "<g transform=\"translate(0.5 0.5)\" stroke-width=\"1\" "
        "stroke-linecap=\"square\">\n";
    svg += m_body;
    // A path still open is written here without being cleared, so later lines continue it.
    if (!m_path.empty()) {
        svg += pathElement(m_path, m_pen);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

}  // namespace quotarium
