// A save interrupted at each of its system calls, killed or failing there,
// through strace's fault injection: the watch list is always either the old
// one or the new one, and no copy is left once it is next opened.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace quotarium {
namespace {

namespace fs = std::filesystem;

// The system calls of a save, as strace names them.
constexpr const char* kSaveCalls = "openat,write,fsync,linkat,rename,close";

// One system call of a traced run: its name and its place among the calls
// of that name (1 for the first), as strace's "when=" counts them.
struct Call {
    std::string name;
    int ordinal = 0;
    std::string line;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveInterruption : public testing::QuotariumCli {
protected:
    void SetUp() override {
        if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "strace cannot trace here (install strace; ptrace must be allowed)";
        }
        std::ofstream(folder / "quotes.csv") << "Symbol,Bid (p),Ask (p)\r\nVOD.L,71,72\r\n";
        ASSERT_EQ(
            run(kClock + "new shares.qtw --source hswt --hswt-file quotes.csv --epics VOD").status,
            0);
        before = readAll(folder / "shares.qtw");
        ASSERT_EQ(cli(kClock + "update shares.qtw").status, 0);
        after = readAll(folder / "shares.qtw");
        ASSERT_NE(after, before);
        restore();
    }

    // The update run under strace with `faults` ("-e inject=..." options).
    // Only the program's first thread is traced, the one that saves, so
    // that strace counts its calls alone.
    testing::CliRun tracedUpdate(const std::string& faults, const std::string& log = "/dev/null") {
        // LeakSanitizer cannot work under ptrace and would fail every run.
        return runShell("ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                        std::string("timeout 60 strace -qq -o '") + log +
                        "' -e trace=" + kSaveCalls + " " + faults + " '" QUOTARIUM_CLI "' " +
                        kClock + "update shares.qtw");
    }

    // The save's calls in an uninterrupted run with `faults`: from the
    // making of its copy to the end.
    std::vector<Call> saveCalls(const std::string& faults) {
        const std::string log = (folder / "trace.txt").string();
        tracedUpdate(faults, log);
        restore();
        std::ifstream in(log);
        std::vector<Call> calls;
        std::map<std::string, int> counts;
        bool saving = false;
        for (std::string line; std::getline(in, line);) {
            const std::string name = line.substr(0, line.find('('));
            if (name.empty() || name.find_first_of(" -+") != std::string::npos) {
                continue;  // a signal or the exit, no call
            }
            const int ordinal = ++counts[name];
            saving = saving || line.find("O_TMPFILE") != std::string::npos ||
                     line.find(".saving-") != std::string::npos;
            if (saving) {
                calls.push_back({name, ordinal, line});
            }
        }
        fs::remove(log);
        return calls;
    }

    testing::CliRun cli(const std::string& arguments) { return run(arguments); }

    void restore() {
        std::ofstream(folder / "shares.qtw", std::ios::binary | std::ios::trunc) << before;
    }

    std::vector<std::string> copiesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".saving-") != std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }

    // Kills the update at each call of its save, then fails that call
    // instead; `faults` sets the scene for every run. strace takes one fault
    // a system call, so calls of `faulted` (the call `faults` names) are left.
    void interruptEveryCall(const std::string& faults, const std::string& faulted = "") {
        const std::vector<Call> calls = saveCalls(faults);
        ASSERT_GE(calls.size(), 5u) << "the save's calls were not found in the trace";
        for (const Call& call : calls) {
            if (call.name == faulted) {
                continue;
            }
            SCOPED_TRACE(call.line);

            testing::CliRun killed =
                tracedUpdate(faults + " -e inject=" + call.name +
                             ":signal=KILL:when=" + std::to_string(call.ordinal));
            EXPECT_NE(killed.status, 0);
            const std::string left = readAll(folder / "shares.qtw");
            EXPECT_TRUE(left == before || left == after) << "neither the old nor the new list";
            EXPECT_EQ(cli("dump shares.qtw").status, 0) << "the list opens";
            EXPECT_EQ(copiesLeft(), std::vector<std::string>{}) << "opening removes a copy";
            restore();

            testing::CliRun failed =
                tracedUpdate(faults + " -e inject=" + call.name +
                             ":error=EIO:when=" + std::to_string(call.ordinal));
            const std::string result = readAll(folder / "shares.qtw");
            if (failed.status == 0) {
                EXPECT_EQ(result, after) << "a save reported done is on disk";
            } else {
                EXPECT_EQ(result, before) << "a failed save keeps the old list";
                EXPECT_NE(failed.err.find("Failed to save document."), std::string::npos)
                    << failed.err;
            }
            EXPECT_EQ(copiesLeft(), std::vector<std::string>{}) << "a failed save leaves nothing";
            restore();
        }
    }

    static inline const std::string kClock = "--today 09/12/2026 --now 12:10 ";
    std::string before;
    std::string after;
};

TEST_F(SaveInterruption, AtAnyCallOfASaveTheListIsOldOrNewAndNoCopyStays) {
    interruptEveryCall("");
}

TEST_F(SaveInterruption, AlsoWhereTheFileSystemCannotWriteUnnamedFiles) {
    // The save's first open is the unnamed copy's: refused as by a file
    // system without them, the save writes a named copy instead.
    const std::vector<Call> calls = saveCalls("");
    const auto unnamed = std::find_if(calls.begin(), calls.end(), [](const Call& c) {
        return c.line.find("O_TMPFILE") != std::string::npos;
    });
    ASSERT_NE(unnamed, calls.end());
    const std::string refuseUnnamed =
        "-e inject=openat:error=EOPNOTSUPP:when=" + std::to_string(unnamed->ordinal);
    ASSERT_EQ(tracedUpdate(refuseUnnamed).status, 0);
    EXPECT_EQ(readAll(folder / "shares.qtw"), after);
    restore();
    interruptEveryCall(refuseUnnamed, "openat");
}

}  // namespace
}  // namespace quotarium
