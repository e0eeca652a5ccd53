#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace quotarium {

// One entry of a popup menu: a command and its text; id 0 is a separator.
struct MenuEntry {
    int id = 0;
    std::string text;
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// What a scrolling view needs from the window that holds it. Positions are
// in the window's client coordinates unless said otherwise; message boxes
// and forms come from the FormHost.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual Size clientSize() const = 0;
    // The top-left corner of the visible part of the scrolled extent.
    virtual Point scrollPosition() const = 0;
    // The whole scrollable extent, the step of a page and of a line, each in
    // pixels.
    virtual void setScrollSizes(Size total, Size page, Size line) = 0;

    // Scrolls the window so that `position` of the extent is its top-left
    // corner, or as near as the extent allows.
    virtual void scrollTo(Point position) = 0;

    // Redraws the whole window, erasing its background.
    virtual void invalidate() = 0;
    // Redraws the rectangle of `size` at `topLeft`.
    virtual void invalidateRect(Point topLeft, Size size) = 0;

    // A surface on which text can be measured outside painting.
    virtual Canvas& measuringCanvas() = 0;

    // Shows `entries` as a popup menu at the screen point `at`, tracked with
    // the right button; the command chosen is routed like a menu command.
    virtual void popupMenu(const std::vector<MenuEntry>& entries, Point at) = 0;

    // Delivers command `id` to the view later, once pending window events
    // (such as showing the window) have been handled.
    virtual void postCommand(int id) = 0;
};

}  // namespace quotarium
