/*
 * Turns a view's state into words and geometry for readers who cannot see the window. viewText
 * names what is shown, describes the toggles its figures depend on, and takes the drawn table
 * texts. shownCellRect and shownCellAt map a cell to client pixels and back. Both build the same
 * column spans from the layout and the text metrics: the header line stays at the top, the key
 * columns ignore horizontal scrolling, and everything else moves with the scroll position. Both
 * return nothing in Graph mode or before a layout exists.
 */
#include "display/view_text.h"

#include <array>
#include <string>
#include <vector>

#include "display/column_catalogue.h"
#include "display/graph_description.h"
#include "display/quotarium_view.h"
#include "display/table_drawing.h"
#include "display/table_layout.h"
#include "display/table_pagination.h"
#include "display/table_view_state.h"
#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

namespace {

// Indexed by the Stockwatch's displayMode. A mode outside this range is named as a single-stock
// table or a history table instead.
constexpr std::array<const char*, 4> kTableNames = {
    "Snapshot table", "Alerts table", "Portfolio table", "Previous differences table"};
constexpr std::array<const char*, 6> kHistoryFieldNames = {"Bid", "Offer",  "Spread",
                                                           "Mid", "Change", "Volume"};
constexpr const char* kMarkerHeader = "Marker";

// Tries the modes in turn: a mode listed in kTableNames gets its fixed name; otherwise a single
// table gets its stock's title; otherwise the history field gets its name; "Table" is what
// remains.
std::string tableName(const CQuotariumView& view) {
    const Stockwatch& watch = view.stockwatch();
    const int mode = watch.displayMode;
    if (mode >= 0 && mode < static_cast<int>(kTableNames.size())) {
        return kTableNames[static_cast<std::size_t>(mode)];
    }
    if (view.showsSingleTable()) {
        const TableLayout* layout = view.layout();
        // Without a layout, or when the layout's stock index finds no stock, the name has no
        // title.
        const Stock* stock = layout != nullptr ? watch.stockAt(layout->stockIndex()) : nullptr;
        return stock != nullptr ? "Single stock table: " + stock->title() : "Single stock table";
    }
    const int field = watch.historyField;
    // A field index outside kHistoryFieldNames falls through to the plain "Table".
    if (field >= 0 && field < static_cast<int>(kHistoryFieldNames.size())) {
        return std::string("History table: ") + kHistoryFieldNames[static_cast<std::size_t>(field)];
    }
    return "Table";
}

// The toggles the figures of the table depend on.
std::string tableDescription(const Stockwatch& watch) {
    // Only a value of exactly 1 means percentages; any other value reads as pence.
    const char* unit = watch.diffAsPercent == 1 ? " as percentages" : " in pence";
    if (watch.displayMode == kDisplayDiff) {
        return std::string("Differences from the snapshot before,") + unit;
    }
    // A history table shown as differences reads like the Diff mode. Shown as plain values it
    // reads "Values". Every other mode has no toggles and gets "".
    if (watch.displayMode == kDisplayHistory) {
        if (watch.historyAsDiffs == 1) {
            return std::string("Differences from the snapshot before,") + unit;
        }
        return "Values";
    }
    return "";
}

// Each column's left edge and width in the unscrolled table, in pixels.
struct ColumnSpans {
    std::vector<int> lefts;
    std::vector<int> widths;
};

// The layout gives widths in characters; each is scaled to pixels and the lefts accumulate from
// kTableLeftMargin. For example, widths 10 and 6 with charWidth 8 give widths 80 and 48, at lefts
// margin and margin+80.
ColumnSpans columnSpans(const TableLayout& layout, int charWidth) {
    ColumnSpans spans;
    layout.columnWidths(spans.widths);
    int left = kTableLeftMargin;
    for (int& width : spans.widths) {
        width *= charWidth;
        spans.lefts.push_back(left);
        left += width;
    }
    return spans;
}

}  // namespace

