/*
 * Tests ViewWidget, the scrolling window that shows a watch list as a table or a graph, by driving
 * its viewport with simulated mouse clicks and keys. The fixture turns a data row into a viewport
 * point, taking off the vertical scroll. popupsShownBy records where each popup menu opened and
 * closes it from a zero timer, so no test waits on a user. darkPixels and shown read pixels from a
 * grab of the viewport, for checks on what is actually drawn.
 */
#include "qt/view_widget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/menu_layout.h"
#include "display/command_ids.h"
#include "display/table_drawing.h"
#include "display/table_layout.h"
#include "display/table_view_state.h"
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
        // E.g. h 16, row 3, scrolled by 32: y = 4*16 + 8 - 32 = 40.
        return {20, (row + 1) * h + h / 2 - widget.verticalScrollBar()->value()};
    }
    Stockwatch& stockwatch(ViewWidget& widget) { return widget.view().stockwatch(); }
};

TEST_F(ViewWidgetTest, TheScrollExtentAndStepsAreTheViewsSizes) {
    ViewWidget& widget = open(writeWatchList("long.qtw", 150));
    ASSERT_EQ(widget.viewport()->size(), QSize(800, 600));
    const TableTextMetrics metrics = widget.view().textMetrics();
    const TableExtent extent = widget.view().layout()->extent();
    // The header line, the FTSE 100 and 150 stocks make 152 lines.
    EXPECT_EQ(extent.lines, 152);  // the header, the FTSE 100 and 150 stocks
    // The height past the window is whole lines, so that every scroll
    // position puts a whole row under the header line.
    const int hidden = extent.lines * metrics.lineHeight - 600;
    // Rounds up to whole lines; e.g. lineHeight 16: 152*16 - 600 = 1832 hidden, (1832+15)/16 = 115
    // lines, so the total height is 600 + 1840 = 2440.
    const int hiddenLines = (hidden + metrics.lineHeight - 1) / metrics.lineHeight;
    EXPECT_EQ(widget.totalSize(),
              QSize(extent.width * metrics.charWidth + 8, 600 + hiddenLines * metrics.lineHeight));
    // A page is the whole lines that fit in 600; e.g. lineHeight 16 gives 37*16 = 592.
    EXPECT_EQ(widget.pageStep(), QSize(720, 600 / metrics.lineHeight * metrics.lineHeight));
    EXPECT_EQ(widget.lineStep(), QSize(80, metrics.lineHeight));
    EXPECT_EQ(widget.verticalScrollBar()->maximum(), hiddenLines * metrics.lineHeight);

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

    // Empties the region painted so far, so the next take holds only what the second click
    // repainted.
    widget.takePaintedRegion();
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 6));
    settle();
    EXPECT_EQ(widget.view().selectedRow(), 6);
    const QRegion painted = widget.takePaintedRegion();
    ASSERT_EQ(painted.rectCount(), 2);
    for (const QRect& rect : painted) {
        SCOPED_TRACE(rect.y());
        EXPECT_EQ(rect.height(), h);
        // Rows 2 and 6 lie at 3h and 7h because the header line takes the first h.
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
            // Separators are kept as id 0 with empty text, so the list can be compared entry by
            // entry with viewPopupMenu().
            shown.push_back({action->isSeparator() ? 0 : action->data().toInt(),
                             action->isSeparator() ? "" : action->text().toStdString()});
        }
        // Closes the menu once the event loop runs again.
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    const QPoint at = rowPoint(widget, 3);
    QTest::mousePress(widget.viewport(), Qt::RightButton, {}, at);
    // The context-menu request is sent by hand between press and release, as the platform would
    // for a right click.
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

    // A double click anywhere on the graph goes back to the history mode it came from.
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, QPoint(400, 300));
    settle();
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayHistory);
    EXPECT_TRUE(frame->commandAction(kCommandHistoryMid)->isChecked());
    EXPECT_FALSE(frame->commandAction(kCommandToggleFtseOverlay)->isEnabled());

    // Enter graphs the selected row's stock too.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 1));
    // Return graphs the selected row's stock, as the double click does.
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
    EXPECT_EQ(stockwatch(widget).selectedStock, 1);
}

