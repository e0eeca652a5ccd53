#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/update_network.h"

namespace quotarium {

class HttpClient;

// UpdateNetwork that waits on a worker thread: perform() returns at once,
// the requests run one after another on the worker with an HttpClient of its
// own, and the listener hears of them from the event loop of the thread that
// made this object (the user-interface thread), never from the worker. So the
// windows repaint and answer while pages download, and nothing but the
// network is touched off the user-interface thread.
class ThreadedUpdateNetwork : public UpdateNetwork {
public:
    using ClientFactory = std::function<std::unique_ptr<HttpClient>()>;

    explicit ThreadedUpdateNetwork(ClientFactory makeClient);
    // Abandons what is under way and waits for the worker to end.
    ~ThreadedUpdateNetwork() override;
    ThreadedUpdateNetwork(const ThreadedUpdateNetwork&) = delete;
    ThreadedUpdateNetwork& operator=(const ThreadedUpdateNetwork&) = delete;

    // A request made while another is under way is refused at once: its
    // listener hears every fetch end as a request that could not be opened.
    void perform(const NetworkRequest& request, NetworkListener& listener) override;
    // Cancels the client of the request under way, which then ends within
    // moments even on a server that never answers; later requests get a new
    // client. The abandoned request's body files are removed by the worker
    // once its transfers have stopped.
    void abandon() override;

private:
    struct Job {
        std::uint64_t generation = 0;
        NetworkRequest request;
        std::shared_ptr<HttpClient> client;
    };
    class Relay;

    void work();
    void runJob(const Job& job);
    // Runs `call` on the user-interface thread unless its job has been
    // abandoned (or this object is gone) by then.
    void post(std::uint64_t generation, std::function<void()> call);

    ClientFactory m_makeClient;
    std::shared_ptr<HttpClient> m_client;  // the current generation's client
    NetworkListener* m_listener = nullptr;
    std::unique_ptr<QObject> m_receiver;  // lives on the user-interface thread
    std::atomic<std::uint64_t> m_generation{0};

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace quotarium
