#pragma once

#include <string>

namespace quotarium {

// The main window's status bar: a message pane first, then indexed panes.
class StatusBar {
public:
    virtual ~StatusBar() = default;
    // Shows `text` in the first (message) pane.
    virtual void setStatusMessage(const std::string& text) = 0;
};

}  // namespace quotarium
