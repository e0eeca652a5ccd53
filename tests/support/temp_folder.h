#pragma once

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace quotarium::testing {

// A fresh folder for one test, removed afterwards. Its name holds the test's
// name, for whoever finds one left behind, then the process id and a random
// number, so that two test runs at once (two builds, or ctest -j) never share
// one.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "quotarium";
        if (test != nullptr) {
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        }
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        name += "-" + std::to_string(getpid()) + "-";
        std::random_device random;
        std::error_code error;
        do {
            m_path = std::filesystem::temp_directory_path() / (name + std::to_string(random()));
        } while (!std::filesystem::create_directory(m_path, error) && !error);
        EXPECT_FALSE(error) << m_path << ": " << error.message();
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken away the owner's rights to check a refusal.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string path(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace quotarium::testing
