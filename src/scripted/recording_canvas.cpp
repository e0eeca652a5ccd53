/*
 * Records drawing calls in lists instead of drawing anything. Each state setter stores the new
 * value and returns the old one. drawText and lineTo store the current font, colours or pen with
 * each entry, and the lookups search those lists.
 */
#include "scripted/recording_canvas.h"

#include <algorithm>

namespace quotarium {

FontSpec RecordingCanvas::selectFont(const FontSpec& font) {
    FontSpec previous = m_font;
    m_font = font;
    return previous;
}

Size RecordingCanvas::textExtent(std::string_view text) const {
    // The width is the byte count times kCharWidth, so "145.25" measures 48 by 16.
    return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
}

Colour RecordingCanvas::setTextColour(Colour colour) {
    Colour previous = m_textColour;
    m_textColour = colour;
    return previous;
}

Colour RecordingCanvas::setBackgroundColour(Colour colour) {
    Colour previous = m_background;
    m_background = colour;
    return previous;
}

bool RecordingCanvas::setOpaqueText(bool opaque) {
    bool previous = m_opaque;
    m_opaque = opaque;
    return previous;
}

void RecordingCanvas::drawText(int x, int y, std::string_view text) {
    m_texts.push_back({x, y, std::string(text), m_textColour, m_background, m_opaque, m_font});
}

void RecordingCanvas::moveTo(int x, int y) {
    m_penX = x;
    m_penY = y;
}

void RecordingCanvas::lineTo(int x, int y) {
    // The segment starts where the last moveTo or lineTo left the pen, and the pen then moves to
    // its end, so lineTo calls in a row draw a connected path.
    m_lines.push_back({m_penX, m_penY, x, y, m_pen});
    m_penX = x;
    m_penY = y;
}

const RecordingCanvas::Text* RecordingCanvas::findText(std::string_view text) const {
    auto found = std::find_if(m_texts.begin(), m_texts.end(),
                              [text](const Text& drawn) { return drawn.text == text; });
    return found == m_texts.end() ? nullptr : &*found;
}

std::vector<RecordingCanvas::Text> RecordingCanvas::textsAt(int y) const {
    std::vector<Text> row;
    std::copy_if(m_texts.begin(), m_texts.end(), std::back_inserter(row),
                 [y](const Text& drawn) { return drawn.y == y; });
    std::sort(row.begin(), row.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
    return row;
}

}  // namespace quotarium
