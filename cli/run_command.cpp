#include "run_command.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/command_router.h"
#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "app/view_command_handler.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "model/date.h"
#include "model/text_encoding.h"
#include "persistence/file_io.h"
#include "platform/curl/curl_http_client.h"
#include "platform/forms.h"
#include "platform/scripted/fixed_clock.h"
#include "platform/scripted/manual_timer.h"
#include "platform/scripted/recording_status_bar.h"
#include "platform/scripted/scripted_file_chooser.h"
#include "platform/scripted/scripted_forms.h"
#include "platform/scripted/scripted_view_host.h"
#include "update/quote_services.h"

namespace quotarium {

namespace {

// A mistake in the script, reported with its line number.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// One word of a script line; quoted parts keep their blanks. `equals` is where
// the first '=' outside quotes is, or npos.
struct Word {
    std::string text;
    std::size_t equals = std::string::npos;
};

std::vector<Word> splitLine(const std::string& line, int number) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') {
            break;
        }
        Word word;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) {
                    throw ScriptError(number, "a quoted text has no closing \"");
                }
                word.text += line.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            if (line[i] == '=' && word.equals == std::string::npos) {
                word.equals = word.text.size();
            }
            word.text += line[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

enum class Verb {
    Command,
    Answer,
    Yes,
    No,
    Cancel,
    File,
    NoFile,
    Click,
    DoubleClick,
    SelectRow,
    Window,
    Today,
    Now,
    Tick,
};

struct Statement {
    int line = 0;
    Verb verb = Verb::Command;
    int id = 0;         // Command
    FormAnswer answer;  // Answer
    std::string text;   // File, Window
    int x = 0;          // Click, DoubleClick; the row of SelectRow
    int y = 0;
    LocalDateTime moment;  // Today, Now: the parts they set
};

int parseInteger(const Word& word, int line, const std::string& what) {
    static const std::regex pattern(R"(-?\d{1,9})");
    if (word.equals != std::string::npos || !std::regex_match(word.text, pattern)) {
        throw ScriptError(line, what + " must be a whole number, not \"" + word.text + "\"");
    }
    return std::stoi(word.text);
}

void expectCount(const std::vector<Word>& words, std::size_t count, int line,
                 const std::string& usage) {
    if (words.size() != count + 1) {
        throw ScriptError(line, "expected: " + usage);
    }
}

Statement parseAnswer(const std::vector<Word>& words, int line) {
    if (words.size() < 2 || words[1].equals != std::string::npos) {
        throw ScriptError(line,
                          "expected: answer \"FORM TITLE\" \"LABEL\"=VALUE... "
                          "[press \"BUTTON\"]... [close \"BUTTON\" | cancel]");
    }
    Statement statement;
    statement.verb = Verb::Answer;
    // The script is UTF-8; the forms' texts are Windows-1252, as the core's are.
    statement.answer.form = utf8ToWindows1252(words[1].text);
    for (std::size_t i = 2; i < words.size(); ++i) {
        const Word& word = words[i];
        if (!statement.answer.button.empty()) {
            throw ScriptError(line, "nothing may follow the closing button");
        }
        if (word.equals != std::string::npos) {
            statement.answer.set(utf8ToWindows1252(word.text.substr(0, word.equals)),
                                 utf8ToWindows1252(word.text.substr(word.equals + 1)));
        } else if ((word.text == "press" || word.text == "close") && i + 1 < words.size()) {
            const std::string label = utf8ToWindows1252(words[++i].text);
            if (word.text == "press") {
                statement.answer.press(label);
            } else {
                statement.answer.close(label);
            }
        } else if (word.text == "cancel") {
            statement.answer.cancel();
        } else {
            throw ScriptError(line, "\"" + word.text +
                                        "\" is not LABEL=VALUE, press \"BUTTON\", "
                                        "close \"BUTTON\" or cancel");
        }
    }
    return statement;
}

Statement parseStatement(const std::vector<Word>& words, int line) {
    const std::string& verb = words[0].text;
    Statement statement;
    if (verb == "command") {
        expectCount(words, 1, line, "command ID or command \"MENU TEXT\"");
        static const std::regex digits(R"(\d{1,6})");
        if (std::regex_match(words[1].text, digits)) {
            statement.id = std::stoi(words[1].text);
            if (findCommand(statement.id) == nullptr) {
                throw ScriptError(line, "no command has the id " + words[1].text);
            }
        } else {
            const CommandEntry* entry = findCommandByText(words[1].text);
            if (entry == nullptr) {
                throw ScriptError(line, "no command has the menu text \"" + words[1].text + "\"");
            }
            statement.id = entry->id;
        }
    } else if (verb == "update") {
        expectCount(words, 0, line, "update");
        statement.id = kCommandRemoteUpdate;
    } else if (verb == "answer") {
        statement = parseAnswer(words, line);
    } else if (verb == "yes" || verb == "no" || verb == "cancel" || verb == "no-file" ||
               verb == "tick") {
        expectCount(words, 0, line, verb);
        statement.verb = verb == "yes"       ? Verb::Yes
                         : verb == "no"      ? Verb::No
                         : verb == "cancel"  ? Verb::Cancel
                         : verb == "no-file" ? Verb::NoFile
                                             : Verb::Tick;
    } else if (verb == "file" || verb == "window") {
        expectCount(words, 1, line, verb + " FILE");
        statement.verb = verb == "file" ? Verb::File : Verb::Window;
        statement.text = words[1].text;
    } else if (verb == "click" || verb == "double-click") {
        expectCount(words, 2, line, verb + " X Y");
        statement.verb = verb == "click" ? Verb::Click : Verb::DoubleClick;
        statement.x = parseInteger(words[1], line, "X");
        statement.y = parseInteger(words[2], line, "Y");
    } else if (verb == "select-row") {
        expectCount(words, 1, line, "select-row N");
        statement.verb = Verb::SelectRow;
        statement.x = parseInteger(words[1], line, "N");
    } else if (verb == "today") {
        expectCount(words, 1, line, "today dd/mm/yyyy");
        static const std::regex pattern(R"(\d{1,2}/\d{1,2}/\d{4})");
        Date date;
        if (!std::regex_match(words[1].text, pattern) || !date.parse(words[1].text) ||
            date.isEmpty()) {
            throw ScriptError(line, "today needs a date as dd/mm/yyyy");
        }
        statement.verb = Verb::Today;
        statement.moment.day = date.day();
        statement.moment.month = date.month();
        statement.moment.year = date.year();
    } else if (verb == "now") {
        expectCount(words, 1, line, "now hh:mm[:ss]");
        static const std::regex pattern(R"((\d{1,2}):(\d{2})(?::(\d{2}))?)");
        std::smatch match;
        if (!std::regex_match(words[1].text, match, pattern) || std::stoi(match[1]) > 23 ||
            std::stoi(match[2]) > 59 || (match[3].matched && std::stoi(match[3]) > 59)) {
            throw ScriptError(line, "now needs a time as hh:mm or hh:mm:ss");
        }
        statement.verb = Verb::Now;
        statement.moment.hour = std::stoi(match[1]);
        statement.moment.minute = std::stoi(match[2]);
        statement.moment.second = match[3].matched ? std::stoi(match[3]) : 0;
    } else {
        throw ScriptError(line, "unknown statement \"" + verb + "\"");
    }
    statement.line = line;
    return statement;
}

std::vector<Statement> parseScript(std::istream& in) {
    std::vector<Statement> statements;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        std::vector<Word> words = splitLine(text, line);
        if (!words.empty()) {
            statements.push_back(parseStatement(words, line));
        }
    }
    return statements;
}

