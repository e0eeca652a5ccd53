#include "qt/view_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "display/command_ids.h"
#include "qt/command_icons.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

Point clientPoint(const QPointF& at) {
    return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

}  // namespace

ViewWidget::ViewWidget(CQuotariumDoc& document, const ViewEnvironment& environment, QWidget* parent)
    : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    m_view = std::make_unique<CQuotariumView>(document, *this, environment);
}

ViewWidget::~ViewWidget() = default;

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

void ViewWidget::setScrollSizes(Size total, Size page, Size line) {
    m_total = QSize(total.width, total.height);
    horizontalScrollBar()->setPageStep(std::max(1, page.width));
    verticalScrollBar()->setPageStep(std::max(1, page.height));
    horizontalScrollBar()->setSingleStep(std::max(1, line.width));
    verticalScrollBar()->setSingleStep(std::max(1, line.height));
    applyScrollRanges();
}

void ViewWidget::applyScrollRanges() {
    const QSize client = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_total.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_total.height() - client.height()));
}

void ViewWidget::invalidate() {
    viewport()->update();
}

void ViewWidget::invalidateRect(Point topLeft, Size size) {
    viewport()->update(QRect(topLeft.x, topLeft.y, size.width, size.height));
}

Canvas& ViewWidget::measuringCanvas() {
    m_measuring.setClientSize(clientSize());
    return m_measuring;
}

void ViewWidget::popupMenu(const std::vector<MenuEntry>& entries, Point at) {
    QMenu menu(this);
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(commandIcon(entry.id), toQString(entry.text));
        action->setData(entry.id);
    }
    emit popupAboutToShow(&menu);
    QAction* chosen = menu.exec(QPoint(at.x, at.y));
    if (chosen != nullptr) {
        route(chosen->data().toInt());
    }
}

void ViewWidget::postCommand(int id) {
    // Queued behind the events pending now, showing the window among them.
    QPointer<ViewWidget> self(this);
    QTimer::singleShot(0, this, [self, id] {
        if (self) {
            self->m_view->onCommand(id);
            self->afterEvent();
        }
    });
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    m_painted += event->region();
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const Point scroll = scrollPosition();
    painter.translate(-scroll.x, -scroll.y);
    QtCanvas canvas(painter, clientSize());
    m_view->draw(canvas);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view->onLeftButtonDown(clientPoint(event->position()));
    } else if (event->button() == Qt::RightButton) {
        m_view->onRightButtonDown(clientPoint(event->position()));
    }
    afterEvent();
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_view->onLeftDoubleClick(clientPoint(event->position()));
        afterEvent();
    }
}

void ViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    m_view->onContextMenu({event->globalPos().x(), event->globalPos().y()});
    afterEvent();
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            scrollRowIntoView(m_view->moveSelection(event->key() == Qt::Key_Up ? -1 : 1));
            break;
        case Qt::Key_PageUp:
            vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case Qt::Key_Home:
            vertical->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            vertical->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_Left:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            route(kCommandGraph);
            break;
        case Qt::Key_Delete:
            route(kCommandDeleteStock);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    afterEvent();
}

// Keeps the header line in sight above a row scrolled to from below it.
void ViewWidget::scrollRowIntoView(int top) {
    if (top < 0) {
        return;
    }
    const int lineHeight = verticalScrollBar()->singleStep();
    QScrollBar* vertical = verticalScrollBar();
    if (top - lineHeight < vertical->value()) {
        vertical->setValue(top - lineHeight);
    } else if (top + lineHeight > vertical->value() + viewport()->height()) {
        vertical->setValue(top + lineHeight - viewport()->height());
    }
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    m_view->recomputeScrollSizes();
}

void ViewWidget::route(int id) {
    if (m_route) {
        m_route(id);
    } else {
        m_view->onCommand(id);
    }
}

void ViewWidget::afterEvent() {
    if (m_afterEvent) {
        m_afterEvent();
    }
}

}  // namespace quotarium
