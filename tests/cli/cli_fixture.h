#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/temp_folder.h"

namespace quotarium::testing {

// Runs quotarium-cli as a user would, in a folder of the test's own, and
// captures what it prints and its exit status.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

class QuotariumCli : public ::testing::Test {
protected:
    // Runs the program in the test's folder with `arguments` (already quoted).
    // A run that hangs is stopped after a minute and gives status 124, so that
    // a blocking open fails its test instead of holding up the suite.
    CliRun run(const std::string& arguments) {
        return runShell(environment + " timeout 60 '" QUOTARIUM_CLI "' " + arguments);
    }

    // Runs the shell command line `command` in the test's folder.
    CliRun runShell(const std::string& commandLine) {
        std::string errFile = (folder / "stderr.txt").string();
        std::string command =
            "cd '" + folder.string() + "' && " + commandLine + " 2>'" + errFile + "'";
        CliRun result;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        std::size_t count;
        while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            result.out.append(buffer, count);
        }
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
        return result;
    }

    nlohmann::json dump(const std::string& file) {
        CliRun result = run("dump " + file);
        EXPECT_EQ(result.status, 0) << result.err;
        return nlohmann::json::parse(result.out);
    }

    static std::string page(const std::string& name) {
        return std::string("'" QUOTARIUM_DEMO_PAGES "/") + name + "'";
    }

    TempFolder temp;
    const std::filesystem::path& folder = temp.path();
    // Set for the program alone, as shell assignments: "NAME='value' ...".
    std::string environment = "env";
};

}  // namespace quotarium::testing
