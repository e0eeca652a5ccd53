/*
 * Tests the binary archive. OutputArchive appends values to a byte string, and InputArchive reads
 * them back in the same order. Numbers are little-endian and strings are length-prefixed. Reading
 * past the end, or a record count too large for the bytes left, throws FileFormatError.
 * LayoutBuilder spells out the expected bytes field by field.
 */
#include "persistence/archive.h"

#include <gtest/gtest.h>

#include "layout_builder.h"

namespace quotarium {
namespace {

// Lengths up to 254 take one byte. Longer ones take 0xFF and a 16-bit length, and from 65534 on
// they take 0xFF, 0xFFFF and a 32-bit length. For example, 300 is 0xFF followed by 0x012C, low
// byte first.
TEST(Archive, StringLengthPrefixes) {
    struct {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, std::string("\x00", 1)},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {300, "\xFF\x2C\x01"},
        {65533, "\xFF\xFD\xFF"},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        OutputArchive out;
        out.writeString(text);
        EXPECT_EQ(out.bytes(), c.prefix + text);
        InputArchive in(out.bytes());
        EXPECT_EQ(in.readString(), text);
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(Archive, NumbersAreLittleEndian) {
    OutputArchive out;
    out.writeU16(0x1234);
    out.writeI32(-2);
    out.writeF32(2.21f);
    out.writeF64(0.5);
    // writeBool writes a 32-bit value, which is why the expected layout uses u32(1).
    out.writeBool(true);
    std::string expected =
        testing::LayoutBuilder().u16(0x1234).i32(-2).f32(2.21f).f64(0.5).u32(1).bytes();
    EXPECT_EQ(out.bytes(), expected);
    EXPECT_EQ(out.bytes().substr(0, 2), "\x34\x12");

    InputArchive in(out.bytes());
    EXPECT_EQ(in.readU16(), 0x1234);
    EXPECT_EQ(in.readI32(), -2);
    EXPECT_EQ(in.readF32(), 2.21f);
    EXPECT_EQ(in.readF64(), 0.5);
    EXPECT_TRUE(in.readBool());
}

TEST(Archive, AnyNonZeroBoolIsTrue) {
    std::string bytes = testing::LayoutBuilder().u32(7).u32(0).bytes();
    InputArchive in(bytes);
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
}

TEST(Archive, ReadingPastTheEndThrows) {
    InputArchive shortNumber(std::string("\x01\x02\x03", 3));
    EXPECT_THROW(shortNumber.readU32(), FileFormatError);

    // A string whose length runs past the end of the file allocates nothing.
    std::string hugeLength = testing::LayoutBuilder().u8(0xFF).u16(0xFFFF).u32(0x7FFFFFFF).bytes();
    InputArchive hugeString(hugeLength);
    EXPECT_THROW(hugeString.readString(), FileFormatError);

    InputArchive empty("");
    // Even the first length byte is missing, so an empty input must throw rather than read an
    // empty string.
    EXPECT_THROW(empty.readString(), FileFormatError);
}

TEST(Archive, CountsMustFitTheBytesLeft) {
    InputArchive in(std::string(100, '\0'));
    // The product of the two arguments must fit in the bytes left: 2 * 42 = 84 fits in 100, 3 * 42
    // = 126 does not, and 0x80000000 one-byte records go far past it.
    EXPECT_NO_THROW(in.expectRecords(2, 42));
    EXPECT_THROW(in.expectRecords(3, 42), FileFormatError);
    EXPECT_THROW(in.expectRecords(0x80000000u, 1), FileFormatError);
}

}  // namespace
}  // namespace quotarium
