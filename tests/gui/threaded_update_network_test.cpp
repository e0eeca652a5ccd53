/*
 * Tests ThreadedUpdateNetwork with scripted clients that never finish unless cancelled. One test
 * checks that a second perform call is refused at once while the first is still running. The other
 * checks that abandoning a request deletes the page file its client had half written, and that no
 * end notice follows. Heard records the requestEnded call and its outcomes, and HangingClient
 * loops until cancel sets its flag.
 */
#include "qt/threaded_update_network.h"

#include <unistd.h>
#include <QTest>
#include <QThread>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scripted/scripted_http_client.h"

namespace quotarium {
namespace {

// Records only the final notice and its outcomes; the other notices are ignored.
struct Heard : NetworkListener {
    void responseBegan() override {}
    void pageEnded() override {}
    void requestEnded(const std::vector<HttpOutcome>& outcomes) override {
        ended = true;
        this->outcomes = outcomes;
    }
    bool ended = false;
    std::vector<HttpOutcome> outcomes;
};

// A client whose fetches wait until cancelled, as a server that never answers.
class HangingClient : public ScriptedHttpClient {
public:
    HttpOutcome fetch(const HttpFetch&, const std::function<void()>&) override {
        // Polls every 5 ms. m_stop is atomic because cancel and this loop may run on different
        // threads.
        while (!m_stop) {
            QThread::msleep(5);
        }
        return HttpOutcome{HttpOutcome::Status::kTransportError, kCancelledMessage};
    }
    void cancel() override { m_stop = true; }

private:
    std::atomic<bool> m_stop{false};
};

TEST(ThreadedUpdateNetwork, RefusesASecondRequestWhileOneIsUnderWay) {
    ThreadedUpdateNetwork network([] { return std::make_unique<HangingClient>(); });
    const NetworkRequest request{NetworkRequest::Kind::kFetch,
                                 {HttpFetch{"http://a/", "", "", ""}}};
    Heard first;
    network.perform(request, first);
    Heard second;
    network.perform(request, second);
    ASSERT_TRUE(second.ended) << "refused at once, not queued behind the first";
    ASSERT_EQ(second.outcomes.size(), 1u);
    EXPECT_EQ(second.outcomes[0].status, HttpOutcome::Status::kRequestFailed);
    EXPECT_FALSE(first.ended);
    network.abandon();
    // Gives the worker time to send any late notice before the check that none came.
    QTest::qWait(50);
    EXPECT_FALSE(first.ended) << "an abandoned request tells nothing more";
}

// A client that writes the first part of each body, then waits until
// cancelled, as a server that stops sending.
class HalfWritingClient : public HangingClient {
public:
    HttpOutcome fetch(const HttpFetch& request, const std::function<void()>& began) override {
        // Writes part of the body before hanging, so the test can see a partial page on disk.
        std::ofstream(request.bodyPath) << "<html>first part";
        return HangingClient::fetch(request, began);
    }
};

TEST(ThreadedUpdateNetwork, AnAbandonedRequestsHalfWrittenPagesAreRemoved) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("quotarium-abandoned-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string page = (folder / "stkwtch.tmp").string();
    {
        // Scoped so the network is destroyed before the folder is removed.
        ThreadedUpdateNetwork network([] { return std::make_unique<HalfWritingClient>(); });
        Heard heard;
        network.perform({NetworkRequest::Kind::kFetch, {HttpFetch{"http://a/", "", "", page}}},
                        heard);
        // Waits until the worker has written the partial page, so abandon comes after the write.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(page); }, 5000));
        network.abandon();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists(page); }, 5000))
            << "a half-written page must never stand in for a whole one";
        EXPECT_FALSE(heard.ended);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quotarium
