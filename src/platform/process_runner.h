#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace quotarium {

// One run of another program, waited for to its end.
struct ProcessRun {
    // arguments[0] is the program, looked up on PATH when it holds no '/'.
    std::vector<std::string> arguments;
    // Set in the program's environment, beside everything this process has.
    std::vector<std::pair<std::string, std::string>> environment;
    // The file that receives the program's standard output, emptied first;
    // when empty, the output is kept in the outcome instead.
    std::string outputPath;
    // The program is ended when its standard output grows past this.
    std::size_t maxOutputBytes = 32 * 1024 * 1024;
    // The program is ended when it has run this long.
    std::chrono::milliseconds timeLimit{std::chrono::seconds(120)};
};

struct ProcessOutcome {
    enum class Status {
        kExited,         // it ended by itself; exitCode holds its status
        kNotStarted,     // it could not be started; message says why
        kTimedOut,       // it was ended at the time limit
        kTooMuchOutput,  // it was ended when its output passed maxOutputBytes
        kCancelled,      // it was ended by cancel()
        kKilled,         // a signal ended it; message names the signal
    };
    Status status = Status::kExited;
    int exitCode = 0;
    // Its standard error, the first 64 KB of it; always read, whatever the status.
    std::string errorOutput;
    std::string message;  // for kNotStarted and kKilled, without a line end
    std::string output;   // its standard output, when the run named no outputPath

    bool succeeded() const { return status == Status::kExited && exitCode == 0; }
};

// Runs other programs. Standard input is empty; standard error is kept in the
// outcome. A program that is ended is ended with everything it started, so no
// child of it lives on.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Runs `run` and waits for its end, whatever ends it.
    virtual ProcessOutcome run(const ProcessRun& run) = 0;

    // Safe from any thread: ends the program under way, and makes every later
    // run of this runner end at once, each with kCancelled.
    virtual void cancel() = 0;
};

}  // namespace quotarium
