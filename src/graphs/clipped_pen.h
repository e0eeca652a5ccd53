#pragma once

namespace quotarium {

class Canvas;

// Draws lines on a canvas within a rectangle a margin larger than the canvas:
// the parts of a line beyond it are cut off, so that a point far outside (a
// price of 0 on a tight price axis) never reaches the canvas as a huge
// coordinate, while what shows on the canvas is drawn unchanged. Lines that
// lie within the rectangle reach the canvas exactly as given.
class ClippedPen {
public:
    ClippedPen(Canvas& canvas, int margin);

    void moveTo(int x, int y);
    void lineTo(int x, int y);

    // `x` and `y` held within the rectangle, for placing text.
    int clampX(int x) const;
    int clampY(int y) const;

private:
    Canvas& m_canvas;
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    int m_x = 0;
    int m_y = 0;
    // Where the canvas's own pen stands, when it is known.
    bool m_canvasPenKnown = false;
    int m_canvasX = 0;
    int m_canvasY = 0;
};

}  // namespace quotarium
