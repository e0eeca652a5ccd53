#pragma once

#include <string_view>

namespace quotarium {

// The 30 kinds of table column. A kind fixes its header text and its width in
// characters; the numbering is the one the tables have always used.
enum ColumnKind : int {
    kColumnName = 0,
    kColumnBid = 1,
    kColumnOffer = 2,
    kColumnSpreadPercent = 3,
    kColumnMid = 4,
    kColumnChange = 5,
    kColumnChangePercent = 6,
    kColumnHigh = 7,
    kColumnLow = 8,
    kColumnOpen = 9,
    kColumnVolume = 10,
    kColumnTime = 11,
    kColumnAlert1 = 12,
    kColumnAlert2 = 13,  // catalogued, but no table shows it
    kColumnStopLossPercent = 14,
    kColumnStartRisePercent = 15,
    kColumnStopLoss = 16,
    kColumnStartRise = 17,
    kColumnBuyPrice = 18,
    kColumnSellPrice = 19,
    kColumnDate = 20,
    kColumnQuantity = 21,
    kColumnCosts = 22,
    kColumnProfit = 23,
    kColumnProfitPercent = 24,
    kColumnAnnualPercent = 25,
    kColumnSellValue = 26,
    kColumnBuyValue = 27,
    kColumnMarker = 28,  // the "A" marker of a quote; no header
    kColumnEpic = 29,
};

inline constexpr int kColumnKindCount = 30;

// How a column places its texts.
enum class Alignment : int { kLeft = 0, kCentre = 1, kRight = 2 };

// The header text of `kind`; empty for the marker column and for any value
// outside the catalogue.
std::string_view columnHeader(int kind);

// The width of `kind` in characters; 0 outside the catalogue.
int columnWidth(int kind);

}  // namespace quotarium
