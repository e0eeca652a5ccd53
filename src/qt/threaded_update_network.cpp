#include "qt/threaded_update_network.h"

#include <QMetaObject>

#include "persistence/file_io.h"
#include "platform/http_client.h"
#include "update/blocking_update_network.h"

namespace quotarium {

// The worker's listener: passes each piece of news to the user-interface
// thread, tagged with its job's generation.
class ThreadedUpdateNetwork::Relay : public NetworkListener {
public:
    Relay(ThreadedUpdateNetwork& network, std::uint64_t generation)
        : m_network(network), m_generation(generation) {}

    void responseBegan() override {
        m_network.post(m_generation,
                       [&network = m_network] { network.m_listener->responseBegan(); });
    }
    void pageEnded() override {
        m_network.post(m_generation, [&network = m_network] { network.m_listener->pageEnded(); });
    }
    void requestEnded(const std::vector<HttpOutcome>& outcomes) override {
        m_network.post(m_generation, [&network = m_network, outcomes] {
            NetworkListener* listener = network.m_listener;
            network.m_listener = nullptr;
            listener->requestEnded(outcomes);
        });
    }

private:
    ThreadedUpdateNetwork& m_network;
    std::uint64_t m_generation;
};

ThreadedUpdateNetwork::ThreadedUpdateNetwork(ClientFactory makeClient)
    : m_makeClient(std::move(makeClient)), m_receiver(std::make_unique<QObject>()) {
    m_worker = std::thread([this] { work(); });
}

ThreadedUpdateNetwork::~ThreadedUpdateNetwork() {
    abandon();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void ThreadedUpdateNetwork::perform(const NetworkRequest& request, NetworkListener& listener) {
    if (m_listener != nullptr) {
        // One request at a time: a second one would take the first one's
        // listener. It is refused at once, as a request that cannot be opened.
        HttpOutcome refused;
        refused.status = HttpOutcome::Status::kRequestFailed;
        listener.requestEnded(std::vector<HttpOutcome>(request.fetches.size(), refused));
        return;
    }
    if (m_client == nullptr) {
        m_client = m_makeClient();
    }
    m_listener = &listener;
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{m_generation.load(), request, m_client});
    }
    m_wake.notify_one();
}

void ThreadedUpdateNetwork::abandon() {
    m_listener = nullptr;
    ++m_generation;
    if (m_client != nullptr) {
        m_client->cancel();
        m_client.reset();
    }
}

void ThreadedUpdateNetwork::work() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty()) {
                return;  // stopping, with nothing left to clean up
            }
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        runJob(job);
    }
}

void ThreadedUpdateNetwork::runJob(const Job& job) {
    if (job.generation != m_generation.load()) {
        // Abandoned before it began: its files, if any, are an earlier
        // update's pages, which stay.
        return;
    }
    Relay relay(*this, job.generation);
    performRequest(*job.client, job.request, relay);
    if (job.generation != m_generation.load()) {
        // Abandoned while it ran: nothing writes its files now.
        for (const HttpFetch& fetch : job.request.fetches) {
            if (!fetch.bodyPath.empty()) {
                removeFileIfPresent(fetch.bodyPath);
            }
        }
    }
}

void ThreadedUpdateNetwork::post(std::uint64_t generation, std::function<void()> call) {
    QMetaObject::invokeMethod(
        m_receiver.get(),
        [this, generation, call = std::move(call)] {
            if (generation == m_generation.load() && m_listener != nullptr) {
                call();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace quotarium
