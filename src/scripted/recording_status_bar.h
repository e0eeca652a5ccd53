#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "model/text_encoding.h"
#include "platform/status_bar.h"

namespace quotarium {

// Keeps every status message in order, and optionally prints each one; keeps
// the text each indicator pane shows now.
class RecordingStatusBar : public StatusBar {
public:
    void setStatusMessage(const std::string& text) override {
        m_messages.push_back(text);
        if (m_echo) {
            *m_echo << windows1252ToUtf8(text) << "\n";
        }
    }
    void setPaneText(int pane, const std::string& text) override {
        m_panes[pane] = text;
        ++m_paneWrites;
    }
    // Also prints every text set, in UTF-8, to `out` (nullptr for silence).
    void echoTo(std::ostream* out) { m_echo = out; }
    // The text of indicator pane `pane`; empty when never set.
    std::string pane(int pane) const {
        auto found = m_panes.find(pane);
        return found == m_panes.end() ? "" : found->second;
    }
    // How many times any pane was set.
    int paneWrites() const { return m_paneWrites; }
    const std::vector<std::string>& messages() const { return m_messages; }
    std::string current() const { return m_messages.empty() ? "" : m_messages.back(); }

private:
    std::vector<std::string> m_messages;
    std::ostream* m_echo = nullptr;
    std::map<int, std::string> m_panes;
    int m_paneWrites = 0;
};

}  // namespace quotarium
