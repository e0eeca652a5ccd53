// From process start to the first painted Mid history table of a large watch
// list (500 stocks x 300 Snapshots): the desktop program is started on the
// file and asked to quit after its first paint of the document window; the
// time runs from spawning it to reading its report. Target: under 300 ms.
//
// QT_QPA_PLATFORM picks the window system (offscreen unless set, so that it
// runs without a display; xcb under Xvfb or a desktop for the real thing).

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/app_settings.h"
#include "app/settings_file.h"
#include "large_watch_list.h"
#include "persistence/watch_list_file.h"
#include "qt/first_paint_probe.h"
#include "qt/instance_message.h"

extern char** environ;

namespace {

using namespace quotarium;
namespace fs = std::filesystem;

// A folder with the watch list and a settings file that shows no tip and
// reopens nothing, so only the file named on the command line opens.
struct StartFolder {
    fs::path folder;
    fs::path watchList;
};

const StartFolder& startFolder() {
    static const StartFolder prepared = [] {
        StartFolder f;
        f.folder =
            fs::temp_directory_path() / ("quotarium-startup-bench-" + std::to_string(::getpid()));
        fs::create_directories(f.folder);
        f.watchList = f.folder / "large.qtw";
        writeStockwatchFile(f.watchList.string(), *largeWatchList());
        AppSettings settings;
        settings.showTipsAtStartup = false;
        settings.reloadOpenFiles = false;
        saveSettingsFile((f.folder / kSettingsFileName).string(), settings);
        return f;
    }();
    return prepared;
}

std::vector<std::string> childEnvironment() {
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        variables.emplace_back(*v);
    }
    variables.push_back(std::string(kExitAfterFirstPaintVariable) + "=1");
    // A server of its own, so that a program the user has running never
    // takes the file instead.
    variables.push_back(std::string(kInstanceServerVariable) + "=quotarium-startup-bench-" +
                        std::to_string(::getpid()));
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    }
    return variables;
}

struct StartResult {
    bool painted = false;
    double seconds = 0;
    // The program's processor time over its whole run, to its exit: on a busy
    // machine the clock time also counts the waits for a processor.
    double cpuSeconds = 0;
    std::string output;
};

// Starts the program on the watch list, waits for its first-paint report and
// for its exit.
StartResult startOnce(const StartFolder& folder) {
    StartResult result;
    int out[2];
    if (::pipe(out) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.folder.c_str());

    std::string program = QUOTARIUM_DESKTOP_PROGRAM;
    std::string file = folder.watchList.string();
    std::vector<char*> argv{program.data(), file.data(), nullptr};
    std::vector<std::string> variables = childEnvironment();
    std::vector<char*> envp;
    for (std::string& v : variables) {
        envp.push_back(v.data());
    }
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::close(out[1]);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(out[0]);
        return result;
    }
    char buffer[256];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        result.output.append(buffer, static_cast<size_t>(got));
        if (!result.painted && result.output.find(kFirstPaintLine) != std::string::npos) {
            result.painted = true;
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ::close(out[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    result.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    result.painted = result.painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void BM_StartToFirstMidHistoryPaint(benchmark::State& state) {
    const StartFolder& folder = startFolder();
    double cpuSeconds = 0;
    for (auto _ : state) {
        StartResult result = startOnce(folder);
        if (!result.painted) {
            state.SkipWithError(("no first paint reported: " + result.output).c_str());
            break;
        }
        state.SetIterationTime(result.seconds);
        cpuSeconds += result.cpuSeconds;
    }
    state.counters["program_cpu_ms"] =
        benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstMidHistoryPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(
        fs::temp_directory_path() / ("quotarium-startup-bench-" + std::to_string(::getpid())),
        ignored);
    return 0;
}
