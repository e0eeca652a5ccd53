#pragma once

#include <string>
#include <vector>

namespace quotarium {

// Tells the user, outside the program's windows, of the alerts an update has
// raised (the desktop's notifications), so that an alert is seen even while
// the program is hidden behind other windows.
class AlertNotifier {
public:
    virtual ~AlertNotifier() = default;
    // `lines`: the alert log lines the update appended, newest first.
    virtual void notifyAlerts(const std::vector<std::string>& lines) = 0;
};

}  // namespace quotarium
