/*
 * Tests PosixProcessRunner by running shell scripts and small programs, then checking the
 * outcome's status, exit code, message and error output, and the bytes left in the output file.
 * Table-driven cases cover exits, exact bytes, output limits and signals, along with programs that
 * must fail to start. Single tests cover FIFOs and unwritable outputs, environment merging, output
 * kept in memory, time limits, descendants left behind, cancellation from another thread and
 * descriptor leaks. Helpers use kill(pid, 0) and /proc to tell when a process has gone, and poll
 * the output file to learn when a script has reached a given point. Each test works in a
 * TempFolder of its own.
 */
#include "posix/posix_process_runner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace quotarium {
namespace {

namespace fs = std::filesystem;
using Status = ProcessOutcome::Status;
using testing::TempFolder;
using namespace std::chrono_literals;
using namespace std::string_literals;

// Long enough for a loaded machine, well inside ctest's TIMEOUT of 60 s.
constexpr std::chrono::milliseconds kPatient = 20s;

// Turns an outcome into one line for failure messages. kNames is indexed by the status's integer
// value, so its order must follow the numbering of Status from 0 to 5. Error output is cut to 300
// bytes.
std::string describe(const ProcessOutcome& outcome) {
    static const char* const kNames[] = {"kExited",        "kNotStarted", "kTimedOut",
                                         "kTooMuchOutput", "kCancelled",  "kKilled"};
    return std::string("status ") + kNames[static_cast<int>(outcome.status)] + ", exit code " +
           std::to_string(outcome.exitCode) + ", message \"" + outcome.message + "\", errors \"" +
           outcome.errorOutput.substr(0, 300) + "\"";
}

// Reads in binary so that bytes such as \r, \377 and \0 come back unchanged. A missing file leaves
// the stream failed and the range empty, so the result is "".
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the script through /bin/sh -c under the patient time limit. Output cap and environment stay
// at the ProcessRun defaults.
ProcessRun shellRun(const std::string& script, const std::string& outputPath) {
    ProcessRun run;
    run.arguments = {"/bin/sh", "-c", script};
    run.outputPath = outputPath;
    run.timeLimit = kPatient;
    return run;
}

// Reads whitespace-separated numbers until the first one that will not parse, so "123\n456\n"
// gives {123, 456} and empty text gives no pids.
std::vector<pid_t> pidsIn(const std::string& text) {
    std::istringstream in(text);
    std::vector<pid_t> pids;
    for (pid_t pid = 0; in >> pid;) {
        pids.push_back(pid);
    }
    return pids;
}

// A zombie counts as ended: the init of some containers never reaps the
// orphans it is given.
bool hasEnded(pid_t pid) {
    // Signal 0 only checks that the process exists. Only ESRCH means it is gone; any other error,
    // such as EPERM, counts as still running.
    if (::kill(pid, 0) != 0) {
        return errno == ESRCH;
    }
    // The state letter follows the last ") " because the command name in parentheses may itself
    // hold ") ". For "42 (sleep) Z 1 ..." this yields 'Z'. An unreadable file gives "", so rfind
    // returns npos and the process counts as not ended.
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t nameEnd = stat.rfind(") ");
    return nameEnd != std::string::npos && nameEnd + 2 < stat.size() &&
           (stat[nameEnd + 2] == 'Z' || stat[nameEnd + 2] == 'X');
}

// SIGKILL takes effect at once, but the kernel tears a process down
// asynchronously.
bool endsSoon(pid_t pid) {
    // Polls every 5 ms for up to 10 s.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!hasEnded(pid)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Polls `path` until it holds `lines` lines, for at most `limit`.
void waitForLines(const std::string& path, std::size_t lines, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Rereads the whole file on each round and counts newlines. On the deadline it returns
    // silently, so the caller goes on and its later checks are the ones that fail.
    while (static_cast<std::size_t>(std::ranges::count(readFile(path), '\n')) < lines &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
}

// countedLines(3) gives "1\n2\n3\n", the same text that seq 1 3 prints.
std::string countedLines(int last) {
    std::string text;
    for (int i = 1; i <= last; ++i) {
        text += std::to_string(i) + "\n";
    }
    return text;
}

// Appends whole pieces and then trims to exactly size, so repeated("ab", 5) gives "ababa". This
// matches the prefix kept from endless output that is cut at a byte limit.
std::string repeated(const std::string& piece, std::size_t size) {
    std::string text;
    while (text.size() < size) {
        text += piece;
    }
    text.resize(size);
    return text;
}

// One row of the shell table. The defaults describe a plain exit 0 with no output, errors or
// message, under a 32 MiB output cap.
struct ShellCase {
    std::string name{};
    std::string script{};
    std::size_t maxOutputBytes = 32 * 1024 * 1024;
    Status status = Status::kExited;
    int exitCode = 0;
    std::string output{};  // the output file, byte for byte
    std::string errors{};
    std::string message{};
};

// gtest calls this to print a parameter in failure messages, so a case shows only its name instead
// of its bytes.
void PrintTo(const ShellCase& shellCase, std::ostream* out) {
    *out << shellCase.name;
}

// Designated initializers must follow ShellCase's member order, so fields left out of a case keep
// their defaults.
std::vector<ShellCase> shellCases() {
    return {
        {.name = "ExitZero", .script = "exit 0"},
        {.name = "ExitThree",
         .script = "echo out; echo err >&2; exit 3",
         .exitCode = 3,
         .output = "out\n",
         .errors = "err\n"},
        {.name = "BytesKeptExactly",
         .script = R"(printf 'one\ntwo\r\n\001\002\377\000end')",
         .output = "one\ntwo\r\n\x01\x02\xff\0end"s},
        {.name = "ErrorsOnly",
         .script = "printf 'warning: %s\\n' late >&2",
         .errors = "warning: late\n"},
        {.name = "InputIsEmpty", .script = "cat; echo done", .output = "done\n"},
        {.name = "LargeOutput", .script = "seq 1 200000", .output = countedLines(200000)},
        // More than a pipe holds, so reading must go on while nothing is kept.
        {.name = "ErrorsPast64KB",
         .script = "head -c 200000 /dev/zero | tr '\\0' e >&2; echo done",
         .output = "done\n",
         .errors = std::string(64 * 1024, 'e')},
        {.name = "OutputsClosedBeforeTheEnd",
         .script = "echo early; exec >&- 2>&-; sleep 0.1; exit 4",
         .exitCode = 4,
         .output = "early\n"},
        {.name = "OutputAtTheLimit",
         .script = "printf 0123456789",
         .maxOutputBytes = 10,
         .output = "0123456789"},
        // The program may well have ended before its output is read.
        {.name = "OutputJustPastTheLimit",
         .script = "printf 0123456789X",
         .maxOutputBytes = 10,
         .status = Status::kTooMuchOutput,
         .output = "0123456789"},
        {.name = "OutputWithoutEnd",
         .script = "while :; do echo 0123456789; done",
         .maxOutputBytes = 100000,
         .status = Status::kTooMuchOutput,
         .output = repeated("0123456789\n", 100000)},
        {.name = "EndedBySignal",
         .script = "echo before; ulimit -c 0; kill -SEGV $$",
         .status = Status::kKilled,
         .output = "before\n",
         .message = "ended by signal " + std::to_string(SIGSEGV) + " (Segmentation fault)"},
    };
}

class ShellRunTest : public ::testing::TestWithParam<ShellCase> {};

// Output is compared as the bytes written to disk, while errors are compared as the string
// captured in the outcome.
TEST_P(ShellRunTest, GivesStatusOutputAndErrors) {
    const ShellCase& expected = GetParam();
    TempFolder folder;
    ProcessRun run = shellRun(expected.script, folder.path("out.txt"));
    // Applies the case's own cap in place of the ProcessRun default.
    run.maxOutputBytes = expected.maxOutputBytes;

    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);

    EXPECT_EQ(outcome.status, expected.status) << describe(outcome);
    EXPECT_EQ(outcome.exitCode, expected.exitCode) << describe(outcome);
    EXPECT_EQ(outcome.message, expected.message);
    // EXPECT_TRUE with == is used so that a failure prints the size and at most 300 bytes rather
    // than whole strings, which can run to about a megabyte.
    EXPECT_TRUE(outcome.errorOutput == expected.errors)
        << outcome.errorOutput.size() << " bytes of errors: " << outcome.errorOutput.substr(0, 300);
    const std::string output = readFile(run.outputPath);
    EXPECT_TRUE(output == expected.output) << output.size() << " bytes: " << output.substr(0, 300);
}

// The lambda makes each case's name the test's name suffix, so names must be unique and usable as
// gtest identifiers.
INSTANTIATE_TEST_SUITE_P(PosixProcessRunner, ShellRunTest, ::testing::ValuesIn(shellCases()),
                         [](const auto& info) { return info.param.name; });

// One program that must be refused before it runs.
struct NotStartedCase {
    std::string name{};
    std::vector<std::string> arguments{};
    std::vector<std::pair<std::string, std::string>> environment{};
    std::string outputName = "out.txt";  // within the test's folder
    std::string message{};               // "{out}" stands for the output file's path
};

void PrintTo(const NotStartedCase& notStartedCase, std::ostream* out) {
    *out << notStartedCase.name;
}

// NoArguments leaves arguments empty, and BadVariableName has an '=' inside the name.
std::vector<NotStartedCase> notStartedCases() {
    // Each program would leave the file "ran" behind it, had it been started.
    const std::string touch = "touch ran";
    return {
        {.name = "ProgramNotOnPath",
         .arguments = {"quotarium-no-such-program"},
         .message = "cannot run quotarium-no-such-program: No such file or directory"},
        {.name = "ProgramPathMissing",
         .arguments = {"/nonexistent-quotarium/program"},
         .message = "cannot run /nonexistent-quotarium/program: No such file or directory"},
        {.name = "ProgramNotExecutable",
         .arguments = {"/etc/passwd"},
         .message = "cannot run /etc/passwd: Permission denied"},
        {.name = "NoArguments", .message = "no program to run"},
        {.name = "OutputFolderMissing",
         .arguments = {"/bin/sh", "-c", touch},
         .outputName = "missing/out.txt",
         .message = "cannot write {out}: No such file or directory"},
        {.name = "BadVariableName",
         .arguments = {"/bin/sh", "-c", touch},
         .environment = {{"A=B", "c"}},
         .message = "cannot run /bin/sh: bad environment variable name \"A=B\""},
    };
}

class NotStartedTest : public ::testing::TestWithParam<NotStartedCase> {};

TEST_P(NotStartedTest, SaysWhy) {
    const NotStartedCase& expected = GetParam();
    TempFolder folder;
    ProcessRun run;
    run.arguments = expected.arguments;
    run.environment = expected.environment;
    run.outputPath = folder.path(expected.outputName);
    run.timeLimit = kPatient;
    std::string message = expected.message;
    // Replaces only the first "{out}", whose length is 5.
    if (const std::size_t at = message.find("{out}"); at != std::string::npos) {
        message.replace(at, 5, run.outputPath);
    }
    // Moves into the test folder so that "touch ran" would create the "ran" file checked at the
    // end, and so that relative paths resolve there. The previous directory comes back right after
    // the run, before any expectation.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());

    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);
    fs::current_path(previous);

    EXPECT_EQ(outcome.status, Status::kNotStarted) << describe(outcome);
    EXPECT_EQ(outcome.message, message);
    EXPECT_EQ(outcome.errorOutput, "");
    // The absent "ran" shows that the child never ran its command.
    EXPECT_FALSE(fs::exists(folder.path("ran")));
}

INSTANTIATE_TEST_SUITE_P(PosixProcessRunner, NotStartedTest, ::testing::ValuesIn(notStartedCases()),
                         [](const auto& info) { return info.param.name; });

TEST(PosixProcessRunner, OutputIntoAPipeIsRefused) {
    TempFolder folder;
    const std::string fifo = folder.path("fifo");
    // Opening a FIFO for writing blocks until a reader appears, and none exists here. The runner
    // must refuse the path and name it in its message.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(shellRun("exit 0", fifo));
    EXPECT_EQ(outcome.status, Status::kNotStarted) << describe(outcome);
    EXPECT_NE(outcome.message.find(fifo), std::string::npos) << outcome.message;
}

// /dev/full refuses every write with ENOSPC, as a full disk would.
TEST(PosixProcessRunner, OutputThatCannotBeWrittenEndsTheRun) {
    if (!fs::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full here";
    }
    PosixProcessRunner runner;
    // exec sleep 30 keeps the program alive after its failed write. kKilled with this message,
    // well before the 20 s limit, shows the runner ended it on the write error.
    const ProcessOutcome outcome = runner.run(shellRun("echo lost; exec sleep 30", "/dev/full"));
    EXPECT_EQ(outcome.status, Status::kKilled) << describe(outcome);
    EXPECT_EQ(outcome.message,
              "ended as its output could not be written to /dev/full: No space left on device");
}

// Sets two variables in this process so that the child's environment starts from them. TearDown
// removes them so later tests do not see them.
class PosixProcessRunnerEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(setenv("QUOTARIUM_REPLACED", "old", 1), 0);
        ASSERT_EQ(setenv("QUOTARIUM_KEPT", "kept", 1), 0);
    }
    void TearDown() override {
        unsetenv("QUOTARIUM_REPLACED");
        unsetenv("QUOTARIUM_KEPT");
    }
};

