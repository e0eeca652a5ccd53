#pragma once

#include <string_view>

#include <benchmark/benchmark.h>

#include "platform/canvas.h"

namespace quotarium {

// A canvas that measures like a fixed-pitch font and draws nothing, so that
// only the drawing code's own work is timed.
class NullCanvas : public Canvas {
public:
    explicit NullCanvas(Size size) : m_size(size) {}

    Size clientSize() const override { return m_size; }
    FontSpec selectFont(const FontSpec& font) override { return font; }
    FontMetrics fontMetrics() const override { return {8, 16, 0}; }
    Size textExtent(std::string_view text) const override {
        return {static_cast<int>(text.size()) * 8, 16};
    }
    Colour setTextColour(Colour colour) override { return colour; }
    Colour setBackgroundColour(Colour colour) override { return colour; }
    bool setOpaqueText(bool opaque) override { return opaque; }
    void drawText(int x, int y, std::string_view text) override {
        benchmark::DoNotOptimize(x + y + static_cast<int>(text.size()));
    }
    void selectPen(Colour) override {}
    void moveTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }
    void lineTo(int x, int y) override { benchmark::DoNotOptimize(x + y); }

private:
    Size m_size;
};

}  // namespace quotarium
