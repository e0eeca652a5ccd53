#pragma once

#include <optional>
#include <string_view>

#include "model/date.h"
#include "model/time.h"

namespace quotarium {

class FormHost;
class Stockwatch;
struct CommandTarget;

inline constexpr const char* kCannotEditSnapshotInMode =
    "Snapshot details cannot be edited in historic or graph view modes";
inline constexpr const char* kSelectStockToViewFirst = "Please select a stock to view first";
inline constexpr const char* kNoSnapshotToEdit = "No snapshot found to edit";
inline constexpr const char* kBadSnapshotTime =
    "Bad time entered, please enter hours:minutes:seconds";
inline constexpr const char* kBadSnapshotDate = "Bad date entered, please enter day/month/year";
inline constexpr const char* kCannotDeleteSnapshotInMode =
    "Snapshots cannot be deleted in historic or graph view modes";
inline constexpr const char* kConfirmDeleteSnapshot =
    "Are you sure you wish to delete this entire snapshot";

inline constexpr const char* kSnapshotDetailsTitle = "Edit Snapshot Data";
inline constexpr const char* kBidPriceLabel = "Bid Price";
inline constexpr const char* kOfferPriceLabel = "Offer Price";
inline constexpr const char* kMidPriceLabel = "Mid Price";
inline constexpr const char* kPriceChangeLabel = "Price Change";
inline constexpr const char* kHighPriceLabel = "High Price";
inline constexpr const char* kLowPriceLabel = "Low Price";
inline constexpr const char* kOpeningPriceLabel = "Opening Price";
inline constexpr const char* kVolumeLabel = "Volume";
inline constexpr const char* kTimeLabel = "Time";
inline constexpr const char* kDateLabel = "Date";

// Both commands show their refusal in a message box and then change nothing,
// as does Cancel. On true the caller marks the document modified and redraws.

// Corrects the figures of the picked stock's Snapshot at the range position,
// in the table modes other than History. Prices are re-expressed against the
// entered mid price (so the stop-loss and start-rise levels, kept as they
// were, move with it); a price left as shown keeps its exact stored value. A
// time or date that does not read as one is refused with kBadSnapshotTime or
// kBadSnapshotDate and the form shown again with what was entered.
bool editSnapshotDetailsCommand(Stockwatch& stockwatch, const CommandTarget& target,
                                FormHost& forms);

// After a Yes, removes the Snapshot at the range position from every stock
// that has one there. Refused in History and Graph modes; needs no selection.
bool deleteSnapshotCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);

// Strict readings of what a person types, blanks around allowed:
// "hours:minutes[:seconds]" with hours 0-23 and the others 0-59, and
// "day/month/year" (a two-digit year is 19yy from 51, else 20yy) naming a day
// that exists between 1990 and 2090. Anything else gives nullopt.
std::optional<Time> readTypedTime(std::string_view text);
std::optional<Date> readTypedDate(std::string_view text);

}  // namespace quotarium