// env itself rather than a shell, which would tidy up duplicates on its way.
TEST_F(PosixProcessRunnerEnvironment, SettingsReachTheProgramOverThisProcesssOwn) {
    TempFolder folder;
    ProcessRun run;
    // env is looked up on PATH and prints one line for each entry of the environment it receives.
    run.arguments = {"env"};
    // QUOTARIUM_ADDED is given twice, and only the later value is expected. This shows that a
    // later setting wins and that a value may hold spaces and '='.
    run.environment = {
        {"QUOTARIUM_ADDED", "first"}, {"QUOTARIUM_REPLACED", "new"}, {"QUOTARIUM_ADDED", "a b=c"}};
    run.outputPath = folder.path("out.txt");
    run.timeLimit = kPatient;

    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);
    ASSERT_TRUE(outcome.succeeded()) << describe(outcome);

    std::vector<std::string> ours;
    std::istringstream lines(readFile(run.outputPath));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("QUOTARIUM_")) {
            ours.push_back(line);
        }
    }
    // Sorting makes the check independent of the order in which env prints.
    std::ranges::sort(ours);
    EXPECT_EQ(ours, (std::vector<std::string>{"QUOTARIUM_ADDED=a b=c", "QUOTARIUM_KEPT=kept",
                                              "QUOTARIUM_REPLACED=new"}));
}

