/*
 * Tests where the main window is placed and how that placement is stored. The first place is four
 * fifths of the available area, centred in it. A saved place is moved and shrunk to fit into a
 * screen, and goes back to the first place when no screen holds it. The settings test writes the
 * placement and the document-windows choice through one settings object, then reads them back
 * through a fresh one opened on the same file.
 */
#include "qt/window_placement.h"

#include <QSettings>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "qt/framework_settings.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

// A 1920 by 1080 screen at a scale factor of 2, less a 30-pixel panel: the
// available area in the window's (logical) pixels.
const QRect kScaledScreen(0, 0, 960, 510);
// A second screen to the right of the first, starting where the scaled screen's width ends at x
// 960, so that some saved places fall on it.
const QRect kSecondScreen(960, 0, 1280, 1024);

// Worked example: 960 by 510 gives 768 by 408 at (96, 51), as (960 - 768) / 2 = 96 and (510 - 408)
// / 2 = 51. On the second screen 4/5 of 1024 is 819.2 and the space left is 102.5, and the
// expected 819 and 102 show that fractions are dropped.
TEST(WindowPlacement, TheFirstPlaceIsFourFifthsOfTheScreenCentredInIt) {
    struct {
        QRect available;
        QRect placed;
    } cases[] = {
        {kScaledScreen, QRect(96, 51, 768, 408)},
        {QRect(0, 0, 800, 600), QRect(80, 60, 640, 480)},
        {kSecondScreen, QRect(1088, 102, 1024, 819)},
    };
    for (const auto& c : cases) {
        // The width tells the cases apart in a failure message.
        SCOPED_TRACE(c.available.width());
        const QRect placed = firstMainWindowGeometry(c.available);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(c.available.contains(placed));
    }
}

// Over the corner: the right edge 1200 passes 960, so x becomes 960 - 500 = 460. The bottom 700
// passes 510, so y becomes 510 - 400 = 110. The size is kept.
TEST(WindowPlacement, ASavedPlaceIsMovedAndShrunkIntoTheScreen) {
    struct {
        QRect saved;
        QRect fitted;
    } cases[] = {
        {QRect(10, 20, 500, 400), QRect(10, 20, 500, 400)},      // fits: kept
        {QRect(0, 0, 1000, 700), QRect(0, 0, 960, 510)},         // too large: the screen
        {QRect(700, 300, 500, 400), QRect(460, 110, 500, 400)},  // over the corner: moved in
        {QRect(-40, -10, 300, 200), QRect(0, 0, 300, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.x());
        EXPECT_EQ(fitIntoArea(c.saved, kScaledScreen), c.fitted);
    }
}

// A place that fits on the second screen is kept. One that is 2000 wide is cut to that screen's
// 1280 and moved to its left edge at 960. No saved place, a place on no screen, or a null QRect
// all fall back to the first place on the primary area.
TEST(WindowPlacement, TheMainWindowGoesBackToTheScreenItWasLeftOn) {
    const std::vector<QRect> screens = {kScaledScreen, kSecondScreen};
    struct {
        std::optional<QRect> saved;
        QRect placed;
    } cases[] = {
        {std::nullopt, firstMainWindowGeometry(kScaledScreen)},
        {QRect(1000, 50, 800, 600), QRect(1000, 50, 800, 600)},
        {QRect(1000, 50, 2000, 600), QRect(960, 50, 1280, 600)},
        // The screen it was on is gone: the first place on the primary one.
        {QRect(3000, 50, 800, 600), firstMainWindowGeometry(kScaledScreen)},
        {QRect(), firstMainWindowGeometry(kScaledScreen)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placed.x());
        EXPECT_EQ(mainWindowGeometry(c.saved, screens, kScaledScreen), c.placed);
    }
}

TEST(FrameworkSettings, ThePlacementAndTheDocumentWindowsChoiceReadBackAsWritten) {
    testing::TempFolder folder;
    const QString path = QString::fromStdString(folder.path("framework.ini"));
    {
        std::unique_ptr<QSettings> settings = openFrameworkSettings(path);
        EXPECT_EQ(loadMainWindowPlacement(*settings), std::nullopt);
        // With nothing stored yet, the document windows choice defaults to maximised, so writing
        // false below is a real change.
        EXPECT_TRUE(loadDocumentWindowsMaximised(*settings));
        saveMainWindowPlacement(*settings, {QRect(12, 34, 567, 432), true});
        saveDocumentWindowsMaximised(*settings, false);
    }
    std::unique_ptr<QSettings> settings = openFrameworkSettings(path);
    const std::optional<MainWindowPlacement> placement = loadMainWindowPlacement(*settings);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->normalGeometry, QRect(12, 34, 567, 432));
    EXPECT_TRUE(placement->maximised);
    EXPECT_FALSE(loadDocumentWindowsMaximised(*settings));

    // A value under the key the geometry is stored at that does not read as a rectangle makes the
    // whole placement absent.
    settings->setValue("Main Window/Geometry", "not a rectangle");
    EXPECT_EQ(loadMainWindowPlacement(*settings), std::nullopt);
}

}  // namespace
}  // namespace quotarium
