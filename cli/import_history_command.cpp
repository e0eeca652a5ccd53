/*
 * Implements the import-history subcommand, which adds daily price history from a file or web
 * address to one stock and then saves the watch list. Registration fills a static Arguments block
 * and, when the subcommand is chosen, points the action at runImportHistory. That function loads
 * the watch list and builds the same update context a document update uses: forms, status bar,
 * logs, services, session and a document wrapper. It runs a HistoryImport through a DocumentUpdate
 * on a blocking network, prints the comms log, echoes the last form message and saves only when
 * something changed.
 */
#include "import_history_command.h"

#include <chrono>
#include <ostream>
#include <string>

#include "alerts/alert_log.h"
#include "file_document.h"
#include "model/ascii_text.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "model/timestamped_log.h"
#include "persistence/watch_list_file.h"
#include "quote_client.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_forms.h"
#include "update/blocking_update_network.h"
#include "update/comms_error_log.h"
#include "update/document_update.h"
#include "update/history_import.h"
#include "update/quote_services.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

struct Arguments {
    std::string file;
    std::string epic;
    std::string source;
    // Used when --timeout is absent; the option itself is limited to 1..3600 seconds.
    int timeoutSeconds = 30;
};

int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

// The import runs as the desktop program's "Import Price History..." does,
// as an update of the document, here on a network that answers at once.
int runImportHistory(CliContext& context, const Arguments& arguments) {
    std::string error;
    auto stockwatch = readStockwatchFile(arguments.file, error);
    if (!stockwatch) {
        return fail(context, arguments.file + ": " + error);
    }
    // The typed EPIC is upper-cased before the lookup, so "vod" finds a stock stored as "VOD".
    const Stock* stock = stockwatch->findByEpic(asciiUpperCase(arguments.epic));
    if (!stock) {
        return fail(context, arguments.file + ": no stock " + arguments.epic);
    }
    FileDocument document(arguments.file, *stockwatch);
    ScriptedForms forms;
    RecordingStatusBar status;
    // The client is declared before the network and the update that use it, so it is destroyed
    // after both.
    const std::unique_ptr<HttpClient> http = makeQuoteClient(arguments.timeoutSeconds);
    CommsErrorLog commsLog;
    AlertLog alertLog;
    const QuoteServices services;
    UpdateSession session;
    UpdateContext updateContext{*stockwatch, document, forms,         status,
                                commsLog,    alertLog, context.clock, context.preferences,
                                services,    session};
    // The import names the stock by its stored EPIC rather than by the text typed, and it takes
    // SOURCE as given.
    DocumentUpdate update(updateContext, HistoryImport{{stock->epic}, arguments.source, false});
    BlockingUpdateNetwork network(*http);
    // runUpdate comes back with the update finished. The comms log is printed whether or not the
    // import succeeded.
    runUpdate(update, network);
    printLog(context, commsLog);
    if (update.result() != UpdateResult::kSucceeded) {
        return fail(context,
                    arguments.file + ": " + update.failure() + " (" + arguments.source + ")");
    }
    // On success, the last message a form recorded is printed, converted from Windows-1252 to
    // UTF-8 for the terminal.
    if (!forms.messages().empty()) {
        context.out << windows1252ToUtf8(forms.messages().back().text) << "\n";
    }
    // An import that changed nothing leaves the document unmodified, so the file is not rewritten;
    // a failed save is a user error.
    if (document.modified() && !document.save()) {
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
    // As with the other commands, the action reads the static arguments only after parsing has
    // finished.
    command->callback(
        [&] { action = [](CliContext& c) { return runImportHistory(c, arguments); }; });
}

}  // namespace quotarium
