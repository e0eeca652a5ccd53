#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/document_services.h"

namespace quotarium::testing {

// Document services that record what was asked of them: counts, and the
// order of the steps ("modified", "save", "redraw"). `whenSaved` runs at each
// save, to look at what the saved document would hold.
class RecordingDocument : public DocumentServices {
public:
    explicit RecordingDocument(std::string title = "Shares.qtw") : m_title(std::move(title)) {}

    std::string title() const override { return m_title; }
    void setModified(bool modified) override {
        this->modified = modified;
        steps.push_back(modified ? "modified" : "unmodified");
    }
    bool save() override {
        ++saves;
        steps.push_back("save");
        if (whenSaved) {
            whenSaved();
        }
        return true;
    }
    void redrawAllViews() override {
        ++redraws;
        steps.push_back("redraw");
    }

    bool modified = false;
    int saves = 0;
    int redraws = 0;
    std::vector<std::string> steps;
    std::function<void()> whenSaved;

private:
    std::string m_title;
};

}  // namespace quotarium::testing
