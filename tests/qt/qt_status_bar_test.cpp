/*
 * Checks QtStatusBar, which fills a main window's status bar with a message pane, indicator panes
 * sized to sample texts, and Caps, Num and Scroll lock indicators. Pane 0 is the message pane and
 * panes 1 to kIndicatorPanes are the indicators. Looking up a pane outside that range gives null.
 * Each pane and indicator carries a tooltip and an accessible name built by statusPaneMeaning,
 * spokenStatusPane and spokenLockIndicator, so the tests compare against those functions.
 */
#include "qt/qt_status_bar.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <string>

#include <gtest/gtest.h>

#include "display/status_panes.h"
#include "picture_path.h"
#include "qt/qt_text.h"

namespace quotarium {
namespace {

class QtStatusBarTest : public ::testing::Test {
protected:
    QtStatusBarTest() {
        window.resize(900, 300);
        // Showing the window gives the panes real geometry, which the order and width checks
        // depend on.
        window.show();
    }
    QMainWindow window;
    // Built after the window, taking its status bar by reference.
    QtStatusBar bar{*window.statusBar()};
};

TEST_F(QtStatusBarTest, PanesComeInOrderAfterTheMessagePane) {
    bar.setStatusMessage("Ready");
    // Empty and single-space texts are included to check that such panes still keep their place in
    // the row.
    const char* texts[] = {"Snap", "", " ", "", "0/1/510"};
    for (int pane = 1; pane <= QtStatusBar::kIndicatorPanes; ++pane) {
        bar.setPaneText(pane, texts[pane - 1]);
    }
    EXPECT_EQ(bar.pane(0)->text(), "Ready");
    for (int pane = 1; pane <= QtStatusBar::kIndicatorPanes; ++pane) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(bar.pane(pane)->text(), QString::fromLatin1(texts[pane - 1]));
        // Left to right: the message pane, then the indicators, then the locks.
        EXPECT_LT(bar.pane(pane - 1)->geometry().left(), bar.pane(pane)->geometry().left());
    }
    EXPECT_LT(bar.pane(5)->geometry().left(),
              bar.lockIndicator(QtStatusBar::Lock::Caps)->geometry().left());
    EXPECT_LT(bar.lockIndicator(QtStatusBar::Lock::Caps)->geometry().left(),
              bar.lockIndicator(QtStatusBar::Lock::Num)->geometry().left());
    EXPECT_LT(bar.lockIndicator(QtStatusBar::Lock::Num)->geometry().left(),
              bar.lockIndicator(QtStatusBar::Lock::Scroll)->geometry().left());
    // Num Lock is turned on only so the saved picture shows one lit indicator.
    bar.setLockState(QtStatusBar::Lock::Num, true);
    EXPECT_TRUE(window.grab().save(testing::picturePath("status_bar.png")));
}

TEST_F(QtStatusBarTest, IndicatorPanesAreAsWideAsTheirSizingTexts) {
    const QFontMetrics metrics(window.statusBar()->font());
    const char* sizing[] = {"portfolio", "Current", "% ", "Values ", "000/000/000"};
    for (int pane = 1; pane <= QtStatusBar::kIndicatorPanes; ++pane) {
        SCOPED_TRACE(sizing[pane - 1]);
        QLabel* label = bar.pane(pane);
        // The width inside the frame must equal the sizing text's advance in the bar's font. For
        // pane 5 that is the width of 000/000/000.
        EXPECT_EQ(label->contentsRect().width(),
                  metrics.horizontalAdvance(QString::fromLatin1(sizing[pane - 1])));
        EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    }
    // The message pane takes the rest.
    EXPECT_GT(bar.pane(0)->width(), bar.pane(5)->width());
}

TEST_F(QtStatusBarTest, PanesOutsideOneToFiveAreIgnored) {
    // setPaneText only reaches panes 1 to 5. Pane 0 changes only through setStatusMessage, and 6
    // and -1 change nothing.
    bar.setPaneText(0, "not the message");
    bar.setPaneText(6, "nowhere");
    bar.setPaneText(-1, "nowhere");
    EXPECT_EQ(bar.pane(0)->text(), "");
    EXPECT_EQ(bar.pane(6), nullptr);
}

TEST_F(QtStatusBarTest, LockIndicatorsAreGreyedUntilKnownOn) {
    const QtStatusBar::Lock locks[] = {QtStatusBar::Lock::Caps, QtStatusBar::Lock::Num,
                                       QtStatusBar::Lock::Scroll};
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i]);
        QLabel* indicator = bar.lockIndicator(locks[i]);
        EXPECT_EQ(indicator->text(), texts[i]);
        // Indicators start disabled, so they show greyed until setLockState turns them on.
        EXPECT_FALSE(indicator->isEnabled());
        bar.setLockState(locks[i], true);
        EXPECT_TRUE(indicator->isEnabled());
        EXPECT_TRUE(bar.lockState(locks[i]));
        bar.setLockState(locks[i], false);
        EXPECT_FALSE(indicator->isEnabled());
    }
}

