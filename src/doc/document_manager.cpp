/*
 * Owns every open document through unique_ptr, in the order they were created or opened, and lends
 * each the form host and file chooser. Opening normalises the path first, so a file already open
 * is returned rather than read twice. Closing goes through saveModified and then destroys the
 * document. Each change to the recent-file list runs the one registered callback, when there is
 * one.
 */
#include "doc/document_manager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "doc/quotarium_doc.h"
#include "platform/file_chooser.h"
#include "platform/form_host.h"

namespace quotarium {

namespace {

// Puts the title in place of the first "%1" of kSaveChangesQuestion.
std::string saveChangesQuestion(const std::string& title) {
    std::string question = kSaveChangesQuestion;
    question.replace(question.find("%1"), 2, title);
    return question;
}

}  // namespace

DocumentManager::DocumentManager(FormHost& forms, FileChooser& files)
    : m_forms(&forms), m_files(&files) {}

DocumentManager::~DocumentManager() = default;

// The normalising is lexical only: "." and ".." are folded without consulting the filesystem. When
// std::filesystem::absolute reports an error, the path comes back unchanged.
std::string DocumentManager::fullPath(const std::string& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        return path;
    }
    return absolute.lexically_normal().string();
}

CQuotariumDoc& DocumentManager::newDocument() {
    auto document = std::make_unique<CQuotariumDoc>(*this);
    document->OnNewDocument();
    // The counter rises before use, so the first untitled document is "Quotar1". A number is never
    // reused after its document closes.
    document->setUntitledTitle(kUntitledName + std::to_string(++m_untitledCount));
    m_documents.push_back(std::move(document));
    return *m_documents.back();
}

CQuotariumDoc* DocumentManager::openDocument(const std::string& path) {
    // The lookup uses the normalised path, so "./a.qtw" and the absolute path find the same
    // document. That document is also moved to the front of the recent files.
    if (CQuotariumDoc* open = findByPath(fullPath(path))) {
        noteRecentFile(open->pathName());
        return open;
    }
    auto document = std::make_unique<CQuotariumDoc>(*this);
    // On a failed read the new document is destroyed here when the unique_ptr goes out of scope.
    // The user has already been told why by OnOpenDocument.
    if (!document->OnOpenDocument(path)) {
        return nullptr;
    }
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

void DocumentManager::restoreRecentFiles(const std::vector<std::string>& paths) {
    m_recentFiles.assign(paths);
    // The callback is empty while no window owns it, so each change checks before calling.
    if (m_recentFilesChanged) {
        m_recentFilesChanged();
    }
}

void DocumentManager::noteRecentFile(const std::string& path) {
    if (path.empty()) {
        return;
    }
    m_recentFiles.add(path);
    if (m_recentFilesChanged) {
        m_recentFilesChanged();
    }
}

void DocumentManager::forgetRecentFile(const std::string& path) {
    m_recentFiles.remove(path);
    if (m_recentFilesChanged) {
        m_recentFilesChanged();
    }
}

CQuotariumDoc* DocumentManager::openCommand() {
    std::optional<std::string> chosen =
        m_files->chooseFileToOpen("", kDocumentFilter, kDocumentExtension);
    return chosen ? openDocument(*chosen) : nullptr;
}

bool DocumentManager::saveModified(CQuotariumDoc& document) {
    if (!document.isModified()) {
        return true;
    }
    // Cancel leaves the switch and returns false, as does any answer not listed.
    switch (m_forms->askYesNoCancel(saveChangesQuestion(document.title()))) {
        case YesNoCancel::Yes:
            return document.saveCommand();
        case YesNoCancel::No:
            return true;
        case YesNoCancel::Cancel:
            break;
    }
    return false;
}

bool DocumentManager::closeDocument(CQuotariumDoc& document) {
    if (!saveModified(document)) {
        return false;
    }
    // OnCloseDocument runs while the document still exists, so it can drop its path and views.
    // erase_if then destroys it, and `document` must not be used afterwards.
    document.OnCloseDocument();
    std::erase_if(m_documents, [&document](const auto& open) { return open.get() == &document; });
    return true;
}

bool DocumentManager::saveAllModified() {
    // Runs over a snapshot of pointers and stops at the first document that must stay open.
    for (CQuotariumDoc* document : documents()) {
        if (!saveModified(*document)) {
            return false;
        }
    }
    return true;
}

void DocumentManager::closeAllDocuments() {
    // Documents close from the front one at a time, each while the rest are still open.
    while (!m_documents.empty()) {
        m_documents.front()->OnCloseDocument();
        m_documents.erase(m_documents.begin());
    }
}

bool DocumentManager::saveAll() {
    bool allSaved = true;
    for (CQuotariumDoc* document : documents()) {
        // saveCommand is called before the &&, so a failed save does not skip the documents after
        // it.
        allSaved = document->saveCommand() && allSaved;
    }
    return allSaved;
}

std::vector<CQuotariumDoc*> DocumentManager::documents() const {
    std::vector<CQuotariumDoc*> documents;
    for (const auto& document : m_documents) {
        documents.push_back(document.get());
    }
    return documents;
}

CQuotariumDoc* DocumentManager::findByPath(const std::string& path) const {
    // Untitled documents have an empty path, so an empty path matches nothing rather than every
    // untitled document.
    if (path.empty()) {
        return nullptr;
    }
    for (const auto& document : m_documents) {
        if (document->pathName() == path) {
            return document.get();
        }
    }
    return nullptr;
}

}  // namespace quotarium
