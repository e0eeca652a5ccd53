/*
 * Tests conversion between Windows-1252 bytes, as held, and UTF-8, as shown. Each row of the first
 * table is checked in both directions, and each of the 256 byte values must survive a round trip.
 * UTF-8 the code page cannot hold turns into question marks unless stray bytes are asked to be
 * kept.
 */
#include "model/text_encoding.h"

#include <string>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// The code page's unassigned bytes are kept as C1 controls instead of being lost, which is what
// lets every byte come back in the next test.
TEST(TextEncoding, Windows1252BecomesUtf8) {
    struct {
        const char* why;
        std::string held;
        std::string shown;
    } cases[] = {
        {"ASCII stays", "Tesco (TSCO) 12:00", "Tesco (TSCO) 12:00"},
        {"Latin-1 letters", "Nestl\xE9 Soci\xE9t\xE9", "Nestl\xC3\xA9 Soci\xC3\xA9t\xC3\xA9"},
        {"pound sign and no-break space",
         "\xA3"
         "5\xA0",
         "\xC2\xA3"
         "5\xC2\xA0"},
        {"the code page's own 0x80-0x9F", "\x80\x85\x91\x92\x93\x94\x96\x97\x99",
         "\xE2\x82\xAC\xE2\x80\xA6\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x93"
         "\xE2\x80\x94\xE2\x84\xA2"},
        {"its unassigned bytes as C1 controls", "\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
        {"y with diaeresis at the top", "\xFF", "\xC3\xBF"},
        {"NUL stays", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(windows1252ToUtf8(c.held), c.shown);
        EXPECT_EQ(utf8ToWindows1252(c.shown), c.held) << "and back";
    }
}

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // All byte values from 0 to 255, NUL included, so any byte without a two-way mapping shows up.
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    EXPECT_EQ(utf8ToWindows1252(windows1252ToUtf8(all)), all);
}

// A valid character the code page lacks gives one question mark however many bytes it takes. Each
// byte of a malformed or cut sequence gives its own, so two cut bytes give two.
TEST(TextEncoding, WhatTheCodePageLacksBecomesAQuestionMark) {
    struct {
        const char* why;
        std::string utf8;
        std::string held;
    } cases[] = {
        {"a character outside the code page",
         "\xE2\x82\xB9"
         "5",
         "?5"},  // rupee sign
        {"one beyond the Basic Multilingual Plane", "a\xF0\x9F\x93\x88", "a?"},
        {"a byte that starts nothing", "a\xE9z", "a?z"},
        {"a cut sequence", "a\xE2\x82", "a??"},
        {"an overlong form", "\xC0\xAF", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.held);
    }
}

// Files that may be written in either code page keep their stray bytes as
// Windows-1252 while their UTF-8 sequences convert.
TEST(TextEncoding, StrayBytesCanBeKeptAsWindows1252) {
    // With StrayByte::Keep, bytes that form no valid UTF-8 are copied through as they are while
    // valid sequences still convert. A valid character the code page lacks still becomes a
    // question mark.
    EXPECT_EQ(utf8ToWindows1252("Soci\xC3\xA9t\xE9 \xA3"
                                "5",
                                StrayByte::Keep),
              "Soci\xE9t\xE9 \xA3"
              "5");
    EXPECT_EQ(utf8ToWindows1252("a\xE2\x82", StrayByte::Keep), "a\xE2\x82");
    EXPECT_EQ(utf8ToWindows1252("\xE2\x82\xB9", StrayByte::Keep), "?");
}

}  // namespace
}  // namespace quotarium
