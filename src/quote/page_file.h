#pragma once

#include <filesystem>
#include <fstream>

namespace quotarium {

// Opens the saved quote page at `path` for reading as bytes into `file`.
// False when it cannot be opened, and for a directory, which opens for
// reading on some systems but is no page.
bool openPage(const std::filesystem::path& path, std::ifstream& file);

}  // namespace quotarium
