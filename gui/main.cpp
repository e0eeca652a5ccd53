// quotarium: the desktop program. Wiring only: the platform objects, the
// application and the main window; every rule lives in the core.

#include <QApplication>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/quotarium_app.h"
#include "curl/curl_http_client.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "persistence/file_io.h"
#include "posix/posix_process_runner.h"
#include "posix/program_folder.h"
#include "qt/desktop_session.h"
#include "qt/first_paint_probe.h"
#include "qt/main_frame.h"
#include "qt/program_icon.h"
#include "qt/scripted_dialogs.h"
#include "qt/single_instance.h"
#include "qt/splash_window.h"
#include "qt/start_options.h"
#include "qt/widget_script_target.h"
#include "scripted/fixed_clock.h"
#include "scripted/system_clock.h"
#include "scripting/script.h"
#include "scripting/script_interpreter.h"
#include "update/finance_quote_client.h"
#include "update/quote_services.h"
#include "update/remote_update.h"

namespace {

using namespace quotarium;

constexpr int kExitOk = 0;
constexpr int kExitUserError = 1;
constexpr int kExitUsage = 2;
const QSize kScriptViewSize(800, 600);

// The worker's client: the web, and the Finance::Quote helper beside this program.
std::unique_ptr<HttpClient> quoteClient() {
    return std::make_unique<FinanceQuoteClient>(
        std::make_unique<CurlHttpClient>(), std::make_unique<PosixProcessRunner>(),
        financeQuoteHelperIn(programFolder(), CurlHttpClientOptions().stallTimeout));
}

std::vector<std::string> financeQuoteMethods(std::string& problem) {
    PosixProcessRunner processes;
    return installedFinanceQuoteMethods(
        processes, financeQuoteHelperIn(programFolder(), CurlHttpClientOptions().stallTimeout),
        problem);
}

using Options = StartOptions;

int fail(const std::string& message) {
    std::cerr << "quotarium: " << message << "\n";
    return kExitUserError;
}

// The clock of --today and --now, else the system's.
std::optional<LocalDateTime> startMoment(const Options& options) {
    LocalDateTime moment = SystemClock().now();
    if (!options.today.empty()) {
        std::optional<Date> date = parseCalendarDate(options.today);
        if (!date) {
            return std::nullopt;
        }
        moment.day = date->day();
        moment.month = date->month();
        moment.year = date->year();
    }
    if (!options.now.empty()) {
        std::optional<Time> time = parseClockTime(options.now);
        if (!time) {
            return std::nullopt;
        }
        moment.hour = time->hour();
        moment.minute = time->minute();
        moment.second = time->second();
    }
    FixedClock clock;
    clock.set(moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second);
    return clock.now();
}

int runDesktop(const Options& options, const Clock& clock, const QuoteServices& services) {
    // A program already running takes the files and comes to the front.
    SingleInstance instance(SingleInstance::defaultServerName());
    if (instance.serverName().isEmpty()) {
        std::cerr << "quotarium: no folder of this user's alone for the running program's "
                     "socket; this program runs on its own\n";
    }
    if (instance.handOver(options.files)) {
        return kExitOk;
    }
    std::unique_ptr<SplashWindow> splash;
    if (options.showsStartUpPicture()) {
        splash = std::make_unique<SplashWindow>();
        splash->showCentred();
    }
    DesktopSessionSetup setup;
    setup.clock = &clock;
    setup.services = services;
    setup.makeClient = quoteClient;
    setup.financeQuoteMethods = financeQuoteMethods;
    setup.dataFolder = programDataFolder();
    DesktopSession session(std::move(setup));
    CMainFrame& frame = session.frame();
    CQuotariumApp& app = session.app();
    frame.restorePlacement();  // before the windows open, so that they fill its area
    // Later starts hand their files to this program; when one that did not
    // answer in time holds the name, this one runs on without them.
    instance.listen(
        [&frame](const std::vector<std::string>& paths) { frame.openHandedOver(paths); });

    const std::string first = options.files.empty() ? std::string() : options.files.front();
    const bool started = app.InitInstance(first, [&] {
        session.openDocumentWindows();
        for (std::size_t i = 1; i < options.files.size(); ++i) {
            frame.openFile(options.files[i]);
        }
        frame.showPlaced();
        if (splash) {
            // The first tip comes after the picture, not under it.
            splash->raise();
            splash->waitUntilClosed();
        }
    });
    if (!started) {
        return kExitUserError;  // the file named could not be opened; the user was told
    }
    return QApplication::exec();
}

int runScript(const Options& options, const LocalDateTime& start, const QuoteServices& services) {
    // A folder opens as an empty stream, and a pipe without a writer would
    // block: only a regular file is a script.
    if (!isRegularFile(options.script)) {
        return fail(options.script + ": cannot be read");
    }
    std::ifstream in(options.script);
    if (!in) {
        return fail(options.script + ": cannot be read");
    }
    std::vector<Statement> statements;
    try {
        statements = parseScript(in);
    } catch (const ScriptError& error) {
        return fail(options.script + ": " + error.what());
    }

    FixedClock clock(start);
    ScriptedDialogs dialogs(std::cout);
    DesktopSessionSetup setup;
    setup.clock = &clock;
    setup.services = services;
    setup.makeClient = quoteClient;
    setup.financeQuoteMethods = financeQuoteMethods;
    setup.automation = &dialogs;
    setup.transcript = &std::cout;
    setup.frame.fontChooser = false;
    setup.frame.printing = false;  // the script's print-pdf prints
    setup.frame.scripted = true;
    setup.frame.viewSize = kScriptViewSize;
    DesktopSession session(std::move(setup));
    CMainFrame& frame = session.frame();
    CQuotariumApp& app = session.app();
    frame.resize(1100, 860);

    // Start-up shows the tip (when tips are on), which the answers at the head
    // of the script may answer like any other form.
    WidgetScriptTarget target(frame, app, clock, dialogs, std::cout);
    ScriptInterpreter runner(target);
    const std::size_t leading = runner.queueLeadingAnswers(statements);
    app.InitInstance({}, [&] {
        session.openDocumentWindows();
        frame.show();
    });
    for (const std::string& path : options.files) {
        CQuotariumDoc* document = app.documents().openDocument(path);
        if (document == nullptr) {
            session.abandon();
            return fail(path + ": cannot be opened");
        }
        frame.openWindow(*document);
    }

    try {
        runner.showStartUp(leading > 0 ? statements[leading - 1].line : 0);
        runner.run(statements, leading);
    } catch (const ScriptError& error) {
        session.abandon();
        return fail(options.script + ": " + error.what());
    }

    int exitStatus = kExitOk;
    if (!options.noSave) {
        for (CQuotariumDoc* document : app.documents().documents()) {
            if (document->isModified() && !document->saveCommand()) {
                exitStatus = fail(document->title() + ": not saved");
            }
        }
    }
    frame.closeAllWindows();
    dialogs.setDefaultYesNo(false);  // what --no-save left modified stays unsaved
    if (!app.closeMainWindow()) {
        app.documents().closeAllDocuments();
    }
    app.ExitInstance();
    return exitStatus;
}

int runProgram(int argc, char** argv) {
    QApplication qapp(argc, argv);  // takes Qt's own options out of argv
    QApplication::setApplicationName(QStringLiteral("Quotarium"));
    QApplication::setWindowIcon(programIcon());
    installFirstPaintProbe(qapp);  // only when the start-up benchmark asks for it

    Options options;
    if (std::optional<int> ended = parseStartOptions(argc, argv, options)) {
        return *ended;
    }

    std::optional<LocalDateTime> start = startMoment(options);
    if (!start) {
        std::cerr
            << "quotarium: --today needs a date as dd/mm/yyyy and --now a time as hh:mm[:ss]\n";
        return kExitUsage;
    }
    const QuoteServices services = resolveQuoteServices(options.esiBase, options.yahooBase);
    if (!options.script.empty()) {
        return runScript(options, *start, services);
    }
    const bool clockFixed = !options.today.empty() || !options.now.empty();
    FixedClock fixedClock(*start);
    SystemClock systemClock;
    const Clock& clock = clockFixed ? static_cast<const Clock&>(fixedClock) : systemClock;
    return runDesktop(options, clock, services);
}

}  // namespace

int main(int argc, char** argv) {
    // The last resort: whatever escaped is reported, never an abort.
    try {
        return runProgram(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "quotarium: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "quotarium: an unexpected error\n";
    }
    return kExitUserError;
}
