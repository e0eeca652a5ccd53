/*
 * Tests printing from the main window by printing snapshot tables and graphs to PDF files and
 * reading them back with poppler's pdfinfo and pdftotext through a shell pipe, checking page
 * counts, the header and key columns repeated on each page, graph titles and text height. The
 * Printing fixture wraps the frame's printing object; setOrientation changes the printer that
 * every later printPdf in the same test uses. The failure case prints into a folder that does not
 * exist and expects one kPrintFailed message with the selection and modified state unchanged.
 * onDialogOf queues its work on a zero-delay timer before running the command, so the work runs
 * inside the modal dialog's own event loop.
 */
#include "qt/qt_printing.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "display/command_ids.h"
#include "frame_fixture.h"

namespace quotarium {
namespace {

using testing::FrameTest;

// What a command prints on its standard output.
std::string outputOf(const std::string& command) {
    // An empty result also stands for a failed popen, so havePoppler reads a shell that cannot
    // start as the tools being absent.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    std::size_t count;
    // Reads 4096-byte chunks until fread returns 0 at the end of the stream; the command's exit
    // status from pclose is dropped.
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, count);
    }
    pclose(pipe);
    return out;
}

bool havePoppler() {
    // `command -v` prints a path only when the tool is found, so empty output for either tool
    // means it is missing.
    return !outputOf("command -v pdfinfo").empty() && !outputOf("command -v pdftotext").empty();
}

