#pragma once

#include <functional>

#include <string>
#include <string_view>

namespace quotarium {

// True when `path` names a regular file, following symbolic links. The
// program reads only regular files: opening a named pipe without a writer
// blocks for ever, and a device such as /dev/zero never ends.
bool isRegularFile(const std::string& path);

// True when `name` names a file in whatever folder it is put in: it holds no
// path separator ('/' or '\\') and no NUL. EPICs come from files and pages,
// and become file names only when they pass this.
bool isPlainFileName(std::string_view name);

// Reads the whole file at `path` into `bytes`. Returns false when it cannot be
// opened or read, and for anything but a regular file, which is then not
// opened in a way that could block.
bool readFileBytes(const std::string& path, std::string& bytes);

// The same, offering the file's first bytes (up to 64 KB) to `headIsGood`
// before reading on: a file whose head shows it cannot be what is wanted is
// left unread, however large, with `headRefused` set and false returned.
bool readFileBytes(const std::string& path, std::string& bytes,
                   const std::function<bool(std::string_view head)>& headIsGood, bool& headRefused);

// Removes the "NAME.saving-DIGITS" files beside `path` that a save killed
// between naming its complete copy and renaming it over `path` left behind.
void removeStaleSaves(const std::string& path);

// Replaces the file at `path` with `bytes` so that it is never seen half
// written: the bytes go to a temporary file in the same folder, which is
// flushed, closed and then renamed over the target. Where the system allows
// (Linux), the temporary file has no name until it is complete, so that a
// crash while writing leaves nothing behind; temporary files that an earlier
// crash left beside `path` ("NAME.saving-DIGITS") are removed. Returns false,
// leaving any old file as it was and no temporary file behind, when any step
// fails, and without touching it when `path` names something that is not a
// regular file (a device, a pipe, a folder).
bool writeFileAtomically(const std::string& path, std::string_view bytes);

// Removes the file at `path` when there is one; a file that is missing or
// cannot be removed is no error (a downloaded page left over, say).
void removeFileIfPresent(const std::string& path);

}  // namespace quotarium
