/*
 * Tests SingleInstance, which lets a later start pass its file list over a QLocalSocket to a
 * program already listening under a name. The fixture owns the listening side under a unique name
 * and records each path list its callback gets; handOver runs on another thread so this thread's
 * event loop can serve it, and sendRaw writes bytes straight to the server to see how it treats
 * messages that break the format.
 */
#include "qt/single_instance.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRandomGenerator>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qt/instance_message.h"

namespace quotarium {
namespace {

using Paths = std::vector<std::string>;
constexpr int kWaitMs = 5000;

// A name no other test, test run or user's program uses.
QString uniqueServerName() {
    // The process id keeps concurrent test runs apart and the random number keeps fixtures within
    // one run apart, so no two tests share a socket name.
    return QStringLiteral("quotarium-test-%1-%2")
        .arg(::getpid())
        .arg(QRandomGenerator::global()->generate());
}

class SingleInstanceTest : public ::testing::Test {
protected:
    QString name = uniqueServerName();
    SingleInstance running{name};
    std::vector<Paths> received;

    void listen() {
        // An ASSERT inside a void helper only returns from the helper, so the calling test carries
        // on; the callback appends each list in arrival order.
        ASSERT_TRUE(running.listen([this](const Paths& paths) { received.push_back(paths); }));
    }
    // handOver from another thread, as from another program, while this one
    // runs its event loop.
    bool handOverFromElsewhere(const Paths& paths) {
        // Called on this thread, handOver would wait unanswered, since the server is served only
        // from this thread's event loop; launch::async gives it a thread of its own.
        std::future<bool> done = std::async(
            std::launch::async, [this, paths] { return SingleInstance(name).handOver(paths); });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            kWaitMs));
        return done.get();
    }
    // Sends `bytes` as a raw client and returns what came back once the
    // running program closed the connection.
    QByteArray sendRaw(const QByteArray& bytes) {
        QLocalSocket socket;
        socket.connectToServer(name);
        EXPECT_TRUE(socket.waitForConnected(kWaitMs));
        socket.write(bytes);
        socket.flush();
        QByteArray answer;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Reading on each poll gathers the answer as it arrives; the final readAll takes
                // whatever was still buffered when the state became unconnected.
                answer += socket.readAll();
                return socket.state() == QLocalSocket::UnconnectedState;
            },
            kWaitMs));
        return answer + socket.readAll();
    }
};

TEST_F(SingleInstanceTest, TheRunningProgramGetsTheFilesAsAbsolutePathsAndAnswers) {
    listen();
    const std::string here = std::filesystem::current_path().string();
    // The relative and dotted paths come out absolute and normalised against the working
    // directory: ./x/../y.qtw becomes the working directory plus /y.qtw.
    EXPECT_TRUE(handOverFromElsewhere({"/home/ann/shares.qtw", "other.qtw", "./x/../y.qtw"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, kWaitMs));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (Paths{"/home/ann/shares.qtw", here + "/other.qtw", here + "/y.qtw"}));
}

TEST_F(SingleInstanceTest, AStartWithNoFilesStillReachesTheRunningProgram) {
    listen();
    EXPECT_TRUE(handOverFromElsewhere({}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, kWaitMs));
    // The callback runs once with an empty list rather than not at all.
    EXPECT_EQ(received, std::vector<Paths>{Paths{}});
}

TEST_F(SingleInstanceTest, WithNoRunningProgramNothingIsHandedOver) {
    EXPECT_FALSE(SingleInstance(name).handOver({"/a.qtw"}));
}

TEST_F(SingleInstanceTest, ARunningProgramThatDoesNotAnswerIsGivenUp) {
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(name));
    // A server that listens but never reads or replies; the short limit of 100 makes handOver give
    // up and report false.
    EXPECT_FALSE(SingleInstance(name).handOver({"/a.qtw"}, 100));
}

TEST_F(SingleInstanceTest, APathThatCannotTravelIsNotHandedOver) {
    listen();
    // A newline inside a path would break the line-based message, so handOver refuses it, reports
    // false, and nothing reaches the callback.
    EXPECT_FALSE(handOverFromElsewhere({"/two\nlines.qtw"}));
    QTest::qWait(20);
    EXPECT_TRUE(received.empty());
}

TEST_F(SingleInstanceTest, AMessageThatIsNoFileListIsIgnoredAndTheServerGoesOn) {
    listen();
    // Each case breaks the format differently: a wrong header, a relative path, text after the
    // blank line that ends the list, and a message longer than kInstanceMessageLimit. Each
    // connection must be closed without any reply.
    const QByteArray cases[] = {
        "hello\n\n",
        "QUOTARIUM-OPEN 1\nrelative.qtw\n\n",
        "QUOTARIUM-OPEN 1\n/a.qtw\n\n/b.qtw\n",
        "QUOTARIUM-OPEN 1\n/" + QByteArray(int(kInstanceMessageLimit), 'a'),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toStdString());
        EXPECT_EQ(sendRaw(bytes), QByteArray());
    }
    QTest::qWait(20);
    EXPECT_TRUE(received.empty());

    // A well-formed message afterwards shows the server still accepts connections, and its reply
    // is OK and a newline.
    EXPECT_EQ(sendRaw("QUOTARIUM-OPEN 1\n/a.qtw\n\n"), "OK\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, kWaitMs));
    EXPECT_EQ(received, std::vector<Paths>{Paths{"/a.qtw"}});
}

