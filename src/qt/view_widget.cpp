/*
 * Hosts a CQuotariumView in a scroll area, turns Qt's paint, mouse, key, focus and context-menu
 * events into calls on the view, and carries out the view's requests for repaints, scroll sizes,
 * scroll positions and popup menus. Painting translates by the scroll position, so the view draws
 * in content coordinates, and a dotted focus cue is drawn on top in viewport coordinates. After
 * each handled input event, afterEvent refreshes the cue and runs an optional callback, while
 * commands go through an optional route function. The view is created before accessibility is
 * attached in the constructor and is still alive when accessibility is detached in the destructor;
 * repaint requests also tell the accessible interface what changed.
 */
#include "qt/view_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <optional>

#include "display/command_ids.h"
#include "qt/command_icons.h"
#include "qt/qt_text.h"
#include "qt/view_accessibility.h"

namespace quotarium {

namespace {

// Fractional coordinates are truncated toward zero.
Point clientPoint(const QPointF& at) {
    return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

// The Menu key is not among them: the platform turns it into a context-menu
// request of its own (contextMenuEvent).
std::optional<ViewKey> viewKeyOf(int key) {
    switch (key) {
        case Qt::Key_Up:
            return ViewKey::Up;
        case Qt::Key_Down:
            return ViewKey::Down;
        case Qt::Key_Left:
            return ViewKey::Left;
        case Qt::Key_Right:
            return ViewKey::Right;
        case Qt::Key_PageUp:
            return ViewKey::PageUp;
        case Qt::Key_PageDown:
            return ViewKey::PageDown;
        case Qt::Key_Home:
            return ViewKey::Home;
        case Qt::Key_End:
            return ViewKey::End;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ViewKey::Enter;
        case Qt::Key_Escape:
            return ViewKey::Escape;
        case Qt::Key_Delete:
            return ViewKey::Delete;
        case Qt::Key_F10:
            return ViewKey::F10;
        default:
            return std::nullopt;
    }
}

// Shift and Control are passed on separately, while Alt and Meta are folded into a single flag.
// Keys that viewKeyOf does not know produce no stroke.
std::optional<KeyStroke> keyStrokeOf(const QKeyEvent& event) {
    const std::optional<ViewKey> key = viewKeyOf(event.key());
    if (!key) {
        return std::nullopt;
    }
    const Qt::KeyboardModifiers held = event.modifiers();
    return KeyStroke{*key, held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
                     held.testFlag(Qt::AltModifier) || held.testFlag(Qt::MetaModifier)};
}

}  // namespace

ViewWidget::ViewWidget(CQuotariumDoc& document, const ViewEnvironment& environment, QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The theme's Base and Text colours, light or dark, are the table's and
    // the graph's (see displayPaletteOf).
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The view must exist before attachViewAccessibility, because from that point the accessible
    // interface may read it.
    m_view = std::make_unique<CQuotariumView>(document, *this, environment);
    attachViewAccessibility(*this);
}

ViewWidget::~ViewWidget() {
    // This runs before the members are destroyed, so the interface stops reading the view while
    // the view still exists.
    detachViewAccessibility(*this);
}

// Returns the area painted since the previous call and clears it; paintEvent adds to it.
QRegion ViewWidget::takePaintedRegion() {
    QRegion painted = m_painted;
    m_painted = QRegion();
    return painted;
}

QSize ViewWidget::pageStep() const {
    return {horizontalScrollBar()->pageStep(), verticalScrollBar()->pageStep()};
}

QSize ViewWidget::lineStep() const {
    return {horizontalScrollBar()->singleStep(), verticalScrollBar()->singleStep()};
}

Size ViewWidget::clientSize() const {
    return {viewport()->width(), viewport()->height()};
}

Point ViewWidget::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// Steps are kept at least 1 pixel. The total is stored so that applyScrollRanges can subtract the
// viewport: a total height of 1000 with a 400-pixel viewport allows scrolling from 0 to 600.
void ViewWidget::setScrollSizes(Size total, Size page, Size line) {
    m_total = QSize(total.width, total.height);
    horizontalScrollBar()->setPageStep(std::max(1, page.width));
    verticalScrollBar()->setPageStep(std::max(1, page.height));
    horizontalScrollBar()->setSingleStep(std::max(1, line.width));
    verticalScrollBar()->setSingleStep(std::max(1, line.height));
    applyScrollRanges();
}

// QScrollBar clamps each value into its current range.
void ViewWidget::scrollTo(Point position) {
    horizontalScrollBar()->setValue(position.x);
    verticalScrollBar()->setValue(position.y);
}

void ViewWidget::applyScrollRanges() {
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_total.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_total.height() - client.height()));
}

