/*
 * Tests the accessible interface of a watch-list window. In table modes it is a table whose
 * children are the column headers, then each cell row by row, and its selection follows the
 * highlighted row. Mode changes and redraws reset its model. In graph mode it is a chart named and
 * described in words. Offscreen, Qt drops these events, so the fixture's observer records each
 * event's type, its child index and, for TableModelChanged, the change kind. The tests query that
 * record with sent and sentModelReset.
 */
#include "qt/view_accessibility.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "display/command_ids.h"
#include "display/graph_description.h"
#include "display/table_layout.h"
#include "display/view_text.h"
#include "frame_fixture.h"
#include "qt/qt_text.h"

namespace quotarium {
namespace {

using testing::FrameTest;

// One event an interface sent.
struct SentEvent {
    QAccessible::Event type;
    // -1 is what Qt's event gives when the event is about the interface itself rather than a
    // child.
    int child = -1;
    int modelChange = -1;  // a TableModelChanged event's kind
};

// A watch list in a window, whose accessible interface the tests read as
// assistive technology would. On the offscreen platform no assistive
// technology listens and Qt drops the events: an observer keeps them.
class ViewAccessibilityTest : public FrameTest {
protected:
    ViewAccessibilityTest() {
        // Installed in the constructor, before any test opens a window, so events sent while
        // opening are recorded too.
        setViewAccessibilityObserver([this](QAccessibleEvent& event) {
            SentEvent sent{event.type(), event.child()};
            if (event.type() == QAccessible::TableModelChanged) {
                sent.modelChange =
                    static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
            }
            events.push_back(sent);
        });
    }
    // Removed so that no later event reaches a lambda holding a destroyed fixture.
    ~ViewAccessibilityTest() override { setViewAccessibilityObserver({}); }

    static QAccessibleInterface* accessible(ViewWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget);
    }
    // Null when there is no interface, or when it has no table, as in graph mode or before the
    // first table is built.
    static QAccessibleTableInterface* table(ViewWidget& widget) {
        QAccessibleInterface* face = accessible(widget);
        return face != nullptr ? face->tableInterface() : nullptr;
    }
    // Header line plus row, then half a line down; e.g. lineHeight 16, row 2 gives y 3*16+8 = 56.
    // No scroll offset is taken off, so this is only right while unscrolled.
    static QPoint rowPoint(ViewWidget& widget, int row) {
        const int h = widget.view().textMetrics().lineHeight;
        return {20, (row + 1) * h + h / 2};
    }
    // A child of -1 matches an event about any child or none.
    bool sent(QAccessible::Event type, int child = -1) const {
        return std::any_of(events.begin(), events.end(), [&](const SentEvent& event) {
            return event.type == type && (child == -1 || event.child == child);
        });
    }
    bool sentModelReset() const {
        return std::any_of(events.begin(), events.end(), [](const SentEvent& event) {
            return event.type == QAccessible::TableModelChanged &&
                   event.modelChange == QAccessibleTableModelChangeEvent::ModelReset;
        });
    }

    std::vector<SentEvent> events;
};

TEST_F(ViewAccessibilityTest, TheWindowIsATableOfTheHeadersAndCellsTheViewDraws) {
    ViewWidget& widget = open(writeWatchList("table.qtw", 5));
    QAccessibleInterface* face = accessible(widget);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Table);
    EXPECT_EQ(face->text(QAccessible::Name), "Snapshot table");
    QAccessibleTableInterface* cells = table(widget);
    ASSERT_NE(cells, nullptr);

    const ViewText shown = viewText(widget.view());
    const TableLayout* layout = widget.view().layout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(cells->rowCount(), 6);  // the FTSE 100 and five stocks
    EXPECT_EQ(cells->columnCount(), layout->columnCount());
    // One header row plus six data rows, each with one child per column.
    EXPECT_EQ(face->childCount(), 7 * layout->columnCount());
    std::vector<std::string> headers;
    layout->columnHeaders(headers);
    for (int column = 0; column < cells->columnCount(); ++column) {
        SCOPED_TRACE(column);
        // A column with an empty header is described as "Marker".
        const std::string header = headers[static_cast<std::size_t>(column)];
        EXPECT_EQ(cells->columnDescription(column).toStdString(),
                  header.empty() ? "Marker" : header);
    }

