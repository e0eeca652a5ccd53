#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// The panes of the main window's status bar, in the order they stand: the
// message pane, the five indicator panes the view writes
// (CQuotariumView::updateStatusPanes), then the caps, num and scroll lock
// indicators.
enum StatusPane : int {
    kMessagePane = 0,
    kModePane = 1,
    kFieldPane = 2,
    kPercentPane = 3,
    kValuesPane = 4,
    kRangePane = 5,
    kCapsLockPane = 6,
    kNumLockPane = 7,
    kScrollLockPane = 8,
};
inline constexpr int kStatusPaneCount = 9;

// What a pane is for, for those who cannot see it or have not learnt its
// short texts: a name ("Display mode") and its tooltip, the name followed by
// what the pane shows. Both empty outside the panes above.
struct StatusPaneMeaning {
    std::string_view name;
    std::string_view toolTip;
};
StatusPaneMeaning statusPaneMeaning(int pane);

// What assistive technology reads for indicator or message pane `pane` while
// it shows `text`: its name, ": ", and the text in words ("Range: position
// 0, length 1, capacity 300", "Percentage: on"); "none" for a blank text.
std::string spokenStatusPane(int pane, std::string_view text);

// The same for a lock indicator, which shows its lock's state by its look:
// "Caps Lock: on" or "Caps Lock: off".
std::string spokenLockIndicator(int pane, bool on);

}  // namespace quotarium
