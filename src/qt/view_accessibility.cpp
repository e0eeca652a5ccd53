/*
 * Presents a ViewWidget to assistive technology through Qt's accessibility layer: a factory
 * creates a ViewAccessible for each ViewWidget, and that interface hands out cell interfaces that
 * sit in Qt's accessibility cache. The interface reads the view's texts through viewText, keeps
 * them until the widget reports a change, and then sends Qt the matching events. Three
 * process-wide registries connect the widget's lifecycle calls to these interfaces: interfaces
 * made by widget address, widgets currently attached, and an optional event observer. The widget's
 * constructor calls attachViewAccessibility, its changes call notifyViewAccessibility, and its
 * destructor calls detachViewAccessibility; after the destructor call its interface answers
 * nothing.
 */
#include "qt/view_accessibility.h"

#include <QAccessibleEvent>
#include <QSet>
#include <utility>

#include "display/quotarium_view.h"
#include "qt/qt_text.h"
#include "qt/view_widget.h"

namespace quotarium {

namespace {

// Maps each widget's address to the interface the factory made for it, so that notify and detach
// calls coming from the widget can reach that interface.
QHash<const ViewWidget*, ViewAccessible*>& interfaces() {
    static QHash<const ViewWidget*, ViewAccessible*> made;
    return made;
}

// The windows whose view can be read: from the end of their construction to
// the start of their destruction.
QSet<const ViewWidget*>& attached() {
    static QSet<const ViewWidget*> widgets;
    return widgets;
}

// An optional hook that receives every event sent, in addition to Qt; it is empty until
// setViewAccessibilityObserver sets it.
std::function<void(QAccessibleEvent&)>& observer() {
    static std::function<void(QAccessibleEvent&)> seen;
    return seen;
}

// Whether anybody hears the events: Qt drops them without assistive
// technology.
bool listened() {
    return QAccessible::isActive() || static_cast<bool>(observer());
}

// Qt passes the class name of the object it is querying; any other class gets null, which leaves
// the object to other factories or to Qt's defaults.
QAccessibleInterface* viewAccessibleFactory(const QString& key, QObject* object) {
    if (key != QLatin1String(ViewWidget::staticMetaObject.className())) {
        return nullptr;
    }
    auto* widget = qobject_cast<ViewWidget*>(object);
    return widget != nullptr ? new ViewAccessible(widget) : nullptr;
}

// One cell of the table, or one of its header cells (row -1). It reads its
// text and place from the table each time; the table drops every cell when
// the view changes, so a cell never outlives the table it belongs to.
class ViewCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The cell keeps only a pointer to its table and its place, so every answer reflects whatever
    // the table currently holds.
    ViewCellAccessible(ViewAccessible* table, CellPlace place) : m_table(table), m_place(place) {}

    // A cell stays valid only while its table is valid and its place still lies within the table's
    // current headers and rows.
    bool isValid() const override { return m_table->isValid() && m_table->hasCell(m_place); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_table->window(); }
    QAccessibleInterface* parent() const override { return m_table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_table->cellText(m_place) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return m_table->cellScreenRect(m_place); }
    QAccessible::Role role() const override {
        return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    // An invalid cell reports only the invalid flag. A cell that is scrolled out of sight or
    // hidden under the header line is both invisible and offscreen. Only body cells can be
    // selected or focused, and focus falls only on column 0 of the highlighted row while the
    // window has the focus.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_table->cellShows(m_place);
        state.offscreen = state.invisible;
        if (!isHeader()) {
            state.selectable = true;
            state.selected = isSelected();
            state.focusable = true;
            state.focused = state.selected && m_place.column == 0 && m_table->hasFocus();
        }
        return state;
    }
    // Header cells offer no table-cell interface, so only body cells present a row, a column and
    // their headers.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface && !isHeader()) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return !isHeader() && m_table->isRowSelected(m_place.row); }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // headerCell returns null for a column outside the table, and the list is then empty.
        QAccessibleInterface* header = m_table->headerCell(m_place.column);
        return header != nullptr ? QList<QAccessibleInterface*>{header}
                                 : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_place.column; }
    int rowIndex() const override { return m_place.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_table; }

    ViewAccessible* owner() const { return m_table; }
    CellPlace place() const { return m_place; }

private:
    bool isHeader() const { return m_place.row < 0; }

    ViewAccessible* m_table;
    CellPlace m_place;
};

