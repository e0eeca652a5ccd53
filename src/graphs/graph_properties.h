#pragma once

namespace quotarium {

class FormHost;
class Stockwatch;

inline constexpr const char* kGraphPropertiesTitle = "Edit Graph Properties";
inline constexpr const char* kGraphPropertiesNotHere =
    "Graph properties cannot be edited in this view";
inline constexpr const char* kFtseDataNotFound = "FTSE 100 data not found";

// "Edit Graph Properties": the form for the current graph of the stock at the
// Stockwatch's selectedStock, available only while a graph is shown
// (`inGraphMode`; otherwise the refusal is shown). On OK the graph (or, with
// "Apply to all graphs", the same slot of every stock but the FTSE 100 at
// position 0) is rebuilt with the chosen secondaries in a fixed order. Returns
// whether anything changed, when the caller marks the document modified and
// redraws.
bool editGraphProperties(Stockwatch& stockwatch, FormHost& host, bool inGraphMode);

// "Toggle FTSE 100 overlay" on the current graph of the selected stock: removes
// a FTSE 100 overlay, or replaces any overlay by one of the FTSE 100 (full
// height). Does nothing outside Graph mode. Returns whether the graph changed.
bool toggleFtseOverlay(Stockwatch& stockwatch, FormHost& host, bool inGraphMode);
// Whether the current graph of the selected stock carries the FTSE 100 overlay.
bool showsFtseOverlay(const Stockwatch& stockwatch);

}  // namespace quotarium
