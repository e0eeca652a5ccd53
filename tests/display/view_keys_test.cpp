/*
 * Tests viewKeyBinding, which turns a key stroke into an effect or a view command, with separate
 * maps for tables and graphs and with modifier flags taken into account. It then drives a real
 * CQuotariumView. In that view, the graph keys step selectedStock through the watch list and
 * return to the table the graph came from. The band of the selected row and the point where the
 * keyboard menu opens are expected to follow the scroll position.
 */
#include "display/view_keys.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/command_table.h"
#include "display/command_ids.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/graph_settings.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/fixed_clock.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using K = ViewKey;
using E = KeyEffect;

// With the recording canvas's font: 8 x 1.22 truncated, and 16 + 0.
constexpr int kCharWidth = 9;
constexpr int kLineHeight = 16;

// Builds a stroke for the bare key; the modifier flags that follow the key are left at their
// defaults, so none is set.
KeyStroke plain(ViewKey key) {
    return {key};
}

// In a table, the arrows and paging keys either scroll or move the highlight. Enter graphs the
// selected stock, and Escape is expected to give the empty binding.
TEST(ViewKeys, TablesMoveTheHighlightScrollAndGraph) {
    struct {
        ViewKey key;
        KeyBinding binding;
    } cases[] = {
        {K::Up, {E::SelectPreviousRow}},
        {K::Down, {E::SelectNextRow}},
        {K::Left, {E::ScrollLeft}},
        {K::Right, {E::ScrollRight}},
        {K::PageUp, {E::ScrollPageUp}},
        {K::PageDown, {E::ScrollPageDown}},
        {K::Home, {E::ScrollToTop}},
        {K::End, {E::ScrollToBottom}},
        {K::Enter, {E::Command, kCommandGraph}},
        {K::Delete, {E::Command, kCommandDeleteStock}},
        {K::Escape, {}},
        {K::Menu, {E::PopupMenu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(viewKeyBinding(plain(c.key), false), c.binding);
    }
}

// In a graph, Left or PageUp and Right or PageDown step between stocks. Enter and Escape both
// return to the table, Up and Home do nothing, and Delete and Menu act as they do in a table.
TEST(ViewKeys, GraphsStepToTheNextOrPreviousStockAndReturnToTheTable) {
    struct {
        ViewKey key;
        KeyBinding binding;
    } cases[] = {
        {K::Left, {E::Command, kCommandGraphPreviousStock}},
        {K::PageUp, {E::Command, kCommandGraphPreviousStock}},
        {K::Right, {E::Command, kCommandGraphNextStock}},
        {K::PageDown, {E::Command, kCommandGraphNextStock}},
        {K::Escape, {E::Command, kCommandReturnToTable}},
        {K::Enter, {E::Command, kCommandReturnToTable}},
        {K::Up, {}},
        {K::Home, {}},
        {K::Delete, {E::Command, kCommandDeleteStock}},
        {K::Menu, {E::PopupMenu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(viewKeyBinding(plain(c.key), true), c.binding);
    }
}

// The second flag of a stroke is Shift, as the Shift+F10 case shows. Shift on its own must not
// change an arrow's binding. A stroke with the third or fourth flag set is left unbound in both
// modes.
TEST(ViewKeys, ShiftF10OpensThePopupAndCtrlOrAltKeysAreTheMenus) {
    for (bool graph : {false, true}) {
        SCOPED_TRACE(graph);
        EXPECT_EQ(viewKeyBinding({K::F10, true}, graph), KeyBinding{E::PopupMenu});
        EXPECT_EQ(viewKeyBinding({K::F10}, graph), KeyBinding{});
        EXPECT_EQ(viewKeyBinding({K::Right, false, true}, graph), KeyBinding{});
        EXPECT_EQ(viewKeyBinding({K::Enter, false, false, true}, graph), KeyBinding{});
        EXPECT_EQ(viewKeyBinding({K::Right, true}, graph), viewKeyBinding({K::Right}, graph));
    }
}

// A view of the FTSE 100 and three stocks, each with two snapshots, in an
// 800 by 600 window.
class ViewKeysInAView : public ::testing::Test {
protected:
    // The stock order ends up as the FTSE 100 at 0, then AAA, BBB and CCC at 1 to 3, each with two
    // snapshots a minute apart. The environment leaves its fourth slot null, which is the status
    // bar's place in ViewFixture.
    ViewKeysInAView() : manager(forms, files), document(manager.newDocument()) {
        clock.set(2026, 3, 31, 12, 0);
        for (const char* epic : {"AAA", "BBB", "CCC"}) {
            Stock& stock = document.stockwatch().appendStock(epic);
            stock.name = epic;
            for (int i = 0; i < 2; ++i) {
                Quote quote;
                quote.mid = 100 + i;
                quote.date = testing::day(3);
                quote.time = Time(9, i);
                stock.addSnapshot(std::make_unique<Snapshot>(quote), 10, 10);
            }
        }
        environment = {&clock, &preferences, &font, nullptr};
        view = std::make_unique<CQuotariumView>(document, host, environment);
        view->onInitialUpdate();
    }

    Stockwatch& watch() { return document.stockwatch(); }
    bool run(int id) { return runViewCommand(id, *view, manager, clock); }
    // Runs what `key` is bound to, as the window does with a command.
    void press(ViewKey key) {
        const KeyBinding binding = view->keyBinding(plain(key));
        ASSERT_EQ(binding.effect, E::Command);
        EXPECT_TRUE(run(binding.command));
    }

    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager;
    CQuotariumDoc& document;
    ScriptedViewHost host;
    FixedClock clock;
    Preferences preferences;
    FontSpec font;
    ViewEnvironment environment;
    std::unique_ptr<CQuotariumView> view;
};

// In the Offer history there is no FTSE row, so the single selection step lands on row 0, which is
// AAA, stock 1. Enter then graphs that stock.
TEST_F(ViewKeysInAView, KeysStepTheGraphAndEscapeReturnsToTheTableItCameFrom) {
    run(kCommandHistoryOffer);
    view->moveSelection(1);  // AAA: the Offer table leaves the FTSE 100 out
    press(K::Enter);
    ASSERT_EQ(watch().displayMode, kDisplayGraph);
    ASSERT_EQ(watch().selectedStock, 1);

    struct {
        ViewKey key;
        int stock;
    } steps[] = {
        {K::Right, 2},  {K::PageDown, 3}, {K::Right, 3},  // no wrapping past the last
        {K::PageUp, 2}, {K::Left, 1},     {K::Left, 0},   // the FTSE 100 is graphed too
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.stock);
        press(step.key);
        EXPECT_EQ(watch().displayMode, kDisplayGraph);
        EXPECT_EQ(watch().selectedStock, step.stock);
    }
    // After the last step left the graph on stock 0, one Right moves it to AAA. AAA's current
    // graph is expected to be series 2, the Offer series chosen in the table.
    press(K::Right);
    EXPECT_EQ(watch().stockAt(1)->graph().currentGraph(), 2);  // the Offer series carried over

    // Escape must restore both the History mode and its Offer field. After that, Enter is once
    // more the table's Graph command.
    press(K::Escape);
    EXPECT_EQ(watch().displayMode, kDisplayHistory);
    EXPECT_EQ(watch().historyField, kHistoryOffer);
    EXPECT_EQ(view->keyBinding(plain(K::Enter)), (KeyBinding{E::Command, kCommandGraph}));

    // Enter returns as Escape does, here to the Snap table.
    run(kCommandSnapshot);
    view->moveSelection(1);
    press(K::Enter);
    ASSERT_EQ(watch().displayMode, kDisplayGraph);
    press(K::Enter);
    EXPECT_EQ(watch().displayMode, kDisplaySnap);
}

// Starting with nothing selected, the two steps reach row 1 of the Snap table, which is stock 1.
// Each graph-only command must still report that it was handled, and must leave the mode, the
// stock and the row unchanged.
TEST_F(ViewKeysInAView, GraphKeyCommandsDoNothingInATable) {
    view->moveSelection(1);
    view->moveSelection(1);
    for (int id : {kCommandGraphNextStock, kCommandGraphPreviousStock, kCommandReturnToTable}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(run(id));
        EXPECT_EQ(watch().displayMode, kDisplaySnap);
        EXPECT_EQ(watch().selectedStock, 1);
        EXPECT_EQ(view->selectedRow(), 1);
    }
}

// Before anything is selected there is no band, and the menu point is (0, 0).
TEST_F(ViewKeysInAView, TheSelectedRowsBandAndTheKeyboardMenuPointFollowTheScroll) {
    EXPECT_EQ(view->selectedRowRect(), std::nullopt);
    EXPECT_EQ(view->keyboardMenuPoint(), (Point{0, 0}));

    view->moveSelection(1);
    view->moveSelection(1);  // row 1, the second line under the header
    // The band is as wide as the layout's extent in characters times kCharWidth, plus 8 pixels.
    const int width = view->layout()->extent().width * kCharWidth + 8;
    struct {
        Point scroll;
        Rect band;
        Point menu;
    } cases[] = {
        {{0, 0}, {0, 2 * kLineHeight, width, 3 * kLineHeight}, {4, 3 * kLineHeight}},
        {{30, 10},
         {-30, 2 * kLineHeight - 10, width - 30, 3 * kLineHeight - 10},
         {0, 3 * kLineHeight - 10}},
        // Scrolled out of sight above: the menu opens at the window's top.
        {{0, 100}, {0, 2 * kLineHeight - 100, width, 3 * kLineHeight - 100}, {4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scroll.y);
        host.setScrollPosition(c.scroll);
        const std::optional<Rect> band = view->selectedRowRect();
        ASSERT_TRUE(band.has_value());
        EXPECT_EQ(*band, c.band);
        EXPECT_EQ(view->keyboardMenuPoint(), c.menu);
    }

    // A short window holds the point inside it.
    host.setScrollPosition({0, 0});
    // With the client area only 32 pixels high, the band's bottom of 48 lies below the window, so
    // the menu point is pulled up to the last pixel row, 31.
    host.setClientSize({800, 2 * kLineHeight});
    EXPECT_EQ(view->keyboardMenuPoint(), (Point{4, 2 * kLineHeight - 1}));

    // A graph has no selected row, so both the band and the menu point return to their empty
    // values.
    run(kCommandGraph);
    EXPECT_EQ(view->selectedRowRect(), std::nullopt);
    EXPECT_EQ(view->keyboardMenuPoint(), (Point{0, 0}));
}

}  // namespace
}  // namespace quotarium