// Rect treats right and bottom as exclusive, while QRect's corner points are inclusive. A Rect
// with left 0 and right 10 therefore becomes a QRect with right() equal to 9 and a width of 10.
QRect toQRect(const Rect& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

void installViewAccessibility() {
    // The static local is initialised exactly once, so the factory is installed only on the first
    // call however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(viewAccessibleFactory);
        return true;
    }();
    (void)installed;
}

// The widget joins the attached set only here; until then shown() returns an empty text.
void attachViewAccessibility(ViewWidget& widget) {
    installViewAccessibility();
    attached().insert(&widget);
}

void notifyViewAccessibility(ViewWidget& widget, ViewChange change) {
    if (ViewAccessible* made = interfaces().value(&widget)) {
        made->viewChanged(change);
    }
}

void detachViewAccessibility(ViewWidget& widget) {
    attached().remove(&widget);
    if (ViewAccessible* made = interfaces().value(&widget)) {
        made->detach();
    }
}

void setViewAccessibilityObserver(std::function<void(QAccessibleEvent&)> seen) {
    observer() = std::move(seen);
}

// Registers under the widget's address so that notify and detach calls can reach this interface.
ViewAccessible::ViewAccessible(ViewWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Table), m_key(widget) {
    interfaces().insert(m_key, this);
}

// Removes the map entry only if it still points here, because detach has already removed it and
// another interface may since have been registered under the same address.
ViewAccessible::~ViewAccessible() {
    dropCells();
    if (interfaces().value(m_key) == this) {
        interfaces().remove(m_key);
    }
}

ViewWidget* ViewAccessible::viewWidget() const {
    // Returns null after detach, so that every method reading the widget stops at that point.
    return m_detached ? nullptr : static_cast<ViewWidget*>(widget());
}

bool ViewAccessible::isValid() const {
    return !m_detached && QAccessibleWidget::isValid();
}

bool ViewAccessible::showsTable() const {
    return shown().kind == ViewText::Kind::Table;
}

// Returns a shared, default-constructed ViewText while detached or not yet attached. Otherwise it
// reads the view lazily on the first request after m_text has been cleared.
const ViewText& ViewAccessible::shown() const {
    static const ViewText nothing;
    ViewWidget* widget = viewWidget();
    if (widget == nullptr || !attached().contains(m_key)) {
        return nothing;
    }
    // Nothing is kept only until the first table is built, which the view
    // does not report.
    if (!m_text || m_text->kind == ViewText::Kind::Nothing) {
        m_text = viewText(widget->view());
    }
    return *m_text;
}

QAccessible::Role ViewAccessible::role() const {
    return shown().kind == ViewText::Kind::Graph ? QAccessible::Chart : QAccessible::Table;
}

QAccessible::State ViewAccessible::state() const {
    if (!isValid()) {
        QAccessible::State state;
        state.invalid = true;
        return state;
    }
    return QAccessibleWidget::state();
}

// A name or description given to the widget itself wins over the view's.
QString ViewAccessible::text(QAccessible::Text t) const {
    if (!isValid()) {
        return {};
    }
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return toQString(shown().name);
    }
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
        return toQString(shown().description);
    }
    return QAccessibleWidget::text(t);
}

int ViewAccessible::childCount() const {
    // The header row counts as one row, so 4 rows and 3 columns give (4 + 1) * 3 = 15 children.
    return showsTable() ? (rowCount() + 1) * columnCount() : 0;
}

// Row -1 maps to indices 0 through columns - 1. With 3 columns, place {1, 1} gives (1 + 1) * 3 + 1
// = 7.
int ViewAccessible::childIndex(CellPlace place) const {
    return (place.row + 1) * columnCount() + place.column;
}

QAccessibleInterface* ViewAccessible::child(int index) const {
    const int columns = columnCount();
    if (!showsTable() || columns == 0 || index < 0 || index >= childCount()) {
        return nullptr;
    }
    // This reverses childIndex: with 3 columns, index 7 gives row 7 / 3 - 1 = 1 and column 7 % 3 =
    // 1. The columns == 0 guard above keeps the division defined.
    return cell({index / columns - 1, index % columns});
}

int ViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const ViewCellAccessible*>(child);
    // Only this table's own cells count, and only while their place still exists in the current
    // texts.
    if (cell == nullptr || cell->owner() != this || !hasCell(cell->place())) {
        return -1;
    }
    return childIndex(cell->place());
}

