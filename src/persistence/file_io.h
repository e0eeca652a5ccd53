#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// Reads the whole file at `path` into `bytes`. Returns false when it cannot be
// opened or read.
bool readFileBytes(const std::string& path, std::string& bytes);

// Replaces the file at `path` with `bytes` so that it is never seen half
// written: the bytes go to a temporary file in the same folder, which is
// flushed, closed and then renamed over the target. Returns false, leaving
// any old file as it was and no temporary file behind, when any step fails.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace quotarium
