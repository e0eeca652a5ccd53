/*
 * Gives each status-bar pane a name and tooltip from a fixed table, and turns the short text a
 * pane shows into words for assistive technology. statusPaneMeaning checks the pane index before
 * reading the table. spokenStatusPane joins a pane's name with spokenValue, which rewrites the
 * texts of the percentage, values and range panes and otherwise gives the text itself, or "none"
 * when it is blank. spokenLockIndicator needs only the name and the on or off state.
 */
#include "display/status_panes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

namespace {

// Indexed directly by the StatusPane values, so the entries must stay in enum order; each holds
// the name, then the tooltip.
constexpr std::array<StatusPaneMeaning, kStatusPaneCount> kMeanings = {{
    {"Status", "Status: what the program is doing now"},
    {"Display mode", "Display mode: the table or graph the active window shows"},
    {"History field", "History field: the figure a History table shows; empty in other tables"},
    {"Percentage",
     "Percentage: % while differences are shown as percentages, blank while in pence"},
    {"Values or differences",
     "Values or differences: whether a History table shows the figures themselves (Values) or "
     "each one's change from the snapshot before (Diffs); empty in other tables"},
    {"Range",
     "Range: position/length/capacity of the snapshots shown: how far back from the latest "
     "the newest shown lies, how many are shown, and how many the history keeps"},
    {"Caps Lock", "Caps Lock: dark while it is on"},
    {"Num Lock", "Num Lock: dark while it is on"},
    {"Scroll Lock", "Scroll Lock: dark while it is on"},
}};

// Only spaces count as blank, and an empty text is blank too, since find_first_not_of then finds
// nothing.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// Every separator starts a new part, so "a//b" gives three parts with an empty middle one; a text
// with no separator, even an empty one, is a single part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// "0/1/300" in words; the text itself when it is not three parts.
std::string spokenRange(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, '/');
    if (parts.size() != 3) {
        return std::string(text);
    }
    return "position " + std::string(parts[0]) + ", length " + std::string(parts[1]) +
           ", capacity " + std::string(parts[2]);
}

// In the percentage pane any text other than "%" reads "off", blank included; unknown values-pane
// texts and a blank range fall through to the general rule, so a blank range reads "none".
std::string spokenValue(int pane, std::string_view text) {
    switch (pane) {
        case kPercentPane:
            return text == "%" ? "on" : "off";
        case kValuesPane:
            if (text == "Diffs") {
                return "differences";
            }
            if (text == "Values") {
                return "values";
            }
            break;
        case kRangePane:
            if (!isBlank(text)) {
                return spokenRange(text);
            }
            break;
        default:
            break;
    }
    return isBlank(text) ? "none" : std::string(text);
}

}  // namespace

StatusPaneMeaning statusPaneMeaning(int pane) {
    // A pane outside 0 to 8 gets empty views, so spokenStatusPane then starts with ": ".
    if (pane < 0 || pane >= kStatusPaneCount) {
        return {};
    }
    return kMeanings[static_cast<std::size_t>(pane)];
}

std::string spokenStatusPane(int pane, std::string_view text) {
    return std::string(statusPaneMeaning(pane).name) + ": " + spokenValue(pane, text);
}

std::string spokenLockIndicator(int pane, bool on) {
    return std::string(statusPaneMeaning(pane).name) + (on ? ": on" : ": off");
}

}  // namespace quotarium
