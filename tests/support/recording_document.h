#pragma once

#include <string>

#include "platform/document_services.h"

namespace quotarium::testing {

// Document services that only count what was asked of them.
class RecordingDocument : public DocumentServices {
public:
    explicit RecordingDocument(std::string title = "Shares.qtw") : m_title(std::move(title)) {}

    std::string title() const override { return m_title; }
    void setModified(bool modified) override { this->modified = modified; }
    bool save() override {
        ++saves;
        return true;
    }
    void redrawAllViews() override { ++redraws; }

    bool modified = false;
    int saves = 0;
    int redraws = 0;

private:
    std::string m_title;
};

}  // namespace quotarium::testing
