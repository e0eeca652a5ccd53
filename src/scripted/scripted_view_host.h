/*
 * A window for a view in tests, with no display behind it. The test sets the client size and the
 * scroll position. The host counts or keeps, in order, every scroll-size call, invalidation, popup
 * menu and posted command the view sends, so the test can inspect them afterwards. scrollTo clamps
 * against the scroll sizes last passed to setScrollSizes. Measuring requests go to a
 * RecordingCanvas that the host owns.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/view_host.h"
#include "scripted/recording_canvas.h"

namespace quotarium {

// A window for a view without a display: its size and scroll position are
// set by the test, and everything the view asks of it is recorded.
class ScriptedViewHost : public ViewHost {
public:
    struct ScrollSizes {
        Size total;
        Size page;
        Size line;
    };
    struct Rect {
        Point topLeft;
        Size size;
        friend bool operator==(const Rect&, const Rect&) = default;
    };
    struct Popup {
        std::vector<MenuEntry> entries;
        Point at;
    };

    explicit ScriptedViewHost(Size clientSize = {800, 600}) : m_clientSize(clientSize) {}

    Size clientSize() const override { return m_clientSize; }
    Point scrollPosition() const override { return m_scroll; }
    // Each call is counted, even when the sizes are unchanged, so a test can see how often the
    // view recomputed its scroll range.
    void setScrollSizes(Size total, Size page, Size line) override {
        m_scrollSizes = {total, page, line};
        ++m_scrollSizeCalls;
    }
    // Clamps each axis to 0..(total − client), so a scroll past the end stops on the last full
    // page. For example, with a total height of 1000 and a client height of 600, y = 900 becomes
    // 400. When the content is smaller than the window, the std::max keeps the upper bound at 0,
    // because std::clamp needs low ≤ high.
    void scrollTo(Point position) override {
        const Size& total = m_scrollSizes.total;
        m_scroll = {std::clamp(position.x, 0, std::max(0, total.width - m_clientSize.width)),
                    std::clamp(position.y, 0, std::max(0, total.height - m_clientSize.height))};
    }
    void invalidate() override { ++m_invalidations; }
    void invalidateRect(Point topLeft, Size size) override { m_rects.push_back({topLeft, size}); }
    Canvas& measuringCanvas() override { return m_canvas; }
    void popupMenu(const std::vector<MenuEntry>& entries, Point at) override {
        m_popups.push_back({entries, at});
    }
    void postCommand(int id) override { m_posted.push_back(id); }

    void setClientSize(Size size) { m_clientSize = size; }
    // Sets the position directly, bypassing the clamp in scrollTo, so a test can put the view
    // anywhere.
    void setScrollPosition(Point position) { m_scroll = position; }

    const ScrollSizes& scrollSizes() const { return m_scrollSizes; }
    int scrollSizeCalls() const { return m_scrollSizeCalls; }
    // Whole-window invalidations so far.
    int invalidations() const { return m_invalidations; }
    const std::vector<Rect>& invalidatedRects() const { return m_rects; }
    const std::vector<Popup>& popups() const { return m_popups; }
    const std::vector<int>& postedCommands() const { return m_posted; }
    // Forgets the invalidations recorded so far.
    void clearInvalidations() {
        // Only invalidation records are reset; popups, posted commands and scroll-size calls are
        // kept.
        m_invalidations = 0;
        m_rects.clear();
    }

private:
    Size m_clientSize;
    Point m_scroll;
    RecordingCanvas m_canvas;
    ScrollSizes m_scrollSizes;
    int m_scrollSizeCalls = 0;
    int m_invalidations = 0;
    std::vector<Rect> m_rects;
    std::vector<Popup> m_popups;
    std::vector<int> m_posted;
};

}  // namespace quotarium