TEST(PosixProcessRunner, WithoutAnOutputFileTheOutputIsKeptInTheOutcome) {
    // An empty outputPath makes the runner keep stdout in outcome.output, with no file written.
    ProcessRun run = shellRun("printf 'one\\ntwo'; printf 'oops' >&2", "");
    PosixProcessRunner runner;
    ProcessOutcome outcome = runner.run(run);
    EXPECT_TRUE(outcome.succeeded()) << describe(outcome);
    EXPECT_EQ(outcome.output, "one\ntwo");
    EXPECT_EQ(outcome.errorOutput, "oops");

    // The same runner is reused. 5000 bytes against a 4096-byte cap must leave exactly 4096 bytes
    // kept.
    run = shellRun("head -c 5000 /dev/zero", "");
    run.maxOutputBytes = 4096;
    outcome = runner.run(run);
    EXPECT_EQ(outcome.status, Status::kTooMuchOutput) << describe(outcome);
    EXPECT_EQ(outcome.output.size(), 4096u);
}

TEST(PosixProcessRunner, TimeLimitEndsTheProgram) {
    TempFolder folder;
    ProcessRun run = shellRun("sleep 30", folder.path("out.txt"));
    // Far shorter than the 30 s sleep, so only the limit can end the run.
    run.timeLimit = 300ms;
    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);
    EXPECT_EQ(outcome.status, Status::kTimedOut) << describe(outcome);
}

