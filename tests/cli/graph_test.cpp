// End-to-end: quotarium-cli graph writes a stock's graph as an SVG file.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "cli_fixture.h"

namespace {

using quotarium::testing::CliRun;

// Each test starts from a new watch list, list.qtw, updated in turn from two saved ESI pages, so a
// stock such as AZN has figures from both pages.
class GraphCommand : public quotarium::testing::QuotariumCli {
protected:
    void SetUp() override {
        QuotariumCli::SetUp();
        // A fatal ASSERT in SetUp stops the fixture at the first failed step, and the test body is
        // then skipped.
        ASSERT_EQ(run("new list.qtw").status, 0);
        for (const char* page : {"esi-2026-12-09-1200.htm", "esi-2026-12-10-1205.htm"}) {
            // `this->page` is needed because the loop variable `page` hides the fixture's member
            // of the same name.
            CliRun applied = run("apply-esi list.qtw " + this->page(page));
            ASSERT_EQ(applied.status, 0) << applied.err;
        }
    }

    std::string read(const std::string& name) {
        // Binary mode keeps the bytes exactly as written, so comparing list.qtw before and after
        // drawing sees any change, including line endings.
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(GraphCommand, WritesTheCurrentGraphOfAStock) {
    // The list's bytes are read before drawing so that the last check can show the graph command
    // leaves the watch list untouched.
    std::string before = read("list.qtw");
    CliRun drawn = run("graph list.qtw AZN azn.svg");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, "azn.svg written\n");
    std::string svg = read("azn.svg");
    // rfind from position 0 can only match at the start, so this returns 0 only if the file begins
    // with an XML declaration.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // Without --size, the image is 800 by 600.
    EXPECT_TRUE(contains(svg, "width=\"800\" height=\"600\""));
    EXPECT_TRUE(contains(svg, "(AZN)</text>"));
    EXPECT_TRUE(contains(svg, ">Mid Price</text>"));
    EXPECT_TRUE(contains(svg, ">10/12</text>"));
    EXPECT_EQ(read("list.qtw"), before) << "the watch list is only read";
}

TEST_F(GraphCommand, DrawsTheChosenGraphAtTheChosenSize) {
    CliRun drawn = run("graph list.qtw AZN volume.svg --slot volume --size 400x300");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    std::string svg = read("volume.svg");
    EXPECT_TRUE(contains(svg, "width=\"400\" height=\"300\""));
    EXPECT_TRUE(contains(svg, ">Volume</text>"));
    // Choosing the volume slot replaces the mid-price graph rather than adding a second one.
    EXPECT_FALSE(contains(svg, ">Mid Price</text>"));
}

TEST_F(GraphCommand, ReportsMistakes) {
    // Status 2 is expected for a malformed size, an unknown slot or a missing output name, and 1
    // for failures while doing the work.
    struct {
        const char* arguments;
        int status;
        const char* message;  // the start of what is printed on stderr
    } cases[] = {
        {"graph list.qtw NOPE out.svg", 1,
         "quotarium-cli: no stock with the EPIC NOPE in list.qtw"},
        {"graph missing.qtw AZN out.svg", 1, "quotarium-cli: missing.qtw: "},
        {"graph list.qtw AZN nowhere/out.svg", 1,
         "quotarium-cli: nowhere/out.svg: the file could not be written"},
        {"graph list.qtw AZN out.svg --size 10x10", 2, "quotarium-cli: --size needs WxH"},
        {"graph list.qtw AZN out.svg --size wide", 2, "quotarium-cli: --size needs WxH"},
        {"graph list.qtw AZN out.svg --slot price", 2, "--slot"},
        {"graph list.qtw AZN", 2, ""},
    };
    // All cases share one folder, so out.svg must still be absent after each run: no failing run
    // may leave a file behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, c.status);
        // Only the start of stderr is compared. The last case's empty message matches anything, so
        // that case checks just the status.
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "out.svg"));
    }
}

}  // namespace
