#pragma once

#include <atomic>

#include "platform/process_runner.h"

namespace quotarium {

// ProcessRunner on posix_spawnp, for multi-threaded programs. The program
// leads a process group of its own, and ending it ends the whole group, with
// SIGKILL. When the program ends by itself, whatever it left behind in its
// group is ended as well, and what it wrote before its end is still read; a
// descendant that keeps the output pipes open does not hold the run.
//
// The program is looked up on this process's PATH, not on one set in
// ProcessRun::environment. It starts with every signal at its default action
// and none blocked, and (with glibc 2.34 or later) inherits no file
// descriptor beyond the three standard ones. The output file receives at most
// maxOutputBytes bytes; it cannot be a pipe. A run whose output file cannot be
// written to the end (a full disk) is ended, as kKilled, with a message that
// says why.
//
// Runs may be under way in several threads at once; cancel() ends them all.
class PosixProcessRunner : public ProcessRunner {
public:
    PosixProcessRunner();
    ~PosixProcessRunner() override;

    PosixProcessRunner(const PosixProcessRunner&) = delete;
    PosixProcessRunner& operator=(const PosixProcessRunner&) = delete;

    ProcessOutcome run(const ProcessRun& run) override;
    void cancel() override;

private:
    std::atomic<bool> m_cancelled{false};
    // The self-pipe that wakes runs under way on cancel(); its byte is never
    // read, so every later wait wakes at once too. -1 when it could not be
    // made: runs then look at m_cancelled every few milliseconds instead.
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
};

}  // namespace quotarium
