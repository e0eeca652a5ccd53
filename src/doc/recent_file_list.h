#pragma once

#include <string>
#include <vector>

namespace quotarium {

// The settings key under which the framework keeps its recent-file list, and
// how many files the list holds.
inline constexpr const char* kRecentFilesKey = "Kestrale";
inline constexpr int kRecentFileCount = 8;

// The File menu's list of recently opened or saved watch lists, most recent
// first, each path once, at most kRecentFileCount.
class RecentFileList {
public:
    // Puts `path` first (moving it up when listed already), dropping the
    // oldest past the limit. An empty path is ignored.
    void add(const std::string& path);
    // Takes `path` out of the list; nothing happens when it is not listed.
    void remove(const std::string& path);
    // Replaces the list by `paths` as stored, keeping the first of any
    // duplicate and the first kRecentFileCount, skipping empty entries.
    void assign(const std::vector<std::string>& paths);

    const std::vector<std::string>& paths() const { return m_paths; }

private:
    std::vector<std::string> m_paths;
};

}  // namespace quotarium
