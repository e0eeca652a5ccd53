/*
 * Keeps a most-recent-first list capped at kRecentFileCount. add moves a path to the front and
 * trims the tail; assign rebuilds the list from its stored order.
 */
#include "doc/recent_file_list.h"

#include <algorithm>

namespace quotarium {

void RecentFileList::add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    // Removing the path first keeps it listed only once. With eight entries, adding a ninth new
    // path makes nine, and the resize drops the oldest.
    remove(path);
    m_paths.insert(m_paths.begin(), path);
    if (m_paths.size() > static_cast<std::size_t>(kRecentFileCount)) {
        m_paths.resize(kRecentFileCount);
    }
}

void RecentFileList::remove(const std::string& path) {
    std::erase(m_paths, path);
}

void RecentFileList::assign(const std::vector<std::string>& paths) {
    m_paths.clear();
    for (const std::string& path : paths) {
        // Stops once the list is full. Later duplicates are skipped, so the first occurrence wins.
        if (m_paths.size() == static_cast<std::size_t>(kRecentFileCount)) {
            break;
        }
        if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) {
            m_paths.push_back(path);
        }
    }
}

}  // namespace quotarium
