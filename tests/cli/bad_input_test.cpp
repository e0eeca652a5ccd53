// End-to-end: what the program does with inputs that are not what it expects:
// names in the Windows code page, files that are not regular files, EPICs
// that are not file names.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "model/text_encoding.h"

namespace {

using quotarium::utf8ToWindows1252;
using quotarium::windows1252ToUtf8;
using quotarium::testing::CliRun;

// "Nestlé" as the old Windows code page writes it, and as UTF-8.
const std::string kNestleHeld = "Nestl\xE9";
const std::string kNestleShown = "Nestl\xC3\xA9";

bool isUtf8(const std::string& text) {
    return windows1252ToUtf8(utf8ToWindows1252(text)) == text;
}

class BadInput : public quotarium::testing::QuotariumCli {
protected:
    std::string read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // A demo ESI page with `from` replaced by `to`, saved as `name`.
    void writePage(const std::string& name, const std::string& from, const std::string& to) {
        std::ifstream in(std::string(QUOTARIUM_DEMO_PAGES) + "/esi-2026-12-09-1200.htm",
                         std::ios::binary);
        std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::size_t at = page.find(from);
        ASSERT_NE(at, std::string::npos);
        write(name, page.replace(at, from.size(), to));
    }
    void makePipe(const std::string& name) {
        ASSERT_EQ(mkfifo((folder / name).c_str(), 0600), 0) << name;
    }
    bool isPipe(const std::string& name) {
        return std::filesystem::is_fifo(std::filesystem::symlink_status(folder / name));
    }
    // The position of the stock `epic` in the dump of `file`, which is its row.
    int rowOf(const std::string& file, const std::string& epic) {
        const nlohmann::json stocks = dump(file)["stocks"];
        for (std::size_t i = 0; i < stocks.size(); ++i) {
            if (stocks[i]["epic"] == epic) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no " << epic << " in " << file;
        return -1;
    }
};

// A real page can carry a Latin-1 company name; it is kept as the files keep
// it, and every output that must be UTF-8 shows it converted.
TEST_F(BadInput, ANameInTheWindowsCodePageReachesEveryOutputAsUtf8) {
    writePage("page.htm", "Diageo (DGE)", kNestleHeld + " (DGE)");
    ASSERT_EQ(run("new list.qtw").status, 0);
    CliRun applied = run("--today 09/12/2026 --now 12:01 apply-esi list.qtw page.htm");
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(read("list.qtw").find(kNestleHeld + " "), std::string::npos)
        << "the file keeps the code page's bytes";

    CliRun dumped = run("dump list.qtw");
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    const int row = rowOf("list.qtw", "DGE");
    EXPECT_EQ(nlohmann::json::parse(dumped.out)["stocks"][row]["name"], kNestleShown + " ");

    struct {
        const char* arguments;
    } outputs[] = {{"list list.qtw"},
                   {"show list.qtw --table snap"},
                   {"show list.qtw --table snap --csv"},
                   {"show list.qtw --table single:DGE"}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.arguments);
        CliRun shown = run(output.arguments);
        ASSERT_EQ(shown.status, 0) << shown.err;
        EXPECT_NE(shown.out.find(kNestleShown), std::string::npos) << shown.out;
        EXPECT_TRUE(isUtf8(shown.out));
    }

    CliRun drawn = run("graph list.qtw DGE graph.svg");
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const std::string svg = read("graph.svg");
    EXPECT_NE(svg.find(kNestleShown), std::string::npos);
    EXPECT_TRUE(isUtf8(svg)) << "the XML declares UTF-8";

