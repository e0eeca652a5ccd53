/*
 * Tests file reading and saving on a POSIX file system. readFileBytes reads only regular files and
 * leaves its output untouched otherwise. writeFileAtomically replaces a file without leaving a
 * temporary one behind and clears leftovers from interrupted saves. isPlainFileName accepts only
 * names that stay in their folder. The fixture works in a fresh temporary folder, writes and reads
 * files with plain streams, and lists the folder to show that nothing extra is left.
 */
#include "persistence/file_io.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace quotarium {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return temp.path(name); }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(temp.path() / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(temp.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(temp.path())) {
            found.insert(entry.path().filename().string());
        }
        return found;
    }
    // 0600 gives the owner alone read and write access to the pipe.
    void makePipe(const std::string& name) { ASSERT_EQ(mkfifo(path(name).c_str(), 0600), 0); }

    testing::TempFolder temp;
};

TEST_F(FileIo, ReadsEveryByteOfARegularFile) {
    // The bytes repeat a pattern that includes zero bytes, so a read stopping early or at a NUL
    // would be caught.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(i * 7);
    }
    write("big.bin", bytes);
    std::string read;
    ASSERT_TRUE(readFileBytes(path("big.bin"), read));
    EXPECT_EQ(read, bytes);
    // The same string is reused, so the empty read must also clear the 200000 bytes left by the
    // earlier one.
    write("empty.bin", "");
    ASSERT_TRUE(readFileBytes(path("empty.bin"), read));
    EXPECT_EQ(read, "");
}

// A named pipe without a writer would block the open for ever, /dev/zero
// never ends: neither is read, and neither is waited for.
TEST_F(FileIo, OnlyRegularFilesAreRead) {
    makePipe("pipe");
    fs::create_directory(temp.path() / "folder");
    write("file", "x");
    // The link points at a regular file and is expected to count as one, so the check follows
    // links.
    fs::create_symlink(temp.path() / "file", temp.path() / "link");
    struct {
        std::string path;
        bool regular;
    } cases[] = {
        {path("pipe"), false},    {path("folder"), false}, {"/dev/zero", false},
        {path("missing"), false}, {path("file"), true},    {path("link"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isRegularFile(c.path), c.regular);
        // The output starts with a marker so that a refused read is seen to leave it untouched.
        std::string bytes = "unchanged";
        EXPECT_EQ(readFileBytes(c.path, bytes), c.regular);
        EXPECT_EQ(bytes, c.regular ? "x" : "unchanged");
    }
}

TEST_F(FileIo, ASaveReplacesTheFileAndLeavesNothingElse) {
    ASSERT_TRUE(writeFileAtomically(path("list.qtw"), "first"));
    // Saving twice over one name must leave only that name, so no temporary file from either save
    // remains.
    ASSERT_TRUE(writeFileAtomically(path("list.qtw"), "second"));
    EXPECT_EQ(read("list.qtw"), "second");
    EXPECT_EQ(names(), std::set<std::string>{"list.qtw"});
}

// As root, replacing a device or a pipe with a regular file would break the
// system (/dev/full was replaced so once); it is refused and left alone.
TEST_F(FileIo, WhatIsNoRegularFileIsNotReplaced) {
    makePipe("pipe.qtw");
    fs::create_directory(temp.path() / "folder.qtw");
    for (const char* name : {"pipe.qtw", "folder.qtw"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(writeFileAtomically(path(name), "bytes"));
    }
    // symlink_status checks the pipe entry itself, not what opening it would reach.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path("pipe.qtw"))));
    EXPECT_TRUE(fs::is_directory(path("folder.qtw")));
    EXPECT_EQ(names(), (std::set<std::string>{"folder.qtw", "pipe.qtw"}));
}

// A save killed before renaming its temporary file leaves "NAME.saving-DIGITS";
// the next save of the same file clears them, and nothing else.
TEST_F(FileIo, TheNextSaveRemovesTemporaryFilesACrashLeft) {
    // Only regular files named after this file with .saving- and one or more digits are removed.
    // An empty or non-digit suffix, another file's name, a different word and a folder that
    // matches all stay.
    for (const char* name : {"list.qtw.saving-123", "list.qtw.saving-7", "list.qtw.saving-",
                             "list.qtw.saving-12a", "other.qtw.saving-5", "list.qtw.saved-1"}) {
        write(name, "left over");
    }
    fs::create_directory(temp.path() / "list.qtw.saving-99");
    ASSERT_TRUE(writeFileAtomically(path("list.qtw"), "saved"));
    EXPECT_EQ(names(), (std::set<std::string>{"list.qtw", "list.qtw.saving-", "list.qtw.saving-12a",
                                              "other.qtw.saving-5", "list.qtw.saved-1",
                                              "list.qtw.saving-99"}));
}

TEST_F(FileIo, ASaveIntoAMissingFolderFailsAndLeavesNothing) {
    // Besides failing, the save must leave no temporary file anywhere in the test folder.
    EXPECT_FALSE(writeFileAtomically(path("no-such-folder/list.qtw"), "bytes"));
    EXPECT_TRUE(names().empty());
}

// A name containing a slash, a backslash or a NUL is refused, while names made only of dots pass.
TEST(PlainFileName, OnlyANameWithoutSeparatorsStaysInItsFolder) {
    struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"VOD", true},
        {"BP.", true},
        {"..", true},  // "...qtk" is in the folder
        {"../VOD", false},
        {"a/b", false},
        {"a\\b", false},
        {"/etc/x", false},
        {std::string("A\0B", 3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isPlainFileName(c.name), c.plain);
    }
}

}  // namespace
}  // namespace quotarium
