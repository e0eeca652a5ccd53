#include "persistence/file_source.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "persistence/archive.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

class FileSources : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        std::string file = (temp.path() / name).string();
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    testing::TempFolder temp;
};

// Bytes that differ at every position within a piece, so that a piece put
// in the wrong place shows.
std::string patterned(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / 251) % 256);
    }
    return bytes;
}

// A file larger than the piece read ahead, read through an archive in
// records that straddle the pieces' ends: every byte arrives once, in order.
TEST_F(FileSources, AnArchiveReadsAcrossPiecesInOrder) {
    const std::string bytes = patterned((std::size_t{1} << 20) * 2 + 12345);
    FileSource file(write("pieces.bin", bytes));
    ASSERT_TRUE(file.isOpen());
    InputArchive archive(file);
    EXPECT_EQ(archive.remaining(), bytes.size());
    std::string readBack;
    std::size_t record = 1;
    while (!archive.atEnd()) {
        std::size_t count = std::min(record, archive.remaining());
        readBack += archive.readBytes(count);
        record = record * 3 + 1;  // 1, 4, 13, ... past 1 MiB: larger than a piece
    }
    EXPECT_EQ(readBack.size(), bytes.size());
    EXPECT_TRUE(readBack == bytes) << "the bytes came back changed or out of order";
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(file.bytesRead(), bytes.size());
}

TEST_F(FileSources, ReadsNoFurtherThanAskedBeyondOnePiece) {
    std::string name = (temp.path() / "sparse.bin").string();
    { std::ofstream(name, std::ios::binary) << "head"; }
    std::filesystem::resize_file(name, 4ull << 30);  // sparse: no room on disk
    FileSource file(name);
    InputArchive archive(file);
    EXPECT_EQ(archive.readBytes(4), "head");
    EXPECT_EQ(archive.remaining(), (4ull << 30) - 4);
    EXPECT_LE(file.bytesRead(), std::uint64_t{1} << 20);
    EXPECT_THROW(archive.readBytes(archive.remaining() + 1), FileFormatError);
    EXPECT_LE(file.bytesRead(), std::uint64_t{1} << 20) << "a read past the end is refused unread";
}

TEST_F(FileSources, AFileCutShortWhileOpenIsAFailedRead) {
    std::string name = write("shrinking.bin", patterned(100));
    FileSource file(name);
    std::filesystem::resize_file(name, 10);
    InputArchive archive(file);
    EXPECT_THROW(archive.readBytes(50), FileFormatError);
    EXPECT_TRUE(file.failed());
}

TEST_F(FileSources, OpensOnlyRegularFiles) {
    EXPECT_FALSE(FileSource((temp.path() / "missing").string()).isOpen());
    EXPECT_FALSE(FileSource(temp.path().string()).isOpen());
    EXPECT_TRUE(FileSource(write("empty.bin", "")).isOpen());
}

}  // namespace
}  // namespace quotarium
