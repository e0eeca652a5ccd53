/*
 * Titles the document by its path's file name and saves the watch list in place, remembering
 * whether that save failed.
 */
#include "file_document.h"

#include <filesystem>

#include "persistence/watch_list_file.h"

namespace quotarium {

std::string FileDocument::title() const {
    return std::filesystem::path(m_path).filename().string();
}

bool FileDocument::save() {
    m_saveFailed = !writeStockwatchFile(m_path, m_stockwatch);
    return !m_saveFailed;
}

}  // namespace quotarium