// The main window without a display: one scripted window per document, the
// last one opened active.
class HeadlessFrame {
public:
    HeadlessFrame(CQuotariumApp& app, const Clock& clock, StatusBar& status)
        : m_app(app),
          m_clock(clock),
          m_status(status),
          m_router(app, FrameHooks{[this](CQuotariumDoc& d) { openWindow(d); },
                                   [this](CQuotariumDoc& d) { closeWindows(d); },
                                   [this] { m_exit = true; }}) {}
    ~HeadlessFrame() { m_windows.clear(); }

    CommandRouter& router() { return m_router; }
    bool exitChosen() const { return m_exit; }

    void openWindow(CQuotariumDoc& document) {
        for (Window& window : m_windows) {
            if (window.document == &document) {
                activate(*window.view);
                return;
            }
        }
        auto host = std::make_unique<ScriptedViewHost>();
        ViewEnvironment environment{&m_clock, &m_app.preferences(), &m_app.settings().displayFont,
                                    &m_status};
        auto view = std::make_unique<CQuotariumView>(document, *host, environment);
        view->setOtherCommandHandler(makeViewCommandHandler(m_app.documents(), m_clock));
        view->onInitialUpdate();
        CQuotariumView& shown = *view;
        m_windows.push_back({&document, std::move(host), std::move(view)});
        runPostedCommands(m_windows.back());
        activate(shown);
    }
    void closeWindows(CQuotariumDoc& document) {
        std::erase_if(m_windows, [&](const Window& w) { return w.document == &document; });
        if (m_router.activeView() == nullptr && !m_windows.empty()) {
            activate(*m_windows.back().view);
        }
    }
    void closeAllWindows() {
        m_router.setActiveView(nullptr);
        m_windows.clear();
    }
    // The window whose document is `name`: its file, or its title.
    CQuotariumView* findWindow(const std::string& name) const {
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
        for (Window& window : m_windows) {
            runPostedCommands(window);
        }
    }

private:
    struct Window {
        CQuotariumDoc* document;
        std::unique_ptr<ScriptedViewHost> host;
        std::unique_ptr<CQuotariumView> view;
        std::size_t postedRun = 0;
    };

