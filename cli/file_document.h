#pragma once

#include <string>
#include <utility>

#include "platform/document_services.h"

namespace quotarium {

class Stockwatch;

// A watch-list file opened for one command: titled by its file name, saved in
// place, with nothing to redraw.
class FileDocument : public DocumentServices {
public:
    FileDocument(std::string path, Stockwatch& stockwatch)
        : m_path(std::move(path)), m_stockwatch(stockwatch) {}

    std::string title() const override;
    void setModified(bool modified) override { m_modified = modified; }
    bool save() override;
    void redrawAllViews() override {}

    bool modified() const { return m_modified; }
    bool saveFailed() const { return m_saveFailed; }

private:
    std::string m_path;
    Stockwatch& m_stockwatch;
    bool m_modified = false;
    bool m_saveFailed = false;
};

}  // namespace quotarium
