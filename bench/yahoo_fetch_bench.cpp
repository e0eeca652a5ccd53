// Fetching the Yahoo pages of a 50-stock watch list from a server that takes
// 100 ms per page: together, as the update fetches them, beside one after
// another, in the same run.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/socket.h>

#include "curl/curl_http_client.h"

namespace {

using namespace quotarium;

constexpr int kStocks = 50;
constexpr auto kPageDelay = std::chrono::milliseconds(100);
constexpr int kFetchesAtOnce = 8;  // as the Yahoo update asks for

// A quote server on 127.0.0.1 that answers every page after kPageDelay.
class SlowServer {
public:
    SlowServer() {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.Get(".*", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(kPageDelay);
            response.set_content(std::string(4000, 'q'), "text/html");
        });
        int listening = -1;
        m_server.set_socket_options([&listening](socket_t socket) { listening = socket; });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // httplib's listen queue of five drops part of a burst of eight connections,
        // and each dropped one waits a second to try again: a cost no real service adds.
        ::listen(listening, 128);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~SlowServer() {
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
};

std::vector<HttpFetch> pageRequests(int port) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "quotarium-fetch-bench";
    std::filesystem::create_directories(folder);
    std::vector<HttpFetch> requests;
    for (int i = 0; i < kStocks; ++i) {
        std::string epic = "S" + std::to_string(i);
        requests.push_back({"http://127.0.0.1:" + std::to_string(port) +
                                "/quotes/ukie/quote?symbols=" + epic + "*L&detailed=t&options=t",
                            "", "", (folder / (epic + ".tmp")).string()});
    }
    return requests;
}

void BM_FetchOneAfterAnother(benchmark::State& state) {
    SlowServer server;
    CurlHttpClient http;
    std::vector<HttpFetch> requests = pageRequests(server.port());
    for (auto _ : state) {
        for (const HttpFetch& request : requests) {
            benchmark::DoNotOptimize(http.fetch(request, nullptr));
        }
    }
}
BENCHMARK(BM_FetchOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_FetchTogether(benchmark::State& state) {
    SlowServer server;
    CurlHttpClient http;
    std::vector<HttpFetch> requests = pageRequests(server.port());
    for (auto _ : state) {
        benchmark::DoNotOptimize(http.fetchAll(requests, kFetchesAtOnce));
    }
}
BENCHMARK(BM_FetchTogether)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