    // The script and its transcript are UTF-8 too: a name typed in one is
    // stored in the code page, a question naming a stock is shown converted.
    const std::string selectRow = "select-row " + std::to_string(row) + "\n";
    write("script.txt", selectRow + "no\ncommand \"&Delete Stock\"\n" + selectRow +
                            "answer \"Edit Stock Name\" \"Name\"=\"" + kNestleShown +
                            " S.A.\"\ncommand \"Stock Name\"\n");
    CliRun scripted = run("run list.qtw --script script.txt");
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    EXPECT_NE(scripted.out.find("delete " + kNestleShown), std::string::npos) << scripted.out;
    EXPECT_TRUE(isUtf8(scripted.out));
    EXPECT_NE(read("list.qtw").find(kNestleHeld + " S.A."), std::string::npos);
    EXPECT_EQ(dump("list.qtw")["stocks"][rowOf("list.qtw", "DGE")]["name"], kNestleShown + " S.A.");
}

// Only regular files are read: a named pipe without a writer would block the
// open for ever, /dev/zero would be scanned for ever, a folder is no script.
TEST_F(BadInput, WhatIsNotARegularFileIsRefusedAndChangesNothing) {
    ASSERT_EQ(run("new list.qtw").status, 0);
    for (const char* pipe : {"pipe.qtw", "pipe.htm", "pipe.qtk", "pipe.script"}) {
        makePipe(pipe);
    }
    std::filesystem::create_directory(folder / "scripts");
    write("empty.script", "");
    const std::string original = read("list.qtw");
    struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"dump pipe.qtw", "quotarium-cli: pipe.qtw: Failed to open document.\n"},
        {"apply-esi list.qtw pipe.htm", "quotarium-cli: pipe.htm: Error decoding HTML file\n"},
        {"apply-esi list.qtw /dev/zero", "quotarium-cli: /dev/zero: Error decoding HTML file\n"},
        {"import-stock list.qtw pipe.qtk", "quotarium-cli: Unable to open pipe.qtk for reading\n"},
        {"run list.qtw --script pipe.script", "quotarium-cli: pipe.script: cannot be read\n"},
        {"run list.qtw --script scripts", "quotarium-cli: scripts: cannot be read\n"},
        {"run pipe.qtw --script empty.script", "quotarium-cli: pipe.qtw: cannot be opened\n"},
        {"new pipe.qtw", "quotarium-cli: pipe.qtw: Failed to save document.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        CliRun result = run(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message);
    }
    EXPECT_EQ(read("list.qtw"), original);
    EXPECT_TRUE(isPipe("pipe.qtw")) << "saving must not replace what is no regular file";
    EXPECT_FALSE(std::filesystem::exists(folder / "Quotarium.ini"))
        << "a script that cannot be read runs nothing, not even the settings' save";
}

TEST_F(BadInput, SettingsThatAreNoRegularFileAreNeitherReadNorReplaced) {
    makePipe("Quotarium.ini");
    write("empty.script", "");
    CliRun result = run("run --script empty.script");
    EXPECT_NE(result.status, 124) << "reading the settings blocked";
    EXPECT_NE(result.out.find("Unable to open ini file"), std::string::npos) << result.out;
    EXPECT_TRUE(isPipe("Quotarium.ini"));
}

// A crafted page or file can give a stock an EPIC that is a path; exporting
// it must not write outside the current folder.
TEST_F(BadInput, AnEpicThatIsNoPlainFileNameIsNotExported) {
    const std::filesystem::path outside = folder.parent_path() / "BARC.qtk";
    const bool wasOutside = std::filesystem::exists(outside);
    writePage("page.htm", "Barclays (BARC)", "Barclays (../BARC)");
    ASSERT_EQ(run("new list.qtw").status, 0);
    ASSERT_EQ(run("apply-esi list.qtw page.htm").status, 0);
    CliRun exported = run("export-stock list.qtw ../BARC");
    EXPECT_EQ(exported.status, 1);
    EXPECT_EQ(exported.err, "quotarium-cli: Unable to open ../BARC.qtk for writing\n");
    EXPECT_EQ(std::filesystem::exists(outside), wasOutside);
    if (!wasOutside) {
        std::filesystem::remove(outside);
    }
}

}  // namespace
