#pragma once

#include <vector>

#include "display/table_layout.h"
#include "portfolio/portfolio_figures.h"

namespace quotarium {

class Clock;

// Each stock's holding valued at the range position, then a totals row. The
// figures are portfolioRow's and portfolioTotals'; held days count to the
// clock's today.
class PortfolioTable : public TableLayout {
public:
    PortfolioTable(const Stockwatch& stockwatch, const TableViewState& state, const Clock& clock);

    // One row per stock and, after the last, the totals row (whose Name and
    // EPIC are empty).
    bool nextRow(std::vector<Cell>& cells, bool next, bool plainNumbers) override;
    // Passes rows without filling cells, but keeps their figures for the totals.
    int skipRows(int count, bool next) override;

    // Column positions.
    enum Column : int {
        kName,
        kEpic,
        kQuantity,
        kPurchaseDate,
        kBuyPrice,
        kBuyValue,
        kSaleDate,
        kSellPrice,
        kSellValue,
        kCosts,
        kBid,
        kOffer,
        kProfit,
        kProfitPercent,
        kAnnualPercent,
        kColumnCount
    };

private:
    void fillStockRow(std::vector<Cell>& cells, const PortfolioRow& row, const Stock& stock) const;
    void fillTotalsRow(std::vector<Cell>& cells) const;

    const Clock* m_clock;
    // The rows given since the first, for the totals.
    std::vector<PortfolioRow> m_rows;
    bool m_totalsGiven = false;
};

}  // namespace quotarium
