#pragma once

#include <ostream>
#include <string>

#include "model/text_encoding.h"
#include "platform/status_bar.h"

namespace quotarium {

// Passes everything on to another status bar and prints each status message
// on its own line (in UTF-8), as a script run shows them.
class EchoingStatusBar : public StatusBar {
public:
    EchoingStatusBar(StatusBar& shown, std::ostream& out) : m_shown(shown), m_out(out) {}

    void setStatusMessage(const std::string& text) override {
        m_shown.setStatusMessage(text);
        m_out << windows1252ToUtf8(text) << "\n";
    }
    void setPaneText(int pane, const std::string& text) override {
        m_shown.setPaneText(pane, text);
    }

private:
    StatusBar& m_shown;
    std::ostream& m_out;
};

}  // namespace quotarium
