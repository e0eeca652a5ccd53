/*
 * Tests the settings file in both directions: formatSettings turns an AppSettings into text,
 * readSettings parses text back into an existing AppSettings and returns the version it read as a
 * float, and loadSettingsFile and saveSettingsFile do the same through a file on disk. Most tests
 * read over disturbedSettings(), whose every item differs from both the defaults and
 * richSettings(). That way, any item the reader does not set keeps a stale value. The results are
 * compared as describe() strings, so a failure names the items that differ. Hand-built inputs
 * start with header(), which gives the version line and a whole font section.
 */
#include "app/settings_file.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_settings.h"
#include "app/settings_fixtures.h"
#include "persistence/file_io.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

using testing::describe;
using testing::disturbedSettings;
using testing::richSettings;
using testing::TempFolder;
using namespace std::string_literals;

// The lines of `text`, without their line ends.
std::vector<std::string> linesOf(const std::string& text) {
    // Splits on '\n' only, so any '\r' stays in its line. A trailing line end adds no empty last
    // line, and an empty line in the middle is kept. For example, "a\n\nb\n" gives {"a", "", "b"},
    // and empty text gives no lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // When no '\n' remains, end is npos and substr clamps the oversized length to the rest of
        // the text.
        lines.push_back(text.substr(start, end - start));
        // Jumping to size() on the last line ends the loop; adding 1 to npos would wrap to 0 and
        // loop forever.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// `text` read over the disturbed settings.
AppSettings readOverDisturbed(const std::string& text) {
    // The returned version is dropped here; tests that check it call readSettings themselves.
    AppSettings settings = disturbedSettings();
    readSettings(text, settings);
    return settings;
}

// The start of a settings file of `version`: the version and a font whose
// eight raw bytes are all 0.
std::string header(const std::string& version, const std::string& face = "Arial") {
    // Fifteen lines in all: the version, five numeric font fields, eight one-byte fields and the
    // face name. The face is therefore line index 14, and the first item after the font is index
    // 15.
    std::string text = version + "\n-13\n0\n0\n0\n400\n";
    for (int i = 0; i < 8; ++i) {
        // Appending the char '\0' adds a real NUL byte; appending the literal "\0" would add
        // nothing, because it is read as an empty C string.
        text += '\0';
        text += '\n';
    }
    return text + face + "\n";
}

TEST(SettingsFile, WithoutAFileTheDefaultsApply) {
    TempFolder folder;
    AppSettings settings;
    // The folder is new and empty, so no file exists and the load reports false. Every check below
    // then confirms that the AppSettings defaults are left untouched.
    EXPECT_FALSE(loadSettingsFile(settingsFilePath(folder.path().string()), settings));
    EXPECT_FALSE(settings.reloadOpenFiles);
    EXPECT_FALSE(settings.autoSaveOnExit);
    EXPECT_FALSE(settings.preferences.autoSaveAfterUpdate);
    EXPECT_TRUE(settings.openFiles.empty());
    EXPECT_EQ(settings.defaultRangeSize, 0);
    EXPECT_EQ(settings.autoUpdateMinutes, 60);
    EXPECT_EQ(settings.autoUpdateStart, Time(0, 0));
    EXPECT_EQ(settings.autoUpdateEnd, Time(0, 0));
    EXPECT_TRUE(settings.commsLog.lines().empty());
    EXPECT_TRUE(settings.alertLog.lines().empty());
    EXPECT_EQ(settings.preferences.tradingStartTime, Time(8, 0));
    EXPECT_EQ(settings.preferences.tradingEndTime, Time(17, 30));
    EXPECT_EQ(settings.nextTip, 1);
    EXPECT_TRUE(settings.showTipsAtStartup);
    EXPECT_TRUE(settings.preferences.autoAddStocks);
    EXPECT_EQ(settings.displayFont.faceName, kSystemFontFace);
}

TEST(SettingsFile, TheFileIsNamedQuotariumIniInItsFolder) {
    // An empty folder gives the bare name with no leading separator; otherwise the folder and name
    // are joined with '/'.
    EXPECT_EQ(settingsFilePath(""), "Quotarium.ini");
    EXPECT_EQ(settingsFilePath("/home/investor"), "/home/investor/Quotarium.ini");
}

TEST(SettingsFile, EverySettingReadsBackAsWritten) {
    struct Case {
        const char* name;
        AppSettings settings;
    } cases[] = {{"defaults", AppSettings{}}, {"every item changed", richSettings()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is written and then read over the disturbed settings, so an item the reader
        // skips shows as a stale value.
        AppSettings read = readOverDisturbed(formatSettings(c.settings));
        AppSettings expected = c.settings;
        // Old files alone keep a default range size; a current one leaves it.
        expected.defaultRangeSize = disturbedSettings().defaultRangeSize;
        // With reload off, no paths are written, so the reader leaves the disturbed "/stale.qtw"
        // list in place.
        if (!c.settings.reloadOpenFiles) {
            expected.openFiles = disturbedSettings().openFiles;
        }
        EXPECT_EQ(describe(read), describe(expected));
    }
}

TEST(SettingsFile, WritesEachItemInItsPlace) {
    std::string text = formatSettings(richSettings());
    // The ""s literal keeps the embedded "\x00" bytes; a plain const char* would stop at the first
    // one. After the font come these lines: "1 2" (reload on, two paths) and the paths. Next is "1
    // 1 15 17:0:0 8:0:0": save on exit, save after update, 15 minutes, then the end time before
    // the start time. Then come the comms count and lines, the alert count and lines, the trading
    // start and end, tip 4, and auto-add 0. Times are written as h:m:s with no zero padding.
    std::string expected =
        "2.21\n-13\n0\n0\n0\n700\n"
        "\x01\n\x00\n\x00\n\x00\n\x03\n\x02\n\x01\n\x22\n"
        "Arial\n"
        "1 2\n"
        "/home/investor/Shares.qtw\n"
        "/home/investor/Income shares.qtw\n"
        "1 1 15 17:0:0 8:0:0\n"
        "2\n"
        "07/12/99 14:05 : Successful Session\n"
        "07/12/99 13:05 : An error occurred opening the request\n"
        "1\n"
        "07/12/99 14:05 : VOD Stop Loss\n"
        "8:30:0 16:30:0\n"
        "4\n"
        "0\n"s;
    EXPECT_EQ(text, expected);
}

TEST(SettingsFile, ServiceAddressesFollowTheItemsInASectionOfTheirOwn) {
    // With both addresses left at their defaults, no section header is written.
    const std::string plain = formatSettings(richSettings());
    EXPECT_EQ(plain.find("[Quote services]"), std::string::npos)
        << "without addresses the file is as it always was";
    AppSettings settings = richSettings();
    settings.esiServiceAddress = "http://esi.example/";
    settings.yahooServiceAddress = "https://quotes.example:8443/";
    const std::string text = formatSettings(settings);
    // rfind(..., 0) == 0 tests for a prefix: the item lines must be exactly the plain file, with
    // the section only appended after them.
    ASSERT_EQ(text.rfind(formatSettings(richSettings()), 0), 0u)
        << "the items come first, as every reader expects them";
    EXPECT_EQ(text.substr(formatSettings(richSettings()).size()),
              "[Quote services]\nESI=http://esi.example/\nYahoo=https://quotes.example:8443/\n");

    AppSettings read = readOverDisturbed(text);
    EXPECT_EQ(read.esiServiceAddress, "http://esi.example/");
    EXPECT_EQ(read.yahooServiceAddress, "https://quotes.example:8443/");
    // The appended section changes nothing about how the earlier items are read.
    EXPECT_EQ(describe(read), describe(readOverDisturbed(formatSettings(richSettings()))))
        << "and the items read as before";
}

TEST(SettingsFile, WithReloadOffNoFilesAreWrittenAndItem9FollowsOnTheSameLine) {
    AppSettings settings = richSettings();
    settings.reloadOpenFiles = false;
    // With reload off, the reload flag does not get a line of its own. It shares a line with the
    // save flags, the cycle and the two times.
    std::vector<std::string> lines = linesOf(formatSettings(settings));
    ASSERT_GT(lines.size(), 15u);
    // Index 14 is the face name, as header() lays out the fifteen font lines.
    EXPECT_EQ(lines[14], "Arial");
    // A leading "0" with no path count, followed directly by the flags, minutes and times that
    // would otherwise start the next line.
    EXPECT_EQ(lines[15], "0 1 1 15 17:0:0 8:0:0");
    EXPECT_EQ(formatSettings(settings).find("Shares.qtw"), std::string::npos);

    AppSettings read = readOverDisturbed(formatSettings(settings));
    EXPECT_FALSE(read.reloadOpenFiles);
    EXPECT_TRUE(read.autoSaveOnExit);
    EXPECT_EQ(read.autoUpdateMinutes, 15);
    EXPECT_EQ(read.preferences.tradingEndTime, Time(16, 30));
}

TEST(SettingsFile, AVersion15FileKeepsTheDefaultsOfLaterItems) {
    // A 1.5 file stops after the comms log and its following alert count. Its update line has no
    // start time: "1 1 30 17:0:0" is save on exit, save after update, 30 minutes and the end time.
    std::string text = header("1.5") +
                       "1 1\n"
                       "/home/investor/Shares.qtw\n"
                       "1 1 30 17:0:0\n"
                       "1\n"
                       "01/02/05 10:00 : Successful Session\n"
                       "0\n";
    AppSettings settings;
    // The return value is the parsed version; FLOAT_EQ allows for 1.5 as a float.
    EXPECT_FLOAT_EQ(readSettings(text, settings), 1.5f);
    EXPECT_EQ(settings.displayFont.faceName, "Arial");
    EXPECT_EQ(settings.displayFont.height, -13);
    EXPECT_TRUE(settings.reloadOpenFiles);
    EXPECT_EQ(settings.openFiles, std::vector<std::string>{"/home/investor/Shares.qtw"});
    EXPECT_TRUE(settings.autoSaveOnExit);
    EXPECT_TRUE(settings.preferences.autoSaveAfterUpdate);
    EXPECT_EQ(settings.autoUpdateMinutes, 30);
    EXPECT_EQ(settings.autoUpdateEnd, Time(17, 0));
    // The start time is not in a 1.5 file, so it stays at its default; the same goes for every
    // check after it.
    EXPECT_EQ(settings.autoUpdateStart, Time(0, 0));
    EXPECT_EQ(settings.commsLog.lines().size(), 1u);
    EXPECT_TRUE(settings.alertLog.lines().empty());
    EXPECT_EQ(settings.preferences.tradingStartTime, Time(8, 0));
    EXPECT_EQ(settings.preferences.tradingEndTime, Time(17, 30));
    EXPECT_EQ(settings.nextTip, 1);
    EXPECT_TRUE(settings.showTipsAtStartup);
    EXPECT_TRUE(settings.preferences.autoAddStocks);

    // Written again, it is a current file that reads back to the same values.
    AppSettings again = readOverDisturbed(formatSettings(settings));
    // Taken from the source, because a current file leaves the disturbed range size in place.
    again.defaultRangeSize = settings.defaultRangeSize;
    EXPECT_EQ(describe(again), describe(settings));
}

TEST(SettingsFile, EachVersionReadsOnlyTheItemsItHas) {
    struct Case {
        const char* version;
        std::string items;  // what follows the font
        int defaultRangeSize;
        bool autoSaveAfterUpdate;
        int minutes;
        Time end;
        Time start;
        std::size_t commsLines;
        Time tradingStart;
        int nextTip;
        bool tips;
        bool autoAdd;
    } cases[] = {
        {"1.1", "4 5 6 12 0 0\n", 12, false, 60, Time(), Time(), 0, Time(8, 0), 1, true, true},
        {"1.12", "4 5 6 12 0 0 20 16:0:0\n", 12, false, 20, Time(16, 0), Time(), 0, Time(8, 0), 1,
         true, true},
        {"1.22", "4 5 6 0 0 20 16:0:0\n", 0, false, 20, Time(16, 0), Time(), 0, Time(8, 0), 1, true,
         true},
        {"1.23", "0 0 20 16:0:0\n", 0, false, 20, Time(16, 0), Time(), 0, Time(8, 0), 1, true,
         true},
        {"1.34", "0 0 1 20 16:0:0\n", 0, true, 20, Time(16, 0), Time(), 0, Time(8, 0), 1, true,
         true},
        {"1.35", "0 0 1 20 16:0:0\n1\nline\n0\n", 0, true, 20, Time(16, 0), Time(), 1, Time(8, 0),
         1, true, true},
        {"1.53", "0 0 1 20 16:0:0\n0\n0\n9:0:0 16:0:0\n", 0, true, 20, Time(16, 0), Time(), 0,
         Time(9, 0), 1, true, true},
        {"1.59", "0 0 1 20 16:0:0\n0\n0\n9:0:0 16:0:0\n3\n", 0, true, 20, Time(16, 0), Time(), 0,
         Time(9, 0), 3, true, true},
        {"2.06", "0 0 1 20 16:0:0 7:0:0\n0\n0\n9:0:0 16:0:0\n0\n", 0, true, 20, Time(16, 0),
         Time(7, 0), 0, Time(9, 0), 1, false, true},
        {"2.07", "0 0 1 20 16:0:0 7:0:0\n0\n0\n9:0:0 16:0:0\n0\n0\n", 0, true, 20, Time(16, 0),
         Time(7, 0), 0, Time(9, 0), 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        AppSettings settings;
        // Any version accepted here yields a positive number; 0 is what the damaged cases below
        // get.
        EXPECT_GT(readSettings(header(c.version) + c.items, settings), 0.0f);
        EXPECT_EQ(settings.defaultRangeSize, c.defaultRangeSize);
        EXPECT_EQ(settings.preferences.autoSaveAfterUpdate, c.autoSaveAfterUpdate);
        EXPECT_EQ(settings.autoUpdateMinutes, c.minutes);
        EXPECT_EQ(settings.autoUpdateEnd, c.end);
        EXPECT_EQ(settings.autoUpdateStart, c.start);
        EXPECT_EQ(settings.commsLog.lines().size(), c.commsLines);
        EXPECT_EQ(settings.preferences.tradingStartTime, c.tradingStart);
        EXPECT_EQ(settings.nextTip, c.nextTip);
        EXPECT_EQ(settings.showTipsAtStartup, c.tips);
        EXPECT_EQ(settings.preferences.autoAddStocks, c.autoAdd);
    }
}

TEST(SettingsFile, ATipNumberOfZeroMeansNoTipsAndTip1Next) {
    struct Case {
        int written;
        bool tips;
        int nextTip;
    } cases[] = {{0, false, 1}, {1, true, 1}, {5, true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // A complete 2.21 body: every item up to the trading times, then the tip number under
        // test, then auto-add 1.
        std::string text = header("2.21") + "0 0 0 60 0:0:0 0:0:0\n0\n0\n8:0:0 17:30:0\n" +
                           std::to_string(c.written) + "\n1\n";
        // The disturbed values (tips off, next tip 9) make sure both fields are really set by the
        // read.
        AppSettings settings = disturbedSettings();
        readSettings(text, settings);
        EXPECT_EQ(settings.showTipsAtStartup, c.tips);
        // For example, a written 0 turns tips off and sets next tip 1, while a written 5 turns
        // tips on with next tip 5.
        EXPECT_EQ(settings.nextTip, c.nextTip);
    }
    AppSettings off;
    off.showTipsAtStartup = false;
    off.nextTip = 3;
    // Index 19 is the tip line: 0 to 14 are the font, 15 is the flags line (reload is off by
    // default), 16 and 17 are the two empty log counts, and 18 is the trading times. With tips
    // off, 0 is written, so the next tip of 3 is not stored.
    EXPECT_EQ(linesOf(formatSettings(off)).at(19), "0");
}

TEST(SettingsFile, LineEndsOfEitherKindReadAlike) {
    std::string unix = formatSettings(richSettings());
    std::string windows;
    // Every '\n' becomes "\r\n". This includes the line ends after the raw font bytes, so the
    // reader must drop the '\r' there as well.
    for (char c : unix) {
        if (c == '\n') {
            windows += '\r';
        }
        windows += c;
    }
    EXPECT_EQ(describe(readOverDisturbed(windows)), describe(readOverDisturbed(unix)));
}

TEST(SettingsFile, FontBytesThatAreBlanksComeBackInTheirPlaces) {
    AppSettings settings;
    // The byte fields include 9, 10, 13 and 32, which are tab, line feed, carriage return and
    // space in ASCII. They sit next to 0 and 255, so a reader that trims whitespace or reads line
    // by line would lose or shift them.
    settings.displayFont = FontSpec{-16, 0, 0, 0, 400, 9, 10, 13, 32, 0, 255, 12, 11, "Sans Serif"};
    AppSettings read = readOverDisturbed(formatSettings(settings));
    EXPECT_EQ(read.displayFont, settings.displayFont);
    // The later items read as defaults, which shows the reader is still aligned after the byte
    // lines.
    EXPECT_EQ(read.autoUpdateMinutes, 60);
    EXPECT_EQ(read.preferences.tradingEndTime, Time(17, 30));
}

TEST(SettingsFile, FontBytesWithExtraBlanksAreTheNextNonBlankCharacters) {
    std::string text =
        "2.21\n-13\n0\n0\n0\n400\n 1\n0 \n\n0\n0\n3\n2\n1\n\"\n  Arial\n"
        "0 0 0 45 0:0:0 0:0:0\n";
    AppSettings settings;
    readSettings(text, settings);
    // Here the bytes are character codes such as '1' and '"', not the small numbers the writer
    // produces.
    FontSpec expected{-13, 0, 0, 0, 400, '1', '0', '0', '0', '3', '2', '1', '"', "Arial"};
    EXPECT_EQ(settings.displayFont, expected);
    EXPECT_EQ(settings.autoUpdateMinutes, 45);
}

TEST(SettingsFile, LongLinesKeepTheirLimitAndTheItemsAfterThem) {
    AppSettings settings = richSettings();
    settings.displayFont.faceName = std::string(40, 'F');
    std::string longPath = "/home/investor/" + std::string(300, 'p') + ".qtw";
    settings.openFiles = {longPath};
    // The first log line is longer than the limit. The second one shows that the reader moves past
    // the rest of the long line instead of reading it as the next line.
    settings.commsLog.setLines({std::string(250, 'c'), "short"});
    AppSettings read = readOverDisturbed(formatSettings(settings));
    // The face name is cut to kFaceNameLimit characters.
    EXPECT_EQ(read.displayFont.faceName, std::string(kFaceNameLimit, 'F'));
    // A path is kept whole, so that a long one still reopens.
    EXPECT_EQ(read.openFiles, std::vector<std::string>{longPath});
    ASSERT_EQ(read.commsLog.lines().size(), 2u);
    // The log line is cut to kLogLineLimit characters, while the path above it is not cut.
    EXPECT_EQ(read.commsLog.lines()[0], std::string(kLogLineLimit, 'c'));
    EXPECT_EQ(read.commsLog.lines()[1], "short");
    EXPECT_EQ(read.alertLog.lines(), settings.alertLog.lines());
    // Items after the long lines still read correctly, so the reader stayed aligned.
    EXPECT_EQ(read.preferences.tradingStartTime, Time(8, 30));
    EXPECT_FALSE(read.preferences.autoAddStocks);
}

TEST(SettingsFile, TextThatWouldBreakTheLayoutIsWrittenSafely) {
    AppSettings settings = richSettings();
    settings.displayFont.faceName = "";
    settings.commsLog.setLines({"07/12/99 14:05 : Failed\r\nto connect"});
    settings.openFiles = {"/home/investor/Two\nlines.qtw", "/home/investor/Shares.qtw"};
    AppSettings read = readOverDisturbed(formatSettings(settings));
    // An empty face name reads back as kSystemFontFace.
    EXPECT_EQ(read.displayFont.faceName, kSystemFontFace);
    // Each character of the "\r\n" inside the line becomes a space, so the log entry stays on one
    // line.
    EXPECT_EQ(read.commsLog.lines(),
              std::deque<std::string>{"07/12/99 14:05 : Failed  to connect"});
    // The path containing a '\n' is not in the result, while the other path still reads back.
    EXPECT_EQ(read.openFiles, std::vector<std::string>{"/home/investor/Shares.qtw"});
    EXPECT_EQ(read.alertLog.lines(), settings.alertLog.lines());
    EXPECT_EQ(read.nextTip, 4);
}

TEST(SettingsFile, ALogOfMoreThan100LinesKeepsTheNewest100AndReadsOn) {
    // The count says 105 comms lines, which is more than are kept.
    std::string text = header("2.21") + "0 0 0 60 0:0:0 0:0:0\n105\n";
    for (int i = 0; i < 105; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    // After the 105 lines come an alert count of 1 with its line, the trading times, tip 2, and
    // auto-add 0.
    text += "1\nalert\n9:0:0 16:0:0\n2\n0\n";
    AppSettings settings;
    readSettings(text, settings);
    ASSERT_EQ(settings.commsLog.lines().size(), 100u);
    EXPECT_EQ(settings.commsLog.lines().front(), "line 0");
    EXPECT_EQ(settings.commsLog.lines().back(), "line 99");
    EXPECT_EQ(settings.alertLog.lines(), std::deque<std::string>{"alert"});
    EXPECT_EQ(settings.preferences.tradingStartTime, Time(9, 0));
    EXPECT_EQ(settings.nextTip, 2);
}

TEST(SettingsFile, DamagedFilesKeepTheItemsBeforeTheDamage) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // describe() of the result, over the defaults
    };
    // All eight byte fields are 0 to match header(), so this is exactly what a whole font section
    // gives.
    AppSettings fontOnly;
    fontOnly.displayFont = FontSpec{-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"};
    AppSettings throughReload = fontOnly;
    throughReload.reloadOpenFiles = true;
    throughReload.openFiles = {"/a.qtw", "/b.qtw"};
    AppSettings throughComms = throughReload;
    throughComms.autoSaveOnExit = true;
    throughComms.autoUpdateMinutes = 30;
    // The comms log holds the single line that the "log cut short" case supplies.
    throughComms.commsLog.setLines({"first"});

    // Reading over defaults, each case's expected result shows how far the reader got before it
    // stopped. A font cut partway applies none of it. Letters or an oversized number where a count
    // or cycle belongs stop the reader before that line. A path count or log count larger than the
    // lines present keeps the lines that are there.
    Case cases[] = {
        {"empty", "", describe(AppSettings{})},
        {"no version", "Quotarium settings\n", describe(AppSettings{})},
        {"negative version", "-2.21\n-13\n", describe(AppSettings{})},
        {"binary", std::string("\x7f\xff\x00\x01 \x02", 6), describe(AppSettings{})},
        {"cut in the font", "2.21\n-13\n0\n0\n", describe(AppSettings{})},
        {"cut after the face", header("2.21"), describe(fontOnly)},
        {"letters for the reload flag", header("2.21") + "yes 0 0 60\n", describe(fontOnly)},
        {"more paths than lines", header("2.21") + "1 999999999\n/a.qtw\n/b.qtw",
         describe(throughReload)},
        {"letters for the cycle", header("2.21") + "1 2\n/a.qtw\n/b.qtw\n0 0 fifteen 0:0:0 0:0:0\n",
         describe(throughReload)},
        {"cycle too large", header("2.21") + "0 0 0 99999999999 0:0:0\n", describe(fontOnly)},
        {"log cut short", header("2.21") + "1 2\n/a.qtw\n/b.qtw\n1 0 30 0:0:0 0:0:0\n3\nfirst\n",
         describe(throughComms)},
        {"negative log count",
         header("2.21") + "1 2\n/a.qtw\n/b.qtw\n1 0 30 0:0:0 0:0:0\n-4\n0\n"
                          "9:0:0 16:0:0\n",
         [&] {
             AppSettings s = throughComms;
             s.commsLog.setLines({});
             s.preferences.tradingStartTime = Time(9, 0);
             s.preferences.tradingEndTime = Time(16, 0);
             return describe(s);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppSettings settings;
        readSettings(c.text, settings);
        EXPECT_EQ(describe(settings), c.expected);
    }
}

TEST(SettingsFile, EveryCutOfAFileReadsWithoutHarm) {
    std::string text = formatSettings(richSettings());
    AppSettings whole;
    readSettings(text, whole);
    // Every length from 0 to the whole file is tried, including cuts inside the raw font bytes and
    // inside the version line itself.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        AppSettings settings;
        float version = readSettings(std::string_view(text).substr(0, length), settings);
        // The version is 0 when none can be read, or a prefix of "2.21" otherwise. For example, a
        // length of 1 gives "2" and 2.0f, and a length of 3 gives "2.2" and 2.2f.
        EXPECT_TRUE(version == 0.0f || version == 2.21f || version == 2.2f || version == 2.0f);
        // A cut file never yields more paths or log lines than the whole file does.
        EXPECT_LE(settings.openFiles.size(), whole.openFiles.size());
        EXPECT_LE(settings.commsLog.lines().size(), whole.commsLog.lines().size());
    }
    AppSettings complete;
    readSettings(text, complete);
    // Read over defaults, the range size stays 0, which is also richSettings()' value, so no
    // adjustment is needed.
    EXPECT_EQ(describe(complete), describe(richSettings()));
}

TEST(SettingsFile, SavingReplacesTheFileWhole) {
    TempFolder folder;
    std::string path = settingsFilePath(folder.path().string());
    // The old contents are longer than nothing written later could hide, so any leftover tail
    // would break the load below.
    ASSERT_TRUE(writeFileAtomically(path, "old contents that are longer than anything\n"));
    ASSERT_TRUE(saveSettingsFile(path, richSettings()));
    AppSettings read = disturbedSettings();
    ASSERT_TRUE(loadSettingsFile(path, read));
    // Reset because a current file leaves the disturbed 77 in place.
    read.defaultRangeSize = 0;
    EXPECT_EQ(describe(read), describe(richSettings()));
    // Saving into a subfolder that does not exist reports false.
    EXPECT_FALSE(saveSettingsFile(folder.path("missing/Quotarium.ini"), richSettings()));
}

}  // namespace
}  // namespace quotarium