    // Row r of the Snap table shows the watch list's stock r by name and EPIC.
    const Stockwatch& watch = widget.view().stockwatch();
    struct Case {
        int row;
        int column;
    };
    // Mixes first and second columns over first, middle and last rows; column 0 holds the name and
    // column 1 the EPIC.
    const Case cases[] = {{0, 1}, {1, 0}, {1, 1}, {3, 0}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SCOPED_TRACE(c.column);
        const Stock* stock = watch.stockAt(c.row);
        ASSERT_NE(stock, nullptr);
        QAccessibleInterface* cell = cells->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                  c.column == 0 ? stock->name : stock->epic);
        EXPECT_EQ(cell->text(QAccessible::Name),
                  toQString(shown.table.rows[static_cast<std::size_t>(c.row)]
                                            [static_cast<std::size_t>(c.column)]));
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), c.row);
        EXPECT_EQ(place->columnIndex(), c.column);
        EXPECT_EQ(place->table(), face);
        EXPECT_EQ(cell->parent(), face);
        const QList<QAccessibleInterface*> header = place->columnHeaderCells();
        ASSERT_EQ(header.size(), 1);
        EXPECT_EQ(header[0]->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header[0]->text(QAccessible::Name), cells->columnDescription(c.column));
        // The children are the header cells, then the cells row by row.
        const int index = (c.row + 1) * cells->columnCount() + c.column;
        EXPECT_EQ(face->indexOfChild(cell), index);
        EXPECT_EQ(face->child(index), cell);
        // Where the cell is drawn, and back.
        const QRect rect = cell->rect();
        EXPECT_FALSE(rect.isEmpty());
        EXPECT_TRUE(face->rect().contains(rect.center()));
        // The hit test at the cell's centre must give back the very same interface.
        EXPECT_EQ(face->childAt(rect.center().x(), rect.center().y()), cell);
    }
    // Past the last row, at the column count, and a negative row all give null.
    EXPECT_EQ(cells->cellAt(6, 0), nullptr);
    EXPECT_EQ(cells->cellAt(0, cells->columnCount()), nullptr);
    EXPECT_EQ(cells->cellAt(-1, 0), nullptr);
}

TEST_F(ViewAccessibilityTest, TheHighlightedRowIsTheSelectionAndMovesWithClicksAndKeys) {
    ViewWidget& widget = open(writeWatchList("select.qtw", 5));
    frame->activateWindow();
    widget.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.hasFocus(); }, 2000));
    QAccessibleTableInterface* cells = table(widget);
    ASSERT_NE(cells, nullptr);
    EXPECT_TRUE(cells->selectedRows().isEmpty());
    const int columns = cells->columnCount();

    // Clicks the middle of data row 2.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    settle();
    ASSERT_EQ(widget.view().selectedRow(), 2);
    EXPECT_EQ(cells->selectedRows(), QList<int>{2});
    EXPECT_EQ(cells->selectedRowCount(), 1);
    EXPECT_EQ(cells->selectedCellCount(), columns);
    EXPECT_TRUE(cells->isRowSelected(2));
    QAccessibleInterface* picked = cells->cellAt(2, 0);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->tableCellInterface()->isSelected());
    EXPECT_TRUE(picked->state().selected);
    EXPECT_TRUE(picked->state().focused);
    EXPECT_FALSE(cells->cellAt(1, 0)->tableCellInterface()->isSelected());
    EXPECT_EQ(accessible(widget)->focusChild(), picked);
    // 3*columns is the child index of cell (2,0): the header row and rows 0 and 1 come before it.
    EXPECT_TRUE(sent(QAccessible::Selection, 3 * columns));
    EXPECT_TRUE(sent(QAccessible::Focus, 3 * columns));

    events.clear();
    // Down moves the selection to row 3, whose first cell is child 4*columns.
    QTest::keyClick(&widget, Qt::Key_Down);
    EXPECT_EQ(cells->selectedRows(), QList<int>{3});
    EXPECT_TRUE(sent(QAccessible::Selection, 4 * columns));
    EXPECT_TRUE(sent(QAccessible::Focus, 4 * columns));
    // A change of selection alone must not reset the model, since no cell text changed.
    EXPECT_FALSE(sentModelReset());  // the texts stand
}

TEST_F(ViewAccessibilityTest, AModeChangeOrAnUpdateGivesTheTableAfresh) {
    ViewWidget& widget = open(writeWatchList("modes.qtw", 5));
    ASSERT_NE(table(widget), nullptr);
    events.clear();
    // Switching to the Bid history rebuilds the table, so the model is reset and the name changes.
    frame->commandAction(kCommandHistoryBid)->trigger();
    settle();
    EXPECT_TRUE(sentModelReset());
    EXPECT_TRUE(sent(QAccessible::NameChanged));
    EXPECT_EQ(accessible(widget)->text(QAccessible::Name), "History table: Bid");
    QAccessibleTableInterface* cells = table(widget);
    ASSERT_NE(cells, nullptr);
    Stockwatch& watch = widget.view().stockwatch();
    ASSERT_NE(watch.stockAt(1), nullptr);
    // With the FTSE 100 left out, row 0 is stock 1.
    EXPECT_EQ(cells->rowCount(), 5);  // the FTSE 100 is left out
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), toQString(watch.stockAt(1)->name));

    events.clear();
    // The name changes in the model only; redrawAllViews must be what brings the change to the
    // interface.
    watch.stockAt(1)->name = "Renamed";
    widget.view().document().redrawAllViews();
    EXPECT_TRUE(sentModelReset());
    EXPECT_EQ(table(widget)->cellAt(0, 0)->text(QAccessible::Name), "Renamed");
}

