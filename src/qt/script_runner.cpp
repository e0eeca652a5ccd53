/*
 * Drives the real main window from parsed script statements. queueLeadingAnswers runs the answers
 * at the head of a script before start-up, showStartUp prints what start-up showed, and run
 * executes the rest. After each statement goes through execute, the runner waits for background
 * updates, lets queued events run, prints the forms that closed meanwhile and turns any new dialog
 * error into a ScriptError on the statement's line. Answers are only queued on ScriptedDialogs and
 * are used when a dialog opens later, so an answer left over at the end is itself an error.
 */
#include "qt/script_runner.h"

#include <QAction>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <ostream>
#include <string>

#include "app/command_table.h"
#include "app/quotarium_app.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "qt/child_frame.h"
#include "qt/main_frame.h"
#include "qt/qt_printing.h"
#include "qt/qt_text.h"
#include "qt/scripted_dialogs.h"
#include "qt/view_widget.h"
#include "scripted/fixed_clock.h"
#include "scripting/transcript.h"

namespace quotarium {

namespace {

// The press and double-click carry the left button as held, and the release carries no held
// button, as a real release does; sendEvent delivers before the call returns.
void send(QWidget& target, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

// Lets queued work run: posted view commands (the memo of a window just
// shown) and repaints.
void settle() {
    QCoreApplication::processEvents();
    // The second pass handles events posted while the first pass ran.
    QCoreApplication::processEvents();
}

}  // namespace

ScriptRunner::ScriptRunner(CMainFrame& frame, CQuotariumApp& app, FixedClock& clock,
                           ScriptedDialogs& dialogs, std::ostream& out)
    : m_frame(frame), m_app(app), m_clock(clock), m_dialogs(dialogs), m_out(out) {}

std::size_t ScriptRunner::queueLeadingAnswers(const std::vector<Statement>& statements) {
    std::size_t count = 0;
    // Stops at the first statement that does more than queue answers; for [answer, yes, command]
    // it returns 2, the index run should start from.
    while (count < statements.size() && onlyQueuesAnswers(statements[count])) {
        execute(statements[count++]);
    }
    return count;
}

void ScriptRunner::showStartUp(int lastLine) {
    // Any error counts here, since no statement has run yet.
    settle();
    for (const ScriptedDialogs::ClosedForm& form : m_dialogs.takeClosedForms()) {
        printFormLines(m_out, form.title, form.result, form.shown);
    }
    if (!m_dialogs.scriptErrors().empty()) {
        throw ScriptError(lastLine, m_dialogs.scriptErrors().back());
    }
}

void ScriptRunner::run(const std::vector<Statement>& statements, std::size_t first) {
    for (std::size_t i = first; i < statements.size(); ++i) {
        const Statement& statement = statements[i];
        // Errors recorded before the statement are not blamed on it: with 2 before and 3 after,
        // the third is thrown on this line.
        const std::size_t errorsBefore = m_dialogs.scriptErrors().size();
        execute(statement);
        waitForUpdates();
        settle();
        for (const ScriptedDialogs::ClosedForm& form : m_dialogs.takeClosedForms()) {
            printFormLines(m_out, form.title, form.result, form.shown);
        }
        if (m_dialogs.scriptErrors().size() > errorsBefore) {
            throw ScriptError(statement.line, m_dialogs.scriptErrors().back());
        }
        // Statements after the exit command are not run.
        if (m_frame.exitChosen()) {
            break;
        }
    }
    // An answer still queued was meant for a form that never opened; it is blamed on the last
    // line.
    if (m_dialogs.unusedAnswers() > 0 && !statements.empty()) {
        throw ScriptError(statements.back().line, "an answer was given to a form never shown");
    }
}

// Updates go on from the event loop; the next statement sees their end, as
// it does in a run of the command line.
void ScriptRunner::waitForUpdates() {
    while (m_app.updates().busy()) {
        // Blocks until an event arrives instead of spinning while updates are busy.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

ViewWidget& ScriptRunner::activeView(int line) {
    ViewWidget* widget = m_frame.activeViewWidget();
    if (widget == nullptr) {
        throw ScriptError(line, "no window is open");
    }
    return *widget;
}

void ScriptRunner::command(const Statement& s) {
    // The frame is refreshed before the action's enabled state is read.
    m_frame.refresh();
    QAction* action = m_frame.commandAction(s.id);
    const CommandEntry* entry = findCommand(s.id);
    if (action == nullptr || entry == nullptr) {
        throw ScriptError(s.line, "no command has the id " + std::to_string(s.id));
    }
    if (!action->isEnabled()) {
        // A greyed window-level command with no window open is a script mistake; any other greyed
        // command is skipped quietly.
        if (entry->level != CommandLevel::Application && m_frame.activeChild() == nullptr) {
            throw ScriptError(s.line, "command " + std::to_string(s.id) + " needs an open window");
        }
        return;  // greyed out: a person cannot choose it, and it would change nothing
    }
    action->trigger();
}

void ScriptRunner::click(ViewWidget& widget, int x, int y, bool twice) {
    QWidget& viewport = *widget.viewport();
    const QPoint at(x, y);
    send(viewport, QEvent::MouseButtonPress, at);
    send(viewport, QEvent::MouseButtonRelease, at);
    // Qt's own double click comes as press, release, double-click, release.
    if (twice) {
        send(viewport, QEvent::MouseButtonDblClick, at);
        send(viewport, QEvent::MouseButtonRelease, at);
    }
}

void ScriptRunner::screenshot(const Statement& s) {
    // Pending repaints run first, so the picture shows the latest state.
    settle();
    if (!m_frame.grab().save(QString::fromStdString(s.text), "PNG")) {
        throw ScriptError(s.line, "the picture cannot be written to \"" + s.text + "\"");
    }
}

void ScriptRunner::execute(const Statement& s) {
    switch (s.verb) {
        case Verb::Command:
            command(s);
            break;
        case Verb::Answer:
            m_dialogs.queueAnswer(s.answer);
            break;
        case Verb::Yes:
        case Verb::No:
            m_dialogs.queueYesNo(s.verb == Verb::Yes);
            break;
        case Verb::Cancel:
            m_dialogs.queueYesNoCancel(YesNoCancel::Cancel);
            break;
        case Verb::File:
            m_dialogs.queueFile(s.text);
            break;
        case Verb::NoFile:
            m_dialogs.queueFile(std::nullopt);
            break;
        case Verb::Click:
        case Verb::DoubleClick:
            click(activeView(s.line), s.x, s.y, s.verb == Verb::DoubleClick);
            break;
        case Verb::SelectRow: {
            // A click in the middle of the row's line; the header is line 0.
            ViewWidget& widget = activeView(s.line);
            CQuotariumView& view = widget.view();
            const int lineHeight = view.textMetrics().lineHeight;
            const int y = (s.x + 1) * lineHeight + lineHeight / 2 - widget.scrollPosition().y;
            click(widget, 1, y, false);
            // A click past the last row leaves some other row selected, which is how a missing row
            // shows.
            if (view.selectedRow() != s.x) {
                throw ScriptError(s.line, "the table has no row " + std::to_string(s.x));
            }
            break;
        }
        case Verb::Window: {
            const std::string path = DocumentManager::fullPath(s.text);
            for (CChildFrame* child : m_frame.childFrames()) {
                // A window matches by its full path or by its title, and the first match is
                // activated.
                if (child->document().pathName() == path || child->document().title() == s.text) {
                    m_frame.activate(*child);
                    return;
                }
            }
            throw ScriptError(s.line, "no window shows \"" + s.text + "\"");
        }
        case Verb::Today:
        case Verb::Now:
            // The clock takes the moment applyMoment makes from the statement and the clock's
            // current time.
            m_clock.set(applyMoment(s, m_clock.now()));
            break;
        case Verb::Tick:
            // The app's timer tick is called directly, so the script decides when ticks happen.
            m_app.timerTick();
            m_frame.refresh();
            break;
        case Verb::Screenshot:
            screenshot(s);
            break;
        case Verb::PrintPdf:
            // As "&Print..." prints once its dialog is answered with a PDF
            // file; a failure is the message the user would see.
            settle();
            m_frame.printing().printToPdf(activeView(s.line).view(), s.text);
            break;
    }
}

}  // namespace quotarium
