#pragma once

#include <string>
#include <vector>

namespace quotarium {

// The program-wide list of the paths of documents opened from a file or given
// a new name by Save As, in the order of those events. Start-up reopens the
// list saved at the last exit.
class OpenDocumentList {
public:
    void append(const std::string& path) { m_paths.push_back(path); }
    // Removes the first entry equal to `path` byte for byte; nothing when none is.
    void remove(const std::string& path);
    void clear() { m_paths.clear(); }

    const std::vector<std::string>& paths() const { return m_paths; }

private:
    std::vector<std::string> m_paths;
};

}  // namespace quotarium