TEST_F(ViewAccessibilityTest, InGraphModeTheWindowIsAChartDescribedInWords) {
    ViewWidget& widget = open(writeWatchList("graph.qtw", 5));
    ASSERT_NE(table(widget), nullptr);
    events.clear();
    // A double click on row 2 graphs that stock.
    QTest::mouseDClick(widget.viewport(), Qt::LeftButton, {}, rowPoint(widget, 2));
    settle();
    ASSERT_TRUE(widget.view().inGraphMode());
    QAccessibleInterface* face = accessible(widget);
    EXPECT_EQ(face->role(), QAccessible::Chart);
    EXPECT_EQ(face->tableInterface(), nullptr);
    // A chart has no cells to read, so its children are gone and a reorder is sent.
    EXPECT_EQ(face->childCount(), 0);
    Stock* stock = widget.view().selectedStock();
    ASSERT_NE(stock, nullptr);
    ASSERT_EQ(stock, widget.view().stockwatch().stockAt(2));
    EXPECT_EQ(face->text(QAccessible::Name), toQString("Graph of " + stock->title()));
    const QString description = face->text(QAccessible::Description);
    EXPECT_EQ(description, toQString(graphDescription(*stock)));
    EXPECT_TRUE(description.contains(toQString(stock->title())));
    EXPECT_TRUE(
        description.contains(QString("Mid Price is %1").arg(stock->newest()->midPrice, 0, 'f', 2)));
    EXPECT_TRUE(sent(QAccessible::ObjectReorder));
    EXPECT_TRUE(sent(QAccessible::DescriptionChanged));

    // A click in the right-hand band graphs the next stock.
    events.clear();
    // x 10 pixels from the right edge lies in the right-hand band; y 300 is mid-window.
    QTest::mouseClick(widget.viewport(), Qt::LeftButton, {},
                      QPoint(widget.viewport()->width() - 10, 300));
    settle();
    Stock* next = widget.view().stockwatch().stockAt(3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name), toQString("Graph of " + next->title()));
    EXPECT_TRUE(face->text(QAccessible::Description)
                    .contains(QString("Mid Price is %1").arg(next->newest()->midPrice, 0, 'f', 2)));
    EXPECT_TRUE(sent(QAccessible::NameChanged));

    // Escape returns to the table; the same interface pointer takes the table role again.
    QTest::keyClick(&widget, Qt::Key_Escape);
    settle();
    EXPECT_EQ(face->role(), QAccessible::Table);
    EXPECT_NE(face->tableInterface(), nullptr);
}

TEST_F(ViewAccessibilityTest, AWindowReadBeforeItsFirstTableShowsItOnceBuilt) {
    // The document is built without opening a window, so the widget below has no table until
    // onInitialUpdate runs.
    CQuotariumDoc& document = app->documents().newDocument();
    document.stockwatch().addStock("AAA").name = "Alpha";
    const ViewEnvironment environment{&clock, &app->preferences(), &app->settings().displayFont,
                                      &status};
    {
        // On the stack, so the widget is destroyed before its document is closed.
        ViewWidget widget(document, environment);
        QAccessibleInterface* face = accessible(widget);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Table);
        EXPECT_EQ(face->childCount(), 0);
        EXPECT_EQ(face->tableInterface(), nullptr);

        widget.view().onInitialUpdate();
        QAccessibleTableInterface* cells = face->tableInterface();
        ASSERT_NE(cells, nullptr);
        // The FTSE 100 and Alpha, so Alpha is row 1.
        EXPECT_EQ(cells->rowCount(), 2);
        ASSERT_NE(cells->cellAt(1, 0), nullptr);
        EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Name), "Alpha");
    }
    app->documents().closeDocument(document);
}

TEST_F(ViewAccessibilityTest, AClosedWindowsInterfaceGoesWithIt) {
    ViewWidget& widget = open(writeWatchList("close.qtw", 2));
    QPointer<ViewWidget> alive(&widget);
    QAccessibleInterface* face = accessible(widget);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->tableInterface()->cellAt(1, 0), nullptr);
    // The id is kept because face cannot be used once the window is gone; looking it up shows
    // whether the interface was removed.
    const QAccessible::Id id = QAccessible::uniqueId(face);
    frame->closeWindows(widget.view().document());
    settle();
    // Deletion of the widget may be deferred, so the test waits for the guarded pointer to clear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

}  // namespace
}  // namespace quotarium
