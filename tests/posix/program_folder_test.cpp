/*
 * Tests that dataFolderOf picks prefix/share/quotarium once that folder exists beside bin and
 * otherwise the given folder itself, and that programFolder finds the folder of the running
 * posix_tests binary.
 */
#include "posix/program_folder.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace quotarium {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, TheDataIsUnderShareWhenInstalledElseBesideTheProgram) {
    testing::TempFolder prefix;
    const fs::path bin = prefix.path() / "bin";
    const fs::path share = prefix.path() / "share" / "quotarium";
    fs::create_directories(bin);
    EXPECT_EQ(dataFolderOf(bin.string()), bin.string()) << "a build: the copy beside it";
    fs::create_directories(share);
    EXPECT_EQ(dataFolderOf(bin.string()), share.string()) << "installed";
    // An empty folder gives an empty result.
    EXPECT_EQ(dataFolderOf(""), "");
}

TEST(ProgramFolder, TheRunningProgramIsFound) {
    const std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "posix_tests"));
}

}  // namespace
}  // namespace quotarium
