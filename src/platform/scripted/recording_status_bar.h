/*
 * Keeps every status message in the order it was set, and also writes each one to a stream when
 * echoTo has given one.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/status_bar.h"

namespace quotarium {

// Keeps every status message in order, and optionally prints each one.
class RecordingStatusBar : public StatusBar {
public:
    void setStatusMessage(const std::string& text) override {
        m_messages.push_back(text);
        if (m_echo) {
            *m_echo << text << "\n";
        }
    }
    // A null pointer stops the echo; the stream is not owned and must outlive its use.
    void echoTo(std::ostream* out) { m_echo = out; }
    const std::vector<std::string>& messages() const { return m_messages; }
    // An empty text before any message has been set.
    std::string current() const { return m_messages.empty() ? "" : m_messages.back(); }

private:
    std::vector<std::string> m_messages;
    std::ostream* m_echo = nullptr;
};

}  // namespace quotarium
