#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

#include "display/quotarium_view.h"
#include "platform/view_host.h"
#include "qt/qt_canvas.h"
#include "qt/qt_text_cache.h"

class QKeyEvent;
class QMenu;
class QPainter;

namespace quotarium {

class CQuotariumDoc;

// The scrolling window of one view: paints through CQuotariumView::draw,
// hands mouse gestures and keys to the view and its commands, and is the
// view's ViewHost. It owns the view.
class ViewWidget : public QAbstractScrollArea, public ViewHost {
    Q_OBJECT

public:
    ViewWidget(CQuotariumDoc& document, const ViewEnvironment& environment,
               QWidget* parent = nullptr);
    ~ViewWidget() override;

    CQuotariumView& view() { return *m_view; }
    // Where the commands of the popup menu, the keyboard and the view's own
    // posted commands go, as menu commands do (the main window's router);
    // without a route they go nowhere.
    void setCommandRoute(std::function<void(int id)> route) { m_route = std::move(route); }
    // Told after every mouse gesture and key the view handled, so that the
    // main window can refresh its menus and titles.
    void setAfterEvent(std::function<void()> afterEvent) { m_afterEvent = std::move(afterEvent); }

    // Both scroll bars stay, in Graph mode too, so that the client area
    // keeps the size a script gave it.
    void keepScrollBarsShown();
    // Where the focus cue is drawn now, in the viewport; empty without the
    // focus.
    QRect focusCueRect() const;

    // The parts of the window painted since the last call (for tests and
    // measurements).
    QRegion takePaintedRegion();
    // The scroll steps last set, in pixels.
    QSize pageStep() const;
    QSize lineStep() const;
    QSize totalSize() const { return m_total; }

    // ViewHost
    Size clientSize() const override;
    Point scrollPosition() const override;
    void setScrollSizes(Size total, Size page, Size line) override;
    void scrollTo(Point position) override;
    void invalidate() override;
    void invalidateRect(Point topLeft, Size size) override;
    Canvas& measuringCanvas() override;
    void popupMenu(const std::vector<MenuEntry>& entries, Point at) override;
    void postCommand(int id) override;

signals:
    // A popup menu is about to be shown; it closes when this returns and the
    // menu is closed by its receiver.
    void popupAboutToShow(QMenu* menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void route(int id);
    void applyScrollRanges();
    void scrollRowIntoView(int top);
    KeyBinding bindingOf(const QKeyEvent& event) const;
    void runKey(const KeyBinding& binding);
    // Opens the popup menu under the highlighted row, or at the window's
    // corner without one, as the keyboard asks for it.
    void popupAtSelectedRow();
    void afterEvent();
    void followDisplayMode();
    void refreshFocusCue();
    void drawFocusCue(QPainter& painter, Colour colour);

    std::unique_ptr<CQuotariumView> m_view;
    QtMeasuringCanvas m_measuring;
    QtTextCache m_texts;  // the texts of earlier paints, for the next
    std::function<void(int)> m_route;
    std::function<void()> m_afterEvent;
    QSize m_total;
    QRegion m_painted;
    QRect m_focusCue;  // as last drawn
    bool m_fixedScrollBars = false;
    bool m_showsGraph = false;
};

}  // namespace quotarium
