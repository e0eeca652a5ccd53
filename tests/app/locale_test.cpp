// What the program writes and reads is the same whatever the user's locale:
// the desktop's toolkit puts the C library into the user's locale, whose
// decimal mark may be a comma. These journeys run in German.

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/app_settings.h"
#include "app/settings_file.h"
#include "display/snap_table.h"
#include "display/table_csv.h"
#include "graphs/graph_grid.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/forms.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

// Each test runs with the whole C library in de_DE.UTF-8, switched on before the test and undone
// after it, so a number formatted with printf-style calls would come out with a comma.
class GermanLocale : public ::testing::Test {
protected:
    // Builds the locale once, in a folder of the suite's own (the `locales`
    // package holds its sources), so that no machine needs it generated.
    static void SetUpTestSuite() {
        // The process id keeps concurrent runs of the suite from sharing, or deleting, each
        // other's folder.
        localesFolder = std::filesystem::temp_directory_path() /
                        ("quotarium-locales-" + std::to_string(getpid()));
        std::filesystem::create_directories(localesFolder);
        const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                    (localesFolder / "de_DE.utf8").string() + "' >/dev/null 2>&1";
        // A failure here is only recorded, so each test then stops in SetUp with the hint below
        // rather than the suite ending before any test runs.
        localesMade = std::system(command.c_str()) == 0;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(localesFolder); }

    void SetUp() override {
        ASSERT_TRUE(localesMade) << "localedef could not make de_DE.UTF-8 (apt install locales)";
        // The C library looks up compiled locales under LOCPATH, so setlocale finds the one built
        // above without a system-wide install.
        setenv("LOCPATH", localesFolder.c_str(), 1);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
        char text[16];
        // Proves the switch took effect: 1.5 printed with %.1f must read 1,5, otherwise a passing
        // test below would show nothing.
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5") << "the locale writes a decimal comma";
    }
    void TearDown() override {
        // Back to C so that later tests in the same binary do not run in German.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }

    testing::TempFolder temp;
    static inline std::filesystem::path localesFolder;
    static inline bool localesMade = false;
};

TEST_F(GermanLocale, FiguresAreWrittenWithAPoint) {
    EXPECT_EQ(versionText(), "Version 2.21");
    EXPECT_EQ(tickLabel(2.5, false), "2.5");
    EXPECT_EQ(tickLabel(12500, true), "12k");
    FormDescription form("Figures");
    form.addNumber("Price", 426.25, 0, 1000);
    EXPECT_EQ(form.text("Price"), "426.25");
}

TEST_F(GermanLocale, TheSettingsFileSurvivesARoundTrip) {
    AppSettings settings;
    settings.preferences.autoAddStocks = false;
    const std::string path = (temp.path() / "Quotarium.ini").string();
    ASSERT_TRUE(saveSettingsFile(path, settings));
    const std::string text = formatSettings(settings);
    // 2.21 is the version number, so written with the locale's mark it would appear here as 2,21.
    EXPECT_EQ(text.find("2,21"), std::string::npos) << text;
    AppSettings read;
    ASSERT_TRUE(loadSettingsFile(path, read));
    EXPECT_FALSE(read.preferences.autoAddStocks) << "the preference came back as saved";
}

TEST_F(GermanLocale, AnExportedTableUsesPoints) {
    Stockwatch stockwatch;
    Stock& stock = stockwatch.appendStock("VOD");
    stock.name = "Vodafone";
    auto snapshot = std::make_unique<Snapshot>();
    // 72.25 is exact in a float (72 and a quarter), so the export can be matched as text with no
    // rounding digits.
    snapshot->midPrice = 72.25f;
    snapshot->date = Date::fromParts(9, 12, 2026);
    stock.addSnapshot(std::move(snapshot), 10, 10);
    SnapTable table(stockwatch, TableViewState::of(stockwatch, 0));
    std::ostringstream csv;
    writeTableCsv(table, csv);
    // Both checks are needed: the first shows the price was written at all, the second that no
    // comma form of it appears.
    EXPECT_NE(csv.str().find("72.25"), std::string::npos) << csv.str();
    EXPECT_EQ(csv.str().find("72,25"), std::string::npos) << csv.str();
}

}  // namespace
}  // namespace quotarium
