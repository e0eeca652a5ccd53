#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/document_services.h"

namespace quotarium {

class DocumentManager;
class InputArchive;
class OutputArchive;
class Stockwatch;

// One watch-list document: it owns one Stockwatch from creation to close and
// keeps it in one .qtw file. The framework duties it shares with every other
// document (file choosers, messages, the open-document list) are reached
// through its manager.
class CQuotariumDoc : public DocumentServices {
public:
    // An untitled document holding a Stockwatch with its defaults.
    explicit CQuotariumDoc(DocumentManager& manager);
    ~CQuotariumDoc() override;
    CQuotariumDoc(const CQuotariumDoc&) = delete;
    CQuotariumDoc& operator=(const CQuotariumDoc&) = delete;

    Stockwatch& stockwatch() { return *m_stockwatch; }
    const Stockwatch& stockwatch() const { return *m_stockwatch; }
    DocumentManager& manager() const { return *m_manager; }

    // Starts a new watch list: no path, not modified, and a fresh Stockwatch
    // holding only the FTSE 100 pseudo-stock. Returns true.
    bool OnNewDocument();
    // Replaces the Stockwatch with the one `archive` holds. Throws
    // FileFormatError for a truncated or malformed one, changing nothing.
    void Serialize(InputArchive& archive);
    // Writes the Stockwatch and nothing else.
    void Serialize(OutputArchive& archive) const;
    // Reads the watch list at `path` and takes the path as its own, then adds
    // it to the open-document list. On failure tells the user ("Failed to open
    // document." or "Unexpected file format.") and keeps the contents it had.
    bool OnOpenDocument(const std::string& path);
    // Writes the watch list to `path` atomically and clears the modified flag;
    // tells the user "Failed to save document." when that fails.
    bool OnSaveDocument(const std::string& path);
    // Takes the path out of the open-document list and forgets the views;
    // the manager then destroys the document.
    void OnCloseDocument();

    // "&Save": to the document's file, or as Save As when it has none.
    bool saveCommand();
    // "Save &As...": takes the path out of the open-document list, asks for a
    // file and saves there, then lists the path it has afterwards (the new one,
    // or the old one when cancelled or failed; an untitled document that stays
    // untitled lists nothing). Returns whether it saved.
    bool saveAsCommand();
    // "Stockwatch &Properties...": the properties form; the document is then
    // marked modified and redrawn whichever button closed it.
    void propertiesCommand();

    // The full path of the document's file; empty while untitled.
    const std::string& pathName() const { return m_pathName; }
    bool isModified() const { return m_modified; }
    // Gives the document a file, and with it its title.
    void setPathName(const std::string& path);
    // The title of an untitled document ("Quotar1"); the file name replaces it.
    void setUntitledTitle(std::string title) { m_title = std::move(title); }

    // DocumentServices
    std::string title() const override { return m_title; }
    void setModified(bool modified) override { m_modified = modified; }
    bool save() override { return saveCommand(); }
    void redrawAllViews() override;

    // The views of this document: each is called whenever they must redraw.
    // Returns an id for removeViewListener.
    int addViewListener(std::function<void()> redraw);
    void removeViewListener(int id);

private:
    DocumentManager* m_manager;
    std::unique_ptr<Stockwatch> m_stockwatch;
    std::string m_pathName;
    std::string m_title;
    bool m_modified = false;
    std::vector<std::pair<int, std::function<void()>>> m_views;
    int m_nextViewId = 1;
};

}  // namespace quotarium
