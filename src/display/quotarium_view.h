#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/range_steps.h"
#include "display/table_clipboard.h"
#include "display/table_drawing.h"
#include "display/table_layout.h"
#include "display/table_pagination.h"
#include "display/view_keys.h"
#include "platform/canvas.h"
#include "platform/view_host.h"

namespace quotarium {

class CQuotariumDoc;
class Clock;
class FileChooser;
class FormHost;
class StatusBar;
class Stock;
class Stockwatch;
struct Preferences;

inline constexpr const char* kSelectStockToView = "Please select a stock to view first";
inline constexpr const char* kSortCriterionTitle = "Sort Criterion";
inline constexpr const char* kSortCriterionText = "Select a sort criterion";
inline constexpr const char* kSortCriterionLabel = "Sort by";
inline constexpr const char* kFileExportTitle = "File Export";
inline constexpr const char* kFileExportGroup = "Export";
inline constexpr const char* kFileExportLabel = "Data";
inline constexpr const char* kExportAllData = "All stored data";
inline constexpr const char* kExportDisplayedData = "Displayed data only";
inline constexpr const char* kExportFilter = "Comma separated (*.csv)|*.csv";
inline constexpr const char* kExportExtension = "csv";
inline constexpr const char* kExportOpenFailed = "File export failed to open file for writing";

// The graph's band at each side, where a click steps to the next or previous
// stock, and the title band at the top, where a click opens the Single table.
inline constexpr int kGraphStepBand = 35;
inline constexpr int kGraphTitleBand = 20;

// What the view reads of the application: the clock (the Portfolio table's
// today), the preferences (the graph's trading hours), the table font (read
// at each use, so a new font shows at the next refresh) and the status bar
// (nullptr while the main window has none).
struct ViewEnvironment {
    const Clock* clock = nullptr;
    const Preferences* preferences = nullptr;
    const FontSpec* tableFont = nullptr;
    StatusBar* statusBar = nullptr;
    // The right-button popup menu (id 0 entries are separators); none when null.
    const std::vector<MenuEntry>* popupMenu = nullptr;
};

// One scrolling window on a document: a table of the Stockwatch in one of
// five table modes, or the graph of one stock. The saved part of its state
// lives in the Stockwatch (displayMode, previousDisplayMode, historyField,
// diffAsPercent, historyAsDiffs, rangeSize, selectedStock); the rest is the
// view's own. The command table (app/command_table.h) runs the commands,
// each through the function of the view that carries it out.
class CQuotariumView {
public:
    CQuotariumView(CQuotariumDoc& document, ViewHost& host, const ViewEnvironment& environment);
    ~CQuotariumView();
    CQuotariumView(const CQuotariumView&) = delete;
    CQuotariumView& operator=(const CQuotariumView&) = delete;

    // The document is attached: builds the layout (in Graph mode also the one
    // the graph returns to), sizes the scrolling, and posts the memo command
    // when the Stockwatch has a memo, so that it opens once the window shows.
    void onInitialUpdate();
    // The view became the active one: its state goes to the status bar.
    void onActivate() { updateStatusPanes(); }

    // Mouse gestures at client coordinates; onContextMenu at a screen point.
    void onLeftButtonDown(Point at);
    void onRightButtonDown(Point at);
    void onLeftDoubleClick(Point at);
    void onContextMenu(Point screenAt);
    // What `stroke` does in the mode shown now (viewKeyBinding).
    KeyBinding keyBinding(const KeyStroke& stroke) const;
    // The band of the highlighted row in client coordinates, from the
    // table's left edge to its full scroll width, one line high; nothing
    // without a highlighted row (and so in Graph mode).
    std::optional<Rect> selectedRowRect();
    // Where a popup menu asked for from the keyboard opens, in client
    // coordinates: under the start of the highlighted row, held inside the
    // client area; the client area's top-left corner without one.
    Point keyboardMenuPoint();

    // Paints the table (with the table font) or the graph of the selected
    // stock on `canvas`.
    void draw(Canvas& canvas);

    // Printing: what the view shows, split into pages of `canvas`'s client
    // size: the graph fills one page; a table is split as paginateTable
    // splits it, measured with the table font on `canvas`. Nothing without a
    // graph or a table to show.
    std::vector<TablePage> printPages(Canvas& canvas);
    // Draws `page`, one of printPages' for a canvas of this size, over the
    // whole of `canvas` as draw does, the table with the table font.
    void drawPage(Canvas& canvas, const TablePage& page);
    // "&Copy" in a table mode: the shown table's cells as a CSV export of
    // the displayed data has them: every row, or only the selected one.
    ClipboardTable copyCells();

