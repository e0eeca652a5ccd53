/*
 * Tests SplashWindow, a frameless window showing a drawn picture that closes on a single-shot
 * timer, a key or a mouse press, including presses aimed at other windows such as a modal dialog.
 * Further tests check that waitUntilClosed returns whichever way it closes, the two-second
 * default, that the picture scales for dense screens and is saved for inspection, and how
 * parseStartOptions decides whether it is shown at all and reports bad usage.
 */
#include "qt/splash_window.h"

#include <QDialog>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture_path.h"
#include "qt/start_options.h"

namespace quotarium {
namespace {

constexpr int kWaitMs = 5000;

// A picture shown and waited for, with a timer long enough never to close it
// while a test presses keys and buttons.
class SplashWindowTest : public ::testing::Test {
protected:
    SplashWindow splash{60 * 1000};

    void SetUp() override {
        // SetUp asserts exposure so each test starts from a visible window with its timer running;
        // an ASSERT failure here skips the test body.
        splash.showCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    }
};

TEST_F(SplashWindowTest, IsAFramelessWindowShownWithItsTimerRunning) {
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(splash.closeTimer().isActive());
    EXPECT_EQ(splash.size(), SplashWindow::picture().size());
}

TEST_F(SplashWindowTest, AnyKeyClosesIt) {
    QTest::keyClick(&splash, Qt::Key_Space);
    EXPECT_FALSE(splash.isVisible());
    // Closing by key also stops the timer, so nothing is left pending on the hidden window.
    EXPECT_FALSE(splash.closeTimer().isActive());
}

TEST_F(SplashWindowTest, AnyMouseButtonClosesIt) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button);
        splash.showCentred();
        ASSERT_TRUE(splash.isVisible());
        QTest::mousePress(&splash, button, {}, QPoint(40, 40));
        EXPECT_FALSE(splash.isVisible());
    }
}

// As at start-up, when the first tip waits for an answer in front of the
// main window.
TEST_F(SplashWindowTest, APressOnAnotherWindowEvenAModalOneClosesItToo) {
    QWidget mainWindow;
    mainWindow.show();
    QDialog tip(&mainWindow);
    tip.setModal(true);
    tip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tip));
    for (QWidget* pressed : {static_cast<QWidget*>(&splash), static_cast<QWidget*>(&tip)}) {
        SCOPED_TRACE(pressed == &tip ? "the tip" : "the picture");
        splash.showCentred();
        ASSERT_TRUE(splash.isVisible());
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(splash.isVisible());
        EXPECT_TRUE(tip.isVisible());  // the press went on to the tip
    }
    splash.showCentred();
    QTest::keyClick(&tip, Qt::Key_A);
    EXPECT_FALSE(splash.isVisible());
}

TEST(SplashWindowTimer, ClosesItWhenItRunsOut) {
    SplashWindow splash(20);
    splash.showCentred();
    ASSERT_TRUE(splash.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, kWaitMs));
}

