/*
 * Builds the history tables. Leading name, EPIC and marker columns are followed by one value
 * column per range position, up to kMaxValueColumns. Column j shows the position leftmost - j, so
 * the oldest snapshot is at the left and the range start at the right. Headings come from a
 * reference stock's snapshots. Each subclass supplies fieldValue through snapshotField.
 * fillValueCells writes the values, or their differences from the column to the left, coloured by
 * how each value moved from that neighbour.
 */
#include "display/history_table.h"

#include <algorithm>
#include <utility>

#include "model/stock.h"
#include "model/stockwatch.h"

namespace quotarium {

namespace {

// The heading of a column for which the reference stock has no snapshot.
constexpr std::string_view kNoSnapshotHeading = "None";

// A negative range gives no value columns. Both constructor arguments use this clamp, so the
// column kinds and the alignments agree in count.
int clampedValueColumns(int rangeSize) {
    return std::clamp(rangeSize, 0, HistoryTable::kMaxValueColumns);
}

std::vector<ColumnKind> withValueColumns(std::vector<ColumnKind> leading, int rangeSize,
                                         ColumnKind valueKind) {
    leading.insert(leading.end(), static_cast<std::size_t>(clampedValueColumns(rangeSize)),
                   valueKind);
    return leading;
}

// The snapshot `position` steps back from the newest; positions are wide so
// that a range far beyond any history cannot wrap round.
const Snapshot* snapshotAtPosition(const Stock& stock, long long position) {
    // Positions run from 0 (newest) up to snapshotCount() - 1; anything else gives null.
    if (position < 0 || position >= stock.snapshotCount()) {
        return nullptr;
    }
    return stock.snapshotAt(static_cast<int>(position));
}

}  // namespace

// Unknown field numbers give 0.
double snapshotField(const Snapshot& snapshot, int field) {
    switch (field) {
        case kFieldBid:
            return snapshot.bid();
        case kFieldOffer:
            return snapshot.offer();
        case kFieldSpreadPercent:
            return snapshot.spreadPercent();
        case kFieldMid:
            return snapshot.midPrice;
        case kFieldChange:
            return snapshot.change();
        case kFieldVolume:
            return snapshot.volume;
        case kFieldStopLoss:
            return snapshot.stopLossLevel();
        case kFieldStartRise:
            return snapshot.startRiseLevel();
        default:
            return 0;
    }
}

// The value kind fixes the header and width of each value column: volume for whole-number tables,
// bid otherwise. With leavesOutIndex, rows start from stock 1.
HistoryTable::HistoryTable(const Stockwatch& stockwatch, const TableViewState& state,
                           bool leavesOutIndex, bool wholeNumbers)
    : HistoryTable(stockwatch, state, {kColumnName, kColumnEpic, kColumnMarker},
                   {Alignment::kLeft, Alignment::kLeft, Alignment::kLeft},
                   wholeNumbers ? kColumnVolume : kColumnBid) {
    m_firstStock = leavesOutIndex ? 1 : 0;
    m_wholeNumbers = wholeNumbers;
}

// leading is passed as an lvalue, so withValueColumns gets a copy. That matters because
// leading.size() is read again in the alignment argument and the initialiser; leadingAlignments is
// not reused, so moving it is harmless.
HistoryTable::HistoryTable(const Stockwatch& stockwatch, const TableViewState& state,
                           std::vector<ColumnKind> leading,
                           std::vector<Alignment> leadingAlignments, ColumnKind valueKind)
    : TableLayout(stockwatch, state, withValueColumns(leading, state.rangeSize, valueKind),
                  alignmentsWithRightTail(
                      std::move(leadingAlignments),
                      static_cast<int>(leading.size()) + clampedValueColumns(state.rangeSize))),
      m_leadingColumns(static_cast<int>(leading.size())) {}

int HistoryTable::valueColumnCount() const {
    return columnCount() - m_leadingColumns;
}

// Starts from stock 1 when there are several stocks, and from stock 0 otherwise. It searches
// further only while the reference lacks snapshots for every column. For example, with rangeStart
// 2 and 5 columns, 7 are needed: if stock 1 has 4 and stock 2 has 9, stock 2 is taken and the loop
// stops. Returns null when there are no stocks.
const Stock* HistoryTable::referenceStock() const {
    const Stockwatch& watched = stockwatch();
    const int count = watched.stockCount();
    if (count == 0) {
        return nullptr;
    }
    const int first = count > 1 ? 1 : 0;
    const Stock* reference = watched.stockAt(first);
    const long long needed = static_cast<long long>(rangeStart()) + valueColumnCount();
    for (int i = first + 1; i < count && reference->snapshotCount() < needed; ++i) {
        const Stock* candidate = watched.stockAt(i);
        if (candidate->snapshotCount() > reference->snapshotCount()) {
            reference = candidate;
        }
    }
    return reference;
}

void HistoryTable::columnHeaders(std::vector<std::string>& headers) const {
    headers.emplace_back(columnHeader(kColumnName));
    headers.emplace_back(columnHeader(kColumnEpic));
    // The marker column gets an empty heading, as in the catalogue.
    headers.emplace_back();
    appendValueHeadings(headers, referenceStock());
}

void HistoryTable::appendValueHeadings(std::vector<std::string>& headers,
                                       const Stock* reference) const {
    const int n = valueColumnCount();
    // With rangeStart 0 and 3 columns, columns 0, 1 and 2 show positions 2, 1 and 0.
    const long long leftmost = static_cast<long long>(rangeStart()) + n - 1;
    for (int j = 0; j < n; ++j) {
        const Snapshot* heading =
            reference != nullptr ? snapshotAtPosition(*reference, leftmost - j) : nullptr;
        headers.push_back(heading != nullptr ? timeLabel(*heading)
                                             : std::string(kNoSnapshotHeading));
    }
}

bool HistoryTable::nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) {
    return nextRowIn(cells, next, plainNumbers, {0, columnCount()});
}

