// A Yahoo update of 50 stocks from the quote service at 100 ms a page, run
// by the desktop program's main window on the offscreen platform: the
// longest stall of the user-interface thread (how late a 10 ms repeating
// timer fires; target under 50 ms), and the update's wall time against
// fetching the pages one after another (target at least 5 times faster).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/quotarium_app.h"
#include "curl/curl_http_client.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "offscreen_benchmark_main.h"
#include "qt/main_frame.h"
#include "qt/threaded_update_network.h"
#include "quote_service.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "update/document_update.h"

namespace {

using namespace quotarium;
using namespace std::chrono_literals;

constexpr int kStocks = 50;
constexpr int kPulseMs = 10;
constexpr auto kPageDelay = 100ms;

std::string epicOf(int i) {
    return "S" + std::to_string(i);
}

// The quote service on 127.0.0.1, every page 100 ms late.
class SlowService {
public:
    SlowService() {
        service::ServiceOptions options;
        options.session = service::MarketSession::kOpen;
        options.delayMs = static_cast<int>(kPageDelay.count());
        options.threads = 64;
        m_service = std::make_unique<service::QuoteService>(options);
        std::string error;
        m_service->start(error);
    }
    std::string base() const {
        return "http://127.0.0.1:" + std::to_string(m_service->port()) + "/";
    }

private:
    std::unique_ptr<service::QuoteService> m_service;
};

// The lateness of a repeating timer: the longest gap between two ticks, less
// the period.
class StallMeter {
public:
    StallMeter() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0) {
                m_longest = std::max(m_longest, now - m_last);
            }
            m_last = now;
        });
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.start(kPulseMs);
    }
    double longestStallMs() const {
        return std::max(0.0, static_cast<double>(m_longest) / 1e6 - kPulseMs);
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    qint64 m_longest = 0;
};

void BM_YahooUpdateInTheWindow(benchmark::State& state) {
    SlowService service;
    FixedClock clock;
    clock.set(2026, 12, 9, 12, 0);
    ScriptedForms forms;
    ScriptedFileChooser files;
    RecordingStatusBar status;
    ManualTimer timer;
    ThreadedUpdateNetwork network([] { return std::make_unique<CurlHttpClient>(); });
    AppPlatform platform{forms, files, status, nullptr, clock, timer, {}, "", &network, nullptr};
    platform.services.yahooBase = service.base();
    CQuotariumApp app(platform);
    CMainFrame frame;
    CMainFrame::Options options;
    options.scripted = true;
    options.fontChooser = false;
    frame.attach(app, clock, status, options);
    frame.resize(1100, 860);
    frame.show();

    CQuotariumDoc& document = app.documents().newDocument();
    document.stockwatch().updateType = kUpdateYahoo;
    for (int i = 1; i < kStocks; ++i) {  // with the FTSE 100, 50 pages
        document.stockwatch().addStock(epicOf(i));
    }
    frame.openWindow(document);
    QCoreApplication::processEvents();

    double longestStall = 0;
    for (auto _ : state) {
        StallMeter meter;
        app.remoteUpdate(document);
        while (app.updates().busy()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        longestStall = std::max(longestStall, meter.longestStallMs());
    }
    state.counters["longest_stall_ms"] = longestStall;
    state.counters["pages"] = kStocks;
    frame.closeAllWindows();
    app.documents().closeAllDocuments();
}
BENCHMARK(BM_YahooUpdateInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

std::vector<HttpFetch> pageRequests(const SlowService& service) {
    std::vector<HttpFetch> requests;
    for (int i = 0; i < kStocks; ++i) {
        requests.push_back(
            {service.base() + "quotes/ukie/quote?symbols=" + epicOf(i) + "*L&detailed=t&options=t",
             "", "", ""});
    }
    return requests;
}

// The same 50 pages fetched one after another: what the update would take
// if it waited for each page in turn.
void BM_PagesOneAfterAnother(benchmark::State& state) {
    SlowService service;
    CurlHttpClient http;
    const std::vector<HttpFetch> requests = pageRequests(service);
    for (auto _ : state) {
        for (const HttpFetch& request : requests) {
            benchmark::DoNotOptimize(http.fetch(request, nullptr));
        }
    }
}
BENCHMARK(BM_PagesOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same pages fetched as the update fetches them, with nothing done
// after: what the window adds is the difference.
void BM_PagesTogether(benchmark::State& state) {
    SlowService service;
    CurlHttpClient http;
    const std::vector<HttpFetch> requests = pageRequests(service);
    for (auto _ : state) {
        benchmark::DoNotOptimize(http.fetchAll(requests, kYahooFetchesAtOnce));
    }
}
BENCHMARK(BM_PagesTogether)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}
