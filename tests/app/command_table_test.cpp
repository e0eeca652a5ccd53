/*
 * Tests the Copy command through PictureWindowTest, whose hooks record the tables and pictures
 * copied. In a table mode the copied text must equal the view layout's CSV export with commas
 * turned into tabs, and its HTML must begin a table. A selected row is copied alone, and in graph
 * mode a picture of the window's size goes instead.
 */
#include "app/command_table.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "display/command_ids.h"
#include "display/table_csv.h"
#include "picture_window_fixture.h"

namespace quotarium {
namespace {

class CopyCommand : public testing::PictureWindowTest {
protected:
    // The lines of the CSV export of the table shown, with its fields
    // separated by tabs instead of ended by commas.
    std::vector<std::string> csvLinesWithTabs() {
        std::ostringstream csv;
        writeTableCsv(*view->layout(), csv);
        std::vector<std::string> lines;
        std::istringstream in(csv.str());
        for (std::string line; std::getline(in, line);) {
            // getline split on "\n", so each CSV line ends with a comma and a carriage return;
            // both are cut and "\n" put back, so "Name,EPIC,\r" becomes "Name\tEPIC\n".
            EXPECT_TRUE(line.ends_with(",\r"));
            line.resize(line.size() - 2);
            for (char& c : line) {
                c = c == ',' ? '\t' : c;
            }
            lines.push_back(line + "\n");
        }
        return lines;
    }
};

TEST_F(CopyCommand, TheShownTableGoesAsTheCellsOfItsCsvExport) {
    struct {
        int command;
        const char* firstLine;
    } cases[] = {
        {kCommandSnapshot,
         "Name\tEPIC\t\tBid\tOff\t%Sprd\tMid\tChng\t%Chng\tHigh\tLow\tOpn\tVol\tTime\n"},
        {kCommandHistoryMid, "Name\tEPIC\t\t"},
        {kCommandPortfolio, "Name\tEPIC\tQty\tDate\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        router->route(c.command);
        // Cleared each round, so only this copy's table is counted.
        copiedTables.clear();
        ASSERT_TRUE(router->route(kCommandCopy));
        ASSERT_EQ(copiedTables.size(), 1u);
        const std::vector<std::string> lines = csvLinesWithTabs();
        std::string all;
        for (const std::string& line : lines) {
            all += line;
        }
        EXPECT_EQ(copiedTables[0].text, all);
        EXPECT_TRUE(all.starts_with(c.firstLine));
        EXPECT_TRUE(copiedTables[0].html.starts_with("<table>\n<tr><th>Name</th><th>EPIC</th>"));
    }
    EXPECT_TRUE(copiedPictures.empty());
}

TEST_F(CopyCommand, ASelectedRowGoesAlone) {
    router->route(kCommandSnapshot);
    view->hitTest({1, 3 * RecordingCanvas::kLineHeight + 1});  // row 2
    ASSERT_EQ(view->selectedRow(), 2);
    router->route(kCommandCopy);
    ASSERT_EQ(copiedTables.size(), 1u);
    EXPECT_EQ(copiedTables[0].text, csvLinesWithTabs()[3]);
    EXPECT_TRUE(copiedTables[0].text.starts_with("Name AAA\tAAA\t"));
    EXPECT_TRUE(copiedTables[0].html.starts_with("<table>\n<tr><td>Name AAA</td><td>AAA</td>"));
    EXPECT_EQ(view->selectedRow(), 2);
}

TEST_F(CopyCommand, InGraphModeThePictureOfTheGraphGoesAtTheWindowsSize) {
    graphRow(3);
    router->route(kCommandCopy);
    EXPECT_TRUE(copiedTables.empty());
    ASSERT_EQ(copiedPictures.size(), 1u);
    // 640 by 480 is the scripted window's client size.
    EXPECT_EQ(copiedPictures[0].size, (Size{640, 480}));
    bool titled = false;
    for (const RecordingCanvas::Text& text : copiedPictures[0].texts) {
        titled = titled || text.text == "Name BBB (BBB)";
    }
    EXPECT_TRUE(titled);
}

}  // namespace
}  // namespace quotarium
