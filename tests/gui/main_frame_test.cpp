/*
 * Checks the Qt main window over the FrameTest fixture. It covers the menu actions against the
 * command table, enabled and ticked states, the recent-file list across two main windows, and drag
 * and drop. It also covers open failures, the save prompt on exit, a damaged settings file, the
 * Window menu and titles, clipboard copy and graph image export. MainFrameTest adds helpers that
 * drop a file as a drag would, count the child windows and capture only the messages the Open
 * command produces.
 */
#include "qt/main_frame.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_table.h"
#include "app/graph_image_export.h"
#include "app/menu_layout.h"
#include "display/command_ids.h"
#include "display/table_csv.h"
#include "frame_fixture.h"

namespace quotarium {
namespace {

using testing::FrameTest;

class MainFrameTest : public FrameTest {
protected:
    // The URL is sent straight to the frame's event handlers. The drop follows only if the frame
    // accepted the enter event, which the assert checks.
    void drop(const std::string& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        // As a drag brings it: entering first, then the drop.
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &event);
        settle();
    }
    int windowCount() const { return static_cast<int>(frame->childFrames().size()); }
    // The message that "&Open..." gives for `path`.
    std::vector<std::string> openMessages(const std::string& path) {
        // Only messages added after this count are returned, so earlier ones don't mix in.
        const std::size_t before = forms.messages().size();
        // The chooser is primed with the path, so Open picks it without a real dialog.
        files.queue(path);
        frame->runCommand(kCommandOpen);
        std::vector<std::string> said;
        for (std::size_t i = before; i < forms.messages().size(); ++i) {
            said.push_back(forms.messages()[i].text);
        }
        return said;
    }
};

TEST_F(MainFrameTest, EveryCommandHasOneActionInTheMenus) {
    // Every menu command id needs an action with a status tip, and every table entry counted as a
    // menu command needs an action too. Checking both lists catches a command missing from either
    // one.
    for (int id : menuCommandIds()) {
        SCOPED_TRACE(id);
        QAction* action = frame->commandAction(id);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->statusTip().isEmpty());
    }
    for (const CommandEntry& entry : commandTable()) {
        if (!isMenuCommand(entry)) {
            continue;  // a key of a window, with no menu item
        }
        SCOPED_TRACE(entry.id);
        EXPECT_NE(frame->commandAction(entry.id), nullptr);
    }
    EXPECT_EQ(frame->commandAction(kCommandToggleFtseOverlay)->statusTip(),
              QString("Toggle FTSE 100 Overlay"));
    EXPECT_EQ(frame->commandAction(kCommandNew)->shortcut(), QKeySequence(QKeySequence::New));
}

TEST_F(MainFrameTest, MenusAreEnabledAndTickedAsTheCoreSays) {
    // With no window open, the per-window commands and Save are off, while Open is on.
    EXPECT_FALSE(frame->commandAction(kCommandSnapshot)->isEnabled());
    EXPECT_FALSE(frame->commandAction(kCommandSave)->isEnabled());
    EXPECT_TRUE(frame->commandAction(kCommandOpen)->isEnabled());
    EXPECT_FALSE(frame->commandAction(kCommandEndAutoUpdate)->isEnabled());

    open(writeWatchList("modes.qtw", 3));
    struct {
        int id;
        int checkedToo;
    } cases[] = {{kCommandHistoryBid, 0},
                 {kCommandAlerts, 0},
                 {kCommandHistoryVolume, 0},
                 {kCommandPortfolio, 0},
                 {kCommandPreviousDiff, 0}};
    // Each display mode, once triggered, must be the only one ticked among the seven mode
    // commands.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        frame->commandAction(c.id)->trigger();
        for (int other : {kCommandSnapshot, kCommandAlerts, kCommandPortfolio, kCommandPreviousDiff,
                          kCommandHistoryBid, kCommandHistoryVolume, kCommandGraph}) {
            EXPECT_EQ(frame->commandAction(other)->isChecked(), other == c.id) << other;
        }
    }
    const bool percent = frame->commandAction(kCommandTogglePercent)->isChecked();
    frame->commandAction(kCommandTogglePercent)->trigger();
    EXPECT_NE(frame->commandAction(kCommandTogglePercent)->isChecked(), percent);
    EXPECT_FALSE(frame->commandAction(kCommandToggleFtseOverlay)->isEnabled());

    // Closing the last window greys the window commands out again.
    frame->runCommand(kCommandClose);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_FALSE(frame->commandAction(kCommandSnapshot)->isEnabled());
}