int pageCount(const std::string& pdf) {
    const std::string info = outputOf("pdfinfo '" + pdf + "'");
    const std::size_t at = info.find("Pages:");
    // Skips the 6 characters of "Pages:", and stoi skips the padding spaces, so "Pages:
    // 3" gives 3; a missing label gives 0, which fails the tests' page checks.
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::string pageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    // The first and last page are both `page`, so only that page is extracted; "-" writes the text
    // to standard output, and -layout keeps table columns on their lines.
    return outputOf("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// The height in points of the word boxes pdftotext finds for `word` on page 1.
std::vector<double> wordHeights(const std::string& pdf, const std::string& word) {
    // With -bbox the output is HTML with one word element per line, each carrying its box as yMin
    // and yMax attributes.
    std::istringstream html(outputOf("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -"));
    std::vector<double> heights;
    for (std::string line; std::getline(html, line);) {
        // Matches only words whose whole text is `word`, so "Names" would not count for "Name".
        if (line.find(">" + word + "</word>") == std::string::npos) {
            continue;
        }
        double yMin = 0;
        double yMax = 0;
        // For example yMin="100.5" and yMax="112.5" give a height of 12; a line where either
        // attribute does not parse adds nothing.
        if (std::sscanf(line.substr(line.find("yMin=")).c_str(), "yMin=\"%lf\"", &yMin) == 1 &&
            std::sscanf(line.substr(line.find("yMax=")).c_str(), "yMax=\"%lf\"", &yMax) == 1) {
            heights.push_back(yMax - yMin);
        }
    }
    return heights;
}

// The pages are read with poppler-utils (scripts/install-deps.sh installs them).
#define READS_PDF()                                                                       \
    if (!havePoppler()) {                                                                 \
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed to read pages"; \
    }

class Printing : public FrameTest {
protected:
    bool printPdf(const std::string& path) {
        return frame->printing().printToPdf(frame->activeViewWidget()->view(), path);
    }
    void setOrientation(QPageLayout::Orientation orientation) {
        // The printer is kept by the frame's printing object, so the orientation set here holds
        // for every later print in the test.
        frame->printing().printer().setPageOrientation(orientation);
    }
};

TEST_F(Printing, ALongSnapTableContinuesOnMorePagesWithTheHeaderAndKeyColumnsOnEach) {
    READS_PDF();
    // Sixty rows are more than one page holds in either orientation, so the table must continue
    // onto further pages.
    open(writeWatchList("long.qtw", 60));
    struct {
        const char* name;
        QPageLayout::Orientation orientation;
    } cases[] = {{"portrait", QPageLayout::Portrait}, {"landscape", QPageLayout::Landscape}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setOrientation(c.orientation);
        const std::string pdf = folder.path(std::string(c.name) + ".pdf");
        ASSERT_TRUE(printPdf(pdf));
        const int pages = pageCount(pdf);
        EXPECT_GT(pages, 1);
        std::string all;
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const std::string text = pageText(pdf, page);
            // Each page must repeat the header ("Name") and the key column ("EPIC").
            EXPECT_NE(text.find("Name"), std::string::npos);
            EXPECT_NE(text.find("EPIC"), std::string::npos);
            all += text;
        }
        // Every stock and every column is printed somewhere.
        for (const char* expected : {"UKX", "Stock 0 ", "Stock 30", "Stock 59", "S59", "Bid",
                                     "%Sprd", "Vol", "Time", "158.00"}) {
            SCOPED_TRACE(expected);
            EXPECT_NE(all.find(expected), std::string::npos);
        }
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(Printing, AGraphFillsOnePageInEitherOrientation) {
    READS_PDF();
    ViewWidget& widget = open(writeWatchList("graph.qtw", 3));
    // Clicks one pixel below two line heights, inside the third text line, to select a stock
    // before Graph.
    widget.view().hitTest({1, widget.view().textMetrics().lineHeight * 2 + 1});
    frame->runCommand(kCommandGraph);
    ASSERT_TRUE(widget.view().inGraphMode());
    const std::string title =
        widget.view().selectedStock()->name + " (" + widget.view().selectedStock()->epic + ")";
    for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        SCOPED_TRACE(orientation);
        setOrientation(orientation);
        const std::string pdf = folder.path("graph.pdf");
        ASSERT_TRUE(printPdf(pdf));
        EXPECT_EQ(pageCount(pdf), 1);
        EXPECT_NE(pageText(pdf, 1).find(title), std::string::npos) << pageText(pdf, 1);
    }
}

TEST_F(Printing, TextPrintsAtTheDisplayFontsPointSize) {
    READS_PDF();
    FontSpec font = app->settings().displayFont;
    for (int points : {9, 18}) {
        SCOPED_TRACE(points);
        // The chooser stores a negative pixel height at 96 dots per inch: 9 points becomes -12 and
        // 18 becomes -24.
        font.height = -points * 96 / 72;  // as the font chooser records it
        app->setDisplayFont(font);
        open(writeWatchList("font" + std::to_string(points) + ".qtw", 2));
        const std::string pdf = folder.path("font.pdf");
        ASSERT_TRUE(printPdf(pdf));
        const std::vector<double> heights = wordHeights(pdf, "Name");
        ASSERT_FALSE(heights.empty());
        // A word's box is its font's size and a little leading.
        EXPECT_GE(heights[0], points * 0.9);
        EXPECT_LE(heights[0], points * 1.5);
    }
}

TEST_F(Printing, APrinterThatCannotStartIsSaidAndChangesNothing) {
    ViewWidget& widget = open(writeWatchList("fails.qtw", 3));
    widget.view().hitTest({1, widget.view().textMetrics().lineHeight * 2 + 1});
    const int row = widget.view().selectedRow();
    // The folder "missing" is never made, so the printer cannot open its output.
    const std::string pdf = folder.path("missing/out.pdf");
    EXPECT_FALSE(printPdf(pdf));
    EXPECT_EQ(messages(), std::vector<std::string>{kPrintFailed});
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
    EXPECT_EQ(widget.view().selectedRow(), row);
    EXPECT_FALSE(frame->activeChild()->document().isModified());
}

// Runs `work` on the modal dialog that command `id` opens, then closes it
// with Cancel.
template <typename Dialog, typename Work>
void onDialogOf(CMainFrame& frame, int id, Work work) {
    bool seen = false;
    // A zero-delay timer fires only once runCommand has entered the dialog's event loop, so the
    // dialog is then the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        work(*dialog);
        dialog->reject();
    });
    frame.runCommand(id);
    // Stays false if no dialog of type Dialog opened.
    EXPECT_TRUE(seen);
}

TEST_F(Printing, ThePreviewShowsThePagesAndACancelledPrintDialogPrintsNothing) {
    open(writeWatchList("preview.qtw", 60));
    setOrientation(QPageLayout::Landscape);
    int previewed = 0;
    onDialogOf<QPrintPreviewDialog>(*frame, kCommandPrintPreview, [&](QPrintPreviewDialog& dialog) {
        auto* pages = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        previewed = pages->pageCount();
    });
    EXPECT_GT(previewed, 1);

    // A cancelled print dialog must print nothing and raise no message.
    onDialogOf<QPrintDialog>(*frame, kCommandPrint, [](QPrintDialog&) {});
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(frame->commandAction(kCommandPrint)->shortcut(), QKeySequence(QKeySequence::Print));
}

}  // namespace
}  // namespace quotarium
