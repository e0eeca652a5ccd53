/*
 * Implements the run subcommand, which drives the application with no display through a script. It
 * builds the application on scripted pieces: forms, a file chooser, a status bar, a fixed clock
 * and a manual timer. HeadlessFrame stands in for the main window: it keeps one scripted view per
 * document, routes commands to the active view and runs the commands that views post to
 * themselves. HeadlessScriptTarget turns each statement into a routed command, a click, a queued
 * answer or a clock change, and it prints the forms shown after each statement. runScript opens
 * the documents, runs the script, saves modified documents unless --no-save is given, then shuts
 * the application down.
 */
#include "run_command.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_router.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "persistence/file_io.h"
#include "platform/forms.h"
#include "quote_client.h"
#include "scripted/fixed_clock.h"
#include "scripted/manual_timer.h"
#include "scripted/recording_status_bar.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "scripted/scripted_view_host.h"
#include "scripted/svg_canvas.h"
#include "scripting/script.h"
#include "scripting/script_interpreter.h"
#include "scripting/script_target.h"
#include "scripting/transcript.h"
#include "update/quote_services.h"

namespace quotarium {

namespace {

// The main window without a display: one scripted window per document, the
// last one opened active.
class HeadlessFrame {
public:
    // The router is built with hooks that call back into this frame, so the application's open,
    // close and exit requests reach openWindow, closeWindows and m_exit.
    HeadlessFrame(CQuotariumApp& app, const Clock& clock, StatusBar& status)
        : m_app(app), m_clock(clock), m_status(status), m_router(app, hooks()) {}
    ~HeadlessFrame() { m_windows.clear(); }

    CommandRouter& router() { return m_router; }
    bool exitChosen() const { return m_exit; }

    // A document that already has a window only gets that window activated. Otherwise a new view
    // receives its initial update, becomes active and then runs whatever commands it posted
    // meanwhile.
    void openWindow(CQuotariumDoc& document) {
        for (Window& window : m_windows) {
            if (window.document == &document) {
                activate(*window.view);
                return;
            }
        }
        auto host = std::make_unique<ScriptedViewHost>();
        // The environment points at the shared clock and status bar and at the app's preferences
        // and font, all of which runScript creates before the frame.
        ViewEnvironment environment{&m_clock, &m_app.preferences(), &m_app.settings().displayFont,
                                    &m_status};
        auto view = std::make_unique<CQuotariumView>(document, *host, environment);
        view->onInitialUpdate();
        // The reference is taken before the move. The vector may reallocate, but the view stays at
        // the same address inside its unique_ptr.
        CQuotariumView& shown = *view;
        m_windows.push_back({&document, std::move(host), std::move(view)});
        activate(shown);
        // The new window was pushed last, so its index is size - 1.
        runPostedCommands(m_windows.size() - 1);
    }
    void closeWindows(CQuotariumDoc& document) {
        // When no view is active afterwards and windows remain, the most recently opened one is
        // activated.
        std::erase_if(m_windows, [&](const Window& w) { return w.document == &document; });
        if (m_router.activeView() == nullptr && !m_windows.empty()) {
            activate(*m_windows.back().view);
        }
    }
    void closeAllWindows() {
        // The router is cleared first, so it is not left holding a destroyed view as active.
        m_router.setActiveView(nullptr);
        m_windows.clear();
    }
    // The window whose document is `name`: its file, or its title.
    CQuotariumView* findWindow(const std::string& name) const {
        // The name matches either as a full path, so a relative file name still finds its
        // document, or as the document's title.
        const std::string path = DocumentManager::fullPath(name);
        for (const Window& window : m_windows) {
            if (window.document->pathName() == path || window.document->title() == name) {
                return window.view.get();
            }
        }
        return nullptr;
    }
    void activate(CQuotariumView& view) {
        m_router.setActiveView(&view);
        view.onActivate();
    }
    // The commands a window posted to itself run once it shows.
    void runPostedCommands() {
        // Walks the windows by index, because the inner call rechecks the size each turn.
        for (std::size_t index = 0; index < m_windows.size(); ++index) {
            runPostedCommands(index);
        }
    }

private:
    // Called while m_router is constructed; it only stores lambdas that capture this.
    FrameHooks hooks() {
        FrameHooks frame{[this](CQuotariumDoc& d) { openWindow(d); },
                         [this](CQuotariumDoc& d) { closeWindows(d); }, [this] { m_exit = true; }};
        frame.makeImage = svgImage;
        return frame;
    }
    // Graph images as `graph` writes them; a PNG needs the desktop program.
    static std::optional<std::string> svgImage(ImageFormat format, Size size,
                                               const std::function<void(Canvas&)>& draw) {
        // Only SVG can be produced here; any other format returns nullopt.
        if (format != ImageFormat::kSvg) {
            return std::nullopt;
        }
        SvgCanvas canvas(size);
        draw(canvas);
        return canvas.document();
    }