// Start-up waits for the picture before the first tip, so that the tip is
// never hidden under it.
TEST(SplashWindowTimer, WaitingEndsWhenThePictureCloses) {
    using Close = std::function<void(SplashWindow&)>;
    struct Case {
        const char* how;
        int shownMs;
        Close close;  // done while waiting; nothing for the timer
    } cases[] = {
        {"by its timer", 30, {}},
        {"by a key", 60 * 1000, [](SplashWindow& splash) { QTest::keyClick(&splash, Qt::Key_A); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SplashWindow splash(c.shownMs);
        splash.showCentred();
        bool timedOut = false;
        // A guard: if the window has not closed by kWaitMs, this closes it and marks the case as
        // timed out, so the test cannot hang in waitUntilClosed.
        QTimer::singleShot(kWaitMs, &splash, [&] {
            timedOut = true;
            splash.close();
        });
        if (c.close) {
            // The key press is scheduled rather than sent directly, since waitUntilClosed holds
            // this thread while the event loop runs the timers.
            QTimer::singleShot(20, &splash, [&] { c.close(splash); });
        }
        splash.waitUntilClosed();
        EXPECT_FALSE(timedOut);
        EXPECT_FALSE(splash.isVisible());
        splash.waitUntilClosed();  // closed already: returns at once
    }
}

TEST(SplashWindowTimer, ShowsForTwoSecondsByDefault) {
    SplashWindow splash;
    EXPECT_EQ(splash.closeTimer().interval(), 2000);
    EXPECT_TRUE(splash.closeTimer().isSingleShot());
}

TEST(SplashWindowPicture, IsDrawnWithMorePixelsForDenseScreens) {
    const QImage normal = SplashWindow::picture();
    const QImage dense = SplashWindow::picture(2);
    // picture(2) has twice the pixels each way but the same device-independent size, so it is laid
    // out like the normal one.
    EXPECT_EQ(dense.size(), normal.size() * 2);
    EXPECT_EQ(dense.deviceIndependentSize(), QSizeF(normal.size()));
    // The same picture: its title's first letter is where it was, scaled.
    const auto whiteAt = [](const QImage& image, QPoint point) {
        return image.pixelColor(point).lightness() > 200;
    };
    int matching = 0;
    int white = 0;
    // A 40 by 40 area at the title's first letter: over 100 pixels with lightness above 200 prove
    // something is drawn there, and more than 1440 of the 1600 (90%) agreeing with the dense
    // picture sampled at doubled coordinates prove it is the same drawing.
    for (int y = 40; y < 80; ++y) {
        for (int x = 130; x < 170; ++x) {
            const bool inNormal = whiteAt(normal, QPoint(x, y));
            white += inNormal ? 1 : 0;
            matching += inNormal == whiteAt(dense, QPoint(2 * x, 2 * y)) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 100);
    EXPECT_GT(matching, 40 * 40 * 9 / 10);
}

TEST(SplashWindowPicture, IsDrawnInManyColoursAndKeptToLookAt) {
    const QImage picture = SplashWindow::picture();
    ASSERT_FALSE(picture.isNull());
    QSet<QRgb> colours;
    // Sampling every other pixel keeps the count cheap; over 100 distinct colours shows more than
    // a few flat fills.
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            colours.insert(picture.pixel(x, y));
        }
    }
    EXPECT_GT(colours.size(), 100);
    EXPECT_TRUE(picture.save(testing::picturePath("splash_window.png")));
}

// The command line decides whether the picture is made at all.
TEST(StartUpPicture, IsLeftOutWithNoSplashOrAScript) {
    struct Case {
        std::vector<std::string> arguments;
        bool shown;
    } cases[] = {
        {{}, true},
        {{"shares.qtw"}, true},
        {{"--no-splash"}, false},
        {{"--no-splash", "shares.qtw"}, false},
        {{"--script", "journey.txt"}, false},
        {{"shares.qtw", "--script", "journey.txt"}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"quotarium"};
        words.insert(words.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(::testing::PrintToString(words));
        std::vector<char*> argv;
        for (std::string& word : words) {
            // data() gives writable char pointers into the strings, which stay alive in words for
            // the whole parse.
            argv.push_back(word.data());
        }
        StartOptions options;
        // std::nullopt means parsing went through; a value is an exit status, 2 for bad usage as
        // the next test shows.
        ASSERT_EQ(parseStartOptions(static_cast<int>(argv.size()), argv.data(), options),
                  std::nullopt);
        // The picture is left out with --no-splash or --script wherever they appear; a file
        // argument alone does not change it.
        EXPECT_EQ(options.showsStartUpPicture(), c.shown);
    }
}

TEST(StartOptions, BadUsageEndsWithStatusTwo) {
    std::vector<std::string> words{"quotarium", "--no-such-option"};
    std::vector<char*> argv{words[0].data(), words[1].data()};
    StartOptions options;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parseStartOptions(2, argv.data(), options), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace quotarium
