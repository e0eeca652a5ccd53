#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doc/open_document_list.h"
#include "doc/recent_file_list.h"
#include "update/connection_forms.h"

namespace quotarium {

class CQuotariumDoc;
class FileChooser;
class FormHost;

// The watch-list document type.
inline constexpr const char* kDocumentFilter = "Quotar Files (*.qtw)|*.qtw";
inline constexpr const char* kDocumentExtension = "qtw";
inline constexpr const char* kUntitledName = "Quotar";
inline constexpr const char* kSaveChangesQuestion = "Save changes to %1?";

// The framework services for all documents, shared by the desktop program, the
// command line and the tests: new, open, save, save as and close (asking
// "Save changes to %1?"), and the open documents in the order they came.
class DocumentManager {
public:
    DocumentManager(FormHost& forms, FileChooser& files);
    ~DocumentManager();
    DocumentManager(const DocumentManager&) = delete;
    DocumentManager& operator=(const DocumentManager&) = delete;

    FormHost& forms() const { return *m_forms; }
    FileChooser& files() const { return *m_files; }
    OpenDocumentList& openDocumentList() { return m_openDocumentList; }

    // The File menu's recently used files: each file a document opens or is
    // saved to comes first.
    const RecentFileList& recentFiles() const { return m_recentFiles; }
    // Replaces the list by `paths` as stored (see RecentFileList::assign).
    void restoreRecentFiles(const std::vector<std::string>& paths);
    // Puts `path` first, or takes it out (a file that would no longer open).
    void noteRecentFile(const std::string& path);
    void forgetRecentFile(const std::string& path);
    // Runs after every change of the recent files, to show and keep them,
    // until `owner` (the window that shows them) lets go; a later owner
    // takes over from an earlier one.
    void setRecentFilesChanged(const void* owner, std::function<void()> changed) {
        m_recentFilesOwner = owner;
        m_recentFilesChanged = std::move(changed);
    }
    void releaseRecentFilesChanged(const void* owner) {
        if (m_recentFilesOwner == owner) {
            m_recentFilesOwner = nullptr;
            m_recentFilesChanged = {};
        }
    }
    const OpenDocumentList& openDocumentList() const { return m_openDocumentList; }

    // Lists the installed Finance::Quote methods for the HSWT connection form;
    // unset where the library cannot be reached.
    const FinanceQuoteMethodLister& financeQuoteMethods() const { return m_financeQuoteMethods; }
    void setFinanceQuoteMethods(FinanceQuoteMethodLister lister) {
        m_financeQuoteMethods = std::move(lister);
    }

    // The range size given to watch lists from files too old to keep one.
    int defaultRangeSize() const { return m_defaultRangeSize; }
    void setDefaultRangeSize(int size) { m_defaultRangeSize = size; }

    // "&New": an untitled document ("Quotar1", "Quotar2", ...), not modified.
    CQuotariumDoc& newDocument();
    // Opens the watch list at `path`, or returns the document that already has
    // that file open. When it cannot be read the user is told why and nothing
    // is opened (nullptr).
    CQuotariumDoc* openDocument(const std::string& path);
    // "&Open...": asks for a watch-list file and opens it; nullptr when cancelled
    // or failed.
    CQuotariumDoc* openCommand();

    // Asks "Save changes to <title>?" when `document` is modified: Yes saves it
    // (a failed or cancelled save keeps it open), No goes on, Cancel keeps it
    // open. Returns whether it may close.
    bool saveModified(CQuotariumDoc& document);
    // "&Close": saveModified, then closes and destroys the document. Returns
    // false when it stays open.
    bool closeDocument(CQuotariumDoc& document);
    // Asks about every modified document in turn; false at the first that
    // must stay open (those asked before keep what was done to them).
    bool saveAllModified();
    // Closes and destroys every document without asking.
    void closeAllDocuments();
    // "Save A&ll": saves every document as "&Save" does. Returns false when any
    // save failed or was cancelled.
    bool saveAll();

    // The open documents, in the order they were created or opened.
    std::vector<CQuotariumDoc*> documents() const;
    int documentCount() const { return static_cast<int>(m_documents.size()); }
    // The open document whose file is `path`, or nullptr.
    CQuotariumDoc* findByPath(const std::string& path) const;

    // `path` made absolute and normal ("/a/./b/../c" is "/a/c"), as documents
    // keep their paths; `path` itself when that cannot be done.
    static std::string fullPath(const std::string& path);

private:
    FormHost* m_forms;
    FileChooser* m_files;
    OpenDocumentList m_openDocumentList;
    RecentFileList m_recentFiles;
    std::function<void()> m_recentFilesChanged;
    const void* m_recentFilesOwner = nullptr;
    FinanceQuoteMethodLister m_financeQuoteMethods;
    int m_defaultRangeSize = 10;
    int m_untitledCount = 0;
    std::vector<std::unique_ptr<CQuotariumDoc>> m_documents;
};

}  // namespace quotarium
