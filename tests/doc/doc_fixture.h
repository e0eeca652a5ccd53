#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"
#include "support/temp_folder.h"

namespace quotarium::testing {

// Documents with scripted forms and file choosers, and a folder for files.
class DocFixture : public ::testing::Test {
protected:
    // Writes a watch list of the FTSE 100 and `epics` to `name` in the folder.
    std::string writeWatchList(const std::string& name,
                               const std::vector<std::string>& epics = {}) {
        Stockwatch stockwatch;
        for (const std::string& epic : epics) {
            stockwatch.addStock(epic);
        }
        std::string path = folder.path(name);
        EXPECT_TRUE(writeStockwatchFile(path, stockwatch));
        return path;
    }
    // The watch list saved at `path`, or nullptr.
    std::unique_ptr<Stockwatch> readBack(const std::string& path) {
        std::string error;
        return readStockwatchFile(path, error);
    }
    std::vector<std::string> epicsOf(const Stockwatch& stockwatch) const {
        std::vector<std::string> epics;
        for (int i = 0; i < stockwatch.stockCount(); ++i) {
            epics.push_back(stockwatch.stockAt(i)->epic);
        }
        return epics;
    }
    std::vector<std::string> messageTexts() const { return testing::messageTexts(forms); }
    std::vector<std::string> listed() const { return manager.openDocumentList().paths(); }

    TempFolder folder;
    ScriptedForms forms;
    ScriptedFileChooser files;
    DocumentManager manager{forms, files};
};

}  // namespace quotarium::testing
