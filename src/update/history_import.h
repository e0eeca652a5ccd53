#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quotarium {

class FileChooser;
class FormHost;

inline constexpr const char* kImportHistoryTitle = "Import Price History";

// "Import Price History..." of some stocks of a watch list: the daily price
// history of each from the file or address `source` (see QuoteAddress; a
// placeholder gives each stock its own address), run as a document's update
// is (see DocumentUpdate): downloaded in the background, with progress and
// cancel, and applied on the user-interface thread.
struct HistoryImport {
    std::vector<std::string> epics;
    std::string source;
    // "for All": the FTSE 100 is passed over when the address gives it no
    // symbol, and the message counts the stocks.
    bool everyStock = false;
};

// The form that asks where the history is, starting from `source`; the text
// given, or none when cancelled or left empty.
std::optional<std::string> askHistorySource(FormHost& forms, FileChooser& files,
                                            const std::string& source);

}  // namespace quotarium