// Where the popup menus shown while `act` runs opened, on the screen.
template <typename Act>
std::vector<QRect> popupsShownBy(ViewWidget& widget, Act act) {
    std::vector<QRect> shown;
    QMetaObject::Connection connection =
        QObject::connect(&widget, &ViewWidget::popupAboutToShow, [&](QMenu* menu) {
            // The geometry is read on a zero timer, once the menu has been placed.
            QTimer::singleShot(0, menu, [&shown, menu] {
                shown.push_back(menu->geometry());
                menu->close();
            });
        });
    act();
    // Disconnected because the lambda holds a reference to the local vector, which is gone once
    // this returns.
    QObject::disconnect(connection);
    return shown;
}

TEST_F(ViewWidgetTest, ShiftF10AndTheMenuKeyOpenThePopupAtTheSelectedRow) {
    ViewWidget& widget = open(writeWatchList("keys.qtw", 40));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 1));
    const std::optional<Rect> row = widget.view().selectedRowRect();
    ASSERT_TRUE(row.has_value());
    // Expected at the selected row's left plus 4 and its bottom, in screen coordinates.
    const QPoint expected = widget.viewport()->mapToGlobal(QPoint(row->left + 4, row->bottom));

    // The Menu key reaches the window as a keyboard context-menu request,
    // placed by the platform wherever it likes.
    const QPoint middle(400, 300);
    // Placed mid-window on purpose: a keyboard request must open at the selected row, not where
    // the event says.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, middle, widget.mapToGlobal(middle));
    struct {
        const char* name;
        std::function<void()> press;
    } keys[] = {
        {"Shift+F10", [&] { QTest::keyClick(&widget, Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu", [&] { QCoreApplication::sendEvent(&widget, &menuKey); }},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        const std::vector<QRect> shown = popupsShownBy(widget, key.press);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].topLeft(), expected);
        EXPECT_EQ(widget.view().selectedRow(), 1);
    }
    // Plain F10 is the menu bar's.
    EXPECT_TRUE(popupsShownBy(widget, [&] { QTest::keyClick(&widget, Qt::Key_F10); }).empty());
}

TEST_F(ViewWidgetTest, TheKeyboardsPopupBringsARowScrolledAwayBackIntoSight) {
    ViewWidget& widget = open(writeWatchList("away.qtw", 150));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 3));
    // End scrolls the selected row 3 out of sight.
    QTest::keyClick(&widget, Qt::Key_End);
    ASSERT_GT(widget.verticalScrollBar()->value(), 0);
    const std::vector<QRect> shown =
        popupsShownBy(widget, [&] { QTest::keyClick(&widget, Qt::Key_F10, Qt::ShiftModifier); });
    ASSERT_EQ(shown.size(), 1u);
    const std::optional<Rect> row = widget.view().selectedRowRect();
    ASSERT_TRUE(row.has_value());
    // The popup first scrolled the row back inside the viewport.
    EXPECT_GE(row->top, 0);
    EXPECT_LE(row->bottom, widget.viewport()->height());
    EXPECT_EQ(shown[0].topLeft(), widget.viewport()->mapToGlobal(QPoint(4, row->bottom)));
}