// The background sleep keeps stdout and stderr open; with a time limit of
// 20 s, an outcome other than kTimedOut shows the run did not wait for it.
TEST(PosixProcessRunner, ProgramLeftBehindIsEndedWithoutWaitingForIt) {
    TempFolder folder;
    // $! is the pid of the background sleep, which the test reads back from the output file.
    const ProcessRun run = shellRun("sleep 30 & echo $!", folder.path("out.txt"));
    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);

    EXPECT_EQ(outcome.status, Status::kExited) << describe(outcome);
    EXPECT_EQ(outcome.exitCode, 0);
    const std::vector<pid_t> pids = pidsIn(readFile(run.outputPath));
    ASSERT_EQ(pids.size(), 1u);
    // The sleep still holds the pipes, so its ending shows that the runner killed what the program
    // left behind.
    EXPECT_TRUE(endsSoon(pids[0])) << "process " << pids[0] << " lives on";
}

// A descendant in a session of its own lives through the kill and holds the
// pipes open; the run still ends with the program, and keeps what it wrote.
// That the descendant is still there afterwards shows the run did not wait
// for it. The program ends only once the descendant has left the group.
TEST(PosixProcessRunner, ProgramThatLeftTheGroupDoesNotHoldTheRun) {
    TempFolder folder;
    const std::string escaped = folder.path("escaped");
    // Exits 77 when setsid is missing. Otherwise it starts a shell in a new session, which writes
    // its own pid to "$0.new" and moves it into place so the file is never seen half-written. The
    // script then waits until that file is non-empty before printing "written" and exiting.
    ProcessRun run = shellRun(
        "command -v setsid >/dev/null || exit 77\n"
        "setsid sh -c 'echo $$ > \"$0.new\" && mv \"$0.new\" \"$0\" && exec sleep 120' \"$1\" &\n"
        "while [ ! -s \"$1\" ]; do sleep 0.01; done\n"
        "echo written",
        folder.path("out.txt"));
    // After the script, sh -c takes these words as $0 ("sh") and $1 (the escaped path). The inner
    // shell is then given "$1" as its own $0.
    run.arguments.insert(run.arguments.end(), {"sh", escaped});
    PosixProcessRunner runner;
    const ProcessOutcome outcome = runner.run(run);
    const std::vector<pid_t> pids = pidsIn(readFile(escaped));
    // Recorded before the cleanup kill below, since that kill would make the descendant end.
    const bool outlivedTheRun = pids.size() == 1 && !hasEnded(pids[0]);
    // Kills the descendant whatever the outcome, so a 120 s sleep is not left behind. A zombie
    // stays until its parent reaps it.
    for (const pid_t pid : pids) {
        ::kill(pid, SIGKILL);
    }
    // Skips only after the cleanup above.
    if (outcome.status == Status::kExited && outcome.exitCode == 77) {
        GTEST_SKIP() << "no setsid here";
    }
    EXPECT_EQ(outcome.status, Status::kExited) << describe(outcome);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(readFile(run.outputPath), "written\n");
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_TRUE(outlivedTheRun);
}

