#pragma once

namespace quotarium {

// The numeric command identifiers of the menus, toolbars and popup menu, as
// the menu resources use them. Commands reach a view by these numbers.

// Display modes and toggles.
inline constexpr int kCommandSnapshot = 32776;
inline constexpr int kCommandAlerts = 32854;
inline constexpr int kCommandPortfolio = 32856;
inline constexpr int kCommandPreviousDiff = 32777;
inline constexpr int kCommandHistoryBid = 32778;
inline constexpr int kCommandHistoryOffer = 32779;
inline constexpr int kCommandHistorySpread = 32792;
inline constexpr int kCommandHistoryMid = 32780;
inline constexpr int kCommandHistoryChange = 32787;
inline constexpr int kCommandHistoryVolume = 32791;
inline constexpr int kCommandSingleStock = 32849;
inline constexpr int kCommandGraph = 32863;
inline constexpr int kCommandTogglePercent = 32775;
inline constexpr int kCommandToggleHistoryDiffs = 32788;

// Range navigation.
inline constexpr int kCommandRangeOldest = 32805;
inline constexpr int kCommandRangePreviousSet = 32806;
inline constexpr int kCommandRangeBackOne = 32807;
inline constexpr int kCommandRangeForwardOne = 32808;
inline constexpr int kCommandRangeNextSet = 32809;
inline constexpr int kCommandRangeLatest = 32810;
inline constexpr int kCommandRangeFullSet = 32841;
inline constexpr int kCommandRangeIntraDaySet = 32899;
inline constexpr int kCommandRangeExpandOne = 32831;
inline constexpr int kCommandRangeExpandOneSet = 32832;
inline constexpr int kCommandRangeContractOne = 32844;
inline constexpr int kCommandRangeContractOneSet = 32845;
inline constexpr int kCommandRangeSet10 = 32847;

// Sorting and export.
inline constexpr int kCommandSortCriterion = 32890;
inline constexpr int kCommandExport = 32860;

// Commands of the popup menu handled outside the view's own code.
inline constexpr int kCommandEditStockwatchProperties = 32772;
inline constexpr int kCommandEditGraphProperties = 32866;
inline constexpr int kCommandEditSnapshotDetails = 32865;
inline constexpr int kCommandEditStockNotes = 32886;
inline constexpr int kCommandEditMemo = 32889;
inline constexpr int kCommandStockPurchase = 32857;
inline constexpr int kCommandStockSale = 32898;
inline constexpr int kCommandAddStock = 32891;
inline constexpr int kCommandCopyStock = 32888;
inline constexpr int kCommandDeleteStock = 32821;
inline constexpr int kCommandEditStopLoss = 32851;
inline constexpr int kCommandEditStartRise = 32852;
inline constexpr int kCommandEditAlertPrice = 32855;
inline constexpr int kCommandAcknowledgeAlerts = 32853;
inline constexpr int kCommandStockName = 32892;
inline constexpr int kCommandDeleteSnapshot = 32885;
inline constexpr int kCommandToggleFtseOverlay = 32894;
// Not numbered by the menus of old; given numbers of our own beside them.
inline constexpr int kCommandAverageUpDown = 32900;
// Graph mode's keys (view_keys.h): the next or previous stock's graph, as the
// clicks at the graph's sides show it, and back to the table, as a double
// click returns.
inline constexpr int kCommandGraphNextStock = 32911;
inline constexpr int kCommandGraphPreviousStock = 32912;
inline constexpr int kCommandReturnToTable = 32913;

}  // namespace quotarium
