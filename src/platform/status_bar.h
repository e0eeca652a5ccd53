#pragma once

#include <string>

namespace quotarium {

// The main window's status bar: a message pane first, then indexed panes.
class StatusBar {
public:
    virtual ~StatusBar() = default;
    // Shows `text` in the first (message) pane.
    virtual void setStatusMessage(const std::string& text) = 0;
    // Shows `text` in the indicator pane `pane` (1 the first after the
    // message pane). A bar without such panes ignores it.
    virtual void setPaneText(int pane, const std::string& text) {
        (void)pane;
        (void)text;
    }
};

}  // namespace quotarium