    void runPostedCommands(Window& window) {
        while (window.postedRun < window.host->postedCommands().size()) {
            window.view->onCommand(window.host->postedCommands()[window.postedRun++]);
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
    for (std::size_t i = from; i < forms.forms().size(); ++i) {
        const FormRecord& record = forms.forms()[i];
        out << "[" << windows1252ToUtf8(record.title) << "] " << windows1252ToUtf8(record.result)
            << "\n";
        for (const FormField& field : record.shown.fields()) {
            if (field.kind == FieldKind::ListBox || field.kind == FieldKind::TextLines) {
                for (const std::string& item : field.items) {
                    out << "  " << windows1252ToUtf8(item) << "\n";
                }
            } else if (field.kind == FieldKind::ReadOnlyText && field.label.empty() &&
                       !field.text.empty()) {
                out << "  " << field.text << "\n";
            }
        }
    }
}

// Statements that only queue answers for what is shown later. Those at the
// head of a script are given before start-up, so that they can answer the
// tip shown then.
bool onlyQueues(const Statement& statement) {
    switch (statement.verb) {
        case Verb::Answer:
        case Verb::Yes:
        case Verb::No:
        case Verb::Cancel:
        case Verb::File:
        case Verb::NoFile:
            return true;
        default:
            return false;
    }
}

class ScriptRun {
public:
    ScriptRun(CliContext& context, ScriptedForms& forms, ScriptedFileChooser& files,
              FixedClock& clock, CQuotariumApp& app, HeadlessFrame& frame)
        : m_context(context),
          m_forms(forms),
          m_files(files),
          m_clock(clock),
          m_app(app),
          m_frame(frame) {}

    // Gives the answers at the head of `statements` and returns how many
    // statements that took.
    std::size_t queueLeadingAnswers(const std::vector<Statement>& statements) {
        std::size_t count = 0;
        while (count < statements.size() && onlyQueues(statements[count])) {
            execute(statements[count++]);
        }
        return count;
    }

    // Prints what start-up and the opening of the windows showed (the tip, a
    // memo); a mistake in answering it is
    // the mistake of the answers at the head of the script, which end on line
    // `lastLine`.
    void showStartUp(int lastLine) {
        printForms(m_context.out, m_forms, 0);
        if (!m_forms.scriptErrors().empty()) {
            throw ScriptError(lastLine, m_forms.scriptErrors().back());
        }
    }

    // Runs the statements from `first` until the end or "E&xit"; throws
    // ScriptError.
    void run(const std::vector<Statement>& statements, std::size_t first) {
        for (std::size_t i = first; i < statements.size(); ++i) {
            const Statement& statement = statements[i];
            std::size_t formsBefore = m_forms.forms().size();
            std::size_t errorsBefore = m_forms.scriptErrors().size();
            execute(statement);
            printForms(m_context.out, m_forms, formsBefore);
            if (m_forms.scriptErrors().size() > errorsBefore) {
                throw ScriptError(statement.line, m_forms.scriptErrors().back());
            }
            if (m_frame.exitChosen()) {
                break;
            }
        }
        if (m_forms.unusedAnswers() > 0) {
            throw ScriptError(statements.back().line, "an answer was given to a form never shown");
        }
    }

private:
    CQuotariumView& activeView(int line) {
        CQuotariumView* view = m_frame.router().activeView();
        if (view == nullptr) {
            throw ScriptError(line, "no window is open");
        }
        return *view;
    }

    void execute(const Statement& s) {
        switch (s.verb) {
            case Verb::Command:
                if (!m_frame.router().route(s.id)) {
                    throw ScriptError(s.line,
                                      "command " + std::to_string(s.id) + " needs an open window");
                }
                m_frame.runPostedCommands();
                break;
            case Verb::Answer:
                m_forms.answer() = s.answer;
                break;
            case Verb::Yes:
            case Verb::No:
                m_forms.queueYesNo(s.verb == Verb::Yes);
                break;
            case Verb::Cancel:
                m_forms.queueYesNoCancel(YesNoCancel::Cancel);
                break;
            case Verb::File:
                m_files.queue(s.text);
                break;
            case Verb::NoFile:
                m_files.queue(std::nullopt);
                break;
            case Verb::Click:
                activeView(s.line).onLeftButtonDown({s.x, s.y});
                m_frame.runPostedCommands();
                break;
            case Verb::DoubleClick:
                activeView(s.line).onLeftDoubleClick({s.x, s.y});
                m_frame.runPostedCommands();
                break;
            case Verb::SelectRow: {
                // A click in the middle of the row's line; the header is line 0.
                CQuotariumView& view = activeView(s.line);
                const int lineHeight = view.textMetrics().lineHeight;
                const int y =
                    (s.x + 1) * lineHeight + lineHeight / 2 - view.host().scrollPosition().y;
                view.onLeftButtonDown({1, y});
                if (view.selectedRow() != s.x) {
                    throw ScriptError(s.line, "the table has no row " + std::to_string(s.x));
                }
                break;
            }
            case Verb::Window: {
                CQuotariumView* view = m_frame.findWindow(s.text);
                if (view == nullptr) {
                    throw ScriptError(s.line, "no window shows \"" + s.text + "\"");
                }
                m_frame.activate(*view);
                break;
            }
            case Verb::Today: {
                LocalDateTime moment = m_clock.now();
                moment.day = s.moment.day;
                moment.month = s.moment.month;
                moment.year = s.moment.year;
                m_clock.set(moment);
                break;
            }
            case Verb::Now: {
                LocalDateTime moment = m_clock.now();
                moment.hour = s.moment.hour;
                moment.minute = s.moment.minute;
                moment.second = s.moment.second;
                m_clock.set(moment);
                break;
            }
            case Verb::Tick:
                m_app.scheduler().autoUpdateTick();
                break;
        }
    }

    CliContext& m_context;
    ScriptedForms& m_forms;
    ScriptedFileChooser& m_files;
    FixedClock& m_clock;
    CQuotariumApp& m_app;
    HeadlessFrame& m_frame;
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
    std::ifstream in(options.script);
    if (!in) {
        return fail(context, options.script + ": cannot be read");
    }
    std::vector<Statement> statements;
    try {
        statements = parseScript(in);
    } catch (const ScriptError& error) {
        return fail(context, options.script + ": " + error.what());
    }

    FixedClock clock;
    clock.set(context.clock.now());
    ScriptedForms forms;
    forms.echoTo(&context.out);
    ScriptedFileChooser files;
    RecordingStatusBar status;
    status.echoTo(&context.out);
    CurlHttpClient http;
    ManualTimer timer;
    CQuotariumApp app(
        AppPlatform{forms, files, status, http, clock, timer, resolveQuoteServices(context.esiBase, context.yahooBase), ""});
    HeadlessFrame frame(app, clock, status);
    ScriptRun script(context, forms, files, clock, app, frame);

    // Start-up shows the tip (when tips are on), which the answers at the head
    // of the script may answer like any other form.
    const std::size_t leading = script.queueLeadingAnswers(statements);
    app.InitInstance();
    for (CQuotariumDoc* document : app.documents().documents()) {
        frame.openWindow(*document);
    }
    for (const std::string& path : options.files) {
        CQuotariumDoc* document = app.documents().openDocument(path);
        if (document == nullptr) {
            frame.closeAllWindows();
            app.documents().closeAllDocuments();
            return fail(context, path + ": cannot be opened");
        }
        frame.openWindow(*document);
    }

    try {
        script.showStartUp(leading > 0 ? statements[leading - 1].line : 0);
        if (!statements.empty()) {
            script.run(statements, leading);
        }
    } catch (const ScriptError& error) {
        frame.closeAllWindows();
        app.documents().closeAllDocuments();
        return fail(context, options.script + ": " + error.what());
    }

    int exitStatus = kExitOk;
    if (!options.noSave) {
        for (CQuotariumDoc* document : app.documents().documents()) {
            if (document->isModified() && !document->saveCommand()) {
                exitStatus = fail(context, document->title() + ": not saved");
            }
        }
    }
    frame.closeAllWindows();
    forms.setDefaultYesNo(false);  // what --no-save left modified stays unsaved
    if (!app.closeMainWindow()) {
        app.documents().closeAllDocuments();
    }
    app.ExitInstance();
    return exitStatus;
}

}  // namespace quotarium
