#include "import_history_command.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "curl/curl_http_client.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"
#include "quote/price_history.h"
#include "update/local_update.h"
#include "update/quote_address.h"

namespace quotarium {

namespace {

constexpr const char* kDownloadFile = "history.tmp";

struct Arguments {
    std::string file;
    std::string epic;
    std::string source;
    int timeoutSeconds = 30;
};

int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return text;
}

// Downloads `address` to `path`; "" when it went well, else why not.
std::string download(const std::string& address, const std::string& path, int timeoutSeconds) {
    CurlHttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(timeoutSeconds);
    options.stallTimeout = std::chrono::seconds(timeoutSeconds);
    CurlHttpClient http(options);
    const HttpOutcome outcome = http.fetch(HttpFetch{address, "", "", path}, {});
    if (outcome.status == HttpOutcome::Status::kRequestFailed) {
        return "An error occurred opening the request";
    }
    return outcome.done() ? std::string() : outcome.message;
}

int runImportHistory(CliContext& context, const Arguments& arguments) {
    std::string error;
    auto stockwatch = readStockwatchFile(arguments.file, error);
    if (!stockwatch) {
        return fail(context, arguments.file + ": " + error);
    }
    Stock* stock = stockwatch->findByEpic(upperCase(arguments.epic));
    if (!stock) {
        return fail(context, arguments.file + ": no stock " + arguments.epic);
    }
    const QuoteAddress address = readQuoteAddress(arguments.source);
    std::string problem;
    std::string path = fillQuoteAddressFor(address, stock->epic, problem);
    if (path.empty()) {
        return fail(context, arguments.source + " cannot be used: " + problem);
    }
    const bool web = isWebAddress(path);
    if (web) {
        const std::string address = path;
        path = kDownloadFile;
        if (std::string failure = download(address, path, arguments.timeoutSeconds);
            !failure.empty()) {
            removeFileIfPresent(path);
            return fail(context, address + ": " + failure);
        }
    }
    const HistoryImportOutcome outcome = importPriceHistory(*stock, path, address.unmarkedPrices,
                                                            context.preferences, context.clock);
    if (web) {
        removeFileIfPresent(path);
    }
    for (const std::string& note : outcome.notes) {
        context.out << windows1252ToUtf8(note) << "\n";
    }
    if (!outcome.applied) {
        return fail(context,
                    arguments.file + ": " + outcome.failure + " (" + arguments.source + ")");
    }
    context.out << outcome.summary << "\n";
    if (outcome.daysAdded > 0 && !writeStockwatchFile(arguments.file, *stockwatch)) {
        return fail(context, arguments.file + ": " + kFailedToSaveDocument);
    }
    return kExitOk;
}

}  // namespace

void addImportHistoryCommand(CLI::App& app, CliAction& action) {
    static Arguments arguments;
    CLI::App* command = app.add_subcommand(
        "import-history", "Add a stock's daily price history from a file or web address");
    command->add_option("FILE", arguments.file, "The .qtw file")->required();
    command->add_option("EPIC", arguments.epic, "The stock")->required();
    command
        ->add_option("SOURCE", arguments.source,
                     "A history file, or a web address that may hold {EPIC} (docs/file-formats.md)")
        ->required();
    command
        ->add_option("--timeout", arguments.timeoutSeconds,
                     "Seconds to wait for a server to connect or to send more (default 30)")
        ->check(CLI::Range(1, 3600));
    command->callback(
        [&] { action = [](CliContext& c) { return runImportHistory(c, arguments); }; });
}

}  // namespace quotarium
