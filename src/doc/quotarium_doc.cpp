/*
 * One watch-list document. Its Stockwatch is replaced whole on new, load and open, so a failed
 * read leaves the old one in place. setPathName sets the path and title together. Open and Save As
 * keep the manager's open-document list and recent files in step with the path. Views register
 * redraw callbacks under integer ids and are called through redrawAllViews.
 */
#include "doc/quotarium_doc.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "doc/document_manager.h"
#include "doc/open_document_list.h"
#include "doc/stockwatch_properties.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/archive.h"
#include "persistence/watch_list_file.h"
#include "platform/file_chooser.h"
#include "platform/form_host.h"

namespace quotarium {

CQuotariumDoc::CQuotariumDoc(DocumentManager& manager)
    : m_manager(&manager), m_stockwatch(std::make_unique<Stockwatch>()) {}

CQuotariumDoc::~CQuotariumDoc() = default;

bool CQuotariumDoc::OnNewDocument() {
    m_pathName.clear();
    m_modified = false;
    // A new Stockwatch holds the FTSE 100 pseudo-stock "UKX" and nothing else,
    // named so that its row and graph say what it is. Lists read from files
    // keep the name they were saved with.
    m_stockwatch = std::make_unique<Stockwatch>();
    m_stockwatch->stockAt(0)->name = kFtseName;
    return true;
}

void CQuotariumDoc::Serialize(InputArchive& archive) {
    // Loads into a fresh Stockwatch and swaps it in only after loadStockwatch returns, so a throw
    // leaves the current one untouched.
    auto loaded = std::make_unique<Stockwatch>();
    loadStockwatch(archive, *loaded, m_manager->defaultRangeSize());
    m_stockwatch = std::move(loaded);
}

void CQuotariumDoc::Serialize(OutputArchive& archive) const {
    storeStockwatch(archive, *m_stockwatch);
}

bool CQuotariumDoc::OnOpenDocument(const std::string& path) {
    std::string error;
    std::unique_ptr<Stockwatch> loaded =
        readStockwatchFile(path, error, nullptr, m_manager->defaultRangeSize());
    if (!loaded) {
        // The message is whatever readStockwatchFile put in `error`.
        m_manager->forms().messageBox(error, MessageKind::Error);
        return false;
    }
    m_stockwatch = std::move(loaded);
    // The normalised path is kept so that DocumentManager::findByPath matches a later open of the
    // same file.
    setPathName(DocumentManager::fullPath(path));
    m_modified = false;
    m_manager->openDocumentList().append(m_pathName);
    m_manager->noteRecentFile(m_pathName);
    return true;
}

bool CQuotariumDoc::OnSaveDocument(const std::string& path) {
    if (!writeStockwatchFile(path, *m_stockwatch)) {
        m_manager->forms().messageBox(kFailedToSaveDocument, MessageKind::Error);
        return false;
    }
    m_modified = false;
    // The path is normalised for the recent files, but m_pathName is not changed here;
    // saveAsCommand adopts the new path itself.
    m_manager->noteRecentFile(DocumentManager::fullPath(path));
    return true;
}

void CQuotariumDoc::OnCloseDocument() {
    // An untitled document was never appended to the open-document list, so there is nothing to
    // remove.
    if (!m_pathName.empty()) {
        m_manager->openDocumentList().remove(m_pathName);
    }
    m_views.clear();
}

bool CQuotariumDoc::saveCommand() {
    if (m_pathName.empty()) {
        // A first save names the document, as Save As does, so that the
        // reload list learns the new file.
        return saveAsCommand();
    }
    return OnSaveDocument(m_pathName);
}

bool CQuotariumDoc::saveAsCommand() {
    OpenDocumentList& list = m_manager->openDocumentList();
    // The path comes out before the chooser and goes back in afterwards whatever happens. A
    // cancelled Save As therefore moves the path to the end of the list.
    if (!m_pathName.empty()) {
        list.remove(m_pathName);
    }
    // An untitled document starts the chooser at its title, for example "Quotar1".
    std::string start = m_pathName.empty() ? m_title : m_pathName;
    std::optional<std::string> chosen =
        m_manager->files().chooseFileToSave(start, kDocumentFilter, kDocumentExtension);
    bool saved = false;
    if (chosen) {
        std::string path = DocumentManager::fullPath(*chosen);
        saved = OnSaveDocument(path);
        if (saved) {
            // The new path is adopted only after the file was written.
            setPathName(path);
        }
    }
    if (!m_pathName.empty()) {
        list.append(m_pathName);
    }
    return saved;
}

void CQuotariumDoc::propertiesCommand() {
    editStockwatchProperties(*m_stockwatch, m_manager->forms(), m_manager->files(),
                             m_manager->financeQuoteMethods());
    // runForm's result is ignored, so Cancel also marks the document modified and redraws it.
    setModified(true);
    redrawAllViews();
}

void CQuotariumDoc::setPathName(const std::string& path) {
    m_pathName = path;
    // The title is the file-name part only; for example, "/a/b/list.qtw" becomes "list.qtw".
    m_title = std::filesystem::path(path).filename().string();
}

void CQuotariumDoc::redrawAllViews() {
    // A copy, so that a view may come or go while the others redraw.
    auto views = m_views;
    for (auto& [id, redraw] : views) {
        redraw();
    }
}

int CQuotariumDoc::addViewListener(std::function<void()> redraw) {
    m_views.emplace_back(m_nextViewId, std::move(redraw));
    // Ids start at 1 and only increase, so a removed id is never handed out again.
    return m_nextViewId++;
}

void CQuotariumDoc::removeViewListener(int id) {
    // An id that is not registered removes nothing.
    std::erase_if(m_views, [id](const auto& view) { return view.first == id; });
}

}  // namespace quotarium
