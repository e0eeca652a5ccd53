#pragma once

#include <functional>
#include <string>
#include <vector>

#include "display/table_layout.h"

namespace quotarium {

// The figures of a snapshot a history can show, numbered as the Single
// table's rows.
enum SnapshotField : int {
    kFieldBid = 0,
    kFieldOffer = 1,
    kFieldSpreadPercent = 2,
    kFieldMid = 3,
    kFieldChange = 4,
    kFieldVolume = 5,
    kFieldStopLoss = 6,
    kFieldStartRise = 7,
};

inline constexpr int kSnapshotFieldCount = 8;

// The figure `field` of `snapshot`; 0 for a field outside the list.
double snapshotField(const Snapshot& snapshot, int field);

// The history of one figure across the stocks: Name, EPIC and marker, then
// rangeSize value columns, oldest on the left, the rightmost the snapshot at
// the range position. Each value is shown as it is or, while the
// Stockwatch's historyAsDiffs is set, as its difference from the snapshot
// before it; coloured by that difference either way. The six variants below
// differ only in the figure they read.
class HistoryTable : public TableLayout {
public:
    // The figure this table shows for one snapshot.
    virtual double fieldValue(const Snapshot& snapshot) const = 0;

    // "Name", "EPIC", the marker's empty header, then each value column's
    // time label, taken from the reference stock (see referenceStock).
    void columnHeaders(std::vector<std::string>& headers) const override;
    bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) final;
    // Writes the leading columns and the value columns in `wanted`.
    bool nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                   ColumnSpan wanted) override;
    int skipRows(int count, bool next) override;

    // rangeSize, held between 0 and kMaxValueColumns so that a damaged file's
    // range cannot ask for a negative or enormous number of columns.
    int valueColumnCount() const;
    static constexpr int kMaxValueColumns = 65536;  // far above the largest history limits

    // The stock whose snapshots head the value columns: the one at position 1
    // (0 when it is alone); while it has fewer snapshots than the range needs,
    // each following stock with more snapshots takes its place. nullptr for a
    // Stockwatch with no stock at all.
    const Stock* referenceStock() const;

    static constexpr int kLeadingColumns = 3;  // Name, EPIC, marker

protected:
    // `leavesOutIndex`: the rows start after the FTSE 100 (position 0), whose
    // level is not a price with a bid, an offer, a spread or a volume.
    // `wholeNumbers`: values are shown as whole numbers (volumes).
    HistoryTable(const Stockwatch& stockwatch, const TableViewState& state, bool leavesOutIndex,
                 bool wholeNumbers);
    // For tables of their own columns (the Single table).
    HistoryTable(const Stockwatch& stockwatch, const TableViewState& state,
                 std::vector<ColumnKind> leading, std::vector<Alignment> leadingAlignments,
                 ColumnKind valueKind);

    // Fills the value cells of the columns in `wanted` (value columns start
    // at leadingColumnCount()) with `stock`'s history of the figure `value`
    // reads, as this table shows values.
    void fillValueCells(std::vector<Cell>& cells, ColumnSpan wanted, const Stock& stock,
                        const std::function<double(const Snapshot&)>& value, bool wholeNumbers,
                        bool plainNumbers) const;
    // The value columns among `wanted`, as positions j (0 the leftmost, the
    // oldest) of the value columns.
    ColumnSpan valueColumnsIn(ColumnSpan wanted) const;
    int leadingColumnCount() const { return m_leadingColumns; }
    // Appends one heading per value column, from `reference`'s snapshots.
    void appendValueHeadings(std::vector<std::string>& headers, const Stock* reference) const;

private:
    int m_leadingColumns;
    int m_firstStock = 0;
    bool m_wholeNumbers = false;
};

class BidHistoryTable final : public HistoryTable {
public:
    BidHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, true, false) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

class OfferHistoryTable final : public HistoryTable {
public:
    OfferHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, true, false) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

class SpreadHistoryTable final : public HistoryTable {
public:
    SpreadHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, true, false) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

class MidHistoryTable final : public HistoryTable {
public:
    MidHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, false, false) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

class ChangeHistoryTable final : public HistoryTable {
public:
    ChangeHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, false, false) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

class VolumeHistoryTable final : public HistoryTable {
public:
    VolumeHistoryTable(const Stockwatch& stockwatch, const TableViewState& state)
        : HistoryTable(stockwatch, state, true, true) {}
    double fieldValue(const Snapshot& snapshot) const override;
};

}  // namespace quotarium
