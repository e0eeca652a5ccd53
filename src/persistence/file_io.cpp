#include "persistence/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace quotarium {

namespace {

constexpr std::string_view kSavingMark = ".saving-";

std::string temporaryNameBeside(const std::string& path) {
    std::random_device random;
    return path + std::string(kSavingMark) + std::to_string(random() % 1000000000u);
}

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now; false when closing reports an error (a write that failed late).
    bool close() {
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The most a file's head offered to a check holds.
constexpr std::size_t kHeadSize = 65536;

// Appends up to `count` bytes read from `fd` to `bytes`, fewer at the end of
// the file; false when reading fails.
bool readUpTo(int fd, std::string& bytes, std::size_t count) {
    const std::size_t start = bytes.size();
    bytes.resize(start + count);
    std::size_t filled = 0;
    while (filled < count) {
        ssize_t got = ::read(fd, bytes.data() + start + filled, count - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(start + filled);
    return true;
}

// Nothing at `path`, or a regular file: what a save may replace.
bool replaceable(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(status.st_mode);
}

// Writes `bytes` to an unnamed file in the folder of `path` and gives it the
// name `temporary` only once it is complete. False (nothing left behind) when
// the system or the file system offers no unnamed files, or any step fails.
bool writeUnnamedThenLink(const std::string& path, const std::string& temporary,
                          std::string_view bytes) {
#ifdef O_TMPFILE
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    FileDescriptor file(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    // On disk before it gets a name, so that the rename can never put an
    // empty file in the watch list's place after a power cut.
    if (!file.valid() || !writeAll(file.get(), bytes) || ::fsync(file.get()) != 0) {
        return false;
    }
    // Linking an unnamed file needs its /proc name unless the process holds
    // CAP_DAC_READ_SEARCH.
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        return false;
    }
    if (!file.close()) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
#else
    (void)path;
    (void)temporary;
    (void)bytes;
    return false;
#endif
}

bool writeNamed(const std::string& temporary, std::string_view bytes) {
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid()) {
        return false;
    }
    if (!writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 || !file.close()) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Puts the folder's new entry on disk, so that the renamed file is still
// there after a power cut. Best effort: some file systems cannot.
void syncFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) {
        ::fsync(directory.get());
    }
}

}  // namespace

// Removes "NAME.saving-DIGITS" beside `path`, left by a save that was killed.
void removeStaleSaves(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + std::string(kSavingMark);
    fs::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) {
            continue;
        }
        std::error_code ignored;
        if (entry->is_regular_file(ignored)) {
            fs::remove(entry->path(), ignored);
        }
    }
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool isPlainFileName(std::string_view name) {
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    bool headRefused = false;
    return readFileBytes(path, bytes, {}, headRefused);
}

bool readFileBytes(const std::string& path, std::string& bytes,
                   const std::function<bool(std::string_view head)>& headIsGood,
                   bool& headRefused) {
    headRefused = false;
    // Opening without blocking, then looking at what was opened, leaves no
    // moment in which a pipe put in the file's place could hold us up.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (!file.valid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    bytes.clear();
    // The head first, then the rest straight into place after it: each byte
    // is copied once, and a refused file is never given room.
    const std::size_t size = static_cast<std::size_t>(status.st_size);
    if (headIsGood) {
        if (!readUpTo(file.get(), bytes, std::min(size, kHeadSize))) {
            return false;
        }
        if (!bytes.empty() && !headIsGood(bytes)) {
            headRefused = true;
            bytes.clear();
            return false;
        }
    }
    if (size > bytes.size() && !readUpTo(file.get(), bytes, size - bytes.size())) {
        return false;
    }
    // Whatever the file grew by since it was opened; usually nothing, found
    // without enlarging the buffer.
    char more[4096];
    for (;;) {
        ssize_t got = ::read(file.get(), more, sizeof more);
        if (got == 0) {
            return true;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.append(more, static_cast<std::size_t>(got));
    }
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (!replaceable(path)) {
        return false;
    }
    removeStaleSaves(path);
    std::string temporary = temporaryNameBeside(path);
    if (!writeUnnamedThenLink(path, temporary, bytes) && !writeNamed(temporary, bytes)) {
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

void removeFileIfPresent(const std::string& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace quotarium