QAccessibleInterface* ViewAccessible::childAt(int x, int y) const {
    ViewWidget* widget = viewWidget();
    if (widget == nullptr || !showsTable()) {
        return nullptr;
    }
    // Qt gives the point in screen coordinates. It is mapped into the viewport, and points outside
    // the viewport, such as on the scroll bars, find no cell.
    const QPoint at = widget->viewport()->mapFromGlobal(QPoint(x, y));
    if (!widget->viewport()->rect().contains(at)) {
        return nullptr;
    }
    const std::optional<CellPlace> place =
        shownCellAt(widget->view(), {at.x(), at.y()}, rowCount());
    return place ? cell(*place) : nullptr;
}

// The highlighted row's first cell, where the keys move the highlight.
QAccessibleInterface* ViewAccessible::focusChild() const {
    if (hasFocus() && showsTable() && shown().table.selectedRow >= 0 && columnCount() > 0) {
        return cell({shown().table.selectedRow, 0});
    }
    return QAccessibleWidget::focusChild();
}

void* ViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The table interface is offered only while valid and in a table mode; in Graph mode the
        // interface has no table side.
        return isValid() && showsTable() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* ViewAccessible::cellAt(int row, int column) const {
    const CellPlace place{row, column};
    // Negative rows are rejected here, so header cells are reachable only through headerCell and
    // child.
    return row >= 0 && hasCell(place) ? cell(place) : nullptr;
}

QAccessibleInterface* ViewAccessible::headerCell(int column) const {
    const CellPlace place{-1, column};
    return hasCell(place) ? cell(place) : nullptr;
}

QAccessibleInterface* ViewAccessible::cell(CellPlace place) const {
    const int index = childIndex(place);
    // Reuses the cell registered for this index while the cache still holds it. Otherwise a new
    // cell is made and registered, and the cache takes ownership of it.
    if (QAccessibleInterface* made = QAccessible::accessibleInterface(m_cells.value(index))) {
        return made;
    }
    auto* made = new ViewCellAccessible(const_cast<ViewAccessible*>(this), place);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

void ViewAccessible::dropCells() {
    // The map is emptied before the cache deletes the cells, so nothing looks up a cell that is
    // being deleted.
    const QHash<int, QAccessible::Id> cells = std::exchange(m_cells, {});
    for (const QAccessible::Id id : cells) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

int ViewAccessible::selectedCellCount() const {
    // At most one row is selected, so this is either 0 or columnCount().
    return selectedRowCount() * columnCount();
}

QList<QAccessibleInterface*> ViewAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column) {
            cells.append(cell({row, column}));
        }
    }
    return cells;
}

QString ViewAccessible::columnDescription(int column) const {
    return cellText({-1, column});
}

// A row is told by its first cell: the stock's name, or the Single table's
// field.
QString ViewAccessible::rowDescription(int row) const {
    return row >= 0 ? cellText({row, 0}) : QString();
}

int ViewAccessible::selectedRowCount() const {
    return selectedRows().size();
}

int ViewAccessible::columnCount() const {
    return static_cast<int>(shown().table.headers.size());
}

int ViewAccessible::rowCount() const {
    return static_cast<int>(shown().table.rows.size());
}

QList<int> ViewAccessible::selectedRows() const {
    const int row = shown().table.selectedRow;
    return row >= 0 ? QList<int>{row} : QList<int>{};
}

bool ViewAccessible::isRowSelected(int row) const {
    return row >= 0 && row == shown().table.selectedRow;
}

// Every change comes through viewChanged, which has dropped the cells before
// it sends the event that brings Qt here.
void ViewAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    dropCells();
}

bool ViewAccessible::hasCell(CellPlace place) const {
    const TableText& table = shown().table;
    return place.row >= -1 && place.row < static_cast<int>(table.rows.size()) &&
           place.column >= 0 && place.column < static_cast<int>(table.headers.size());
}

// A data row shorter than the headers yields an empty name for the missing columns.
QString ViewAccessible::cellText(CellPlace place) const {
    if (!hasCell(place)) {
        return {};
    }
    const TableText& table = shown().table;
    const auto column = static_cast<std::size_t>(place.column);
    if (place.row < 0) {
        return toQString(table.headers[column]);
    }
    const std::vector<std::string>& row = table.rows[static_cast<std::size_t>(place.row)];
    return column < row.size() ? toQString(row[column]) : QString();
}

