#include "model/text_encoding.h"

#include <gtest/gtest.h>

namespace quotarium {
namespace {

struct Case {
    const char* windows1252;
    const char* utf8;
};

TEST(TextEncoding, CharactersBothWays) {
    const Case cases[] = {
        {"", ""},
        {"Plain ASCII 0-9", "Plain ASCII 0-9"},
        {"Fixed Price \xa3", "Fixed Price \xc2\xa3"},
        {"\x80 5", "\xe2\x82\xac 5"},  // the euro sign
        {"\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d"},
        {"caf\xe9", "caf\xc3\xa9"},
        {"\xff", "\xc3\xbf"},
        {"\x9f", "\xc5\xb8"},  // Y with diaeresis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(windows1252ToUtf8(c.windows1252), c.utf8);
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.windows1252);
    }
}

TEST(TextEncoding, UndefinedBytesStandForTheirControlCharacters) {
    for (unsigned char byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        SCOPED_TRACE(static_cast<int>(byte));
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = windows1252ToUtf8(one);
        ASSERT_EQ(utf8.size(), 2u);
        EXPECT_EQ(utf8ToWindows1252(utf8), one);
    }
}

TEST(TextEncoding, WhatWindows1252CannotHoldBecomesAQuestionMark) {
    const Case cases[] = {
        {"?", "\xe2\x82\xb9"},  // the rupee sign
        {"a?b",
         "a\xf0\x9f\x98\x80"
         "b"},                    // outside the basic plane
        {"?", "\xc3"},            // cut short
        {"??", "\xc0\xaf"},       // an overlong '/', each byte refused
        {"?x", "\x80x"},          // a continuation byte alone
        {"???", "\xed\xa0\x80"},  // a surrogate, each byte refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows1252);
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.windows1252);
    }
}

}  // namespace
}  // namespace quotarium