TEST_F(ViewWidgetTest, InAGraphTheKeysStepStocksAndEscapeOrEnterReturnToTheTable) {
    ViewWidget& widget = open(writeWatchList("steps.qtw", 3));
    frame->commandAction(kCommandHistoryVolume)->trigger();
    // In a history table the FTSE 100 is left out, so row 0 is stock 1.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 0));
    QTest::keyClick(&widget, Qt::Key_Return);
    ASSERT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
    ASSERT_EQ(stockwatch(widget).selectedStock, 1);
    struct {
        Qt::Key key;
        int stock;
    } steps[] = {{Qt::Key_Right, 2}, {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2},
                 {Qt::Key_Left, 1},  {Qt::Key_Left, 0},     {Qt::Key_Right, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stock);
        QTest::keyClick(&widget, step.key);
        EXPECT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
        EXPECT_EQ(stockwatch(widget).selectedStock, step.stock);
    }

    // Esc is also "&Cancel Update"'s key: the graph takes it first.
    QAction* cancel = frame->commandAction(kCommandCancelUpdate);
    // Enabled by hand because no update is running, so a trigger would show that Escape reached
    // the action.
    cancel->setEnabled(true);  // as while an update runs
    int cancels = 0;
    QObject::connect(cancel, &QAction::triggered, [&] { ++cancels; });
    QTest::keyClick(&widget, Qt::Key_Escape);
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayHistory);
    EXPECT_EQ(stockwatch(widget).historyField, kHistoryVolume);
    EXPECT_EQ(cancels, 0);
    cancel->setEnabled(true);
    QTest::keyClick(&widget, Qt::Key_Escape);  // a table leaves it to the update
    EXPECT_EQ(cancels, 1);

    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 1));
    // The keypad Enter works like Return and, in a graph, goes back to the table.
    QTest::keyClick(&widget, Qt::Key_Enter);
    ASSERT_EQ(stockwatch(widget).displayMode, kDisplayGraph);
    QTest::keyClick(&widget, Qt::Key_Enter);
    EXPECT_EQ(stockwatch(widget).displayMode, kDisplayHistory);
}

// The dark pixels of the viewport's column `x` from `top` to `bottom`.
int darkPixels(ViewWidget& widget, int x, int top, int bottom) {
    const QImage picture = widget.viewport()->grab().toImage();
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        // A gray level below 100 counts as dark.
        if (qGray(picture.pixel(x, y)) < 100) {
            ++dark;
        }
    }
    return dark;
}

TEST_F(ViewWidgetTest, WithTheFocusADottedCueFramesTheSelectedRowOrTheWindow) {
    ViewWidget& widget = open(writeWatchList("focus.qtw", 5));
    frame->activateWindow();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.hasFocus(); }, 2000));
    const QRect client = widget.viewport()->rect();
    // With no row selected, the cue frames the viewport inset by one pixel.
    EXPECT_EQ(widget.focusCueRect(), client.adjusted(1, 1, -1, -1));

    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    settle();
    const std::optional<Rect> row = widget.view().selectedRowRect();
    ASSERT_TRUE(row.has_value());
    const QRect cue = widget.focusCueRect();
    EXPECT_EQ(
        cue,
        QRect(QPoint(0, row->top), QPoint(row->right - 1, row->bottom - 1)).intersected(client));
    // Dotted: some of the cue's left edge is drawn, not all of it.
    const int drawn = darkPixels(widget, 0, cue.top(), cue.bottom() + 1);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, cue.height());

    widget.clearFocus();
    settle();
    EXPECT_TRUE(widget.focusCueRect().isEmpty());
    EXPECT_EQ(darkPixels(widget, 0, cue.top(), cue.bottom() + 1), 0);
}

TEST_F(ViewWidgetTest, DeleteAsksBeforeDeletingTheSelectedStock) {
    ViewWidget& widget = open(writeWatchList("delete.qtw", 3));
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    // The next question is answered no, so the stock stays: 4 is the FTSE 100 plus 3 stocks.
    forms.queueYesNo(false);
    QTest::keyClick(&widget, Qt::Key_Delete);
    ASSERT_EQ(forms.questions().size(), 1u);
    EXPECT_EQ(stockwatch(widget).stockCount(), 4);
    forms.queueYesNo(true);
    QTest::keyClick(&widget, Qt::Key_Delete);
    EXPECT_EQ(stockwatch(widget).stockCount(), 3);
}

