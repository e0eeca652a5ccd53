#pragma once

#include <string>

namespace quotarium {

// What the document framework does for one open document: its title, the
// modified flag, saving it as the Save command does, and redrawing its views.
class DocumentServices {
public:
    virtual ~DocumentServices() = default;
    virtual std::string title() const = 0;
    virtual void setModified(bool modified) = 0;
    // Saves to the document's file; false when that failed (the framework has
    // then told the user).
    virtual bool save() = 0;
    virtual void redrawAllViews() = 0;
};

}  // namespace quotarium
