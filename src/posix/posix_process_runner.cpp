#include "posix/posix_process_runner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quotarium {
namespace {

using Clock = std::chrono::steady_clock;
using Status = ProcessOutcome::Status;

constexpr std::size_t kMaxErrorBytes = 64 * 1024;
constexpr std::size_t kReadSize = 64 * 1024;
// How often a wait looks for the program's end when no pidfd can report it,
// and for cancel() when the runner has no wake-up pipe.
constexpr std::chrono::milliseconds kLookInterval{20};
// A longer limit would overflow the clock's arithmetic; this one is as good
// as none.
constexpr std::chrono::milliseconds kLongestTimeLimit = std::chrono::hours(24 * 365 * 10);
// Reading after the end stops here whatever the pipes still offer: only a
// descendant that left the process group, and so lived through the kill, can
// write more than the pipes held at the end.
constexpr std::size_t kReadAfterEndLimit = 4 * 1024 * 1024;

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    // Not retried on EINTR: Linux has closed the descriptor by then, and
    // another thread may already have been given the number again.
    void reset() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
};

// strerror_r comes in a GNU and an XSI form; these take either's result.
[[maybe_unused]] std::string strerrorResult(int result, const char* buffer, int error) {
    return result == 0 ? std::string(buffer) : "error " + std::to_string(error);
}
[[maybe_unused]] std::string strerrorResult(const char* text, const char*, int) {
    return text;
}

// strerror itself is not thread-safe.
std::string errorText(int error) {
    char buffer[256] = "";
    return strerrorResult(strerror_r(error, buffer, sizeof buffer), buffer, error);
}

ProcessOutcome outcomeOf(Status status, std::string message = {}) {
    ProcessOutcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

// In a process started without its standard descriptors a new one can be
// 0, 1 or 2, and the child's dup2 onto those would overwrite it before use.
bool liftAboveStandard(FileDescriptor& fd) {
    if (fd.get() > STDERR_FILENO) {
        return true;
    }
    const int lifted = fcntl(fd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (lifted < 0) {
        return false;
    }
    fd = FileDescriptor(lifted);
    return true;
}

// On failure errno says why.
bool makePipe(FileDescriptor& readEnd, FileDescriptor& writeEnd) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    readEnd = FileDescriptor(ends[0]);
    writeEnd = FileDescriptor(ends[1]);
    return liftAboveStandard(writeEnd);
}

// Opens the output file, emptied; on failure `reason` says why. A pipe is
// refused: writing to one whose reader has gone raises SIGPIPE.
FileDescriptor openOutput(const std::string& path, std::string& reason) {
    int fd = -1;
    do {
        // O_NONBLOCK: open a FIFO without waiting for a reader, to refuse it.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
                    0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        reason = errorText(errno);
        return {};
    }
    FileDescriptor file(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        reason = errorText(errno);
        return {};
    }
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        reason = "it is a pipe";
        return {};
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        reason = errorText(errno);
        return {};
    }
    return file;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// This process's environment with `run`'s variables set over it; of two
// settings of one name the later counts.
std::vector<std::string> childEnvironment(const ProcessRun& run) {
    const auto& settings = run.environment;
    const auto setFrom = [&settings](std::string_view name, std::size_t first) {
        return std::any_of(std::next(settings.begin(), static_cast<std::ptrdiff_t>(first)),
                           settings.end(),
                           [name](const auto& setting) { return setting.first == name; });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (!setFrom(text.substr(0, text.find('=')), 0)) {
            entries.emplace_back(text);
        }
    }
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (!setFrom(settings[i].first, i + 1)) {
            entries.push_back(settings[i].first + "=" + settings[i].second);
        }
    }
    return entries;
}

