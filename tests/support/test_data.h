#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace quotarium::testing {

// The bytes of a fixture under tests/data, e.g. "yahoo/quote_page.html".
// QUOTARIUM_TEST_DATA names the folder when ctest runs the test; a test run
// by hand finds it beside the sources.
inline std::string readTestData(const std::string& relativePath) {
    const char* root = std::getenv("QUOTARIUM_TEST_DATA");
    std::filesystem::path data =
        root ? std::filesystem::path(root)
             : std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
    std::ifstream file(data / relativePath, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << (data / relativePath);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace quotarium::testing
