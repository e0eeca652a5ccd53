/*
 * Removes a path from the open-document list, taking only the earliest entry that matches.
 */
#include "doc/open_document_list.h"

#include <algorithm>

namespace quotarium {

void OpenDocumentList::remove(const std::string& path) {
    auto found = std::find(m_paths.begin(), m_paths.end(), path);
    if (found != m_paths.end()) {
        m_paths.erase(found);
    }
}

}  // namespace quotarium