ViewText viewText(CQuotariumView& view) {
    ViewText text;
    // Graph mode is checked before the layout, so a graph is described even when no table was ever
    // built.
    if (view.inGraphMode()) {
        text.kind = ViewText::Kind::Graph;
        Stock* stock = view.selectedStock();
        text.name = stock != nullptr ? "Graph of " + stock->title() : "Graph";
        text.description = stock != nullptr ? graphDescription(*stock) : "";
        return text;
    }
    TableLayout* layout = view.layout();
    // No layout yet leaves the result as Kind::Nothing with empty texts.
    if (layout == nullptr) {
        return text;
    }
    text.kind = ViewText::Kind::Table;
    text.name = tableName(view);
    text.description = tableDescription(view.stockwatch());
    text.table = shownTableText(*layout, view.selectedRow());
    const std::vector<ColumnKind>& kinds = layout->columnKinds();
    // Bounded by both sizes, so a header list and a kind list of different lengths are never
    // indexed past either end.
    for (std::size_t c = 0; c < text.table.headers.size() && c < kinds.size(); ++c) {
        // Only an empty marker header is replaced; a marker column that already has a header keeps
        // it.
        if (kinds[c] == kColumnMarker && text.table.headers[c].empty()) {
            text.table.headers[c] = kMarkerHeader;
        }
    }
    return text;
}

std::optional<Rect> shownCellRect(CQuotariumView& view, CellPlace cell) {
    const TableLayout* layout = view.layout();
    // Row -1 is the header, so anything below -1 is refused. Rows above the table's count are not
    // checked here.
    if (view.inGraphMode() || layout == nullptr || cell.row < -1 || cell.column < 0 ||
        cell.column >= layout->columnCount()) {
        return std::nullopt;
    }
    const TableTextMetrics metrics = view.textMetrics();
    const ColumnSpans spans = columnSpans(*layout, metrics.charWidth);
    const Point scroll = view.host().scrollPosition();
    const auto c = static_cast<std::size_t>(cell.column);
    // Key columns stay put under horizontal scrolling; the rest shift left by scroll.x.
    const bool frozen = cell.column < keyColumnCount(*layout);
    const int left = spans.lefts[c] - (frozen ? 0 : scroll.x);
    // The header is always at top 0. Row r sits at (r+1)*lineHeight - scroll.y. For example, with
    // lineHeight 16 and scroll.y 32, row 3 has its top at 64-32=32.
    const int top = cell.row == -1 ? 0 : (cell.row + 1) * metrics.lineHeight - scroll.y;
    return Rect{left, top, left + spans.widths[c], top + metrics.lineHeight};
}

std::optional<CellPlace> shownCellAt(CQuotariumView& view, Point at, int rows) {
    const TableLayout* layout = view.layout();
    if (view.inGraphMode() || layout == nullptr) {
        return std::nullopt;
    }
    const TableTextMetrics metrics = view.textMetrics();
    // A zero line height would divide by zero below; a negative y is above the window.
    if (metrics.lineHeight <= 0 || at.y < 0) {
        return std::nullopt;
    }
    const Point scroll = view.host().scrollPosition();
    CellPlace place;
    // The first line of pixels is the header whatever the scroll, so a row scrolled beneath it is
    // never reported. Otherwise the scroll is added back. For example, with lineHeight 16 and
    // scroll.y 32, y=40 gives 72/16-1 = row 3, matching shownCellRect's top of 32.
    place.row = at.y < metrics.lineHeight ? -1 : (at.y + scroll.y) / metrics.lineHeight - 1;
    // A point below the last of `rows` rows hits no cell.
    if (place.row >= rows) {
        return std::nullopt;
    }
    const ColumnSpans spans = columnSpans(*layout, metrics.charWidth);
    const int keys = keyColumnCount(*layout);
    auto within = [&](int column, int x) {
        const auto c = static_cast<std::size_t>(column);
        return x >= spans.lefts[c] && x < spans.lefts[c] + spans.widths[c];
    };
    // The key columns are tested first against the unscrolled x, so they cover whatever scrolled
    // column lies under them.
    for (int column = 0; column < keys; ++column) {
        if (within(column, at.x)) {
            place.column = column;
            return place;
        }
    }
    // The other columns are tested in table coordinates, with the horizontal scroll added back.
    for (int column = keys; column < layout->columnCount(); ++column) {
        if (within(column, at.x + scroll.x)) {
            place.column = column;
            return place;
        }
    }
    // Reached for x in the left margin or past the last column.
    return std::nullopt;
}

}  // namespace quotarium