// A full repaint stands for any change, so the mode is checked again and accessibility re-reads
// every text.
void ViewWidget::invalidate() {
    viewport()->update();
    followDisplayMode();
    notifyViewAccessibility(*this, ViewChange::Contents);
}

// A partial repaint is treated as a highlight move only, so accessibility updates just the
// selected row.
void ViewWidget::invalidateRect(Point topLeft, Size size) {
    viewport()->update(QRect(topLeft.x, topLeft.y, size.width, size.height));
    refreshFocusCue();
    notifyViewAccessibility(*this, ViewChange::Highlight);
}

void ViewWidget::keepScrollBarsShown() {
    m_fixedScrollBars = true;
    // Once fixed, the bars stay on through mode changes, because followDisplayMode leaves the
    // policy alone.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// A graph fills the window and never scrolls: the table's scroll bars go
// while it shows, and the scroll sizes become the graph's.
void ViewWidget::followDisplayMode() {
    // Acts only when the mode flips. The m_view check covers calls made while the constructor is
    // still creating the view.
    if (!m_view || m_view->inGraphMode() == m_showsGraph) {
        return;
    }
    m_showsGraph = m_view->inGraphMode();
    if (!m_fixedScrollBars) {
        const Qt::ScrollBarPolicy policy =
            m_showsGraph ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
        setVerticalScrollBarPolicy(policy);
        setHorizontalScrollBarPolicy(policy);
    }
    m_view->recomputeScrollSizes();
}

// Around the highlighted row, or inside the window's edge without one; none
// without the focus.
QRect ViewWidget::focusCueRect() const {
    if (!hasFocus() || !m_view) {
        return {};
    }
    const QRect client = viewport()->rect();
    if (const std::optional<Rect> row = m_view->selectedRowRect()) {
        // The view's row rectangle has exclusive right and bottom edges and is converted to
        // inclusive corners, then clipped to the viewport.
        return QRect(QPoint(row->left, row->top), QPoint(row->right - 1, row->bottom - 1))
            .intersected(client);
    }
    return client.adjusted(1, 1, -1, -1);
}

// Repaints where the cue was and where it goes when it moves.
void ViewWidget::refreshFocusCue() {
    const QRect cue = focusCueRect();
    if (cue == m_focusCue) {
        return;
    }
    // Both the old and the new areas are repainted, so the old cue is erased and the new one is
    // drawn.
    viewport()->update(m_focusCue);
    viewport()->update(cue);
    m_focusCue = cue;
}

void ViewWidget::drawFocusCue(QPainter& painter, Colour colour) {
    // Records the area actually drawn, so refreshFocusCue compares against it.
    m_focusCue = focusCueRect();
    if (m_focusCue.isEmpty()) {
        return;
    }
    // Undoes the scroll translation set in paintEvent, because the cue is in viewport coordinates.
    painter.resetTransform();
    painter.setPen(QPen(QColor(colour.red, colour.green, colour.blue), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one pixel because drawRect with a pen reaches one pixel past the
    // rectangle's right and bottom edges.
    painter.drawRect(m_focusCue.adjusted(0, 0, -1, -1));
}

void ViewWidget::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    followDisplayMode();  // a watch list may open in Graph mode
}

void ViewWidget::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    refreshFocusCue();
}

void ViewWidget::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    refreshFocusCue();
}

Canvas& ViewWidget::measuringCanvas() {
    m_measuring.setClientSize(clientSize());
    return m_measuring;
}

void ViewWidget::popupMenu(const std::vector<MenuEntry>& entries, Point at) {
    QMenu menu(this);
    for (const MenuEntry& entry : entries) {
        // An id of 0 marks a separator. Every other entry's id is stored in its action and routed
        // when that action is chosen.
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(commandIcon(entry.id), toQString(entry.text));
        action->setData(entry.id);
    }
    emit popupAboutToShow(&menu);
    // exec blocks until the menu closes and returns null when it is dismissed without a choice.
    QAction* chosen = menu.exec(QPoint(at.x, at.y));
    if (chosen != nullptr) {
        route(chosen->data().toInt());
    }
}