QRect ViewAccessible::cellScreenRect(CellPlace place) const {
    ViewWidget* widget = viewWidget();
    if (widget == nullptr || !hasCell(place)) {
        return {};
    }
    // The view gives the cell in viewport coordinates. Only the top-left corner is mapped to the
    // screen, and the size is kept as it is.
    const std::optional<Rect> rect = shownCellRect(widget->view(), place);
    if (!rect) {
        return {};
    }
    const QRect client = toQRect(*rect);
    return QRect(widget->viewport()->mapToGlobal(client.topLeft()), client.size());
}

// Whether some of the cell is in sight: in the window, and a row not under
// the header line that stays at the top.
bool ViewAccessible::cellShows(CellPlace place) const {
    ViewWidget* widget = viewWidget();
    if (widget == nullptr || !hasCell(place)) {
        return false;
    }
    const std::optional<Rect> rect = shownCellRect(widget->view(), place);
    if (!rect) {
        return false;
    }
    QRect sight = widget->viewport()->rect();
    if (place.row >= 0) {
        // For body rows, the visible area starts one cell height below the viewport's top, which
        // leaves out the header line drawn over it.
        sight.setTop(rect->bottom - rect->top);
    }
    return toQRect(*rect).intersects(sight);
}

bool ViewAccessible::hasFocus() const {
    ViewWidget* widget = viewWidget();
    return widget != nullptr && widget->hasFocus();
}

void ViewAccessible::viewChanged(ViewChange change) {
    if (!isValid()) {
        return;
    }
    // A highlight move reuses the cached texts and changes only the selected row, which is set to
    // -1 when that row is outside the table. Without a cache, it falls through to a full re-read.
    if (change == ViewChange::Highlight && m_text) {
        // Only the highlight moved: the texts stand.
        const int before = m_text->table.selectedRow;
        const int row = viewWidget()->view().selectedRow();
        m_text->table.selectedRow = hasCell({row, 0}) ? row : -1;
        if (m_text->table.selectedRow != before && listened()) {
            sendHighlight(m_text->table.selectedRow);
        }
        return;
    }
    // Clears the cache and the cells first, so that the next query reads the view afresh even when
    // nobody listens and no event is sent.
    const std::optional<ViewText> before = std::exchange(m_text, std::nullopt);
    dropCells();
    if (!listened()) {
        return;
    }
    // Texts are read immediately so that the old and new values can be compared. Each event below
    // is sent only for something that actually differs, or for every event when there was no
    // earlier reading.
    const ViewText& now = shown();
    if (now.kind == ViewText::Kind::Table) {
        QAccessibleTableModelChangeEvent reset(widget(),
                                               QAccessibleTableModelChangeEvent::ModelReset);
        send(reset);
    }
    if (!before || before->kind != now.kind) {
        QAccessibleEvent children(widget(), QAccessible::ObjectReorder);
        send(children);
    }
    if (!before || before->name != now.name) {
        QAccessibleEvent name(widget(), QAccessible::NameChanged);
        send(name);
    }
    if (!before || before->description != now.description) {
        QAccessibleEvent description(widget(), QAccessible::DescriptionChanged);
        send(description);
    }
    if (!before || before->table.selectedRow != now.table.selectedRow) {
        sendHighlight(now.table.selectedRow);
    }
}

// The highlighted row is the table's selection, and its first cell the one
// the keys are on while the window has the focus.
void ViewAccessible::sendHighlight(int row) {
    // No highlighted row, or no columns, is reported as a cleared selection within the table.
    if (row < 0 || columnCount() == 0) {
        QAccessibleEvent cleared(widget(), QAccessible::SelectionWithin);
        send(cleared);
        return;
    }
    QAccessibleEvent selection(widget(), QAccessible::Selection);
    // The event refers to the row's first cell by its child index, which already counts the header
    // cells.
    selection.setChild(childIndex({row, 0}));
    send(selection);
    if (hasFocus()) {
        QAccessibleEvent focus(widget(), QAccessible::Focus);
        focus.setChild(childIndex({row, 0}));
        send(focus);
    }
}

void ViewAccessible::send(QAccessibleEvent& event) {
    // The observer sees the event before Qt, and it sees it even when Qt drops the event for lack
    // of listeners.
    if (observer()) {
        observer()(event);
    }
    QAccessible::updateAccessibility(&event);
}

// Removing the map entry stops further notifications. m_detached makes isValid false and
// viewWidget null, so the interface answers nothing until Qt destroys it.
void ViewAccessible::detach() {
    interfaces().remove(m_key);
    dropCells();
    m_text.reset();
    m_detached = true;
}

}  // namespace quotarium
