#include "persistence/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quotarium {

namespace {

// Read ahead in pieces of this size: large enough that reading costs a few
// system calls a megabyte, small enough to stay in the processor's cache
// while its records are decoded.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

}  // namespace

FileSource::FileSource(const std::string& path)
    // Opening without blocking, then looking at what was opened, leaves no
    // moment in which a pipe put in the file's place could hold us up.
    : m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    struct stat status;
    if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0) {
        m_size = static_cast<std::uint64_t>(status.st_size);
    }
}

FileSource::~FileSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::string_view FileSource::refill(std::string_view kept, std::size_t wanted) {
    const std::size_t keptSize = kept.size();
    if (keptSize > 0) {
        std::memmove(m_buffer.data(), kept.data(), keptSize);
    }
    const std::uint64_t available = keptSize + unreadSize();
    const std::size_t target =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(wanted, kPieceSize), available));
    if (m_buffer.size() < target) {
        m_buffer.resize(target);
    }
    std::size_t filled = keptSize;
    while (filled < target && !m_failed) {
        ssize_t count = ::read(m_fd, m_buffer.data() + filled, target - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            m_failed = true;  // an error, or the file was cut short while open
            break;
        }
        filled += static_cast<std::size_t>(count);
        m_read += static_cast<std::uint64_t>(count);
    }
    return std::string_view(m_buffer.data(), filled);
}

}  // namespace quotarium