void ViewWidget::postCommand(int id) {
    // Queued behind the events pending now, showing the window among them.
    QPointer<ViewWidget> self(this);
    // The single shot runs after the events already pending, and the QPointer check skips it if
    // the widget has been deleted by then.
    QTimer::singleShot(0, this, [self, id] {
        if (self) {
            self->route(id);
            self->afterEvent();
        }
    });
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    // Paint regions accumulate until takePaintedRegion collects them.
    m_painted += event->region();
    QPainter painter(viewport());
    const DisplayPalette colours = displayPaletteOf(palette());
    painter.fillRect(event->rect(), QColor(colours.background.red, colours.background.green,
                                           colours.background.blue));
    const Point scroll = scrollPosition();
    // The view draws in content coordinates, so the painter is shifted by the scroll offset.
    painter.translate(-scroll.x, -scroll.y);
    QtCanvas canvas(painter, clientSize());
    canvas.useTextCache(m_texts);
    canvas.setPalette(colours);
    m_view->draw(canvas);
    // The cue uses colour 0 of the canvas palette and is drawn last so that it sits on top of the
    // view.
    drawFocusCue(painter, canvas.palette().colour(0));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view->onLeftButtonDown(clientPoint(event->position()));
    } else if (event->button() == Qt::RightButton) {
        m_view->onRightButtonDown(clientPoint(event->position()));
    }
    // afterEvent runs for every button, including ones that were not handled.
    afterEvent();
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view->onLeftDoubleClick(clientPoint(event->position()));
        afterEvent();
    }
}

void ViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The Menu key arrives so; where the platform put it means nothing.
        popupAtSelectedRow();
    } else {
        // A click passes its global position as the place for the menu.
        m_view->onContextMenu({event->globalPos().x(), event->globalPos().y()});
    }
    afterEvent();
}

// The view's keys are taken before the main window's shortcuts, while the
// view has the focus: in Graph mode Esc returns to the table.
bool ViewWidget::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting ShortcutOverride makes Qt deliver the key as a KeyPress to this widget instead
        // of triggering a main-window shortcut.
        if (bindingOf(*static_cast<QKeyEvent*>(event)).effect != KeyEffect::None) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

KeyBinding ViewWidget::bindingOf(const QKeyEvent& event) const {
    const std::optional<KeyStroke> stroke = keyStrokeOf(event);
    // Keys without a stroke get a default-constructed binding.
    return stroke ? m_view->keyBinding(*stroke) : KeyBinding{};
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    const KeyBinding binding = bindingOf(*event);
    if (binding.effect == KeyEffect::None) {
        // Unbound keys go to the scroll area's own key handling, and afterEvent does not run for
        // them.
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    runKey(binding);
    afterEvent();
}

void ViewWidget::runKey(const KeyBinding& binding) {
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    switch (binding.effect) {
        case KeyEffect::Command:
            route(binding.command);
            break;
        case KeyEffect::SelectPreviousRow:
        case KeyEffect::SelectNextRow:
            scrollRowIntoView(
                m_view->moveSelection(binding.effect == KeyEffect::SelectPreviousRow ? -1 : 1));
            break;
        case KeyEffect::ScrollPageUp:
            vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case KeyEffect::ScrollPageDown:
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case KeyEffect::ScrollToTop:
            vertical->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case KeyEffect::ScrollToBottom:
            vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case KeyEffect::ScrollLeft:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case KeyEffect::ScrollRight:
            horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case KeyEffect::PopupMenu:
            popupAtSelectedRow();
            break;
        case KeyEffect::None:
            break;
    }
}

// The row is brought into sight first, so that the menu opens beside it.
void ViewWidget::popupAtSelectedRow() {
    if (const std::optional<Rect> row = m_view->selectedRowRect()) {
        // The row rectangle is in viewport coordinates, so adding the scroll value gives its
        // content top.
        scrollRowIntoView(row->top + verticalScrollBar()->value());
    }
    const Point at = m_view->keyboardMenuPoint();
    const QPoint screen = viewport()->mapToGlobal(QPoint(at.x, at.y));
    m_view->onContextMenu({screen.x(), screen.y()});
}

// Keeps the header line in sight above a row scrolled to from below it.
void ViewWidget::scrollRowIntoView(int top) {
    // A negative top means there is no row to show.
    if (top < 0) {
        return;
    }
    const int lineHeight = verticalScrollBar()->singleStep();
    QScrollBar* vertical = verticalScrollBar();
    // Keeps one line above the row and one line below it in sight. With a line height of 20, a
    // scroll value of 100 and a viewport height of 400, a top of 110 scrolls to 90, and a top of
    // 500 scrolls to 500 + 20 - 400 = 120.
    if (top - lineHeight < vertical->value()) {
        vertical->setValue(top - lineHeight);
    } else if (top + lineHeight > vertical->value() + viewport()->height()) {
        vertical->setValue(top + lineHeight - viewport()->height());
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Scroll sizes depend on the viewport, so the view recomputes them after every resize.
    m_view->recomputeScrollSizes();
}

void ViewWidget::route(int id) {
    // Without a route function, commands are dropped.
    if (m_route) {
        m_route(id);
    }
}

void ViewWidget::afterEvent() {
    refreshFocusCue();
    if (m_afterEvent) {
        m_afterEvent();
    }
}

}  // namespace quotarium
