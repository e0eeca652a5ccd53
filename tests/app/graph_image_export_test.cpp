/*
 * Tests imageFormatOf, which names PNG or SVG from a path's last extension in any case and nothing
 * otherwise, and tests exportGraphImage. The GraphImageExport fixture puts a row's graph on show
 * and scripts the size form and the file chooser. It then checks the size given to the makeImage
 * hook, the bytes written and the limits on each side. It also checks that a refusal or failure
 * shows exactly one message and leaves the folder's files as they were.
 */
#include "app/graph_image_export.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/command_ids.h"
#include "picture_window_fixture.h"

namespace quotarium {
namespace {

TEST(ImageFormatOf, TheExtensionInAnyCaseNamesTheFormat) {
    struct {
        const char* path;
        std::optional<ImageFormat> format;
    } cases[] = {
        {"graph.png", ImageFormat::kPng},
        {"/a/b/GRAPH.PNG", ImageFormat::kPng},
        {"graph.svg", ImageFormat::kSvg},
        {"graph.Svg", ImageFormat::kSvg},
        {"graph.jpg", std::nullopt},
        {"graph", std::nullopt},
        {"png", std::nullopt},
        {"graph.png.txt", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(imageFormatOf(c.path), c.format);
    }
}

class GraphImageExport : public testing::PictureWindowTest {
protected:
    // Reads the whole file as bytes; a file that cannot be opened reads as empty.
    std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted, so comparisons do not depend on directory order.
    std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // The messages from the `from`th on.
    std::vector<std::string> messages(std::size_t from = 0) const {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < forms.messages().size(); ++i) {
            texts.push_back(forms.messages()[i].text);
        }
        return texts;
    }
};

TEST_F(GraphImageExport, WritesTheGraphAtTheAskedSizeInTheFormatOfTheExtension) {
    graphRow(1);
    struct {
        const char* file;
        const char* width;
        const char* height;
        Size size;
        const char* bytes;
    } cases[] = {
        {"graph.png", "1000", "700", {1000, 700}, "IMAGE:png"},
        {"graph.SVG", "320", "200", {320, 200}, "IMAGE:svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        madeImages.clear();
        const std::string path = folder.path(c.file);
        forms.answer(kGraphImageTitle)
            .set(kGraphImageWidth, c.width)
            .set(kGraphImageHeight, c.height);
        files.queue(path);
        router->route(kCommandExportGraphImage);
        // The file holds what the hook made for the format of the extension, "IMAGE:svg" for
        // graph.SVG too, and the hook got the size typed in.
        EXPECT_EQ(readFile(path), c.bytes);
        ASSERT_EQ(madeImages.size(), 1u);
        EXPECT_EQ(madeImages[0].size, c.size);
        // The graph of the stock on row 1, titled by its name and EPIC.
        bool titled = false;
        for (const RecordingCanvas::Text& text : madeImages[0].texts) {
            titled = titled || text.text == "Name CCC (CCC)";
        }
        EXPECT_TRUE(titled);
    }
    EXPECT_TRUE(messages().empty());
    // Exporting leaves the graph on show.
    EXPECT_TRUE(view->inGraphMode());
}

TEST_F(GraphImageExport, TheSizeStartsAsTheWindowsClientArea) {
    graphRow(2);
    // Answering without setting fields keeps what the form showed, which is the 640 by 480 client
    // area.
    forms.answer(kGraphImageTitle);
    files.queue(folder.path("graph.png"));
    router->route(kCommandExportGraphImage);
    ASSERT_EQ(madeImages.size(), 1u);
    EXPECT_EQ(madeImages[0].size, (Size{640, 480}));
}

TEST_F(GraphImageExport, TheSizeIsKeptBetweenOneHundredAndTenThousandPixelsASide) {
    graphRow(1);
    // A window larger or smaller than an image may be suggests the nearest size.
    host.setClientSize({20000, 50});
    forms.answer(kGraphImageTitle).cancel();
    router->route(kCommandExportGraphImage);
    ASSERT_EQ(forms.forms().size(), 1u);
    // A 20000 by 50 window is shown as the largest width and the smallest height. The cases then
    // show 10000 and 100 accepted, while 10001 or 99 on either side is refused and no image is
    // made.
    EXPECT_EQ(forms.forms()[0].shown.integer(kGraphImageWidth), kLargestImageSide);
    EXPECT_EQ(forms.forms()[0].shown.integer(kGraphImageHeight), kSmallestImageSide);

    struct {
        const char* width;
        const char* height;
        bool made;
    } cases[] = {
        {"10000", "100", true},  {"10001", "500", false}, {"99", "500", false},
        {"500", "10001", false}, {"500", "99", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + "x" + c.height);
        madeImages.clear();
        forms.answer(kGraphImageTitle)
            .set(kGraphImageWidth, c.width)
            .set(kGraphImageHeight, c.height);
        files.queue(folder.path("graph.png"));
        router->route(kCommandExportGraphImage);
        EXPECT_EQ(madeImages.size(), c.made ? 1u : 0u) << "a size out of range is refused";
    }
}

TEST_F(GraphImageExport, OutsideGraphModeNothingIsAsked) {
    // Called directly; the view is not in graph mode, so it returns false before any form is
    // shown.
    EXPECT_FALSE(exportGraphImage(*view, forms, files, hooks().makeImage));
    EXPECT_TRUE(forms.forms().empty());
}

TEST_F(GraphImageExport, AFailureIsSaidAndLeavesNoFileOrTheOldOneAsItWas) {
    graphRow(1);
    const std::string existing = folder.path("old.png");
    // The temporary stream is closed at the end of this statement, so old.png is complete before
    // any case runs.
    std::ofstream(existing) << "old picture";
    std::filesystem::create_directory(folder.path("dir.png"));
    // Each case must return false, show only its message, and leave the folder holding just
    // dir.png and old.png, with old.png unchanged. An unknown extension is refused even though an
    // image could be made, and a hook giving nothing is reported even over an existing file. A
    // missing folder, a file used as a folder, or a folder at the path each fail the write.
    struct {
        const char* name;
        std::string path;
        bool imageMade;
        std::vector<std::string> messages;
    } cases[] = {
        {"another format", folder.path("graph.jpg"), true, {kGraphImageUnknownFormat}},
        {"picture not made", existing, false, {kGraphImageNotMade}},
        {"folder missing", folder.path("missing/graph.png"), true, {kGraphImageWriteFailed}},
        {"folder is a file", existing + "/graph.png", true, {kGraphImageWriteFailed}},
        {"a folder named as the file", folder.path("dir.png"), true, {kGraphImageWriteFailed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t said = forms.messages().size();
        // imageBytes sets what the makeImage hook returns; nullopt stands for a picture that could
        // not be made.
        imageBytes = c.imageMade ? std::optional<std::string>("IMAGE:") : std::nullopt;
        forms.answer(kGraphImageTitle);
        files.queue(c.path);
        EXPECT_FALSE(exportGraphImage(*view, forms, files, hooks().makeImage));
        EXPECT_EQ(messages(said), c.messages);
        EXPECT_EQ(folderEntries(), (std::vector<std::string>{"dir.png", "old.png"}));
        EXPECT_EQ(readFile(existing), "old picture");
    }
}

// The first export is cancelled at the size form and the second at the file chooser; neither makes
// an image, a file or a message.
TEST_F(GraphImageExport, CancellingTheFormOrTheFileWritesNothing) {
    graphRow(1);
    forms.answer(kGraphImageTitle).cancel();
    router->route(kCommandExportGraphImage);
    forms.answer(kGraphImageTitle);
    files.queue(std::nullopt);
    router->route(kCommandExportGraphImage);
    EXPECT_TRUE(madeImages.empty());
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace quotarium
