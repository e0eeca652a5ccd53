/*
 * Checks that toQString and fromQString map each core byte to one character and back, that a
 * character the core cannot hold becomes '?', and that an embedded NUL survives both ways.
 */
#include "qt/qt_text.h"

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(QtText, CoreTextBecomesTheSameCharacters) {
    struct Case {
        const char* core;
        QString shown;
    };
    const Case cases[] = {
        {"", QString()},
        {"Stockwatch", QStringLiteral("Stockwatch")},
        {"Fixed Price \xa3", QStringLiteral("Fixed Price ") + QChar(0x00A3)},
        {"\x80 100", QChar(0x20AC) + QStringLiteral(" 100")},
        {"caf\xe9", QStringLiteral("caf") + QChar(0x00E9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.core);
        EXPECT_EQ(toQString(c.core), c.shown);
        // Each case must also come back unchanged, so the mapping is one-to-one for these bytes.
        EXPECT_EQ(fromQString(c.shown), c.core);
    }
}

TEST(QtText, CharactersTheCoreCannotHoldBecomeQuestionMarks) {
    EXPECT_EQ(fromQString(QStringLiteral("x") + QChar(0x4E2D) + QStringLiteral("y")), "x?y");
}

TEST(QtText, KeepsEmbeddedNulls) {
    const std::string core("a\0b", 3);
    EXPECT_EQ(toQString(core).size(), 3);
    EXPECT_EQ(fromQString(toQString(core)), core);
}

}  // namespace
}  // namespace quotarium
