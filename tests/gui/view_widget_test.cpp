#include "qt/view_widget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "display/command_ids.h"
#include "display/table_layout.h"
#include "frame_fixture.h"

namespace quotarium {
namespace {

using testing::FrameTest;

class ViewWidgetTest : public FrameTest {
protected:
    int lineHeight(ViewWidget& widget) { return widget.view().textMetrics().lineHeight; }
    // The middle of data row `row` in the window, scrolled or not.
    QPoint rowPoint(ViewWidget& widget, int row) {
        const int h = lineHeight(widget);
        return {20, (row + 1) * h + h / 2 - widget.verticalScrollBar()->value()};
    }
    Stockwatch& stockwatch(ViewWidget& widget) { return widget.view().stockwatch(); }
};

TEST_F(ViewWidgetTest, TheScrollExtentAndStepsAreTheViewsSizes) {
    ViewWidget& widget = open(writeWatchList("long.qtw", 150));
    ASSERT_EQ(widget.viewport()->size(), QSize(800, 600));
    const TableTextMetrics metrics = widget.view().textMetrics();
    const TableExtent extent = widget.view().layout()->extent();
    EXPECT_EQ(extent.lines, 152);  // the header, the FTSE 100 and 150 stocks
    EXPECT_EQ(widget.totalSize(),
              QSize(extent.width * metrics.charWidth + 8, extent.lines * metrics.lineHeight));
    EXPECT_EQ(widget.pageStep(), QSize(720, 600 / metrics.lineHeight * metrics.lineHeight));
    EXPECT_EQ(widget.lineStep(), QSize(80, metrics.lineHeight));
    EXPECT_EQ(widget.verticalScrollBar()->maximum(), extent.lines * metrics.lineHeight - 600);

    QTest::keyClick(&widget, Qt::Key_PageDown);
    EXPECT_EQ(widget.verticalScrollBar()->value(), widget.pageStep().height());
    QTest::keyClick(&widget, Qt::Key_End);
    EXPECT_EQ(widget.verticalScrollBar()->value(), widget.verticalScrollBar()->maximum());
    QTest::keyClick(&widget, Qt::Key_Home);
    EXPECT_EQ(widget.verticalScrollBar()->value(), 0);
}

TEST_F(ViewWidgetTest, AClickSelectsTheRowUnderItAndRepaintsOnlyTheTwoRows) {
    ViewWidget& widget = open(writeWatchList("rows.qtw", 10));
    const int h = lineHeight(widget);
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    settle();
    EXPECT_EQ(widget.view().selectedRow(), 2);
    EXPECT_EQ(stockwatch(widget).selectedStock, 2);

    widget.takePaintedRegion();
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 6));
    settle();
    EXPECT_EQ(widget.view().selectedRow(), 6);
    const QRegion painted = widget.takePaintedRegion();
    ASSERT_EQ(painted.rectCount(), 2);
    for (const QRect& rect : painted) {
        SCOPED_TRACE(rect.y());
        EXPECT_EQ(rect.height(), h);
        EXPECT_TRUE(rect.y() == 3 * h || rect.y() == 7 * h);
    }

    // The keyboard steps the selection through the same rows.
    QTest::keyClick(&widget, Qt::Key_Down);
    EXPECT_EQ(widget.view().selectedRow(), 7);
    QTest::keyClick(&widget, Qt::Key_Up);
    QTest::keyClick(&widget, Qt::Key_Up);
    EXPECT_EQ(widget.view().selectedRow(), 5);
}

TEST_F(ViewWidgetTest, TheRightButtonSelectsTheRowAndShowsThePopupMenu) {
    ViewWidget& widget = open(writeWatchList("popup.qtw", 5));
    std::vector<MenuEntry> shown;
    QObject::connect(&widget, &ViewWidget::popupAboutToShow, [&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            shown.push_back({action->isSeparator() ? 0 : action->data().toInt(),
                             action->isSeparator() ? "" : action->text().toStdString()});
        }
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    const QPoint at = rowPoint(widget, 3);
    QTest::mousePress(widget.viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(widget.viewport(), &request);
    QTest::mouseRelease(widget.viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(widget.view().selectedRow(), 3);
    EXPECT_EQ(shown, viewPopupMenu());
}

TEST_F(ViewWidgetTest, ADoubleClickGraphsTheStockAndAnotherReturnsToTheTable) {
    ViewWidget& widget = open(writeWatchList("graph.qtw", 5));
    frame->commandAction(kCommandHistoryMid)->trigger();
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    settle();
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
    EXPECT_EQ(stockwatch(widget).selectedStock, 2);
    EXPECT_TRUE(frame->commandAction(kCommandGraph)->isChecked());
    EXPECT_TRUE(frame->commandAction(kCommandToggleFtseOverlay)->isEnabled());

    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    settle();
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayHistory);
    EXPECT_TRUE(frame->commandAction(kCommandHistoryMid)->isChecked());
    EXPECT_FALSE(frame->commandAction(kCommandToggleFtseOverlay)->isEnabled());

    // Enter graphs the selected row's stock too.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 1));
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
    EXPECT_EQ(stockwatch(widget).selectedStock, 1);
}

TEST_F(ViewWidgetTest, DeleteAsksBeforeDeletingTheSelectedStock) {
    ViewWidget& widget = open(writeWatchList("delete.qtw", 3));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    forms.queueYesNo(false);
    QTest::keyClick(&widget, Qt::Key_Delete);
    ASSERT_EQ(forms.questions().size(), 1u);
    EXPECT_EQ(stockwatch(widget).stockCount(), 4);
    forms.queueYesNo(true);
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(stockwatch(widget).stockCount(), 3);
}

}  // namespace
}  // namespace quotarium
