#pragma once

#include <filesystem>
#include <fstream>

namespace quotarium {

// Opens the saved quote page at `path` for reading as bytes into `file`.
// False when it cannot be opened, and for anything but a regular file: a
// folder is no page, a named pipe would block the opening and a device such
// as /dev/zero would be scanned for ever.
bool openPage(const std::filesystem::path& path, std::ifstream& file);

}  // namespace quotarium
