/*
 * Runs one window onto a document's Stockwatch. It keeps the table layout, the range start, the
 * selected row and the mouse, keyboard, print, copy and export commands for that window. A table
 * layout is built by makeTableLayout whenever the mode, field or range size changes. Graph mode
 * builds none and keeps the table layout it returns to. Most commands change fields of the shared
 * Stockwatch (display mode, history field, selected stock) and then call changed to update the
 * status bar, mark the document modified and redraw. Every live view sits in a static registry so
 * that refreshAllViews can rebuild each one.
 */
#include "display/quotarium_view.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "display/command_ids.h"
#include "display/layout_factory.h"
#include "display/table_csv.h"
#include "display/table_view_state.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "graphs/graph_drawing.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "platform/status_bar.h"

namespace quotarium {

namespace {

// The registry of live views: the constructor adds each view and the destructor removes it, so
// refreshAllViews never reaches a destroyed view.
std::vector<CQuotariumView*>& views() {
    static std::vector<CQuotariumView*> live;
    return live;
}

// Indexed by the stored display mode and history field to label status panes 1 and 2;
// updateStatusPanes shows an empty pane for an index outside them.
constexpr std::array<const char*, 6> kModeNames = {"Snap", "Alerts",  "Portfolio",
                                                   "Diff", "History", "Graph"};
constexpr std::array<const char*, 7> kFieldNames = {"Bid",    "Offer",  "Spread", "Current",
                                                    "Change", "Volume", "Single"};

// The graph series that shows what History table `field` showed: the graph
// slots number Mid 0, Bid 1, Offer 2, Spread 3, Change 4, Volume 5.
int graphSlotOfHistoryField(int field) {
    // The Single table and any unlisted field fall to slot 0, the Mid graph, just as Mid does.
    switch (field) {
        case kHistoryBid:
            return 1;
        case kHistoryOffer:
            return 2;
        case kHistorySpread:
            return 3;
        case kHistoryChange:
            return 4;
        case kHistoryVolume:
            return 5;
        case kHistoryMid:
        default:
            return 0;
    }
}

bool isTableMode(int mode) {
    // Counts every mode whose value lies from Snap to History as a table mode; leaveGraph uses
    // this to test a stored return mode.
    return mode >= kDisplaySnap && mode <= kDisplayHistory;
}

}  // namespace

CQuotariumView::CQuotariumView(CQuotariumDoc& document, ViewHost& host,
                               const ViewEnvironment& environment)
    : m_document(&document), m_host(&host), m_environment(environment) {
    views().push_back(this);
    // The listener captures `this`, which is why the destructor must remove it before the view
    // goes away.
    m_listenerId = document.addViewListener([this] { m_host->invalidate(); });
}

CQuotariumView::~CQuotariumView() {
    m_document->removeViewListener(m_listenerId);
    std::erase(views(), this);
}

Stockwatch& CQuotariumView::stockwatch() const {
    return m_document->stockwatch();
}
FormHost& CQuotariumView::forms() const {
    return m_document->manager().forms();
}
FileChooser& CQuotariumView::files() const {
    return m_document->manager().files();
}

bool CQuotariumView::inGraphMode() const {
    return stockwatch().displayMode == kDisplayGraph;
}

bool CQuotariumView::showsSingleTable() const {
    return stockwatch().displayMode == kDisplayHistory &&
           stockwatch().historyField == kHistorySingle;
}

Stock* CQuotariumView::selectedStock() const {
    return stockwatch().stockAt(stockwatch().selectedStock);
}

Stock* CQuotariumView::graphStock() const {
    // Returns the remembered graph stock only while it is still one of the Stockwatch's stocks;
    // otherwise nullptr.
    const Stockwatch& watch = stockwatch();
    for (int i = 0; i < watch.stockCount(); ++i) {
        if (watch.stockAt(i) == m_graphStock) {
            return watch.stockAt(i);
        }
    }
    return nullptr;
}

const std::vector<CQuotariumView*>& CQuotariumView::liveViews() {
    return views();
}

void CQuotariumView::refreshAllViews() {
    for (CQuotariumView* view : views()) {
        view->rebuildLayout();
        view->m_host->invalidate();
    }
}

void CQuotariumView::onInitialUpdate() {
    Stockwatch& watch = stockwatch();
    // A document saved in Graph mode has no table yet. The table it returns to is built first,
    // because rebuildLayout below gets nullptr for Graph and keeps that layout.
    if (watch.displayMode == kDisplayGraph) {
        installLayout(watch.previousDisplayMode, watch.historyField);
    }
    rebuildLayout();
    recomputeScrollSizes();
    scrollToNewest();
    // A non-empty memo is opened as a posted command, so it runs after the initial update is done.
    if (!watch.memo.empty()) {
        m_host->postCommand(kCommandEditMemo);
    }
}

void CQuotariumView::installLayout(int displayMode, int historyField) {
    const Stockwatch& watch = stockwatch();
    TableViewState state = TableViewState::of(watch, m_rangeStart);
    // A mode without a table leaves the current layout in place, so a layout built earlier lasts
    // through Graph mode.
    if (auto layout =
            makeTableLayout(watch, displayMode, historyField, state, *m_environment.clock)) {
        m_layout = std::move(layout);
    }
}

void CQuotariumView::rebuildLayout() {
    Stockwatch& watch = stockwatch();
    installLayout(watch.displayMode, watch.historyField);
    // Row numbers of the old layout need not match the new one. In Graph mode and in the Single
    // table the selected stock is what is being shown, so it is kept.
    m_selectedRow = -1;
    if (!inGraphMode() && !showsSingleTable()) {
        watch.selectedStock = -1;
    }
}

void CQuotariumView::updateStatusPanes() {
    StatusBar* bar = m_environment.statusBar;
    if (bar == nullptr) {
        return;
    }
    const Stockwatch& watch = stockwatch();
    const int mode = watch.displayMode;
    const bool history = mode == kDisplayHistory;
    const bool modeKnown = mode >= 0 && mode < static_cast<int>(kModeNames.size());
    const bool fieldKnown =
        watch.historyField >= 0 && watch.historyField < static_cast<int>(kFieldNames.size());
    // Panes 1 to 4 show the mode, the History field, the diff setting and Values or Diffs; the
    // last two panes are left empty outside History mode.
    bar->setPaneText(1, modeKnown ? kModeNames[static_cast<std::size_t>(mode)] : "");
    bar->setPaneText(
        2, history && fieldKnown ? kFieldNames[static_cast<std::size_t>(watch.historyField)] : "");
    bar->setPaneText(3, watch.diffAsPercent == 1 ? "%" : " ");
    bar->setPaneText(4, history ? (watch.historyAsDiffs == 1 ? "Diffs" : "Values") : "");

    // Pane 5 reads position/length/capacity. For example, range start 10 in History with rangeSize
    // 5 and capacity 200 gives "10/5/200"; other table modes show length 1. In Graph mode it shows
    // the selected stock's own graph range instead.
    int position = m_rangeStart;
    int length = history ? watch.rangeSize : 1;
    if (inGraphMode()) {
        const Stock* stock = selectedStock();
        position = stock != nullptr ? stock->graph().pointsOffset : 0;
        length = stock != nullptr ? stock->graph().pointsShown : 0;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d", position, length, watch.totalCapacity());
    bar->setPaneText(5, text);
}

TableTextMetrics CQuotariumView::textMetrics() {
    Canvas& canvas = m_host->measuringCanvas();
    // The table font is chosen only while measuring, and the font that was there before is put
    // back.
    const FontSpec previous = canvas.selectFont(*m_environment.tableFont);
    const TableTextMetrics metrics = tableTextMetrics(canvas);
    canvas.selectFont(previous);
    return metrics;
}

int CQuotariumView::scrollWidth() {
    const TableExtent extent = m_layout ? m_layout->extent() : TableExtent{};
    // Table width in characters times the character width, plus 8 pixels of margin.
    return extent.width * textMetrics().charWidth + 8;
}

void CQuotariumView::recomputeScrollSizes() {
    const TableTextMetrics metrics = textMetrics();
    const Size client = m_host->clientSize();
    m_clientHeight = client.height;
    // The page height is cut down to whole lines: a 100-pixel client with 16-pixel lines pages by
    // 96.
    m_pageHeight = metrics.lineHeight > 0 ? m_clientHeight / metrics.lineHeight * metrics.lineHeight
                                          : m_clientHeight;
    const Size page{client.width * 90 / 100, m_pageHeight};
    const Size line{client.width * 10 / 100, metrics.lineHeight};
    if (inGraphMode()) {
        m_host->setScrollSizes(client, page, line);
        return;
    }
    const TableExtent extent = m_layout ? m_layout->extent() : TableExtent{};
    int height = extent.lines * metrics.lineHeight;
    // For example, 20 lines of 16 pixels give 320 against a 100-pixel client. The 220 hidden
    // pixels round up to 224 (14 lines), so the height becomes 324.
    if (height > client.height && metrics.lineHeight > 0) {
        // Scrolled to its end, the window's top line is a whole row, not a
        // sliver of one showing under the header line.
        const int hidden = height - client.height;
        height = client.height +
                 (hidden + metrics.lineHeight - 1) / metrics.lineHeight * metrics.lineHeight;
    }
    m_host->setScrollSizes({extent.width * metrics.charWidth + 8, height}, page, line);
}

void CQuotariumView::draw(Canvas& canvas) {
    if (inGraphMode() || !m_layout) {
        // Graph mode draws through drawPage with an empty page, the same path printing takes.
        drawPage(canvas, TablePage{});
        return;
    }
    // Scroll sizes are worked out again on every draw, so a resize or a layout change is taken in
    // before the visible rectangle is drawn.
    recomputeScrollSizes();
    const Point scroll = m_host->scrollPosition();
    const Size client = m_host->clientSize();
    const FontSpec previous = canvas.selectFont(*m_environment.tableFont);
    drawScrolledTable(canvas, *m_layout, m_selectedRow,
                      {scroll.x, scroll.y, scroll.x + client.width, scroll.y + client.height});
    canvas.selectFont(previous);
}

void CQuotariumView::scrollToNewest() {
    if (stockwatch().displayMode != kDisplayHistory || !m_layout) {
        return;
    }
    recomputeScrollSizes();
    const int hidden = scrollWidth() - m_host->clientSize().width;
    // Scrolls fully right, since the newest value columns are the rightmost; a table narrower than
    // the window stays at 0.
    m_host->scrollTo({std::max(0, hidden), m_host->scrollPosition().y});
}

std::vector<TablePage> CQuotariumView::printPages(Canvas& canvas) {
    if (inGraphMode()) {
        if (selectedStock() == nullptr) {
            return {};
        }
        return {TablePage{}};
    }
    if (!m_layout) {
        return {};
    }
    // Metrics come from the print canvas, not the screen, so page breaks match the printer's font
    // size.
    const FontSpec previous = canvas.selectFont(*m_environment.tableFont);
    const TableTextMetrics metrics = tableTextMetrics(canvas);
    canvas.selectFont(previous);
    std::vector<int> widths;
    m_layout->columnWidths(widths);
    for (int& width : widths) {
        width *= metrics.charWidth;
    }
    // Column widths go from characters to canvas pixels before the table is split into pages of
    // rows and columns.
    return paginateTable(widths, keyColumnCount(*m_layout), tableRowCount(*m_layout),
                         metrics.lineHeight, canvas.clientSize());
}

void CQuotariumView::drawPage(Canvas& canvas, const TablePage& page) {
    if (inGraphMode()) {
        if (Stock* stock = selectedStock()) {
            drawGraph(canvas, *stock, *m_environment.preferences);
        }
        return;
    }
    if (!m_layout) {
        return;
    }
    const FontSpec previous = canvas.selectFont(*m_environment.tableFont);
    drawTablePage(canvas, *m_layout, m_selectedRow, page);
    canvas.selectFont(previous);
}

ClipboardTable CQuotariumView::copyCells() {
    if (inGraphMode() || !m_layout) {
        return {};
    }
    return clipboardTable(tableLines(*m_layout), m_selectedRow);
}

void CQuotariumView::changed() {
    updateStatusPanes();
    m_document->setModified(true);
    m_host->invalidate();
}

void CQuotariumView::changeMode(int displayMode, int historyField) {
    Stockwatch& watch = stockwatch();
    watch.displayMode = displayMode;
    // A negative field leaves the current history field as it is.
    if (historyField >= 0) {
        watch.historyField = historyField;
    }
    rebuildLayout();
    changed();
    // Scrolling comes after rebuildLayout, because scrollToNewest measures the new layout.
    scrollToNewest();
}

// Percentage/Absolute gives 1 from anything but 1; Historic Differences/Values
// gives 1 only from 0. Stored values other than 0 and 1 come from damaged files.
void CQuotariumView::togglePercentage() {
    int& field = stockwatch().diffAsPercent;
    field = field == 1 ? 0 : 1;
    changed();
}

void CQuotariumView::toggleHistoryDiffs() {
    int& field = stockwatch().historyAsDiffs;
    field = field == 0 ? 1 : 0;
    changed();
}

void CQuotariumView::singleStockCommand() {
    // A click one past the last row of a table without the FTSE 100 selects a
    // row but no stock: that is no selection either.
    if ((m_selectedRow == -1 && !inGraphMode()) || selectedStock() == nullptr) {
        forms().messageBox(kSelectStockToView);
        return;
    }
    changeMode(kDisplayHistory, kHistorySingle);
}

void CQuotariumView::graphCommand() {
    Stockwatch& watch = stockwatch();
    const bool fromGraph = inGraphMode();
    const bool fromSingle = showsSingleTable();
    Stock* stock = selectedStock();
    // A row is needed only when coming from a table other than the Single table; Graph mode and
    // the Single table already have a stock.
    if ((m_selectedRow == -1 && !fromGraph && !fromSingle) || stock == nullptr) {
        forms().messageBox(kSelectStockToView);
        return;
    }
    GraphSettings& graph = stock->graph();
    // The graph slot shown: when stepping between graphs, the slot the previous stock showed; from
    // the Single table, the stock's current graph; from a History table, the series of its field;
    // otherwise slot 0.
    int slot = 0;
    if (fromGraph) {
        const Stock* previous = graphStock();
        slot = previous != nullptr ? previous->graph().currentGraph() : 0;
    } else if (fromSingle) {
        slot = graph.currentGraph();
    } else if (watch.displayMode == kDisplayHistory) {
        slot = graphSlotOfHistoryField(watch.historyField);
    }
    // The return mode is saved only from an ordinary table, so stepping from graph to graph keeps
    // the table to return to.
    if (!fromGraph && !fromSingle) {
        watch.previousDisplayMode = watch.displayMode;
    }
    if (fromSingle) {
        // Leaving the graph shows the History table the Single table came from.
        watch.historyField = m_returnField;
        watch.previousDisplayMode = kDisplayHistory;
        installLayout(kDisplayHistory, m_returnField);
    }
    watch.displayMode = kDisplayGraph;
    // A missing slot is created before it is selected.
    if (!graph.hasGraph(slot)) {
        graph.createGraph(slot, 0);
    }
    graph.select(slot);
    m_selectedRow = -1;
    changed();
}

void CQuotariumView::graphStep(bool forward) {
    Stockwatch& watch = stockwatch();
    // The current stock is remembered before the selection moves, so graphCommand can carry its
    // graph slot over to the next stock.
    m_graphStock = selectedStock();
    if (forward) {
        watch.selectNextStock();
    } else {
        watch.selectPreviousStock();
    }
    graphCommand();
}

void CQuotariumView::stepGraph(bool forward) {
    if (inGraphMode()) {
        graphStep(forward);
    }
}

void CQuotariumView::returnToTable() {
    if (inGraphMode()) {
        leaveGraph();
    }
}

void CQuotariumView::leaveGraph() {
    Stockwatch& watch = stockwatch();
    // The layout kept through Graph mode is the one for previousDisplayMode, so no rebuild is
    // needed on return.
    if (isTableMode(watch.previousDisplayMode) && m_layout) {
        watch.displayMode = watch.previousDisplayMode;
    } else {
        // A damaged file's return mode, or no table built for it: the
        // snapshot table is always there to return to.
        watch.displayMode = kDisplaySnap;
        rebuildLayout();
    }
    m_document->setModified(true);
    m_host->invalidate();
    updateStatusPanes();
}

void CQuotariumView::invalidateRow(int row) {
    const int lineHeight = textMetrics().lineHeight;
    m_host->invalidateRect({0, (row + 1) * lineHeight - m_host->scrollPosition().y},
                           {scrollWidth(), lineHeight});
}

void CQuotariumView::hitTest(Point at) {
    if (inGraphMode() || !m_layout) {
        return;
    }
    const int lineHeight = textMetrics().lineHeight;
    if (lineHeight <= 0) {
        return;
    }
    const int offset = m_host->scrollPosition().y + at.y;
    // Floor division: a point above the header line is no row either.
    const int line = at.y >= lineHeight && offset >= 0 ? offset / lineHeight : -1;
    const int row = line - 1;
    // One line of the extent is the header, so there is one row fewer than lines.
    const int rows = m_layout->extent().lines - 1;
    m_selectedRow = row >= 0 && row < rows ? row : -1;
    selectStockOfRow();
}

void CQuotariumView::selectStockOfRow() {
    Stockwatch& watch = stockwatch();
    // The Single table always shows its own stock, whatever row is clicked.
    if (showsSingleTable()) {
        return;
    }
    if (watch.displayMode == kDisplayHistory && historyLeavesOutIndex(watch.historyField)) {
        // Tables that leave out the FTSE 100 start at stock 1, so row r is stock r+1.
        watch.selectedStock = m_selectedRow == -1 ? -1 : m_selectedRow + 1;
    } else {
        watch.selectedStock = m_selectedRow;
    }
}

void CQuotariumView::clearSelection() {
    m_selectedRow = -1;
    stockwatch().selectedStock = -1;
    m_host->invalidate();
}

void CQuotariumView::onLeftButtonDown(Point at) {
    if (inGraphMode()) {
        const int width = m_host->clientSize().width;
        // Narrow bands at the right and left edges step to the next or previous stock's graph. A
        // click in the title band opens the Single table and remembers the History field to return
        // to.
        if (at.x > width - kGraphStepBand) {
            graphStep(true);
        } else if (at.x < kGraphStepBand) {
            graphStep(false);
        } else if (at.y < kGraphTitleBand) {
            m_returnField = stockwatch().historyField;
            singleStockCommand();
        }
        return;
    }
    const int previous = m_selectedRow;
    hitTest(at);
    // Only the old and new rows are redrawn, not the whole window.
    if (previous != -1) {
        invalidateRow(previous);
    }
    if (m_selectedRow != -1) {
        invalidateRow(m_selectedRow);
    }
}

void CQuotariumView::selectRow(int row) {
    const int previous = m_selectedRow;
    m_selectedRow = row;
    selectStockOfRow();
    if (previous != -1) {
        invalidateRow(previous);
    }
    if (m_selectedRow != -1) {
        invalidateRow(m_selectedRow);
    }
}

int CQuotariumView::moveSelection(int delta) {
    if (inGraphMode() || !m_layout) {
        return -1;
    }
    const int rows = m_layout->extent().lines - 1;
    const int lineHeight = textMetrics().lineHeight;
    if (rows <= 0 || lineHeight <= 0) {
        return -1;
    }
    // With no selection, moving down starts at the first row and moving up at the last. For
    // example, with 10 rows, delta -1 selects row 9.
    int row = m_selectedRow + delta;
    if (m_selectedRow == -1) {
        row = delta >= 0 ? 0 : rows - 1;
    }
    row = std::clamp(row, 0, rows - 1);
    selectRow(row);
    // Returns the selected row's top in table pixels, below the header line: row 9 with 16-pixel
    // lines gives 160.
    return (row + 1) * lineHeight;
}

void CQuotariumView::onRightButtonDown(Point at) {
    // The row under the pointer is selected first, so a context menu acts on it.
    onLeftButtonDown(at);
}

void CQuotariumView::onLeftDoubleClick(Point at) {
    if (inGraphMode()) {
        const int width = m_host->clientSize().width;
        // In Graph mode a double click in the plot area, below the title and between the step
        // bands, goes back to the table; anywhere else it acts as a single click.
        if (at.x >= kGraphStepBand && at.x <= width - kGraphStepBand && at.y >= kGraphTitleBand) {
            leaveGraph();
        } else {
            onLeftButtonDown(at);
        }
        return;
    }
    // The Single table already has its stock, so a double click there opens the graph without
    // choosing a row.
    if (!showsSingleTable()) {
        hitTest(at);
    }
    graphCommand();
}

void CQuotariumView::onContextMenu(Point screenAt) {
    if (m_environment.popupMenu != nullptr && !m_environment.popupMenu->empty()) {
        m_host->popupMenu(*m_environment.popupMenu, screenAt);
    }
}

KeyBinding CQuotariumView::keyBinding(const KeyStroke& stroke) const {
    return viewKeyBinding(stroke, inGraphMode());
}

std::optional<Rect> CQuotariumView::selectedRowRect() {
    if (inGraphMode() || !m_layout || m_selectedRow < 0) {
        return std::nullopt;
    }
    const int lineHeight = textMetrics().lineHeight;
    const Point scroll = m_host->scrollPosition();
    const int top = (m_selectedRow + 1) * lineHeight - scroll.y;
    // The rectangle spans the whole table width and is given in window coordinates, shifted by the
    // scroll.
    return Rect{-scroll.x, top, scrollWidth() - scroll.x, top + lineHeight};
}

Point CQuotariumView::keyboardMenuPoint() {
    const std::optional<Rect> row = selectedRowRect();
    if (!row) {
        return {0, 0};
    }
    const Size client = m_host->clientSize();
    // The menu opens just under the selected row's left edge, clamped into the window; with no
    // selected row it opens at the origin.
    return {std::clamp(row->left + kTableLeftMargin, 0, std::max(0, client.width - 1)),
            std::clamp(row->bottom, 0, std::max(0, client.height - 1))};
}

void CQuotariumView::stepRange(RangeStep step) {
    const Stockwatch& watch = stockwatch();
    const Stock* stock = selectedStock();
    const bool graph = inGraphMode();
    if (graph && stock == nullptr) {
        return;  // no graph whose range could move
    }
    const RangeSpan span = graph
                               ? RangeSpan{stock->graph().pointsOffset, stock->graph().pointsShown}
                               : RangeSpan{m_rangeStart, watch.rangeSize};
    // The step works on the graph's own range in Graph mode and on the table range otherwise,
    // bounded by the total capacity and the intraday history.
    const RangeSpan moved = step(span, {watch.totalCapacity(), watch.intraDayHistory()});
    setRange(moved.position, moved.length);
}

void CQuotariumView::setRange(int position, int length) {
    Stockwatch& watch = stockwatch();
    const int bound = watch.totalCapacity();
    // The length is held to 1 through the capacity.
    if (length > bound) {
        length = bound;
    } else if (length < 1) {
        length = 1;
    }
    // Room is left for one snapshot older than the range, which differences
    // compare against; with the whole history shown that leaves position 0.
    position = std::max(std::min(position, bound - length - 1), 0);
    if (inGraphMode()) {
        if (Stock* stock = selectedStock()) {
            stock->graph().pointsOffset = position;
            stock->graph().pointsShown = length;
        }
    } else {
        m_rangeStart = position;
        if (m_layout) {
            m_layout->setRangeStart(position);
        }
        // Only a change of size rebuilds the layout, because it changes the number of value
        // columns; a new start just moves the existing layout. A rebuild also drops the selected
        // row.
        if (length != watch.rangeSize) {
            watch.rangeSize = length;
            rebuildLayout();
        }
    }
    changed();
}

bool CQuotariumView::sortCriterionCommand() {
    Stockwatch& watch = stockwatch();
    FormDescription form(kSortCriterionTitle);
    form.addFixedText(kSortCriterionText)
        .addRadioGroup(kSortCriterionLabel,
                       {"Name", "Epic", "Price Change", "Buy Date", "Sell Date"},
                       watch.sortCriterion)
        .addOkCancel();
    if (forms().runForm(form) == kCancelButton) {
        return false;
    }
    const int chosen = form.choice(kSortCriterionLabel);
    // A negative choice keeps the stored criterion, but the stocks are sorted again in any case.
    if (chosen >= 0) {
        watch.sortCriterion = chosen;
    }
    watch.sortStocks();
    m_document->setModified(true);
    m_host->invalidate();
    return true;
}

bool CQuotariumView::exportCommand() {
    FormDescription form(kFileExportTitle);
    form.beginGroup(kFileExportGroup)
        .addRadioGroup(kFileExportLabel, {kExportAllData, kExportDisplayedData}, 0)
        .endGroup()
        .addOkCancel();
    if (forms().runForm(form) == kCancelButton) {
        return false;
    }
    // Only choice 1 means displayed data; any other result exports the whole history.
    const bool allData = form.choice(std::string(kFileExportGroup) + "/" + kFileExportLabel) != 1;
    std::optional<std::string> path = files().chooseFileToSave("", kExportFilter, kExportExtension);
    if (!path) {
        return false;
    }

    // The table the window shows (in Graph mode the one it returns to), built
    // afresh for the range exported; the view's own layout, range and
    // selection are never touched, so nothing needs restoring or redrawing.
    const Stockwatch& watch = stockwatch();
    int displayMode = inGraphMode() ? watch.previousDisplayMode : watch.displayMode;
    TableViewState state = TableViewState::of(watch, m_rangeStart);
    if (showsSingleTable() && m_layout && m_layout->stockIndex() >= 0) {
        // The Single table follows its stock wherever sorting moved it.
        state.selectedStock = m_layout->stockIndex();
    }
    // All data widens the range to the whole capacity, starting at 0.
    if (allData) {
        state.rangeStart = 0;
        state.rangeSize = watch.totalCapacity();
    }
    std::unique_ptr<TableLayout> layout =
        makeTableLayout(watch, displayMode, watch.historyField, state, *m_environment.clock);
    std::ostringstream text;
    // A mode with no table still writes the file, with no rows in it.
    if (layout) {
        writeTableCsv(*layout, text);
    }
    if (!writeFileAtomically(*path, text.str())) {
        forms().messageBox(kExportOpenFailed);
        return false;
    }
    return true;
}

}  // namespace quotarium
