// The main window's place from run to run, and document windows that fill
// its area, on the offscreen platform's screen.

#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>

#include "display/command_ids.h"
#include "frame_fixture.h"
#include "qt/framework_settings.h"
#include "qt/window_placement.h"

namespace quotarium {
namespace {

using testing::FrameTest;

// Main windows as the desktop program makes them: placed from the framework
// settings in the test's folder, document windows of any size.
class WindowFit : public FrameTest {
protected:
    // Empties `frame` so that each test builds its own main window, through placedFrame() or
    // makeFrame().
    WindowFit() { frame.reset(); }

    // The settings file for placedFrame()'s windows. It is separate from the "recent.ini" that the
    // fixture's own frames use, so a placement saved here never reaches a makeFrame() window.
    QString settingsPath() const { return QString::fromStdString(folder.path("framework.ini")); }
    // A new run's main window.
    std::unique_ptr<CMainFrame> placedFrame(bool shown = true) {
        auto made = std::make_unique<CMainFrame>();
        CMainFrame::Options options;
        options.fontChooser = false;
        options.printing = false;
        options.scripted = true;  // "E&xit" is left to the test
        // The recent files path doubles as the placement store: the closing test loads the
        // placement back from this same file.
        options.recentFilesPath = settingsPath();
        made->attach(*app, clock, status, options);
        // The placement is read before the window shows, so with `shown` false a test can open
        // files first, as start-up does, and show afterwards.
        made->restorePlacement();
        if (shown) {
            made->showPlaced();
            settle();
        }
        return made;
    }
    // Ends the run of `frame` as closing it does, keeping the documents.
    void endRun() {
        // The placement is written before the frame is destroyed, so the next placedFrame() reads
        // it back from the settings file.
        frame->savePlacement();
        frame.reset();
        // The documents outlive the frame in `app`; closing them lets the next run open the same
        // files as new windows.
        app->documents().closeAllDocuments();
    }
    // The primary screen's area minus any reserved parts; every place the program picks must lie
    // inside it.
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // A document window's geometry is relative to the MDI viewport, so a window that fills the
    // area has exactly this rectangle, with origin 0,0.
    QRect area() const { return QRect(QPoint(0, 0), frame->mdiArea().viewport()->size()); }
};

TEST_F(WindowFit, TheFirstRunTakesFourFifthsOfTheScreenCentred) {
    frame = placedFrame();
    // With no saved placement in the test's folder, the first run takes the geometry computed from
    // the available area.
    EXPECT_EQ(frame->geometry(), firstMainWindowGeometry(available()));
    EXPECT_TRUE(available().contains(frame->frameGeometry()));
    EXPECT_FALSE(frame->isMaximized());
}

TEST_F(WindowFit, TheNextRunRestoresThePlaceAndTheMaximisedState) {
    frame = placedFrame();
    // A place smaller than the screen, moved away from its corner, so restoring it can't pass by
    // chance.
    const QRect moved(available().topLeft() + QPoint(30, 40), QSize(520, 410));
    frame->setGeometry(moved);
    settle();
    endRun();

    frame = placedFrame();
    EXPECT_EQ(frame->geometry(), moved);
    EXPECT_FALSE(frame->isMaximized());

    frame->showMaximized();
    settle();
    endRun();
    frame = placedFrame();
    EXPECT_TRUE(frame->isMaximized());
    // A run that ends maximised still keeps the normal place underneath, and the next run restores
    // both.
    EXPECT_EQ(frame->normalGeometry(), moved);
}

TEST_F(WindowFit, ClosingTheMainWindowKeepsItsPlace) {
    frame = placedFrame();
    const QRect moved(available().topLeft() + QPoint(10, 20), QSize(500, 400));
    frame->setGeometry(moved);
    settle();
    // endRun() is not used here; the placement is read straight from the file, so the check proves
    // close() itself wrote it.
    EXPECT_TRUE(frame->close());
    frame.reset();
    std::unique_ptr<QSettings> settings = openFrameworkSettings(settingsPath());
    const std::optional<MainWindowPlacement> kept = loadMainWindowPlacement(*settings);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->normalGeometry, moved);
}

TEST_F(WindowFit, APlaceLargerThanTheScreenIsHeldInsideIt) {
    {
        std::unique_ptr<QSettings> settings = openFrameworkSettings(settingsPath());
        const QRect screen = available();
        // The inner braces destroy the QSettings, writing it to disk before the frame reads it.
        // The saved rectangle overhangs the screen by 200 and 100 at the top left and by 400 and
        // 300 at the bottom right.
        saveMainWindowPlacement(*settings, {screen.adjusted(-200, -100, 400, 300), false});
    }
    frame = placedFrame();
    EXPECT_TRUE(available().contains(frame->frameGeometry()));
    // As large as the screen allows.
    const QSize edges = frame->frameGeometry().size() - frame->geometry().size();
    EXPECT_EQ(frame->geometry().size(), available().size() - edges);
}

TEST_F(WindowFit, ScriptsAndTestsKeepTheirFixedSizesWhateverWasSaved) {
    {
        // The settings file of the fixture's frames.
        std::unique_ptr<QSettings> settings =
            openFrameworkSettings(QString::fromStdString(folder.path("recent.ini")));
        // A small place and a true flag are written into the fixture frames' own file, to show
        // they are ignored.
        saveMainWindowPlacement(*settings, {QRect(5, 5, 300, 200), true});
        saveDocumentWindowsMaximised(*settings, true);
    }
    frame = makeFrame();  // as a script's: no placement asked for
    EXPECT_EQ(frame->size(), QSize(1100, 860));
    ViewWidget& view = open(writeWatchList("script.qtw", 3));
    EXPECT_EQ(view.viewport()->size(), QSize(800, 600));
    // The saved maximised setting for document windows is ignored too.
    EXPECT_FALSE(frame->activeChild()->isMaximized());
}

TEST_F(WindowFit, DocumentWindowsFillTheAreaMaximisedOrAsTheUserLeftThem) {
    const std::string first = writeWatchList("first.qtw", 3);
    const std::string second = writeWatchList("second.qtw", 3);
    const std::string third = writeWatchList("third.qtw", 3);
    frame = placedFrame();
    open(first);
    ASSERT_NE(frame->activeChild(), nullptr);
    // In a first run, document windows open maximised and fill the area.
    EXPECT_TRUE(frame->activeChild()->isMaximized());
    EXPECT_EQ(frame->activeChild()->geometry(), area());

    // The user takes the window out of its maximised state: it still fills
    // the area, and later windows open so, in this run and the next.
    frame->activeChild()->showNormal();
    settle();
    EXPECT_EQ(frame->activeChild()->geometry(), area());
    open(second);
    EXPECT_FALSE(frame->activeChild()->isMaximized());
    EXPECT_EQ(frame->activeChild()->geometry(), area());
    // The non-maximised choice is saved with the run and applies to the third window in the next
    // run.
    endRun();

    frame = placedFrame();
    open(third);
    EXPECT_FALSE(frame->activeChild()->isMaximized());
    EXPECT_EQ(frame->activeChild()->geometry(), area());
    frame->activeChild()->showMaximized();
    settle();
    endRun();
    frame = placedFrame();
    open(first);
    EXPECT_TRUE(frame->activeChild()->isMaximized());
}

TEST_F(WindowFit, WindowsOpenedAtStartUpFillTheAreaOnceTheMainWindowShows) {
    const std::string path = writeWatchList("startup.qtw", 3);
    // Both saved states go through start-up, each as a separate run.
    for (bool maximised : {true, false}) {
        SCOPED_TRACE(maximised);
        {
            std::unique_ptr<QSettings> settings = openFrameworkSettings(settingsPath());
            saveDocumentWindowsMaximised(*settings, maximised);
        }
        // The file opens while the main window has no final size yet, so the window must be
        // refitted when the main window shows.
        frame = placedFrame(false);  // as start-up opens the files named
        ASSERT_TRUE(frame->openFile(path));
        frame->showPlaced();
        settle();
        CChildFrame* child = frame->activeChild();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->isMaximized(), maximised);
        // In the maximised case, the normal geometry under the maximised state must also be the
        // full area.
        child->showNormal();
        settle();
        EXPECT_EQ(child->geometry(), area());
        endRun();
    }
}

