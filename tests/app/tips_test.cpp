/*
 * Checks how tips are read from a tips file and shown at start up. TipsFile takes the tips text,
 * reads the count from its first line and splits the rest into tips ended by empty lines, each cut
 * to the lines a form can show. showTips shows the tip settings.nextTip names through a forms
 * host, moves the number on, starts again at tip 1 past the count and takes the "Don't show tips"
 * box into settings. The Tips fixture writes a tips file into a temporary working folder, runs
 * showTips with its own forms and settings and reads back the first line of every form shown. A
 * last test reads the tips file installed with the program.
 */
#include "app/tips.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "app/settings_file.h"
#include "persistence/file_io.h"
#include "scripted/scripted_forms.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

using testing::TempFolder;

// A tips file of `count` tips, tip n reading "Tip n" on its first line and,
// for even n, "more of n" on a second.
std::string tipsText(int count, const std::string& lineEnd = "\n") {
    // The count leads the first line with words after it, so only the leading number can be taken
    // as the count; tipsText(3) begins "3 tips follow, each ended by an empty line".
    std::string text =
        std::to_string(count) + " tips follow, each ended by an empty line" + lineEnd;
    for (int n = 1; n <= count; ++n) {
        text += "Tip " + std::to_string(n) + lineEnd;
        // Even tips get a second line, so reading a tip across lines and passing over a tip of two
        // lines are both covered; tipsText(2) reads "2 tips…\nTip 1\n\nTip 2\nmore of 2\n\n".
        if (n % 2 == 0) {
            text += "more of " + std::to_string(n) + lineEnd;
        }
        // Every tip, the last included, is ended by an empty line.
        text += lineEnd;
    }
    return text;
}

// Fills the tip's lines from the front and leaves the rest default, so tipOf({"Tip 1"}) equals a
// tip read with one line and the others empty.
Tip tipOf(std::vector<std::string> lines) {
    Tip tip;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        tip.lines[i] = lines[i];
    }
    return tip;
}

class Tips : public ::testing::Test {
protected:
    void writeTips(const std::string& text) {
        // Writes to tipsFilePath of the working folder, the place showTips is given to look, and
        // fails the test at once if the write fails.
        ASSERT_TRUE(writeFileAtomically(tipsFilePath(folder.path().string()), text));
    }
    // Runs with the fixture's forms and settings, so the tests read nextTip and showTipsAtStartup
    // straight from `settings` afterwards.
    void show() { showTips(forms, folder.path().string(), settings); }
    // The first line of each tip shown, in order.
    std::vector<std::string> shownTips() const {
        std::vector<std::string> shown;
        for (const FormRecord& record : forms.forms()) {
            shown.push_back(record.shown.text("Tip line 1"));
        }
        return shown;
    }

    TempFolder folder;
    ScriptedForms forms;
    AppSettings settings;
};

TEST(TipsFile, ReadsTheCountAndAnyTip) {
    TipsFile file(tipsText(3));
    EXPECT_EQ(file.count(), 3);
    EXPECT_EQ(file.tip(1), tipOf({"Tip 1"}));
    EXPECT_EQ(file.tip(2), tipOf({"Tip 2", "more of 2"}));
    EXPECT_EQ(file.tip(3), tipOf({"Tip 3"}));
    // A number past the count gives an empty Tip rather than failing.
    EXPECT_EQ(file.tip(4), Tip{});
}

