/*
 * Provides two subcommands. addUpdateCommands registers them and keeps their parsed values in one
 * static Arguments; the callbacks only record an action, which reads those values once parsing is
 * done. update resolves the service addresses, makes one HTTP client and one UpdateSession, and
 * passes each file to updateFile in turn. Every file is tried even after a failure. apply-yahoo
 * reads one file, applies the saved pages in the folder, checks alerts and writes the file back.
 */
#include "update_command.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "alerts/alert_evaluation.h"
#include "alerts/alert_log.h"
#include "app/app_settings.h"
#include "app/settings_file.h"
#include "file_document.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"
#include "persistence/watch_list_file.h"
#include "platform/document_services.h"
#include "quote/yahoo_page.h"
#include "quote_client.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_forms.h"
#include "update/comms_error_log.h"
#include "update/local_update.h"
#include "update/quote_services.h"
#include "update/remote_update.h"
#include "update/update_context.h"

namespace quotarium {

namespace {

struct Arguments {
    std::vector<std::string> files;
    std::string file;
    std::string folder;
    // The default matches the option's help text; the option's check keeps the value between 1 and
    // 3600.
    int timeoutSeconds = 30;
};

// Returns kExitUserError, so a caller can report the error and set its status in one step.
int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

// Updates one watch list; returns the failure to report, or "" when it went well.
std::string updateFile(CliContext& context, const std::string& path, const QuoteServices& services,
                       HttpClient& http, UpdateSession& session) {
    std::string error;
    auto stockwatch = readStockwatchFile(path, error);
    if (!stockwatch) {
        return path + ": " + error;
    }
    // The forms and the status bar echo to the output, so prompts and progress shown during an
    // update appear on the command line.
    FileDocument document(path, *stockwatch);
    ScriptedForms forms;
    forms.echoTo(&context.out);
    RecordingStatusBar status;
    status.echoTo(&context.out);
    CommsErrorLog commsLog;
    AlertLog alertLog;
    UpdateContext update{*stockwatch, document, forms,         status,
                         commsLog,    alertLog, context.clock, context.preferences,
                         services,    session};
    std::string failure;
    const UpdateResult result = remoteUpdate(update, http, failure);
    // Both logs are printed before the result is checked, so alerts and communication errors show
    // even when the update fails.
    printLog(context, alertLog);
    printLog(context, commsLog);

    if (result != UpdateResult::kSucceeded) {
        // A failure with no text of its own is reported as kUpdateCancelled.
        return path + ": " + (failure.empty() ? std::string(kUpdateCancelled) : failure);
    }
    // An unmodified document is not saved and counts as success.
    if (!document.modified()) {
        return "";
    }
    // When autoSaveAfterUpdate is on, only a save failure already recorded by the document is
    // checked; otherwise the document is saved here, and a failed save is reported.
    if (document.saveFailed() || (!context.preferences.autoSaveAfterUpdate && !document.save())) {
        return path + ": " + kFailedToSaveDocument;
    }
    return "";
}

int runUpdate(CliContext& context, const Arguments& arguments) {
    // The command line and the environment first, then the addresses chosen
    // in the desktop program's Preferences, kept in the settings file here.
    AppSettings settings;
    loadSettingsFile(settingsFilePath(""), settings);
    const QuoteServices services =
        withPreferredAddresses(resolveQuoteServices(context.esiBase, context.yahooBase),
                               settings.esiServiceAddress, settings.yahooServiceAddress);
    const std::unique_ptr<HttpClient> http = makeQuoteClient(arguments.timeoutSeconds);
    // One session serves every file, so any state it keeps lasts for the whole run rather than for
    // one file.
    UpdateSession session;
    int status = kExitOk;
    for (const std::string& path : arguments.files) {
        std::string failure = updateFile(context, path, services, *http, session);
        // fail always returns kExitUserError, so once one file fails the exit status stays an
        // error even if later files succeed.
        if (!failure.empty()) {
            status = fail(context, failure);
        }
    }
    return status;
}

int runApplyYahoo(CliContext& context, const Arguments& arguments) {
    std::string error;
    auto stockwatch = readStockwatchFile(arguments.file, error);
    if (!stockwatch) {
        return fail(context, arguments.file + ": " + error);
    }
    // The watch list is read first, so an unreadable file is reported before a missing folder.
    if (!std::filesystem::is_directory(arguments.folder)) {
        return fail(context, arguments.folder + ": no such folder");
    }
    applyYahooPages(*stockwatch, context.preferences, arguments.folder);
    AlertLog alertLog;
    // Alerts are checked only after the pages are applied, so they see the new prices; they are
    // checked against the context's clock.
    checkStockwatchAlerts(*stockwatch, alertLog, context.clock);
    printLog(context, alertLog);
    // Unlike update, the file is written straight back with no document and no modified check.
    if (!writeStockwatchFile(arguments.file, *stockwatch)) {
        return fail(context, arguments.file + ": " + kFailedToSaveDocument);
    }
    return kExitOk;
}

}  // namespace

void addUpdateCommands(CLI::App& app, CliAction& action) {
    // The struct is static because the options bind to its members and the recorded actions read
    // it after this function returns. update fills only files and the timeout; apply-yahoo fills
    // file and folder.
    static Arguments arguments;
    CLI::App* update =
        app.add_subcommand("update", "Update watch lists from their quote sources, then save them");
    update->add_option("FILE", arguments.files, "The .qtw files, updated in turn")->required();
    update
        ->add_option("--timeout", arguments.timeoutSeconds,
                     "Seconds to wait for a server to connect or to send more (default 30)")
        ->check(CLI::Range(1, 3600));
    // The callback runs only when this subcommand is parsed. It sets the action and does not run
    // the update; the caller later calls the action with a context.
    update->callback([&] { action = [](CliContext& c) { return runUpdate(c, arguments); }; });

    CLI::App* yahoo = app.add_subcommand(
        "apply-yahoo", "Update a watch list from Yahoo pages saved as EPIC.tmp in a folder");
    yahoo->add_option("FILE", arguments.file, "A .qtw file")->required();
    yahoo->add_option("DIR", arguments.folder, "The folder of the saved pages")->required();
    yahoo->callback([&] { action = [](CliContext& c) { return runApplyYahoo(c, arguments); }; });
}

}  // namespace quotarium
