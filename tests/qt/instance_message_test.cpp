/*
 * Tests the line-based message that carries absolute file paths between instances. Encoding
 * refuses any path that could not survive the trip, and decoding accepts only an exact, complete
 * message. The progress check tells a reader whether the bytes received so far are incomplete,
 * complete or past kInstanceMessageLimit. Round trips and the exact text sent are pinned down as
 * well.
 */
#include "qt/instance_message.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Paths = std::vector<std::string>;
using namespace std::string_literals;

TEST(InstanceMessage, CarriesEveryPathThereAndBack) {
    // The empty list must make the round trip too; it encodes to the header and the closing empty
    // line alone.
    const Paths cases[] = {
        {},
        {"/home/ann/shares.qtw"},
        {"/home/ann/a b.qtw", "/tmp/Ünïcödé £.qtw", "/x"},
    };
    for (const Paths& paths : cases) {
        SCOPED_TRACE(::testing::PrintToString(paths));
        std::optional<std::string> message = encodeInstanceMessage(paths);
        ASSERT_TRUE(message);
        EXPECT_EQ(instanceMessageProgress(*message), InstanceMessageProgress::kComplete);
        EXPECT_EQ(decodeInstanceMessage(*message), paths);
    }
}

TEST(InstanceMessage, IsAMagicLineThenOnePathALineThenAnEmptyLine) {
    EXPECT_EQ(encodeInstanceMessage({"/a.qtw", "/b/c.qtw"}),
              "QUOTARIUM-OPEN 1\n/a.qtw\n/b/c.qtw\n\n");
    EXPECT_EQ(encodeInstanceMessage({}), "QUOTARIUM-OPEN 1\n\n");
}

TEST(InstanceMessage, RefusesToCarryAPathThatCannotTravel) {
    // Each path breaks one rule for travel: it is not absolute, is empty, holds a line feed, a
    // carriage return or a NUL, or is not valid UTF-8. The s suffix keeps the embedded NUL inside
    // the string.
    const std::string cases[] = {
        "relative.qtw", "", "/two\nlines.qtw", "/carriage\rreturn", "/nul\0x"s, "/latin1-\xe9.qtw",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(::testing::PrintToString(path));
        // A good first path does not save the list: one bad path makes the whole encoding fail.
        EXPECT_EQ(encodeInstanceMessage({"/fine.qtw", path}), std::nullopt);
    }
}

TEST(InstanceMessage, IsCompleteOnceItsEmptyLineHasComeAndRefusedPastTheLimit) {
    using P = InstanceMessageProgress;
    // The header plus a path of kInstanceMessageLimit letters runs past the limit with no end
    // line. Its first kInstanceMessageLimit bytes are still only incomplete, while the whole is
    // refused, even with the end lines added.
    const std::string unended = "QUOTARIUM-OPEN 1\n/" + std::string(kInstanceMessageLimit, 'a');
    const struct {
        std::string received;
        P progress;
    } cases[] = {
        {"", P::kIncomplete},
        {"QUOTARIUM-OPEN 1\n/a.qtw\n", P::kIncomplete},
        {"QUOTARIUM-OPEN 1\n/a.qtw\n\n", P::kComplete},
        {unended.substr(0, kInstanceMessageLimit), P::kIncomplete},
        {unended, P::kRefused},  // a sender that never ends is cut off
        {unended + "\n\n", P::kRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received.size());
        EXPECT_EQ(instanceMessageProgress(c.received), c.progress);
    }
}

TEST(InstanceMessage, AnythingButAFileListIsNoMessage) {
    const std::string cases[] = {
        "",
        "\n\n",
        "GET / HTTP/1.1\r\n\r\n",
        "QUOTARIUM-OPEN 2\n/a.qtw\n\n",
        "quotarium-open 1\n/a.qtw\n\n",
        "QUOTARIUM-OPEN 1\n/a.qtw\n",  // no end
        "QUOTARIUM-OPEN 1\n/a.qtw",
        "QUOTARIUM-OPEN 1\nrelative.qtw\n\n",
        "QUOTARIUM-OPEN 1\n/a.qtw\n\n/b.qtw\n\n",  // bytes after the end
        "QUOTARIUM-OPEN 1\n/a.qtw\r\n\n",
        "QUOTARIUM-OPEN 1\n/\xc3(.qtw\n\n",     // broken UTF-8
        "QUOTARIUM-OPEN 1\n/\xed\xa0\x80\n\n",  // a surrogate
        "QUOTARIUM-OPEN 1\n/\xc0\xaf.qtw\n\n",  // an overlong '/'
        "QUOTARIUM-OPEN 1\n/a\0b.qtw\n\n"s,
    };
    for (const std::string& message : cases) {
        SCOPED_TRACE(::testing::PrintToString(message));
        EXPECT_EQ(decodeInstanceMessage(message), std::nullopt);
    }
}

TEST(InstanceMessage, AMessageOverTheLimitIsNoMessage) {
    const std::string longPath = "/" + std::string(kInstanceMessageLimit, 'a');
    // Encoding does not enforce the limit, so the over-long message is still built; only decoding
    // rejects it.
    const std::optional<std::string> message = encodeInstanceMessage({longPath});
    ASSERT_TRUE(message);
    EXPECT_EQ(decodeInstanceMessage(*message), std::nullopt);
}

}  // namespace
}  // namespace quotarium