TEST(TipsFile, OddFilesStillReadSafely) {
    struct Case {
        const char* name;
        std::string text;
        int count;
        int number;
        Tip tip;
    } cases[] = {
        {"windows line ends", tipsText(2, "\r\n"), 2, 2, tipOf({"Tip 2", "more of 2"})},
        {"leading blanks before the count", "  2\nOne\n\nTwo\n\n", 2, 2, tipOf({"Two"})},
        {"no count", "Tips\nOne\n\n", 0, 1, tipOf({"One"})},
        {"last tip without its empty line", "2\nOne\n\nTwo", 2, 2, tipOf({"Two"})},
        {"more than seven lines", "2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\nNext\n\n", 2, 1,
         tipOf({"1", "2", "3", "4", "5", "6", "7"})},
        {"a long tip is passed over whole", "2\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\nNext\n\n", 2, 2,
         tipOf({"Next"})},
        {"empty file", "", 0, 1, Tip{}},
        {"count beyond the tips", "9\nOne\n\n", 9, 1000000, Tip{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TipsFile file(c.text);
        EXPECT_EQ(file.count(), c.count);
        EXPECT_EQ(file.tip(c.number), c.tip);
    }
}

TEST_F(Tips, ShowsTipNextTipAndMovesOnThenStartsAgainAtTip1) {
    // With three tips and nextTip 3, the first show gives Tip 3 and leaves 4; the second show
    // finds 4 past the count, shows Tip 1 and leaves 2.
    writeTips(tipsText(3));
    settings.nextTip = 3;
    show();
    EXPECT_EQ(settings.nextTip, 4);
    show();
    EXPECT_EQ(settings.nextTip, 2);
    EXPECT_EQ(shownTips(), (std::vector<std::string>{"Tip 3", "Tip 1"}));
}

TEST_F(Tips, TheFormShowsSevenLinesTheBoxAndThreeButtons) {
    writeTips(tipsText(3));
    settings.nextTip = 2;
    show();
    ASSERT_EQ(forms.forms().size(), 1u);
    const FormDescription& form = forms.forms()[0].shown;
    EXPECT_EQ(form.title(), "Quotarium Tips");
    EXPECT_EQ(form.text("Tip line 1"), "Tip 2");
    EXPECT_EQ(form.text("Tip line 2"), "more of 2");
    // Lines below the tip's own still exist as fields, only empty, so a short tip blanks them
    // instead of leaving them out.
    for (int line = 3; line <= kTipLines; ++line) {
        SCOPED_TRACE(line);
        ASSERT_NE(form.find("Tip line " + std::to_string(line)), nullptr);
        EXPECT_EQ(form.text("Tip line " + std::to_string(line)), "");
    }
    EXPECT_FALSE(form.checked("Don't show tips at start up"));
    std::vector<std::string> buttons;
    for (const FormButton& button : form.buttons()) {
        buttons.push_back(button.label);
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"OK", "Cancel", "Next Tip"}));
}

TEST_F(Tips, NextTipOnTheLastTipShowsTip1) {
    writeTips(tipsText(3));
    settings.nextTip = 2;
    // Three scripted answers, taken in turn: starting at 2 the form shows Tip 2, Next Tip gives
    // Tip 3, Next Tip again passes the count and gives Tip 1, and OK ends; nextTip is then 2, one
    // past the tip last shown.
    forms.answer(kTipsTitle).close(kNextTipButton);
    forms.answer(kTipsTitle).close(kNextTipButton);
    forms.answer(kTipsTitle).close("OK");
    show();
    EXPECT_EQ(shownTips(), (std::vector<std::string>{"Tip 2", "Tip 3", "Tip 1"}));
    EXPECT_EQ(settings.nextTip, 2);
}

TEST_F(Tips, TheBoxIsTakenOnOkAndNextTipButNotOnCancel) {
    struct Case {
        const char* button;
        bool tick;
        bool tipsAfter;
    } cases[] = {
        {"OK", true, false},
        {"OK", false, true},
        {"Cancel", true, true},
        {"Next Tip", true, false},
    };
    // Each case gets a fresh host and settings. The first answer sets the box and closes with the
    // case's button; the second cancels, which ends the form Next Tip shows again and shows that a
    // later Cancel keeps the box Next Tip took.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.tick ? " ticked" : " clear"));
        ScriptedForms host;
        AppSettings s;
        writeTips(tipsText(3));
        host.answer(kTipsTitle).set(kDontShowTipsLabel, c.tick ? "on" : "off").close(c.button);
        host.answer(kTipsTitle).cancel();
        showTips(host, folder.path().string(), s);
        EXPECT_EQ(s.showTipsAtStartup, c.tipsAfter);
    }
}

TEST_F(Tips, NoTipsAtStartUpIsSavedAsTipNumberZero) {
    writeTips(tipsText(3));
    settings.nextTip = 2;
    forms.answer(kTipsTitle).set(kDontShowTipsLabel, "on").close("OK");
    show();
    AppSettings read;
    // Round trip through the settings text: with tips turned off, reading the saved settings back
    // gives showTipsAtStartup false and nextTip 1.
    readSettings(formatSettings(settings), read);
    EXPECT_FALSE(read.showTipsAtStartup);
    EXPECT_EQ(read.nextTip, 1);
}

