/*
 * Runs parsed statements against a ScriptTarget. queueLeadingAnswers executes the queue-only
 * statements at the head of the script. showStartUp lets the target finish and reports any script
 * error it recorded. run then executes the rest, from the index queueLeadingAnswers returned.
 * After each statement, run has the target finish it and turns any newly counted script error into
 * a ScriptError at that line; choosing exit stops early.
 */
#include "scripting/script_interpreter.h"

#include <string>

#include "display/quotarium_view.h"
#include "scripting/script_target.h"

namespace quotarium {

namespace {

CQuotariumView& activeViewOf(ScriptTarget& target, int line) {
    CQuotariumView* view = target.activeView();
    if (view == nullptr) {
        throw ScriptError(line, "no window is open");
    }
    return *view;
}

}  // namespace

// The count returned is the index where run should start.
std::size_t ScriptInterpreter::queueLeadingAnswers(const std::vector<Statement>& statements) {
    std::size_t count = 0;
    while (count < statements.size() && onlyQueuesAnswers(statements[count])) {
        execute(statements[count++]);
    }
    return count;
}

void ScriptInterpreter::showStartUp(int lastLine) {
    m_target.finishStatement();
    if (m_target.scriptErrorCount() > 0) {
        throw ScriptError(lastLine, m_target.lastScriptError());
    }
}

void ScriptInterpreter::run(const std::vector<Statement>& statements, std::size_t first) {
    for (std::size_t i = first; i < statements.size(); ++i) {
        const Statement& statement = statements[i];
        // Comparing with the count taken before the statement blames only the errors it caused.
        const std::size_t errorsBefore = m_target.scriptErrorCount();
        execute(statement);
        m_target.finishStatement();
        if (m_target.scriptErrorCount() > errorsBefore) {
            throw ScriptError(statement.line, m_target.lastScriptError());
        }
        if (m_target.exitChosen()) {
            break;
        }
    }
    // Also checked after an early exit. It needs a last line to name, so an empty script skips it.
    if (m_target.unusedAnswers() > 0 && !statements.empty()) {
        throw ScriptError(statements.back().line, "an answer was given to a form never shown");
    }
}

void ScriptInterpreter::execute(const Statement& s) {
    switch (s.verb) {
        case Verb::Command:
            m_target.command(s);
            break;
        case Verb::Answer:
            m_target.queueAnswer(s.answer);
            break;
        case Verb::Yes:
        case Verb::No:
            m_target.queueYesNo(s.verb == Verb::Yes);
            break;
        case Verb::Cancel:
            m_target.queueYesNoCancel(YesNoCancel::Cancel);
            break;
        case Verb::File:
            m_target.queueFile(s.text);
            break;
        case Verb::NoFile:
            m_target.queueFile(std::nullopt);
            break;
        case Verb::Click:
        case Verb::DoubleClick:
            // The view itself is unused here; the call only refuses a click when no window is
            // open.
            activeViewOf(m_target, s.line);
            m_target.click({s.x, s.y}, s.verb == Verb::DoubleClick);
            break;
        case Verb::SelectRow:
            selectRow(s);
            break;
        case Verb::Window:
            if (!m_target.activateWindow(s.text)) {
                throw ScriptError(s.line, "no window shows \"" + s.text + "\"");
            }
            break;
        case Verb::Today:
        case Verb::Now:
            m_target.setNow(applyMoment(s, m_target.now()));
            break;
        case Verb::Tick:
            m_target.tick();
            break;
        case Verb::Screenshot:
            m_target.screenshot(s);
            break;
        case Verb::PrintPdf:
            activeViewOf(m_target, s.line);
            m_target.printPdf(s);
            break;
    }
}

// A click in the middle of the row's line; the header is line 0.
void ScriptInterpreter::selectRow(const Statement& s) {
    CQuotariumView& view = activeViewOf(m_target, s.line);
    const int lineHeight = view.textMetrics().lineHeight;
    // Row N lies on line N+1, below the header. Adding half a line aims at its middle, and
    // subtracting the scroll offset gives client coordinates. For row 2 with line height 15 and no
    // scrolling, 3*15 + 7 = 52.
    const int y = (s.x + 1) * lineHeight + lineHeight / 2 - view.host().scrollPosition().y;
    m_target.click({1, y}, false);
    // Reading the selection back confirms the click landed on the row. This is how a row number
    // past the end of the table is caught.
    if (view.selectedRow() != s.x) {
        throw ScriptError(s.line, "the table has no row " + std::to_string(s.x));
    }
}

}  // namespace quotarium