// What the window shows of `area`, as pixels.
QImage shown(ViewWidget& widget, const QRect& area) {
    return widget.viewport()->grab().toImage().copy(area);
}

TEST_F(ViewWidgetTest, TheHeaderLineAndTheKeyColumnsStayInViewWhileTheRestScrolls) {
    ViewWidget& widget = open(writeWatchList("frozen.qtw", 150));
    // The Mid history is wider than the window, so there is a horizontal scroll range.
    widget.view().changeMode(kDisplayHistory, kHistoryMid);  // wider than the window
    settle();
    ASSERT_GT(widget.horizontalScrollBar()->maximum(), 0);
    widget.horizontalScrollBar()->setValue(0);
    settle();
    const int h = lineHeight(widget);
    const int width = widget.viewport()->width();
    const QRect header(0, 0, width, h);
    std::vector<int> widths;
    widget.view().layout()->columnWidths(widths);
    ASSERT_GE(widths.size(), 2u);
    // The left margin plus the first two columns' widths, in characters times charWidth.
    const int keyRight =
        kTableLeftMargin + (widths[0] + widths[1]) * widget.view().textMetrics().charWidth;
    const QRect keys(0, h, keyRight, widget.viewport()->height() - h);
    const QImage headerAtTop = shown(widget, header);
    const QImage keysAtLeft = shown(widget, keys);

    // Sideways, the key columns of the same rows stay where they were.
    QTest::keyClick(&widget, Qt::Key_Right);
    QTest::keyClick(&widget, Qt::Key_Right);
    settle();
    ASSERT_GT(widget.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(shown(widget, keys), keysAtLeft);
    // The headers past the key columns scroll sideways, so the header band changes.
    EXPECT_NE(shown(widget, header), headerAtTop) << "the other headers moved";

    // Down to the end: the header line is still the top line.
    widget.horizontalScrollBar()->setValue(0);
    QTest::keyClick(&widget, Qt::Key_End);
    settle();
    ASSERT_GT(widget.verticalScrollBar()->value(), 0);
    EXPECT_EQ(shown(widget, header), headerAtTop);
    EXPECT_NE(shown(widget, keys), keysAtLeft) << "the rows moved";
}

TEST_F(ViewWidgetTest, AHistoryTableOpensScrolledToTheNewestColumn) {
    ViewWidget& widget = open(writeWatchList("newest.qtw", 5));
    EXPECT_EQ(widget.horizontalScrollBar()->value(), 0);
    widget.view().changeMode(kDisplayHistory, kHistoryMid);
    settle();
    ASSERT_GT(widget.horizontalScrollBar()->maximum(), 0);
    // Opens at the maximum horizontal scroll, where the newest column is.
    EXPECT_EQ(widget.horizontalScrollBar()->value(), widget.horizontalScrollBar()->maximum());
}

TEST_F(ViewWidgetTest, TheTableTakesItsColoursFromTheThemesPalette) {
    ViewWidget& widget = open(writeWatchList("dark.qtw", 5));
    QPalette dark = widget.palette();
    dark.setColor(QPalette::Base, QColor(35, 38, 41));
    dark.setColor(QPalette::Text, QColor(239, 240, 241));
    widget.setPalette(dark);
    settle();
    const QImage picture = widget.viewport()->grab().toImage();
    // An empty corner is the theme's background; the texts are light on it.
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3), QColor(35, 38, 41));
    int light = 0;
    for (int y = 0; y < picture.height() / 2; ++y) {
        for (int x = 0; x < picture.width() / 2; ++x) {
            // Counts light pixels in the top-left quarter, where the header and the first rows'
            // texts lie.
            light += qGray(picture.pixel(x, y)) > 160 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 50) << "text drawn in the theme's light text colour";
    // The bottom middle is compared by lightness with the background colour.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 3).lightness(),
              QColor(35, 38, 41).lightness());
}

}  // namespace
}  // namespace quotarium