TEST_F(MainFrameTest, TheRecentFileListKeepsEightAndDropsOnesThatCannotBeOpened) {
    std::vector<std::string> paths;
    for (int i = 0; i < 9; ++i) {
        paths.push_back(writeWatchList("list" + std::to_string(i) + ".qtw", 1));
        open(paths.back());
    }
    // Nine files opened leave eight in the list, newest first, so list0.qtw has fallen off.
    ASSERT_EQ(frame->recentFiles().paths().size(), 8u);
    EXPECT_EQ(frame->recentFiles().paths().front(), paths[8]);
    ASSERT_EQ(frame->recentFileActions().size(), 8u);
    EXPECT_TRUE(frame->recentFileActions().front()->text().endsWith("list8.qtw"));

    // Another main window reads the same list back from the settings file.
    frame->closeAllWindows();
    app->documents().closeAllDocuments();
    frame = makeFrame();
    ASSERT_EQ(frame->recentFiles().paths().size(), 8u);
    EXPECT_EQ(frame->recentFiles().paths().front(), paths[8]);

    std::filesystem::remove(paths[5]);
    // Newest first the list runs list8, list7, list6, list5, so index 3 is list5.
    QAction* gone = frame->recentFileActions()[3];  // list5.qtw
    ASSERT_TRUE(gone->text().endsWith("list5.qtw"));
    // Triggering the entry for the removed file opens no window, shows one message and removes the
    // entry, leaving seven.
    gone->trigger();
    settle();
    EXPECT_EQ(windowCount(), 0);
    ASSERT_EQ(forms.messages().size(), 1u);
    EXPECT_EQ(frame->recentFiles().paths().size(), 7u);
    for (QAction* action : frame->recentFileActions()) {
        EXPECT_FALSE(action->text().endsWith("list5.qtw"));
    }

    // The newest entry still exists, so triggering it opens a window.
    frame->recentFileActions().front()->trigger();
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(MainFrameTest, ADroppedWatchListOpensAndAnythingElseGetsOpensMessage) {
    const std::string path = writeWatchList("dropped.qtw", 2);
    drop(path);
    ASSERT_EQ(windowCount(), 1);
    EXPECT_EQ(frame->activeChild()->document().pathName(), path);

    const std::string text = folder.path("notes.txt");
    std::ofstream(text) << "not a watch list\n";
    // The messages Open gives for a text file are captured first, so the drop's messages can be
    // compared against them.
    const std::vector<std::string> byOpen = openMessages(text);
    ASSERT_FALSE(byOpen.empty());
    // A fresh ScriptedForms clears the recorded messages and loses the Cancel default, so the
    // default is set again.
    forms = ScriptedForms();
    forms.whenUnanswered(Unanswered::Cancel);
    drop(text);
    EXPECT_EQ(messages(), byOpen);
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(MainFrameTest, AFileThatCannotBeOpenedShowsTheCoresMessageAndOpensNothing) {
    const std::string damaged = folder.path("damaged.qtw");
    {
        const std::string good = writeWatchList("good.qtw", 4);
        std::filesystem::copy_file(good, damaged);
        // Cutting the saved file to half its length gives a file that exists but can't be read in
        // full.
        std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);
    }
    std::filesystem::create_directory(folder.path("folder.qtw"));
    // A missing path, a truncated file and a directory named like a watch list must each give
    // exactly one message and leave no window and no document.
    const std::string cases[] = {folder.path("missing.qtw"), damaged, folder.path("folder.qtw")};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        const std::size_t before = forms.messages().size();
        EXPECT_FALSE(frame->openFile(path));
        EXPECT_EQ(forms.messages().size(), before + 1);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_EQ(app->documents().documentCount(), 0);
    }
}

TEST_F(MainFrameTest, AFailedSaveOnExitKeepsTheWindowOpenAndModified) {
    ViewWidget& widget = open(writeWatchList("kept.qtw", 2));
    frame->commandAction(kCommandAlerts)->trigger();  // modified
    CQuotariumDoc& document = widget.view().document();
    ASSERT_TRUE(document.isModified());
    // Its folder goes, so saving it fails.
    document.setPathName(folder.path("gone/kept.qtw"));
    // The test answers Yes to saving, and the failed save must then stop the close.
    forms.queueYesNoCancel(YesNoCancel::Yes);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(windowCount(), 1);
    EXPECT_TRUE(document.isModified());
    EXPECT_TRUE(frame->activeChild()->isWindowModified());
    EXPECT_FALSE(forms.messages().empty());  // the save failure was told

    // Cancel keeps it too; No lets it go.
    forms.queueYesNoCancel(YesNoCancel::Cancel);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(windowCount(), 1);
    forms.queueYesNoCancel(YesNoCancel::No);
    // No discards the change, so the close goes ahead and every document is closed.
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app->documents().documentCount(), 0);
}