// The child starts in a process group of its own, with an empty standard
// input, its output into the two pipes, and signals as a fresh process has
// them: the desktop program's threads may block or ignore some.
int configureSpawn(posix_spawn_file_actions_t& actions, posix_spawnattr_t& attributes,
                   int outputPipe, int errorPipe) {
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    const int results[] = {
        posix_spawn_file_actions_adddup2(&actions, outputPipe, STDOUT_FILENO),
        posix_spawn_file_actions_adddup2(&actions, errorPipe, STDERR_FILENO),
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0),
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Descriptors that other threads' libraries left inheritable stay here.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1),
#endif
        posix_spawnattr_setpgroup(&attributes, 0),
        posix_spawnattr_setsigmask(&attributes, &none),
        posix_spawnattr_setsigdefault(&attributes, &all),
        posix_spawnattr_setflags(&attributes,
                                 static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                    POSIX_SPAWN_SETSIGDEF)),
    };
    for (const int result : results) {
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

// Returns 0 or the errno value that kept the program from starting.
int spawn(const ProcessRun& run, int outputPipe, int errorPipe, pid_t& pid) {
    std::vector<char*> arguments;
    for (const std::string& argument : run.arguments) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<std::string> environment = childEnvironment(run);
    std::vector<char*> variables;
    for (std::string& variable : environment) {
        variables.push_back(variable.data());
    }
    variables.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    int error = posix_spawn_file_actions_init(&actions);
    if (error != 0) {
        return error;
    }
    posix_spawnattr_t attributes;
    error = posix_spawnattr_init(&attributes);
    if (error == 0) {
        error = configureSpawn(actions, attributes, outputPipe, errorPipe);
        if (error == 0) {
            error = posix_spawnp(&pid, arguments.front(), &actions, &attributes, arguments.data(),
                                 variables.data());
        }
        posix_spawnattr_destroy(&attributes);
    }
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

bool isReady(const pollfd& entry) {
    return entry.fd >= 0 && (entry.revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

int millisecondsUntil(Clock::time_point deadline, Clock::time_point now) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

// A started program, from its start to its reaping, which happens whatever
// path leaves run().
class Child {
public:
    enum class End { kByItself, kTimedOut, kCancelled, kTooMuchOutput, kWriteFailed };

    Child(pid_t pid, const ProcessRun& run, int outputFile, FileDescriptor outputPipe,
          FileDescriptor errorPipe)
        : m_pid(pid),
          m_run(run),
          m_outputFile(outputFile),
          m_outputPipe(std::move(outputPipe)),
          m_errorPipe(std::move(errorPipe)),
          m_buffer(kReadSize) {
#ifdef SYS_pidfd_open
        // Readable at the program's end, which thus wakes the wait even while a
        // descendant holds the pipes open. Linux 5.3 and later.
        m_pidfd = FileDescriptor(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
#endif
    }
    ~Child() {
        if (!m_reaped) {
            endGroup();
            reap();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    End watch(Clock::time_point deadline, const std::atomic<bool>& cancelled, int wakeFd) {
        for (;;) {
            if (hasEnded()) {
                return End::kByItself;
            }
            if (cancelled.load()) {
                return End::kCancelled;
            }
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                return End::kTimedOut;
            }
            int timeout = millisecondsUntil(deadline, now);
            if (!m_pidfd || wakeFd < 0) {
                timeout = std::min(timeout, static_cast<int>(kLookInterval.count()));
            }
            std::array<pollfd, 4> entries{{
                {wakeFd, POLLIN, 0},
                {m_outputPipe.get(), POLLIN, 0},
                {m_errorPipe.get(), POLLIN, 0},
                {m_pidfd.get(), POLLIN, 0},
            }};
            if (::poll(entries.data(), entries.size(), timeout) < 0) {
                if (errno != EINTR) {
                    std::this_thread::sleep_for(kLookInterval);
                }
                continue;
            }
            if (isReady(entries[1])) {
                readOutput();
                if (!m_writeFailure.empty()) {
                    return End::kWriteFailed;
                }
                if (m_outputBytes > m_run.maxOutputBytes) {
                    return End::kTooMuchOutput;
                }
            }
            if (isReady(entries[2])) {
                readErrors();
            }
        }
    }

    ProcessOutcome finish(End end) {
        // After an end by itself this ends only what the program left behind:
        // its exit status is kept, since it is not reaped until now.
        endGroup();
        reap();
        readWhatIsLeft();
        // What was left may be more than the file takes, or may not fit on the disk.
        if (end == End::kByItself && !m_writeFailure.empty()) {
            end = End::kWriteFailed;
        } else if (end == End::kByItself && m_outputBytes > m_run.maxOutputBytes) {
            end = End::kTooMuchOutput;
        }
        ProcessOutcome outcome;
        switch (end) {
            case End::kByItself:
                outcome = describeEnd();
                break;
            case End::kTimedOut:
                outcome = outcomeOf(Status::kTimedOut);
                break;
            case End::kCancelled:
                outcome = outcomeOf(Status::kCancelled);
                break;
            case End::kTooMuchOutput:
                outcome = outcomeOf(Status::kTooMuchOutput);
                break;
            case End::kWriteFailed:
                outcome =
                    outcomeOf(Status::kKilled, "ended as its output could not be written to " +
                                                   m_run.outputPath + ": " + m_writeFailure);
                break;
        }
        outcome.errorOutput = std::move(m_errors);
        outcome.output = std::move(m_output);
        return outcome;
    }

private:
    // Leaves the program unreaped (WNOWAIT), so that its process group, which
    // it leads, cannot be reused while endGroup() may still signal it.
    bool hasEnded() {
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno != EINTR) {
                return true;  // ECHILD: someone else reaped it
            }
        }
        return info.si_pid != 0;
    }

    void endGroup() {
        ::kill(-m_pid, SIGKILL);
    }

    void reap() {
        m_reaped = true;
        while (::waitpid(m_pid, &m_waitStatus, 0) < 0) {
            if (errno != EINTR) {
                m_waitError = errno;
                return;
            }
        }
    }

    ProcessOutcome describeEnd() const {
        if (m_waitError != 0) {
            return outcomeOf(Status::kKilled, "its end went unseen: " + errorText(m_waitError));
        }
        if (WIFSIGNALED(m_waitStatus)) {
            const int signal = WTERMSIG(m_waitStatus);
            const char* name = strsignal(signal);
            return outcomeOf(Status::kKilled, "ended by signal " + std::to_string(signal) + " (" +
                                                  (name != nullptr ? name : "unknown") + ")");
        }
        ProcessOutcome outcome = outcomeOf(Status::kExited);
        outcome.exitCode = WEXITSTATUS(m_waitStatus);
        return outcome;
    }

    // Reads once; at the end of the pipe (or on an error) closes it.
    std::size_t readOnce(FileDescriptor& pipe) {
        ssize_t count = 0;
        do {
            count = ::read(pipe.get(), m_buffer.data(), m_buffer.size());
        } while (count < 0 && errno == EINTR);
        if (count <= 0) {
            pipe.reset();
            return 0;
        }
        return static_cast<std::size_t>(count);
    }

    // Into the file while it is within maxOutputBytes; counted beyond that.
    std::size_t readOutput() {
        const std::size_t count = readOnce(m_outputPipe);
        const std::size_t limit = m_run.maxOutputBytes;
        const std::size_t room = m_outputBytes < limit ? limit - m_outputBytes : 0;
        if (m_outputFile < 0) {
            m_output.append(m_buffer.data(), std::min(count, room));
        } else if (m_writeFailure.empty() && room > 0 &&
                   !writeAll(m_outputFile, m_buffer.data(), std::min(count, room))) {
            m_writeFailure = errorText(errno);
        }
        m_outputBytes += count;
        return count;
    }

    // Reading goes on past kMaxErrorBytes so that the program never waits
    // for room in a full pipe.
    std::size_t readErrors() {
        const std::size_t count = readOnce(m_errorPipe);
        const std::size_t room = kMaxErrorBytes - m_errors.size();
        m_errors.append(m_buffer.data(), std::min(count, room));
        return count;
    }

    // Once the program has ended, everything it wrote is in the pipes; this
    // reads that without waiting for anyone to write more.
    void readWhatIsLeft() {
        std::size_t budget = kReadAfterEndLimit;
        while ((m_outputPipe || m_errorPipe) && budget > 0) {
            std::array<pollfd, 2> entries{{
                {m_outputPipe.get(), POLLIN, 0},
                {m_errorPipe.get(), POLLIN, 0},
            }};
            const int ready = ::poll(entries.data(), entries.size(), 0);
            if (ready < 0 && errno == EINTR) {
                continue;
            }
            if (ready <= 0) {
                break;
            }
            std::size_t count = 0;
            if (isReady(entries[0])) {
                count += readOutput();
            }
            if (isReady(entries[1])) {
                count += readErrors();
            }
            budget -= std::min(budget, count);
        }
        m_outputPipe.reset();
        m_errorPipe.reset();
    }

    const pid_t m_pid;
    const ProcessRun& m_run;
    const int m_outputFile;  // -1: the output is kept in m_output
    FileDescriptor m_outputPipe;
    FileDescriptor m_errorPipe;
    FileDescriptor m_pidfd;
    std::vector<char> m_buffer;
    std::size_t m_outputBytes = 0;
    std::string m_errors;
    std::string m_output;
    std::string m_writeFailure;
    bool m_reaped = false;
    int m_waitStatus = 0;
    int m_waitError = 0;
};

}  // namespace

PosixProcessRunner::PosixProcessRunner() {
    // Non-blocking so that cancel() never waits, whatever the pipe holds.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = ends[0];
        m_wakeWrite = ends[1];
    }
}

PosixProcessRunner::~PosixProcessRunner() {
    for (const int fd : {m_wakeRead, m_wakeWrite}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

ProcessOutcome PosixProcessRunner::run(const ProcessRun& run) {
    if (m_cancelled.load()) {
        return outcomeOf(Status::kCancelled);
    }
    if (run.arguments.empty() || run.arguments.front().empty()) {
        return outcomeOf(Status::kNotStarted, "no program to run");
    }
    const std::string& program = run.arguments.front();
    for (const auto& [name, value] : run.environment) {
        if (name.empty() || name.find('=') != std::string::npos) {
            return outcomeOf(
                Status::kNotStarted,
                "cannot run " + program + ": bad environment variable name \"" + name + "\"");
        }
    }
    const Clock::time_point deadline =
        Clock::now() +
        std::clamp(run.timeLimit, std::chrono::milliseconds::zero(), kLongestTimeLimit);

    std::string reason;
    FileDescriptor outputFile;
    if (!run.outputPath.empty()) {
        outputFile = openOutput(run.outputPath, reason);
        if (!outputFile) {
            return outcomeOf(Status::kNotStarted, "cannot write " + run.outputPath + ": " + reason);
        }
    }
    FileDescriptor outputRead;
    FileDescriptor outputWrite;
    FileDescriptor errorRead;
    FileDescriptor errorWrite;
    if (!makePipe(outputRead, outputWrite) || !makePipe(errorRead, errorWrite)) {
        return outcomeOf(Status::kNotStarted, "cannot run " + program + ": " + errorText(errno));
    }
    if (m_cancelled.load()) {
        return outcomeOf(Status::kCancelled);
    }
    pid_t pid = 0;
    const int error = spawn(run, outputWrite.get(), errorWrite.get(), pid);
    if (error != 0) {
        return outcomeOf(Status::kNotStarted, "cannot run " + program + ": " + errorText(error));
    }
    // The pipes reach their end only when no writer is left, and this
    // process must not be one.
    outputWrite.reset();
    errorWrite.reset();

    Child child(pid, run, outputFile.get(), std::move(outputRead), std::move(errorRead));
    return child.finish(child.watch(deadline, m_cancelled, m_wakeRead));
}

void PosixProcessRunner::cancel() {
    // One byte wakes every wait, now and later, as nobody reads it.
    if (m_cancelled.exchange(true) || m_wakeWrite < 0) {
        return;
    }
    const char byte = 0;
    while (::write(m_wakeWrite, &byte, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace quotarium
