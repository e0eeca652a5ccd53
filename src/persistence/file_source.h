#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/archive.h"

namespace quotarium {

// A regular file read piece by piece as an InputArchive asks for its records:
// no more of it is read than the records call for (beyond one piece read
// ahead), so that a huge file whose records end early, or claim more than it
// holds, is refused without being read whole. Each byte is copied once, from
// the file into a buffer that stays small however large the file.
class FileSource : public ArchiveSource {
public:
    // Opens `path` without blocking; isOpen() is false when it cannot be
    // opened or is not a regular file (a pipe, a device, a folder).
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // True once reading failed or found the file shorter than when it was
    // opened: the file could not be read, rather than being malformed.
    bool failed() const { return m_failed; }
    // The bytes read so far, for checking that a reader stopped early.
    std::uint64_t bytesRead() const { return m_read; }

    std::uint64_t unreadSize() const override { return m_size - m_read; }
    std::string_view refill(std::string_view kept, std::size_t wanted) override;

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint64_t m_read = 0;
    bool m_failed = false;
    std::string m_buffer;
};

}  // namespace quotarium