TEST_F(MainFrameTest, ADamagedSettingsFileStartsWithWhatCouldBeRead) {
    // The opening lines are numbers and the rest is not. The second line's -13 must still arrive
    // as the font height.
    std::ofstream(folder.path("Quotarium.ini")) << "2.21\n-13\n0\n0\n0\n400\nnot numbers at all\n";
    // Start-up still succeeds and the callback shows the frame, but no window opens until New is
    // run.
    EXPECT_TRUE(app->InitInstance({}, [&] { frame->show(); }));
    EXPECT_EQ(app->settings().displayFont.height, -13);
    EXPECT_EQ(windowCount(), 0);
    frame->runCommand(kCommandNew);
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(MainFrameTest, TheWindowMenuListsTheWindowsAndTheTitlesShowTheModifiedMark) {
    open(writeWatchList("one.qtw", 1));
    open(writeWatchList("two.qtw", 1));
    // The menu is popped up and settled before its actions are read. Only the checkable actions
    // are window entries.
    frame->windowMenu()->popup(QPoint(0, 0));
    settle();
    QStringList listed;
    for (QAction* action : frame->windowMenu()->actions()) {
        if (action->isCheckable()) {
            listed << action->text();
        }
    }
    frame->windowMenu()->close();
    EXPECT_EQ(listed, (QStringList{"&1 one.qtw", "&2 two.qtw"}));
    // Qt puts the modified mark where the [*] placeholder sits once isWindowModified is set.
    EXPECT_EQ(frame->activeChild()->windowTitle(), QString("two.qtw[*]"));
    EXPECT_FALSE(frame->activeChild()->isWindowModified());
    frame->commandAction(kCommandPortfolio)->trigger();
    EXPECT_TRUE(frame->activeChild()->isWindowModified());
}

// The CSV export of the table `widget` shows, its fields separated by tabs.
std::string csvWithTabs(ViewWidget& widget) {
    // The expected clipboard text is rebuilt from the same CSV export the table uses, so the copy
    // is checked against it rather than against fixed text.
    std::ostringstream csv;
    writeTableCsv(*widget.view().layout(), csv);
    std::string text;
    std::istringstream in(csv.str());
    for (std::string line; std::getline(in, line);) {
        line.resize(line.size() - 2);  // the last comma and the carriage return
        std::replace(line.begin(), line.end(), ',', '\t');
        text += line + "\n";
    }
    return text;
}

TEST_F(MainFrameTest, CopyPutsTheTableTheSelectedRowOrTheGraphOnTheClipboard) {
    ViewWidget& widget = open(writeWatchList("copy.qtw", 3));
    QAction* copy = frame->commandAction(kCommandCopy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    QClipboard* clipboard = QGuiApplication::clipboard();

    copy->trigger();
    // With no row selected, Copy puts the whole table on the clipboard as tab-separated text and
    // as an HTML table.
    const std::string table = csvWithTabs(widget);
    EXPECT_EQ(clipboard->text().toStdString(), table);
    EXPECT_TRUE(clipboard->mimeData()->html().startsWith("<table>"));

    const int lineHeight = widget.view().textMetrics().lineHeight;
    widget.view().hitTest({1, 2 * lineHeight + 1});  // row 1, the table's third line
    copy->trigger();
    std::istringstream lines(table);
    std::string line;
    // After three reads, `line` holds the third line, the one row 1 shows.
    for (int i = 0; i < 3; ++i) {
        std::getline(lines, line);
    }
    EXPECT_EQ(clipboard->text().toStdString(), line + "\n");

    frame->runCommand(kCommandGraph);
    ASSERT_TRUE(widget.view().inGraphMode());
    copy->trigger();
    // In graph mode the copy is an image the size of the view's viewport.
    EXPECT_EQ(clipboard->image().size(), widget.viewport()->size());
}

TEST_F(MainFrameTest, ExportGraphImageWritesAPngOrSvgOfTheChosenSize) {
    ViewWidget& widget = open(writeWatchList("image.qtw", 3));
    // Export stays off until a row is selected and its graph is shown.
    EXPECT_FALSE(frame->commandAction(kCommandExportGraphImage)->isEnabled());
    widget.view().hitTest({1, 2 * widget.view().textMetrics().lineHeight + 1});
    frame->runCommand(kCommandGraph);
    ASSERT_TRUE(frame->commandAction(kCommandExportGraphImage)->isEnabled());

    const std::string png = folder.path("graph.png");
    // The size form is answered with 1000 by 700 and the chooser is given a .png path, so the file
    // read back must be that size.
    forms.answer(kGraphImageTitle).set(kGraphImageWidth, "1000").set(kGraphImageHeight, "700");
    files.queue(png);
    frame->commandAction(kCommandExportGraphImage)->trigger();
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.size(), QSize(1000, 700));
    // The graph's grey frame runs 20 pixels below the top.
    EXPECT_EQ(QColor(image.pixel(100, 20)), QColor(150, 150, 150));

    const std::string svg = folder.path("graph.svg");
    forms.answer(kGraphImageTitle).set(kGraphImageWidth, "300").set(kGraphImageHeight, "200");
    files.queue(svg);
    frame->runCommand(kCommandExportGraphImage);
    std::ifstream in(svg);
    const std::string document((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(document.find("width=\"300\" height=\"200\""), std::string::npos);

    // The form is answered with its defaults, but the chosen folder doesn't exist, so the export
    // must show the write-failure message and must not create the folder.
    forms.answer(kGraphImageTitle);
    files.queue(folder.path("missing/graph.png"));
    frame->runCommand(kCommandExportGraphImage);
    EXPECT_EQ(messages(), std::vector<std::string>{kGraphImageWriteFailed});
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

}  // namespace
}  // namespace quotarium
