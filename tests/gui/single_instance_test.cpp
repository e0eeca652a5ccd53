// One running desktop program per user: files handed over by a later start
// open in the running program's window as dropped ones do, and a second
// `quotarium FILE` ends at once, leaving FILE open in the first.

#include "qt/single_instance.h"

#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRandomGenerator>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/settings_file.h"
#include "frame_fixture.h"
#include "persistence/watch_list_file.h"
#include "qt/first_paint_probe.h"
#include "qt/instance_message.h"

namespace quotarium {
namespace {

using Paths = std::vector<std::string>;
constexpr int kWaitMs = 30000;  // a start under the sanitizers is slow

class HandOverTest : public testing::FrameTest {
protected:
    // A name no other test, test run or user's program uses.
    QString name = QStringLiteral("quotarium-test-%1-%2")
                       .arg(::getpid())
                       .arg(QRandomGenerator::global()->generate());

    // handOver from another thread, as from another program, while this one
    // runs its event loop.
    bool handOverFromElsewhere(const Paths& paths) {
        std::future<bool> done = std::async(
            std::launch::async, [this, paths] { return SingleInstance(name).handOver(paths); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            kWaitMs));
        return done.get();
    }

    // The desktop program in the test's folder, with a home of its own and
    // this test's server name.
    void prepare(QProcess& program, bool exitAfterFirstPaint = false) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kInstanceServerVariable, name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           QString::fromStdString(folder.path("config")));
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("print_suppressions=0:suppressions=") +
                               QStringLiteral(QUOTARIUM_LSAN_SUPPRESSIONS));
        if (exitAfterFirstPaint) {
            environment.insert(kExitAfterFirstPaintVariable, QStringLiteral("1"));
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.path().string()));
        program.setProgram(QStringLiteral(QUOTARIUM_GUI));
    }
    // Settings that show no tip and reopen nothing.
    void writeQuietSettings() {
        AppSettings settings;
        settings.showTipsAtStartup = false;
        settings.reloadOpenFiles = false;
        ASSERT_TRUE(saveSettingsFile(folder.path(kSettingsFileName), settings));
    }
    bool serverAnswers() const {
        QLocalSocket probe;
        probe.connectToServer(name);
        return probe.waitForConnected(100);
    }
};

TEST_F(HandOverTest, HandedOverFilesOpenAsDroppedOnesInTheWindowBroughtToTheFront) {
    const std::string good = writeWatchList("good.qtw", 2);
    const std::string missing = folder.path("missing.qtw");
    SingleInstance running(name);
    ASSERT_TRUE(running.listen([this](const Paths& paths) { frame->openHandedOver(paths); }));
    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());

    EXPECT_TRUE(handOverFromElsewhere({good, missing}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame->childFrames().empty(); }, kWaitMs));
    settle();
    ASSERT_EQ(frame->childFrames().size(), 1u);
    EXPECT_EQ(frame->activeChild()->document().pathName(), good);
    EXPECT_EQ(messages(), std::vector<std::string>{kFailedToOpenDocument});
    EXPECT_FALSE(frame->isMinimized());  // brought back to the front
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(HandOverTest, ASecondStartHandsItsFileToTheFirstAndEndsAtOnce) {
    writeQuietSettings();
    const std::string path = writeWatchList("shares.qtw", 3);

    // The first program quits once it has drawn a document window; it starts
    // with none.
    QProcess first;
    prepare(first, true);
    first.setArguments({QStringLiteral("--no-splash")});
    first.start();
    ASSERT_TRUE(first.waitForStarted(kWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverAnswers(); }, kWaitMs))
        << first.readAllStandardError().toStdString();

    QProcess second;
    prepare(second);
    second.setArguments({QStringLiteral("shares.qtw")});  // relative to its own folder
    second.start();
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    ASSERT_TRUE(first.waitForFinished(kWaitMs)) << "the first program opened no window";
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(first.readAllStandardOutput().startsWith(kFirstPaintLine));
    // The window it opened was the file's: it heads the recent-file list.
    QFile recent(QString::fromStdString(folder.path("config/Kestrale/Quotarium.ini")));
    ASSERT_TRUE(recent.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recent.readAll().contains("File1=" + QByteArray::fromStdString(path)));
}

TEST_F(HandOverTest, WhenTheRunningProgramDoesNotAnswerTheNewOneRunsOnItsOwn) {
    writeQuietSettings();
    const std::string path = writeWatchList("shares.qtw", 3);
    QLocalServer silent;  // takes connections and never answers
    ASSERT_TRUE(silent.listen(name));

    QProcess program;
    prepare(program, true);
    program.setArguments({QStringLiteral("--no-splash"), QStringLiteral("shares.qtw")});
    program.start();
    ASSERT_TRUE(program.waitForFinished(kWaitMs)) << "it opened no window of its own";
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().startsWith(kFirstPaintLine));
    // The name stays with the program that holds it, busy as it is.
    EXPECT_TRUE(silent.isListening());
    EXPECT_TRUE(serverAnswers());
}

TEST_F(HandOverTest, AScriptRunNeitherHandsOverNorTakesTheServer) {
    writeQuietSettings();
    std::ofstream(folder.path("empty.txt")) << "# nothing to do\n";
    Paths received;
    bool called = false;
    SingleInstance running(name);
    ASSERT_TRUE(running.listen([&](const Paths& paths) {
        called = true;
        received = paths;
    }));

    QProcess script;
    prepare(script);
    script.setArguments({QStringLiteral("--script"), QStringLiteral("empty.txt")});
    script.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.state() == QProcess::NotRunning; }, kWaitMs));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    QTest::qWait(50);
    EXPECT_FALSE(called);
    EXPECT_TRUE(running.isListening());
}

}  // namespace
}  // namespace quotarium
