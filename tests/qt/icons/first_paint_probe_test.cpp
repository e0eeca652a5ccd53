#include "qt/first_paint_probe.h"

#include <memory>
#include <string>

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

// Runs the event loop with `window` shown until something quits it, or for at
// most `limitMs`; returns what was written to standard output meanwhile.
std::string runShowing(QWidget& window, int limitMs) {
    testing::internal::CaptureStdout();
    window.resize(400, 300);
    window.show();
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(limitMs);
    QApplication::exec();
    return testing::internal::GetCapturedStdout();
}

class FirstPaintProbeTest : public ::testing::Test {
protected:
    ~FirstPaintProbeTest() override {
        delete probe;
        qunsetenv(kExitAfterFirstPaintVariable);
    }

    // A main-window-like area holding one document window with a scrolled view.
    std::unique_ptr<QMdiArea> documentWindow() {
        auto area = std::make_unique<QMdiArea>();
        area->addSubWindow(new QPlainTextEdit("a view"))->show();
        return area;
    }

    QObject* probe = nullptr;
};

TEST_F(FirstPaintProbeTest, ReportsTheFirstPaintOfADocumentWindowAndQuits) {
    qputenv(kExitAfterFirstPaintVariable, "1");
    probe = installFirstPaintProbe(*QCoreApplication::instance());
    ASSERT_NE(probe, nullptr);
    auto window = documentWindow();
    std::string out = runShowing(*window, 10000);
    EXPECT_EQ(out.rfind(std::string(kFirstPaintLine) + " ", 0), 0u) << out;
    EXPECT_NE(out.find(" ms\n"), std::string::npos) << out;
}

// The program may paint its first window in a loop of its own before the main
// one (waiting for the start-up picture to close): that loop ends at the
// paint, and the main loop must end as soon as it begins, not run on.
TEST_F(FirstPaintProbeTest, QuitsTheMainLoopTooWhenThePaintCameInALoopBeforeIt) {
    qputenv(kExitAfterFirstPaintVariable, "1");
    probe = installFirstPaintProbe(*QCoreApplication::instance());
    auto window = documentWindow();
    window->resize(400, 300);
    testing::internal::CaptureStdout();
    window->show();
    QEventLoop waiting;
    QTimer::singleShot(10000, &waiting, &QEventLoop::quit);
    waiting.exec();
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(2000);
    EXPECT_EQ(QApplication::exec(), 0) << "the main loop ran on after the first paint";
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind(std::string(kFirstPaintLine) + " ", 0), 0u) << out;
}

TEST_F(FirstPaintProbeTest, ScrolledAreasOutsideDocumentWindowsAreNotViews) {
    qputenv(kExitAfterFirstPaintVariable, "1");
    probe = installFirstPaintProbe(*QCoreApplication::instance());
    QPlainTextEdit loose("not in a document window");
    EXPECT_EQ(runShowing(loose, 500), "");
}

TEST_F(FirstPaintProbeTest, DoesNothingUnlessAskedFor) {
    probe = installFirstPaintProbe(*QCoreApplication::instance());
    EXPECT_EQ(probe, nullptr);
    auto window = documentWindow();
    EXPECT_EQ(runShowing(*window, 500), "");
}

}  // namespace
}  // namespace quotarium
