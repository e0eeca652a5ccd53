#pragma once

#include <optional>
#include <string>

namespace quotarium {

// The platform's file pickers. `filter` is written as pairs of a description
// and its patterns separated by "|", e.g. "Stock files (*.qtk)|*.qtk".
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen existing file, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& start,
                                                        const std::string& filter,
                                                        const std::string& defaultExtension) = 0;
    // The chosen file to write, or nothing when the user cancelled.
    virtual std::optional<std::string> chooseFileToSave(const std::string& start,
                                                        const std::string& filter,
                                                        const std::string& defaultExtension) = 0;
};

}  // namespace quotarium
