/*
 * Cuts each line to a rectangle that reaches one margin beyond the canvas, and hands only what
 * remains to the canvas. moveTo only records a point. lineTo clips the segment from that point
 * with the Liang-Barsky test, and always moves the recorded point to the given end, even when
 * nothing of the line is drawn. The canvas's own pen position is tracked so that a joined polyline
 * moves the canvas pen just once.
 */
#include "graphs/clipped_pen.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace quotarium {

namespace {

// One boundary of the Liang-Barsky clip: narrows [enter, leave] of the
// segment's parameter to the side where p * t <= q; false when nothing is left.
bool clipSide(double p, double q, double& enter, double& leave) {
    // A segment parallel to this side is either wholly inside it (q >= 0) or wholly outside it.
    if (p == 0) {
        return q >= 0;
    }
    double t = q / p;
    // With p < 0 the segment enters across this side, so t can only raise the entry; with p > 0 it
    // leaves, so t can only lower the exit.
    if (p < 0) {
        if (t > leave) {
            return false;
        }
        enter = std::max(enter, t);
    } else {
        if (t < enter) {
            return false;
        }
        leave = std::min(leave, t);
    }
    return true;
}

// The point at parameter t from `from`, rounded to the nearest pixel.
int along(int from, double delta, double t) {
    return static_cast<int>(std::lround(from + delta * t));
}

}  // namespace

ClippedPen::ClippedPen(Canvas& canvas, int margin) : m_canvas(canvas) {
    Size size = canvas.clientSize();
    m_left = -margin;
    m_top = -margin;
    // A negative client size counts as zero, so the rectangle is still 2 * margin across.
    m_right = std::max(size.width, 0) + margin;
    m_bottom = std::max(size.height, 0) + margin;
}

void ClippedPen::moveTo(int x, int y) {
    m_x = x;
    m_y = y;
}

void ClippedPen::lineTo(int x, int y) {
    int fromX = m_x;
    int fromY = m_y;
    // The recorded point moves to the end before clipping, so the next lineTo starts from here
    // whether or not this line showed.
    m_x = x;
    m_y = y;
    double dx = static_cast<double>(x) - fromX;
    double dy = static_cast<double>(y) - fromY;
    double enter = 0;
    double leave = 1;
    // Example: from (-100, 10) to (100, 10) with m_left -64, the left side gives t = -36 / -200 =
    // 0.18, so the line starts at x = -100 + 200 * 0.18 = -64.
    if (!clipSide(-dx, static_cast<double>(fromX) - m_left, enter, leave) ||
        !clipSide(dx, static_cast<double>(m_right) - fromX, enter, leave) ||
        !clipSide(-dy, static_cast<double>(fromY) - m_top, enter, leave) ||
        !clipSide(dy, static_cast<double>(m_bottom) - fromY, enter, leave)) {
        return;
    }
    // Ends that need no cut pass through unrounded, so a line inside the rectangle reaches the
    // canvas exactly as given.
    int startX = enter > 0 ? along(fromX, dx, enter) : fromX;
    int startY = enter > 0 ? along(fromY, dy, enter) : fromY;
    int endX = leave < 1 ? along(fromX, dx, leave) : x;
    int endY = leave < 1 ? along(fromY, dy, leave) : y;
    if (!m_canvasPenKnown || m_canvasX != startX || m_canvasY != startY) {
        m_canvas.moveTo(startX, startY);
    }
    m_canvas.lineTo(endX, endY);
    m_canvasPenKnown = true;
    m_canvasX = endX;
    m_canvasY = endY;
}

int ClippedPen::clampX(int x) const {
    return std::clamp(x, m_left, m_right);
}

int ClippedPen::clampY(int y) const {
    return std::clamp(y, m_top, m_bottom);
}

}  // namespace quotarium
