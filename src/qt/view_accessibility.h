#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "display/view_text.h"

class QAccessibleEvent;

namespace quotarium {

class ViewWidget;

// What changed in a view window, for assistive technology.
enum class ViewChange {
    Contents,   // anything: mode, figures, range, toggles, highlight
    Highlight,  // at most which row is highlighted
};

// Installs the factory that gives every ViewWidget a ViewAccessible. Only
// the first call does anything.
void installViewAccessibility();

// `widget` has its view now (the end of its construction): its interface may
// read it. Installs the factory first.
void attachViewAccessibility(ViewWidget& widget);

// Tells the accessible interface of `widget`, when one was made, that the
// view changed; it reads the view afresh and tells assistive technology,
// when some listens.
void notifyViewAccessibility(ViewWidget& widget, ViewChange change);
// `widget` is being destroyed: its interface answers nothing from now on, as
// before it was attached.
void detachViewAccessibility(ViewWidget& widget);

// Gives every event the interfaces send to `observer` too (an empty function:
// none), also where no assistive technology listens and Qt drops them, so
// that tests can see them.
void setViewAccessibilityObserver(std::function<void(QAccessibleEvent&)> observer);

// A view window as assistive technology reads it. In a table mode it is a
// table (QAccessible::Table, with QAccessibleTableInterface): its children
// are the header cells, then the cells row by row, each named by the text
// drawn in it, and the highlighted row is its selection. In Graph mode it is
// a chart (QAccessible::Chart) without children, named after the stock and
// described in words. Every text comes from the core (viewText), read once
// after each change the view reports.
class ViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ViewAccessible(ViewWidget* widget);
    ~ViewAccessible() override;
    ViewAccessible(const ViewAccessible&) = delete;
    ViewAccessible& operator=(const ViewAccessible&) = delete;

    // QAccessibleInterface
    bool isValid() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    // The highlight follows the user's clicks and keys only.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    void viewChanged(ViewChange change);
    void detach();

    // For the cells.
    bool hasCell(CellPlace place) const;
    QString cellText(CellPlace place) const;
    QRect cellScreenRect(CellPlace place) const;
    bool cellShows(CellPlace place) const;
    bool hasFocus() const;
    QAccessibleInterface* headerCell(int column) const;

private:
    ViewWidget* viewWidget() const;
    bool showsTable() const;
    // The view's texts, read when first asked for after a change.
    const ViewText& shown() const;
    // The child index of `place`: the header cells come first.
    int childIndex(CellPlace place) const;
    QAccessibleInterface* cell(CellPlace place) const;
    void dropCells();
    void sendHighlight(int row);
    void send(QAccessibleEvent& event);

    // The widget's address, which still finds this in the list of interfaces
    // made while the widget is being destroyed.
    const ViewWidget* m_key;
    bool m_detached = false;
    mutable std::optional<ViewText> m_text;
    // The cells made so far, by child index; the accessibility cache owns
    // them.
    mutable QHash<int, QAccessible::Id> m_cells;
};

}  // namespace quotarium