    // Replaces the layout by one for the current mode, field and range (Graph
    // mode keeps the one installed), and clears the row highlight and, except
    // in the Single table and Graph mode, the selected stock.
    void rebuildLayout();
    // Writes the mode, field, toggles and range to indicator panes 1-5.
    void updateStatusPanes();
    // Sizes the scrolling from the layout (in Graph mode: the client area).
    void recomputeScrollSizes();
    // The grid's measures with the table font.
    TableTextMetrics textMetrics();

    // Rebuilds every live view's layout and redraws it (after the table font
    // changed).
    static void refreshAllViews();
    static const std::vector<CQuotariumView*>& liveViews();

    // Selects the row under `at` (table modes) and the stock it shows; the
    // header line, which stays at the window's top, is no row.
    void hitTest(Point at);
    // No row highlighted and no stock selected, as after the selected stock
    // was deleted: the row would otherwise show the next stock, unpicked.
    void clearSelection();
    // The keyboard's row step: moves the highlight `delta` rows, held within
    // the table (from no row: the first row, or the last one going up), as a
    // click on that row would. Returns the row's top in scrolled-extent
    // pixels, or -1 when there is no row to move to (Graph mode, no rows).
    int moveSelection(int delta);

    // Moves the range to `position` with `length` snapshots, held within the
    // history limits as the range commands hold them.
    void setRange(int position, int length);

    // The view's own commands, each run by its row of the command table.
    // Shows table `displayMode` (a History table of `historyField`; -1 keeps
    // the field shown last).
    void changeMode(int displayMode, int historyField);
    void togglePercentage();
    void toggleHistoryDiffs();
    void singleStockCommand();
    void graphCommand();
    // In Graph mode, the graph of the next (or previous) stock; else nothing.
    void stepGraph(bool forward);
    // In Graph mode, back to the table the graph came from; else nothing.
    void returnToTable();
    // Moves the range shown (in Graph mode, the graph's) by `step`.
    void stepRange(RangeStep step);
    // "Sort Criterion...": returns whether the order was set.
    bool sortCriterionCommand();
    // "&Export...": returns whether a file was written.
    bool exportCommand();

    CQuotariumDoc& document() const { return *m_document; }
    Stockwatch& stockwatch() const;
    ViewHost& host() const { return *m_host; }
    FormHost& forms() const;
    FileChooser& files() const;
    const ViewEnvironment& environment() const { return m_environment; }

    bool inGraphMode() const;
    bool showsSingleTable() const;
    int selectedRow() const { return m_selectedRow; }
    int rangeStart() const { return m_rangeStart; }
    int returnField() const { return m_returnField; }
    int pageHeight() const { return m_pageHeight; }
    int clientHeight() const { return m_clientHeight; }
    // The stock the graph showed before the last step to another stock, if it
    // is still in the watch list.
    Stock* graphStock() const;
    // The stock at the Stockwatch's selectedStock, or nullptr: commands treat
    // none as no selection.
    Stock* selectedStock() const;
    // The installed layout; nullptr before the first table was built.
    TableLayout* layout() const { return m_layout.get(); }

private:
    void graphStep(bool forward);
    void leaveGraph();
    // Installs a new layout for (displayMode, historyField) when the factory
    // makes one; keeps the old one otherwise.
    void installLayout(int displayMode, int historyField);
    void changed();
    void invalidateRow(int row);
    int scrollWidth();
    // The Stockwatch's selected stock: the one the selected row shows.
    void selectStockOfRow();
    // Selects `row` (-1 none) as a click on it would, redrawing the rows
    // whose highlight changes.
    void selectRow(int row);
    // A History table shows the newest snapshot at its right: the window
    // opens on that end.
    void scrollToNewest();

    CQuotariumDoc* m_document;
    ViewHost* m_host;
    ViewEnvironment m_environment;
    std::unique_ptr<TableLayout> m_layout;
    int m_selectedRow = -1;
    int m_rangeStart = 0;
    // Remembered by identity, only used after finding it in the watch list.
    const Stock* m_graphStock = nullptr;
    int m_returnField = 3;
    int m_pageHeight = 0;
    int m_clientHeight = 0;
    int m_listenerId = 0;
};

}  // namespace quotarium
