#include "qt/instance_message.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Paths = std::vector<std::string>;
using namespace std::string_literals;

TEST(InstanceMessage, CarriesEveryPathThereAndBack) {
    const Paths cases[] = {
        {},
        {"/home/ann/shares.qtw"},
        {"/home/ann/a b.qtw", "/tmp/Ünïcödé £.qtw", "/x"},
    };
    for (const Paths& paths : cases) {
        SCOPED_TRACE(::testing::PrintToString(paths));
        std::optional<std::string> message = encodeInstanceMessage(paths);
        ASSERT_TRUE(message);
        EXPECT_TRUE(instanceMessageComplete(*message));
        EXPECT_EQ(decodeInstanceMessage(*message), paths);
    }
}

TEST(InstanceMessage, IsAMagicLineThenOnePathALineThenAnEmptyLine) {
    EXPECT_EQ(encodeInstanceMessage({"/a.qtw", "/b/c.qtw"}),
              "QUOTARIUM-OPEN 1\n/a.qtw\n/b/c.qtw\n\n");
    EXPECT_EQ(encodeInstanceMessage({}), "QUOTARIUM-OPEN 1\n\n");
}

TEST(InstanceMessage, RefusesToCarryAPathThatCannotTravel) {
    const std::string cases[] = {
        "relative.qtw", "", "/two\nlines.qtw", "/carriage\rreturn", "/nul\0x"s, "/latin1-\xe9.qtw",
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(encodeInstanceMessage({"/fine.qtw", path}), std::nullopt);
    }
}

TEST(InstanceMessage, IsCompleteOnlyOnceItsEmptyLineHasCome) {
    EXPECT_FALSE(instanceMessageComplete(""));
    EXPECT_FALSE(instanceMessageComplete("QUOTARIUM-OPEN 1\n/a.qtw\n"));
    EXPECT_TRUE(instanceMessageComplete("QUOTARIUM-OPEN 1\n/a.qtw\n\n"));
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
    const std::optional<std::string> message = encodeInstanceMessage({longPath});
    ASSERT_TRUE(message);
    EXPECT_EQ(decodeInstanceMessage(*message), std::nullopt);
}

}  // namespace
}  // namespace quotarium
