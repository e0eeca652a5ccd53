#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

// What a second start of the desktop program sends to the one already
// running: a first line naming the message, then one absolute path per line
// in UTF-8, then an empty line that ends it:
//
//     QUOTARIUM-OPEN 1
//     /home/ann/shares.qtw
//     <empty line>
//
// The running program answers kInstanceReply once it has taken the list.
inline constexpr std::string_view kInstanceMagic = "QUOTARIUM-OPEN 1";
inline constexpr std::string_view kInstanceReply = "OK\n";
// The environment variable that names another server for the running
// program, so that tests run side by side never meet each other or the
// user's own program.
inline constexpr const char* kInstanceServerVariable = "QUOTARIUM_INSTANCE";
// A message longer than this is no file list; the connection is dropped.
inline constexpr std::size_t kInstanceMessageLimit = 1 << 20;

// The message for `paths`, or none when one of them cannot travel in it (not
// absolute, not UTF-8, or holding a line break or a NUL).
std::optional<std::string> encodeInstanceMessage(const std::vector<std::string>& paths);

// How far the bytes received on a connection have come.
enum class InstanceMessageProgress {
    kIncomplete,  // wait for more
    kComplete,    // the ending empty line has come: decode it
    kRefused,     // past kInstanceMessageLimit: drop the connection, read no more
};
InstanceMessageProgress instanceMessageProgress(std::string_view received);

// The paths of a whole message; none for anything else (another first line,
// a path that is not absolute or not UTF-8, a missing end, or bytes after it),
// which the running program ignores.
std::optional<std::vector<std::string>> decodeInstanceMessage(std::string_view message);

}  // namespace quotarium
