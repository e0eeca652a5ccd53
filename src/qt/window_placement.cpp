/*
 * Works out where the main window goes. A saved geometry is restored onto the screen that still
 * holds its centre and is squeezed inside that screen's available area; otherwise a rectangle four
 * fifths of the primary area each way is centred on it.
 */
#include "qt/window_placement.h"

#include <algorithm>

namespace quotarium {

namespace {

// The percentage of each dimension of the available area that a first window takes.
constexpr int kFirstSharePercent = 80;

}  // namespace

QRect firstMainWindowGeometry(const QRect& available) {
    // Integer arithmetic truncates: a 1920 by 1080 area gives 1536 by 864.
    QRect placed(0, 0, available.width() * kFirstSharePercent / 100,
                 available.height() * kFirstSharePercent / 100);
    placed.moveCenter(available.center());
    return placed;
}

QRect fitIntoArea(const QRect& saved, const QRect& available) {
    // The size is bounded first so that the clamp bounds below never invert. For example, saved x
    // 1800 width 400 in an area from 0 wide 1920 has its left clamped to 1520.
    QRect fitted(saved.topLeft(), saved.size().boundedTo(available.size()));
    fitted.moveLeft(std::clamp(fitted.left(), available.left(),
                               available.left() + available.width() - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), available.top(),
                              available.top() + available.height() - fitted.height()));
    return fitted;
}

QRect mainWindowGeometry(const std::optional<QRect>& saved, const std::vector<QRect>& screens,
                         const QRect& primary) {
    // An invalid saved rectangle, or one whose centre lies on no listed screen, falls back to the
    // default placement; the first screen that holds the centre wins.
    if (saved && saved->isValid()) {
        for (const QRect& screen : screens) {
            if (screen.contains(saved->center())) {
                return fitIntoArea(*saved, screen);
            }
        }
    }
    return firstMainWindowGeometry(primary);
}

}  // namespace quotarium