TEST_F(SingleInstanceTest, ALiveServerUnderTheNameIsLeftAlone) {
    QLocalServer other;
    ASSERT_TRUE(other.listen(name));
    // listen must not take over a name a live server holds: it fails and the other server keeps
    // listening.
    EXPECT_FALSE(running.listen([](const Paths&) {}));
    EXPECT_FALSE(running.isListening());
    EXPECT_TRUE(other.isListening());
}

TEST_F(SingleInstanceTest, AServerLeftBehindByAProgramThatEndedIsReplaced) {
    // A socket bound and never served, as a crashed program leaves it.
    QLocalServer namer;
    ASSERT_TRUE(namer.listen(name));
    const std::string path = namer.fullServerName().toStdString();
    namer.close();
    // Closing the QLocalServer removes its socket file, so a raw socket is bound at the same path
    // and closed without listening, leaving a file that no process serves.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(std::filesystem::exists(path));

    // listen must succeed despite the leftover file, and the server it starts must answer a real
    // hand-over.
    listen();
    EXPECT_TRUE(running.isListening());
    EXPECT_TRUE(handOverFromElsewhere({"/a.qtw"}));
}

TEST(SingleInstanceName, IsTheVariablesWhenSetElseTheUsersOwn) {
    const QByteArray saved = qgetenv(kInstanceServerVariable);
    qputenv(kInstanceServerVariable, "/tmp/quotarium-elsewhere");
    EXPECT_EQ(SingleInstance::defaultServerName(), QStringLiteral("/tmp/quotarium-elsewhere"));
    qunsetenv(kInstanceServerVariable);
    const QString own = SingleInstance::defaultServerName();
    EXPECT_FALSE(own.isEmpty());
    EXPECT_TRUE(own.contains(QStringLiteral("quotarium")));
    if (!saved.isEmpty()) {
        qputenv(kInstanceServerVariable, saved);
    }
}

// Another local user could create a shared folder first and listen there,
// receiving the paths of every file this user opens: only a folder of the
// user's alone will do.
TEST(SingleInstanceName, IsOnlyEverInAFolderOfTheUsersAlone) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() /
                                       ("quotarium-private-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(QRandomGenerator::global()->generate()));
    std::filesystem::create_directories(base);
    const auto at = [&base](const char* name) {
        return QString::fromStdString((base / name).string());
    };

    // With the second argument true, a missing folder is created, with owner-only permissions as
    // the next check shows.
    EXPECT_TRUE(SingleInstance::isPrivateFolder(at("made"), true));
    EXPECT_EQ(std::filesystem::status(base / "made").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    std::filesystem::create_directory(base / "shared");
    std::filesystem::permissions(base / "shared", std::filesystem::perms::all);
    EXPECT_FALSE(SingleInstance::isPrivateFolder(at("shared"), true)) << "others may enter it";
    std::filesystem::create_directory_symlink(base / "made", base / "link");
    EXPECT_FALSE(SingleInstance::isPrivateFolder(at("link"), true)) << "a link may be swapped";
    EXPECT_FALSE(SingleInstance::isPrivateFolder(at("missing"), false));
    if (::geteuid() == 0) {
        // Another user's folder, closed to everyone else: still not this user's.
        std::filesystem::create_directory(base / "foreign");
        std::filesystem::permissions(base / "foreign", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        // chown to another user needs root, hence the euid check.
        ASSERT_EQ(::chown((base / "foreign").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(SingleInstance::isPrivateFolder(at("foreign"), true))
            << "another user could listen there first";
    }

    // A runtime folder that others may enter is passed over: the name is in
    // a folder of the user's alone (Qt's own fallback, or one in the home).
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedInstance = qgetenv(kInstanceServerVariable);
    qunsetenv(kInstanceServerVariable);
    // XDG_RUNTIME_DIR points at a folder everyone may write and HOME at a fresh folder, so
    // defaultServerName has to pass over the runtime folder and place the name elsewhere.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(at("shared")));
    qputenv("HOME", QFile::encodeName(at("home")));
    std::filesystem::create_directory(base / "home");
    const QString name = SingleInstance::defaultServerName();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.startsWith(at("shared")));
    EXPECT_TRUE(SingleInstance::isPrivateFolder(QFileInfo(name).path(), false))
        << name.toStdString();

    qputenv("HOME", savedHome);
    if (savedRuntime.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
    }
    if (!savedInstance.isEmpty()) {
        qputenv(kInstanceServerVariable, savedInstance);
    }
    std::filesystem::remove_all(base);
}

// A failed accept (out of file descriptors) closes the server; it listens
// again instead of leaving every later start to run on its own.
TEST_F(SingleInstanceTest, AServerThatStoppedListensAgain) {
    listen();
    // interrupt stops listening at once, as the assert shows; listening again happens later from
    // the event loop, so the test waits for it.
    running.interrupt();
    ASSERT_FALSE(running.isListening());
    EXPECT_TRUE(QTest::qWaitFor([&] { return running.isListening(); }, kWaitMs));
    EXPECT_TRUE(handOverFromElsewhere({"/b.qtw"}));
}

}  // namespace
}  // namespace quotarium
