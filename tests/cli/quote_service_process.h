/*
 * Runs the quote service as a child process for the length of a test. The constructor spawns it
 * with a port file, a request log, a two-minute limit and seed 7, plus any extra options. It then
 * polls the port file until the service has written the port it listens on. base() turns that port
 * into a loopback URL, requests() reads the log back line by line, and the destructor sends
 * SIGTERM and waits for the child.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace quotarium::testing {

// The quote service as a separate process on a free loopback port, stopped
// when the test ends (and by itself after two minutes at the latest).
class QuoteService {
public:
    QuoteService(const std::filesystem::path& folder, std::vector<std::string> options)
        : m_portFile(folder / "port.txt"), m_log(folder / "requests.log") {
        // The old port file is removed first, so the polling below cannot pick up a port left by
        // an earlier run.
        std::filesystem::remove(m_portFile);
        std::vector<std::string> arguments = {QUOTE_SERVICE, "--port-file",  m_portFile.string(),
                                              "--log",       m_log.string(), "--max-seconds",
                                              "120",         "--seed",       "7"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            // posix_spawn needs a char* array; the strings in `arguments` must stay alive until
            // the spawn call has returned.
            argv.push_back(argument.data());
        }
        // argv must end with a null pointer for posix_spawn.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only the child's standard output is sent to /dev/null; its standard error still reaches
        // the test's.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&m_pid, QUOTE_SERVICE, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Polls every 10 ms, up to 500 times (about five seconds), until the port file yields a
        // non-empty word. A missing or empty file leaves m_port empty, and the loop keeps going.
        for (int waited = 0; waited < 500 && m_port.empty(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream(m_portFile) >> m_port;
        }
        EXPECT_FALSE(m_port.empty()) << "the quote service did not start";
    }
    ~QuoteService() {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Waiting after the signal reaps the child, so no zombie process outlives the test.
        waitpid(m_pid, &status, 0);
    }

    std::string base() const { return "http://127.0.0.1:" + m_port + "/"; }
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        std::ifstream log(m_log);
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path m_portFile;
    std::filesystem::path m_log;
    pid_t m_pid = 0;
    std::string m_port;
};

}  // namespace quotarium::testing