    struct Window {
        CQuotariumDoc* document;
        std::unique_ptr<ScriptedViewHost> host;
        std::unique_ptr<CQuotariumView> view;
        // The index of the next posted command to run, so each command in the host's list is
        // routed once.
        std::size_t postedRun = 0;
    };

    // As menu commands, in the window that posted them, which becomes the
    // active one; a command may close windows, so each turn looks again.
    void runPostedCommands(std::size_t index) {
        // Both bounds are read again each turn. A routed command may erase windows, which shrinks
        // m_windows and moves entries, or it may post further commands.
        while (index < m_windows.size() &&
               m_windows[index].postedRun < m_windows[index].host->postedCommands().size()) {
            Window& window = m_windows[index];
            const int id = window.host->postedCommands()[window.postedRun++];
            // Activates only when needed, so onActivate is not repeated for a view that is already
            // active.
            if (m_router.activeView() != window.view.get()) {
                activate(*window.view);
            }
            m_router.route(id);
        }
    }

    CQuotariumApp& m_app;
    const Clock& m_clock;
    StatusBar& m_status;
    CommandRouter m_router;
    std::vector<Window> m_windows;
    bool m_exit = false;
};

// Prints the forms shown since `from`: the title and the button that closed
// it, then the lines of its lists and its unlabelled texts (a tip's lines).
void printForms(std::ostream& out, const ScriptedForms& forms, std::size_t from) {
    // Starts at from, so each form is printed once; finishStatement then moves the mark to the
    // end.
    for (std::size_t i = from; i < forms.forms().size(); ++i) {
        const FormRecord& record = forms.forms()[i];
        printFormLines(out, record.title, record.result, record.shown);
    }
}

// The scripted windows as a script works them.
class HeadlessScriptTarget : public ScriptTarget {
public:
    HeadlessScriptTarget(CliContext& context, ScriptedForms& forms, ScriptedFileChooser& files,
                         FixedClock& clock, CQuotariumApp& app, HeadlessFrame& frame)
        : m_context(context),
          m_forms(forms),
          m_files(files),
          m_clock(clock),
          m_app(app),
          m_frame(frame) {}

    void command(const Statement& s) override {
        // route returns false when no window can take the command, which becomes a script error
        // carrying the statement's line. After a routed command, any commands that views posted
        // are run.
        if (!m_frame.router().route(s.id)) {
            throw ScriptError(s.line, "command " + std::to_string(s.id) + " needs an open window");
        }
        m_frame.runPostedCommands();
    }
    // Form answers are assigned to forms.answer(), while yes/no answers and file choices go onto
    // queues.
    void queueAnswer(const FormAnswer& answer) override { m_forms.answer() = answer; }
    void queueYesNo(bool yes) override { m_forms.queueYesNo(yes); }
    void queueYesNoCancel(YesNoCancel answer) override { m_forms.queueYesNoCancel(answer); }
    void queueFile(std::optional<std::string> path) override { m_files.queue(std::move(path)); }

    CQuotariumView* activeView() override { return m_frame.router().activeView(); }
    void click(Point at, bool twice) override {
        // The click goes to the active view's handler; a double click calls only the double-click
        // handler, not the button-down one.
        CQuotariumView& view = *activeView();
        if (twice) {
            view.onLeftDoubleClick(at);
        } else {
            view.onLeftButtonDown(at);
        }
        m_frame.runPostedCommands();
    }
    bool activateWindow(const std::string& name) override {
        CQuotariumView* view = m_frame.findWindow(name);
        if (view != nullptr) {
            m_frame.activate(*view);
        }
        return view != nullptr;
    }

    LocalDateTime now() const override { return m_clock.now(); }
    // The app, the frame's views and this target all share this fixed clock, so one set moves now
    // for all of them.
    void setNow(LocalDateTime moment) override { m_clock.set(moment); }
    // Each tick statement calls the app's timer handler once.
    void tick() override { m_app.timerTick(); }
    // There is no window to take a picture of or to print.
    void screenshot(const Statement&) override {}
    void printPdf(const Statement&) override {}

