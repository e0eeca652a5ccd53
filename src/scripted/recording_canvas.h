#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quotarium {

// A canvas that draws nothing and remembers everything, for tests. Its font
// is a fixed-pitch one: every character kCharWidth wide, kLineHeight high
// (external leading 0), whatever font is selected.
class RecordingCanvas : public Canvas {
public:
    static constexpr int kCharWidth = 8;
    static constexpr int kLineHeight = 16;

    struct Text {
        int x = 0;
        int y = 0;
        std::string text;
        Colour colour;
        Colour background;
        bool opaque = false;
        FontSpec font;
    };
    struct Line {
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        Colour colour;
    };

    explicit RecordingCanvas(Size size = {800, 600}) : m_size(size) {}

    Size clientSize() const override { return m_size; }
    FontSpec selectFont(const FontSpec& font) override;
    FontMetrics fontMetrics() const override { return {kCharWidth, kLineHeight, 0}; }
    Size textExtent(std::string_view text) const override;
    Colour setTextColour(Colour colour) override;
    Colour setBackgroundColour(Colour colour) override;
    bool setOpaqueText(bool opaque) override;
    void drawText(int x, int y, std::string_view text) override;
    void fillRect(const Rect& area, Colour colour) override { m_fills.push_back({area, colour}); }
    void selectPen(Colour colour) override { m_pen = colour; }
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;

    const std::vector<Text>& texts() const { return m_texts; }
    const std::vector<Line>& lines() const { return m_lines; }
    struct Fill {
        Rect area;
        Colour colour;
    };
    const std::vector<Fill>& fills() const { return m_fills; }
    // The first text drawn that equals `text`, or nullptr.
    const Text* findText(std::string_view text) const;
    // The texts drawn at height y, left to right.
    std::vector<Text> textsAt(int y) const;
    Colour textColour() const { return m_textColour; }
    Colour backgroundColour() const { return m_background; }
    const FontSpec& font() const { return m_font; }

private:
    Size m_size;
    FontSpec m_font;
    Colour m_textColour = kBlack;
    Colour m_background = kWhite;
    bool m_opaque = false;
    Colour m_pen = kBlack;
    int m_penX = 0;
    int m_penY = 0;
    std::vector<Text> m_texts;
    std::vector<Line> m_lines;
    std::vector<Fill> m_fills;
};

}  // namespace quotarium