TEST_F(Tips, TheBoxShowsWhetherTipsAreOff) {
    writeTips(tipsText(3));
    settings.showTipsAtStartup = false;
    show();
    // The box starts ticked when tips are off, and showing the form leaves the setting as it was.
    EXPECT_TRUE(forms.forms().at(0).shown.checked(kDontShowTipsLabel));
    EXPECT_FALSE(settings.showTipsAtStartup);
}

TEST_F(Tips, WithoutTipsNothingIsShown) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
    } cases[] = {{"no file", nullptr},
                 {"no count", "Tips\nOne\n\n"},
                 {"count 0", "0\n"},
                 {"negative count", "-3\nOne\n\n"}};
    // Each case uses its own empty folder, so "no file" really has none. "no count" reads as count
    // 0 even though TipsFile finds a tip in it, so showTips shows nothing; in every case nextTip
    // stays 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder place;
        if (c.text != nullptr) {
            ASSERT_TRUE(writeFileAtomically(tipsFilePath(place.path().string()), c.text));
        }
        ScriptedForms host;
        AppSettings s;
        s.nextTip = 2;
        showTips(host, place.path().string(), s);
        EXPECT_TRUE(host.forms().empty());
        EXPECT_EQ(s.nextTip, 2);
    }
}

TEST_F(Tips, ATipNumberBelow1ShowsTip1) {
    writeTips(tipsText(3));
    settings.nextTip = -5;
    // A number below 1 is read as tip 1, after which nextTip moves on to 2 as usual.
    show();
    EXPECT_EQ(shownTips(), std::vector<std::string>{"Tip 1"});
    EXPECT_EQ(settings.nextTip, 2);
}

TEST_F(Tips, TheWorkingFoldersTipsComeFirstThenThoseInstalledWithTheProgram) {
    TempFolder installed;
    ASSERT_TRUE(
        writeFileAtomically(tipsFilePath(installed.path().string()), "1\nAn installed tip\n\n"));
    // The working folder has no tips file yet, so the file in the installed folder is read; once
    // the working folder has its own, that one is read instead.
    showTips(forms, folder.path().string(), settings, installed.path().string());
    writeTips("1\nThe working folder's own\n\n");
    showTips(forms, folder.path().string(), settings, installed.path().string());
    EXPECT_EQ(shownTips(),
              (std::vector<std::string>{"An installed tip", "The working folder's own"}));
}

// The tips installed with the program are a tips file as the program reads
// it: as many tips as the first line says, none longer than the form shows.
TEST(ShippedTips, EveryTipIsReadWhole) {
    std::string text;
    // QUOTARIUM_TIPS_FILE is the path of the installed tips file; reading it must succeed before
    // anything else is checked.
    ASSERT_TRUE(readFileBytes(QUOTARIUM_TIPS_FILE, text));
    TipsFile file(text);
    ASSERT_GE(file.count(), 10);
    std::size_t tips = 0;
    std::size_t lines = 0;
    // Counts every tip up to the count and every non-empty line they hold; each tip must have a
    // first line.
    for (int number = 1; number <= file.count(); ++number) {
        SCOPED_TRACE(number);
        const Tip tip = file.tip(number);
        EXPECT_FALSE(tip.lines[0].empty());
        for (const std::string& line : tip.lines) {
            lines += line.empty() ? 0 : 1;
        }
        ++tips;
    }
    EXPECT_EQ(file.tip(file.count() + 1), Tip{}) << "more tips than the count";
    // Every non-empty line after the count belongs to one of the tips read.
    std::size_t written = 0;
    // Counts the non-empty lines after the count line by stepping from newline to newline;
    // std::min turns the npos of a last line without a newline into the text's end. If a tip ran
    // past kTipLines lines, TipsFile would drop the extra ones and `written` would exceed `lines`;
    // "2\nA\n\nB\n" gives written 2.
    std::size_t start = text.find('\n') + 1;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        written += end > start ? 1 : 0;
        start = end + 1;
    }
    EXPECT_EQ(lines, written) << "a tip longer than " << kTipLines << " lines";
    EXPECT_EQ(tips, static_cast<std::size_t>(file.count()));
}

}  // namespace
}  // namespace quotarium
