// quote-service: serves ESI and Yahoo quote pages for the Quotarium demo and tests.
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include <pthread.h>

#include "quote_service.h"
#include "service_options.h"

int main(int argc, char** argv) {
    using namespace quotarium::service;
    const ParsedOptions parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << usageText();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "quote-service: " << parsed.error << "\n" << usageText();
        return 2;
    }

    // The signals are taken by sigtimedwait below, so every thread started from here on must
    // leave them blocked; a client that goes away must not end the process either.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    QuoteService service(parsed.options);
    std::string error;
    if (!service.start(error)) {
        std::cerr << "quote-service: " << error << "\n";
        return 1;
    }
    std::cout << "quote-service listening on " << parsed.options.bind << ":" << service.port()
              << std::endl;

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(parsed.options.maxSeconds);
    const timespec kWakePeriod{0, 100'000'000};  // to notice a stop request or the deadline
    for (;;) {
        if (sigtimedwait(&stopSignals, nullptr, &kWakePeriod) > 0 || service.stopRequested()) {
            break;
        }
        if (parsed.options.maxSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
            break;
        }
    }
    service.stop();
    std::cout << "quote-service stopped" << std::endl;
    return 0;
}