TEST(PosixProcessRunner, CancelEndsTheRunUnderWayAndEveryLaterOne) {
    TempFolder folder;
    // The program's own pid and that of what it started, then a long wait.
    const ProcessRun run =
        shellRun("sleep 30 & echo $!; echo $$; exec sleep 30", folder.path("out.txt"));
    PosixProcessRunner runner;
    // The cancel comes from another thread while run() blocks. It waits at most 10 s for both
    // pids, then cancels either way.
    std::thread canceller([&] {
        // Under way once both pids are written; a cancel before would do too.
        waitForLines(run.outputPath, 2, kPatient / 2);
        runner.cancel();
    });
    const ProcessOutcome outcome = runner.run(run);
    canceller.join();

    EXPECT_EQ(outcome.status, Status::kCancelled) << describe(outcome);
    // pids[0] is the background sleep, and pids[1] is the shell itself, which exec has turned into
    // sleep 30.
    const std::vector<pid_t> pids = pidsIn(readFile(run.outputPath));
    ASSERT_EQ(pids.size(), 2u);
    EXPECT_TRUE(endsSoon(pids[0])) << "process " << pids[0] << " lives on";
    EXPECT_TRUE(endsSoon(pids[1])) << "process " << pids[1] << " lives on";

    const std::string later = folder.path("later.txt");
    // A cancelled runner stays cancelled. The later run must return kCancelled without creating
    // its output file or running the touch.
    const ProcessOutcome laterOutcome = runner.run(shellRun("touch " + folder.path("ran"), later));
    EXPECT_EQ(laterOutcome.status, Status::kCancelled) << describe(laterOutcome);
    EXPECT_FALSE(fs::exists(later));
    EXPECT_FALSE(fs::exists(folder.path("ran")));
}

