#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

class FormHost;
class Stockwatch;
struct CommandTarget;

inline constexpr const char* kCannotDeleteInThisMode =
    "Cannot delete a stock whilst in this display mode";
inline constexpr const char* kNoStockSelectedToDelete = "No Stock selected to delete";
inline constexpr const char* kFtseCannotBeDeleted = "FTSE 100 cannot be deleted";
inline constexpr const char* kFtseCannotBeCopied = "FTSE 100 cannot be copied";
inline constexpr const char* kSelectAStockFirst = "Please select a stock first";

inline constexpr const char* kCopyStockTitle = "Copy Stock Data";
inline constexpr const char* kNoOtherWatchList =
    "There is no other watch list open to copy the stock to";
inline constexpr const char* kCopyTargetLabel = "Select Stockwatch to copy to:";
inline constexpr const char* kAddOverwriteTitle = "Add/Overwrite Stock";
inline constexpr const char* kAddButton = "Add";
inline constexpr const char* kOverwriteButton = "Overwrite";
inline constexpr const char* kStockNameTitle = "Edit Stock Name";
inline constexpr const char* kStockNameLabel = "Name";
inline constexpr const char* kStockNotesTitle = "Edit Stock Notes";
inline constexpr const char* kStockNotesLabel = "Notes";
inline constexpr const char* kMemoTitle = "Edit StockWatch Memo";
inline constexpr const char* kMemoLabel = "Memo";
inline constexpr const char* kClearMemoLabel = "Clear Memo";

// Every command below shows its refusal in a message box and then changes
// nothing; Cancel in any of its forms changes nothing either. A command that
// returns true has changed its Stockwatch: the caller marks the document
// modified and redraws its views.

// Deletes the stock of the highlighted row after a Yes to "Are you sure you
// want to delete <title>". Refused in the History tables of Volume and Single,
// with no row highlighted or no stock at the row, and for the FTSE 100. On
// true the Stockwatch's selectedStock is -1 and the caller clears its
// highlighted row too (CQuotariumView::clearSelection).
bool deleteStockCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);

// Another open watch list a stock can be copied to, as the copy form lists it.
struct CopyDestination {
    std::string title;
    Stockwatch* stockwatch = nullptr;
};

// Copies the picked stock, history and all, into the watch list chosen from
// `destinations` (the source itself is never offered; with no other one the
// command says so instead of offering an empty list). Where that list already
// holds the EPIC, "Add" puts the copy beside it and "Overwrite" replaces it.
// The FTSE 100, which every watch list already holds, is refused.
// Returns the watch list that changed (the caller marks its document modified
// and redraws its views), or nullptr; the source never changes.
Stockwatch* copyStockCommand(const Stockwatch& source, const CommandTarget& target,
                             const std::vector<CopyDestination>& destinations, FormHost& forms);

// Renames the picked stock to the text as entered, then re-sorts.
bool stockNameCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);

// Edits the picked stock's notes as one text of lines.
bool stockNotesCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms);

// Edits the watch list's memo; `documentTitle` names it on the form. OK
// always stores at least one line (so the memo opens with the document again)
// unless "Clear Memo" is checked, which empties it.
bool stockwatchMemoCommand(Stockwatch& stockwatch, const std::string& documentTitle,
                           FormHost& forms);

// A form's multi-line text as lines: cut at every line feed, any other
// character (carriage returns too) kept; the piece after the last line feed is
// always a line, so an empty text is one empty line.
std::vector<std::string> splitFormLines(std::string_view text);

}  // namespace quotarium
