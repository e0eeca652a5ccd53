/*
 * Checks that a pen clips each segment to the canvas grown by a margin on every side. A clipped
 * segment keeps its slope up to the cut, a segment wholly outside is dropped and a zero-length one
 * is kept. Text positions are clamped into the same bounds. The helpers draw a polyline through a
 * fresh 100 by 50 canvas and turn the recorded lines into text for comparison.
 */
#include "graphs/clipped_pen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripted/recording_canvas.h"

namespace quotarium {
namespace {

using Line = RecordingCanvas::Line;

constexpr int kMargin = 10;

// The first point is a moveTo and each later point a lineTo, so n points give at most n-1 lines.
std::vector<Line> drawn(const std::vector<std::pair<int, int>>& polyline) {
    RecordingCanvas canvas({100, 50});
    ClippedPen pen(canvas, kMargin);
    pen.moveTo(polyline.front().first, polyline.front().second);
    for (auto point = polyline.begin() + 1; point != polyline.end(); ++point) {
        pen.lineTo(point->first, point->second);
    }
    return canvas.lines();
}

std::string describe(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& line : lines) {
        text += "(" + std::to_string(line.x1) + "," + std::to_string(line.y1) + ")-(" +
                std::to_string(line.x2) + "," + std::to_string(line.y2) + ") ";
    }
    return text;
}

// With a margin of 10, the bounds are x from -10 to 110 and y from -10 to 60. The slanting line
// from 0,0 to 1000,500 has slope one half, so the cut at x = 110 falls at y = 55.
TEST(ClippedPen, CutsLinesAtTheMarginBeyondTheCanvas) {
    struct {
        const char* why;
        std::vector<std::pair<int, int>> polyline;
        std::string lines;
    } cases[] = {
        {"lines on the canvas are drawn as given",
         {{0, 0}, {100, 50}, {20, 30}},
         "(0,0)-(100,50) (100,50)-(20,30) "},
        {"a point far below is cut at the margin on the way there and back",
         {{50, 25}, {50, 1000000}, {60, 25}},
         "(50,25)-(50,60) (60,60)-(60,25) "},
        {"a slanting line keeps its slope up to the cut", {{0, 0}, {1000, 500}}, "(0,0)-(110,55) "},
        {"a line wholly outside is left out", {{-500, -500}, {500, -500}}, ""},
        {"a line through the canvas from far outside on both sides",
         {{-100000000, 25}, {100000000, 25}},
         "(-10,25)-(110,25) "},
        {"a point of no length is kept", {{5, 5}, {5, 5}}, "(5,5)-(5,5) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(describe(drawn(c.polyline)), c.lines);
    }
}

TEST(ClippedPen, TextPositionsAreHeldWithinTheMargin) {
    RecordingCanvas canvas({100, 50});
    ClippedPen pen(canvas, kMargin);
    // Each axis clamps to the range from -margin to size plus margin, so -1000 becomes -10 and
    // 1000 becomes 60 for a height of 50.
    EXPECT_EQ(pen.clampX(-1000), -kMargin);
    EXPECT_EQ(pen.clampX(40), 40);
    EXPECT_EQ(pen.clampY(1000), 50 + kMargin);
}

}  // namespace
}  // namespace quotarium
