/*
 * Builds the Portfolio table one row at a time: each stock's holding valued at the range start,
 * then a single totals row. nextRow and skipRows walk the stocks through the shared nextStock
 * cursor. Each row's figures are kept in m_rows so that the totals row can add up every row passed
 * since the walk restarted, whether it was filled or skipped. A call with next false restarts the
 * walk and forgets those rows, so a caller must start each pass that way. m_totalsGiven makes the
 * totals row come once and then ends the table.
 */
#include "display/portfolio_table.h"

#include <string>

#include "model/stock.h"

namespace quotarium {

namespace {

// Money is held in pence and shown in pounds.
constexpr double kPoundsPerPenny = 0.01;

// A quantity, price, value or date of 0 leaves its cell empty.
void putPrice(Cell& cell, double price) {
    // A price prints with formatDecimal's default decimals; putPounds below asks for none.
    if (price != 0) {
        formatDecimal(cell.text, price);
    }
}

// Turns pence into whole pounds, so 123456 pence shows as 1235 if formatDecimal rounds, or 1234 if
// it cuts.
void putPounds(Cell& cell, double pence) {
    if (pence != 0) {
        formatDecimal(cell.text, pence * kPoundsPerPenny, 0);
    }
}

void putDate(Cell& cell, Date date) {
    if (!date.isEmpty()) {
        cell.text = date.format();
    }
}

}  // namespace

PortfolioTable::PortfolioTable(const Stockwatch& stockwatch, const TableViewState& state,
                               const Clock& clock)
    : TableLayout(
          stockwatch, state,
          {kColumnName, kColumnEpic, kColumnQuantity, kColumnDate, kColumnBuyPrice, kColumnBuyValue,
           kColumnDate, kColumnSellPrice, kColumnSellValue, kColumnCosts, kColumnBid, kColumnOffer,
           kColumnProfit, kColumnProfitPercent, kColumnAnnualPercent},
          alignmentsWithRightTail({Alignment::kLeft, Alignment::kLeft}, kColumnCount)),
      m_clock(&clock) {}

bool PortfolioTable::nextRow(std::vector<Cell>& cells, bool next, bool /*plainNumbers*/) {
    // A restart drops the rows kept for the totals; without it a second pass would count each
    // holding twice.
    if (!next) {
        m_rows.clear();
        m_totalsGiven = false;
    }
    const Stock* stock = nextStock(next);
    if (stock != nullptr) {
        clearCells(cells);
        // The row is kept before it is drawn, and fillStockRow reads it back from m_rows.
        m_rows.push_back(portfolioRow(*stock, stock->snapshotAt(rangeStart()), *m_clock));
        fillStockRow(cells, m_rows.back(), *stock);
        return true;
    }
    if (m_totalsGiven) {
        return false;
    }
    // After the last stock this call gives the totals row. It returns true once, and later calls
    // return false until a restart.
    clearCells(cells);
    fillTotalsRow(cells);
    m_totalsGiven = true;
    // Once the totals are given the rows are no longer needed.
    m_rows.clear();
    return true;
}

// Moves on like nextRow without touching any cells, yet keeps each stock's figures so the totals
// row after a skip still covers every stock. The totals row counts as one of the rows skipped. The
// count returned falls short of `count` only when the table ends first.
int PortfolioTable::skipRows(int count, bool next) {
    if (!next) {
        m_rows.clear();
        m_totalsGiven = false;
    }
    int rows = 0;
    while (rows < count) {
        // Only the first step of a restarted skip restarts the cursor; every later step must move
        // on.
        const Stock* stock = nextStock(next || rows > 0);
        if (stock != nullptr) {
            m_rows.push_back(portfolioRow(*stock, stock->snapshotAt(rangeStart()), *m_clock));
        } else if (!m_totalsGiven) {
            m_totalsGiven = true;
            m_rows.clear();
        } else {
            break;
        }
        ++rows;
    }
    return rows;
}

void PortfolioTable::fillStockRow(std::vector<Cell>& cells, const PortfolioRow& row,
                                  const Stock& stock) const {
    cells[kName].text = row.name;
    cells[kEpic].text = row.epic;
    if (row.kind == PortfolioRowKind::kNameOnly) {
        return;
    }
    // Alerts colour the names as in every table: the row shows a snapshot.
    if (stock.alerted) {
        cells[kName].colour = kCellRed;
        cells[kEpic].colour = kCellRed;
    }
    // A zero quantity stays blank, as the zero values do through the put helpers.
    if (row.quantity != 0) {
        cells[kQuantity].text = std::to_string(row.quantity);
    }
    putDate(cells[kPurchaseDate], row.purchaseDate);
    putPrice(cells[kBuyPrice], row.purchasePrice);
    putPounds(cells[kBuyValue], row.buyValue);
    putDate(cells[kSaleDate], row.saleDate);
    putPrice(cells[kSellPrice], row.salePrice);
    putPounds(cells[kSellValue], row.sellValue);
    // The index is not held: it has no costs, prices or profit.
    if (row.kind == PortfolioRowKind::kIndex) {
        return;
    }
    // Costs, prices and profit print even when they are 0, unlike the purchase and sale cells
    // above.
    formatDecimal(cells[kCosts].text, row.costs * kPoundsPerPenny);
    formatDecimal(cells[kBid].text, row.bid);
    formatDecimal(cells[kOffer].text, row.offer);
    formatDecimal(cells[kProfit].text, row.profit * kPoundsPerPenny);
    formatDecimal(cells[kProfitPercent].text, row.profitPercent);
    formatDecimal(cells[kAnnualPercent].text, row.annualPercent);
    // The three profit columns all take the colour the row's sign gives.
    for (int column : {kProfit, kProfitPercent, kAnnualPercent}) {
        cells[column].colour = row.sign;
    }
}

// Totals come from the kept rows. Name and EPIC stay empty, and the buy and sell values print even
// at 0.
void PortfolioTable::fillTotalsRow(std::vector<Cell>& cells) const {
    const PortfolioTotals totals = portfolioTotals(m_rows, *m_clock);
    formatDecimal(cells[kBuyValue].text, totals.buyValue * kPoundsPerPenny, 0);
    formatDecimal(cells[kSellValue].text, totals.sellValue * kPoundsPerPenny, 0);
    formatDecimal(cells[kCosts].text, totals.costs * kPoundsPerPenny);
    formatDecimal(cells[kProfit].text, totals.profit * kPoundsPerPenny);
    formatDecimal(cells[kProfitPercent].text, totals.profitPercent);
    formatDecimal(cells[kAnnualPercent].text, totals.annualPercent);
    for (int column : {kProfit, kProfitPercent, kAnnualPercent}) {
        cells[column].colour = totals.sign;
    }
}

}  // namespace quotarium