// The directory iterator's own descriptor is among the entries, and it is counted alike on every
// call.
std::size_t openDescriptors() {
    const auto entries = fs::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fs::begin(entries), fs::end(entries)));
}

TEST(PosixProcessRunner, LeavesNoDescriptorOpen) {
    if (!fs::exists("/proc/self/fd")) {
        GTEST_SKIP() << "no /proc/self/fd here";
    }
    TempFolder folder;
    const std::string out = folder.path("out.txt");
    // One run paired with the status it must end in.
    struct Kind {
        ProcessRun run;
        Status status;
    };
    std::vector<Kind> kinds = {
        {shellRun("echo out; echo err >&2; exit 3", out), Status::kExited},
        {shellRun("sleep 30 & echo $!", out), Status::kExited},
        {shellRun("ulimit -c 0; kill -SEGV $$", out), Status::kKilled},
        {shellRun("while :; do echo 0123456789; done", out), Status::kTooMuchOutput},
        {shellRun("sleep 30", out), Status::kTimedOut},
        {shellRun("exit 0", folder.path("missing/out.txt")), Status::kNotStarted},
        {shellRun("exit 0", out), Status::kNotStarted},
    };
    // Indexes follow the list above: 3 is the endless output, 4 is the sleep and 6 is the run made
    // to name a missing program.
    kinds[3].run.maxOutputBytes = 1000;
    kinds[4].run.timeLimit = 100ms;
    kinds[6].run.arguments = {"quotarium-no-such-program"};

    // Whatever the C library opens once and for all is open before counting.
    PosixProcessRunner().run(kinds[0].run);
    const std::size_t before = openDescriptors();
    // A fresh runner in each of three rounds, so a descriptor kept per run, per cancel or per
    // runner would make the final count differ.
    for (int round = 0; round < 3; ++round) {
        PosixProcessRunner runner;
        for (const Kind& kind : kinds) {
            const ProcessOutcome outcome = runner.run(kind.run);
            EXPECT_EQ(outcome.status, kind.status) << describe(outcome);
        }
        const std::string started = folder.path("started-" + std::to_string(round));
        std::thread canceller([&] {
            waitForLines(started, 1, kPatient / 2);
            runner.cancel();
        });
        const ProcessOutcome cancelled =
            runner.run(shellRun("echo started; exec sleep 30", started));
        canceller.join();
        EXPECT_EQ(cancelled.status, Status::kCancelled) << describe(cancelled);
        // After the cancel, even the plain exit-3 run is refused.
        EXPECT_EQ(runner.run(kinds[0].run).status, Status::kCancelled);
    }
    EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace quotarium