    // Updates have ended before their command returns: only the forms are
    // left to print.
    void finishStatement() override {
        // Prints every form recorded since the previous statement, then advances the mark.
        printForms(m_context.out, m_forms, m_formsPrinted);
        m_formsPrinted = m_forms.forms().size();
    }
    std::size_t scriptErrorCount() const override { return m_forms.scriptErrors().size(); }
    std::string lastScriptError() const override {
        // Returns an empty string when no script error was recorded.
        return m_forms.scriptErrors().empty() ? std::string() : m_forms.scriptErrors().back();
    }
    std::size_t unusedAnswers() const override { return m_forms.unusedAnswers(); }
    bool exitChosen() const override { return m_frame.exitChosen(); }

private:
    CliContext& m_context;
    ScriptedForms& m_forms;
    ScriptedFileChooser& m_files;
    FixedClock& m_clock;
    CQuotariumApp& m_app;
    HeadlessFrame& m_frame;
    std::size_t m_formsPrinted = 0;
};

int fail(CliContext& context, const std::string& message) {
    context.err << "quotarium-cli: " << message << "\n";
    return kExitUserError;
}

}  // namespace

void addRunCommand(CLI::App& app, CliAction& action) {
    static RunOptions options;
    CLI::App* command = app.add_subcommand(
        "run", "Open watch lists and run a script of menu commands on them (see docs/cli.md)");
    // FILE is optional; with none, only the documents that start-up opens get windows.
    command->add_option("FILE", options.files, "The .qtw files to open, the last one active");
    command->add_option("--script", options.script, "The script to run")->required();
    command->add_flag("--no-save", options.noSave, "Leave modified watch lists unsaved");
    command->callback([&] { action = [](CliContext& c) { return runScript(c, options); }; });
}

int runScript(CliContext& context, const RunOptions& options) {
    // A folder opens as an empty stream, and a pipe without a writer would
    // block: only a regular file is a script.
    if (!isRegularFile(options.script)) {
        return fail(context, options.script + ": cannot be read");
    }
    // Opening can still fail after the regular-file check, for example when the file cannot be
    // read.
    std::ifstream in(options.script);
    if (!in) {
        return fail(context, options.script + ": cannot be read");
    }
    std::vector<Statement> statements;
    try {
        // The whole script is parsed before the application starts, so a syntax error fails
        // without opening any file.
        statements = parseScript(in);
    } catch (const ScriptError& error) {
        return fail(context, options.script + ": " + error.what());
    }

    FixedClock clock;
    // The fixed clock starts at the context's time, which --today and --now may have set, and
    // changes only when the script sets it.
    clock.set(context.clock.now());
    ScriptedForms forms;
    forms.echoTo(&context.out);
    ScriptedFileChooser files;
    RecordingStatusBar status;
    status.echoTo(&context.out);
    // HTTP fetches started from scripts use a 30-second connect and stall limit.
    const std::unique_ptr<HttpClient> http = makeQuoteClient(30);
    ManualTimer timer;
    CQuotariumApp app(AppPlatform{forms, files, status, http.get(), clock, timer,
                                  resolveQuoteServices(context.esiBase, context.yahooBase), "",
                                  nullptr, nullptr, installedMethodLister()});
    HeadlessFrame frame(app, clock, status);
    HeadlessScriptTarget target(context, forms, files, clock, app, frame);
    ScriptInterpreter script(target);

    // Start-up shows the tip (when tips are on), which the answers at the head
    // of the script may answer like any other form.
    const std::size_t leading = script.queueLeadingAnswers(statements);
    app.InitInstance();
    // Documents that start-up opened get their windows before the named files are opened.
    for (CQuotariumDoc* document : app.documents().documents()) {
        frame.openWindow(*document);
    }
    for (const std::string& path : options.files) {
        CQuotariumDoc* document = app.documents().openDocument(path);
        // On the first file that cannot be opened, every window and document is closed and the
        // script does not run.
        if (document == nullptr) {
            frame.closeAllWindows();
            app.documents().closeAllDocuments();
            return fail(context, path + ": cannot be opened");
        }
        frame.openWindow(*document);
    }

    try {
        // The start-up report takes the line of the last leading answer, or 0 when there was none,
        // and it is shown even for an empty script.
        script.showStartUp(leading > 0 ? statements[leading - 1].line : 0);
        if (!statements.empty()) {
            script.run(statements, leading);
        }
    } catch (const ScriptError& error) {
        // A script error closes everything without saving.
        frame.closeAllWindows();
        app.documents().closeAllDocuments();
        return fail(context, options.script + ": " + error.what());
    }

    int exitStatus = kExitOk;
    if (!options.noSave) {
        for (CQuotariumDoc* document : app.documents().documents()) {
            // A document that fails to save is reported, but the loop goes on so the others are
            // still saved; the status becomes a user error.
            if (document->isModified() && !document->saveCommand()) {
                exitStatus = fail(context, document->title() + ": not saved");
            }
        }
    }
    frame.closeAllWindows();
    forms.setDefaultYesNo(false);  // what --no-save left modified stays unsaved
    // When closeMainWindow returns false, the documents are closed directly before ExitInstance.
    if (!app.closeMainWindow()) {
        app.documents().closeAllDocuments();
    }
    app.ExitInstance();
    return exitStatus;
}

}  // namespace quotarium