bool HistoryTable::nextRowIn(std::vector<Cell>& cells, bool next, bool plainNumbers,
                             ColumnSpan wanted) {
    const Stock* stock = nextStock(next, m_firstStock);
    if (stock == nullptr) {
        return false;
    }
    // Only the leading cells are cleared. fillValueCells rewrites each value cell in the wanted
    // span and leaves the cells outside it as they were.
    clearCells(cells, {0, m_leadingColumns});
    fillNameCells(cells, *stock, stock->snapshotAt(rangeStart()) != nullptr);
    const Snapshot* newest = stock->newest();
    // The marker comes from the newest snapshot, not from the one at the range position.
    if (newest != nullptr && newest->marker) {
        // Index 2 is the third leading column, which is the marker in the public constructor's
        // layout.
        cells[2].text = "A";
    }
    fillValueCells(
        cells, wanted, *stock, [this](const Snapshot& s) { return fieldValue(s); }, m_wholeNumbers,
        plainNumbers);
    return true;
}

int HistoryTable::skipRows(int count, bool next) {
    return skipStocks(count, next, m_firstStock);
}

// Converts a span of table columns into value-column indexes clamped to [0, n]. With 3 leading
// columns and n = 5, {2, 6} becomes {0, 3}.
ColumnSpan HistoryTable::valueColumnsIn(ColumnSpan wanted) const {
    const int n = valueColumnCount();
    return {std::clamp(wanted.first - m_leadingColumns, 0, n),
            std::clamp(wanted.end - m_leadingColumns, 0, n)};
}

void HistoryTable::fillValueCells(std::vector<Cell>& cells, ColumnSpan wanted, const Stock& stock,
                                  const std::function<double(const Snapshot&)>& value,
                                  bool wholeNumbers, bool plainNumbers) const {
    const bool asDiffs = historyAsDiffs();
    const bool asPercent = diffAsPercent();
    // A percentage is never a whole number, even of volumes.
    const bool whole = wholeNumbers && !(asDiffs && asPercent);
    const ColumnSpan columns = valueColumnsIn(wanted);
    const long long leftmost = static_cast<long long>(rangeStart()) + valueColumnCount() - 1;

    // Walking from the oldest column to the newest, each column's older
    // snapshot is the one of the column to its left (for the first column
    // wanted, the one that column would show).
    const Snapshot* older = snapshotAtPosition(stock, leftmost - columns.first + 1);
    // With no older snapshot, olderValue is unused, because the older check below comes first.
    double olderValue = older != nullptr ? value(*older) : 0;
    for (int j = columns.first; j < columns.end; ++j) {
        Cell& cell = cells[static_cast<std::size_t>(m_leadingColumns + j)];
        const Snapshot* shown = snapshotAtPosition(stock, leftmost - j);
        // A gap leaves a blank black cell and drops older, so the next column is not compared
        // across the gap.
        if (shown == nullptr) {
            cell.text.clear();
            cell.colour = kCellBlack;
            older = nullptr;
            continue;
        }
        const double v = value(*shown);
        double text = v;
        cell.colour = kCellBlack;
        // Without an older neighbour the raw value is shown in black, even while differences are
        // shown.
        if (older != nullptr) {
            const double p = olderValue;
            if (asDiffs) {
                // A percentage is 0 when either value is 0, and unlike difference() it is still
                // taken for negative values. For example, p = 200 and v = 210 give 5.00. The
                // colour always comes from v - p, so it follows the raw movement.
                text = !asPercent ? v - p : (v == 0 || p == 0 ? 0 : (v - p) / p * 100);
            }
            cell.colour = signColour(v - p);
        }
        if (whole) {
            // Truncated toward zero, with comma groups unless plainNumbers is set.
            formatWhole(cell.text, truncateToWhole(text), !plainNumbers);
        } else {
            formatDecimal(cell.text, text);
        }
        older = shown;
        olderValue = v;
    }
}

// Each subclass reads a single field; that field decides both what the value columns show and what
// they compare.
double BidHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldBid);
}

double OfferHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldOffer);
}

double SpreadHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldSpreadPercent);
}

double MidHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldMid);
}

double ChangeHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldChange);
}

double VolumeHistoryTable::fieldValue(const Snapshot& snapshot) const {
    return snapshotField(snapshot, kFieldVolume);
}

}  // namespace quotarium