TEST_F(WindowFit, AMaximisedWindowsTitleJoinsTheMainWindowsWithItsModifiedMark) {
    frame = placedFrame();
    open(writeWatchList("titled.qtw", 1));
    CChildFrame* child = frame->activeChild();
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->isMaximized());
    // While the child is maximised, the main title joins its own name with the child's in
    // brackets.
    EXPECT_EQ(frame->windowTitle(), "Quotarium - [" + child->windowTitle() + "]");
    EXPECT_FALSE(frame->isWindowModified());
    // Modifying the document sets the child's modified mark, which the main window takes over
    // while the child is maximised.
    frame->runCommand(kCommandTogglePercent);  // the document is modified
    EXPECT_TRUE(frame->isWindowModified());

    child->showNormal();
    settle();
    // Out of the maximised state, the main title falls back to the program's name and the mark is
    // dropped.
    EXPECT_EQ(frame->windowTitle(), "Quotarium");
    EXPECT_FALSE(frame->isWindowModified());
    child->showMaximized();
    settle();
    EXPECT_EQ(frame->windowTitle(), "Quotarium - [" + child->windowTitle() + "]");
    EXPECT_TRUE(frame->isWindowModified());
}

TEST_F(WindowFit, AGraphHasNoScrollBars) {
    frame = placedFrame();
    // 120 rows are more than the area shows, so the text view needs a vertical scroll bar.
    ViewWidget& view = open(writeWatchList("long.qtw", 120));
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    // Clicks one and a half line heights down, in the middle of the second line, to pick a row
    // before the graph command.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(20, view.view().textMetrics().lineHeight * 3 / 2));
    frame->runCommand(kCommandGraph);
    settle();
    ASSERT_EQ(view.view().stockwatch().displayMode, kDisplayGraph);
    EXPECT_FALSE(view.verticalScrollBar()->isVisible());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
    // The viewport takes the whole view inside its frame, so no room is kept for scroll bars.
    EXPECT_EQ(view.viewport()->size(),
              view.size() - QSize(2 * view.frameWidth(), 2 * view.frameWidth()));

    // Escape goes back to the snapshot mode, and the scroll bars come back with it.
    QTest::keyClick(&view, Qt::Key_Escape);
    settle();
    ASSERT_EQ(view.view().stockwatch().displayMode, kDisplaySnap);
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace quotarium