TEST_F(QtStatusBarTest, EveryPaneSaysWhatItIsForAndWhatItShows) {
    bar.setStatusMessage("Ready");
    // texts[0] is the message, and the loop sets panes 1 to 5 from texts[1] onward.
    const std::string texts[] = {"Ready", "History", "Current", "%", "Diffs", "3/10/510"};
    for (int pane = 1; pane <= QtStatusBar::kIndicatorPanes; ++pane) {
        bar.setPaneText(pane, texts[pane]);
    }
    for (int pane = 0; pane <= QtStatusBar::kIndicatorPanes; ++pane) {
        SCOPED_TRACE(pane);
        QLabel* label = bar.pane(pane);
        EXPECT_EQ(label->toolTip(), toQString(statusPaneMeaning(pane).toolTip));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), toQString(spokenStatusPane(pane, texts[pane])));
        // Qt gives the tooltip as the description.
        EXPECT_EQ(read->text(QAccessible::Description), label->toolTip());
    }
    EXPECT_EQ(bar.pane(1)->accessibleName(), "Display mode: History");
    // The range pane's 3/10/510 is read out as position, length and capacity.
    EXPECT_EQ(bar.pane(5)->accessibleName(), "Range: position 3, length 10, capacity 510");

    // The name follows the text.
    bar.setPaneText(1, "Graph");
    EXPECT_EQ(bar.pane(1)->accessibleName(), "Display mode: Graph");
    bar.setPaneText(2, "");
    // An empty pane is read out as none rather than left silent.
    EXPECT_EQ(bar.pane(2)->accessibleName(), "History field: none");
}

TEST_F(QtStatusBarTest, LockIndicatorsSayWhetherTheirLockIsOn) {
    const QtStatusBar::Lock locks[] = {QtStatusBar::Lock::Caps, QtStatusBar::Lock::Num,
                                       QtStatusBar::Lock::Scroll};
    const int panes[] = {kCapsLockPane, kNumLockPane, kScrollLockPane};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QLabel* indicator = bar.lockIndicator(locks[i]);
        EXPECT_EQ(indicator->toolTip(), toQString(statusPaneMeaning(panes[i]).toolTip));
        EXPECT_EQ(indicator->accessibleName(), toQString(spokenLockIndicator(panes[i], false)));
        bar.setLockState(locks[i], true);
        EXPECT_EQ(indicator->accessibleName(), toQString(spokenLockIndicator(panes[i], true)));
    }
    // With Caps Lock set on in the loop, its spoken name ends in on.
    EXPECT_EQ(bar.lockIndicator(QtStatusBar::Lock::Caps)->accessibleName(), "Caps Lock: on");
}

}  // namespace
}  // namespace quotarium
