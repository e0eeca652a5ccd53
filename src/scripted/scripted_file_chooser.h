/*
 * Stands in for a file picker. Each open or save request is recorded with its start, filter and
 * default extension, and then takes the next queued answer, first in, first out.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_chooser.h"

namespace quotarium {

// Answers file pickers from a queue (an empty optional is a cancel) and
// records what each was asked.
class ScriptedFileChooser : public FileChooser {
public:
    struct Request {
        // True for chooseFileToSave, false for chooseFileToOpen.
        bool toSave = false;
        std::string start;
        std::string filter;
        std::string defaultExtension;
    };

    void queue(std::optional<std::string> answer) { m_answers.push_back(std::move(answer)); }

    std::optional<std::string> chooseFileToOpen(const std::string& start, const std::string& filter,
                                                const std::string& defaultExtension) override {
        return answer({false, start, filter, defaultExtension});
    }
    std::optional<std::string> chooseFileToSave(const std::string& start, const std::string& filter,
                                                const std::string& defaultExtension) override {
        return answer({true, start, filter, defaultExtension});
    }

    const std::vector<Request>& requests() const { return m_requests; }

private:
    // The request is recorded before the queue is checked, so requests() lists every picker shown,
    // including those cancelled because no answer was left.
    std::optional<std::string> answer(Request request) {
        m_requests.push_back(std::move(request));
        // An empty queue gives std::nullopt, the same as a queued cancel.
        if (m_answers.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }

    std::deque<std::optional<std::string>> m_answers;
    std::vector<Request> m_requests;
};

}  // namespace quotarium
