#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

#include "scripting/script.h"

namespace quotarium {

class CMainFrame;
class CQuotariumApp;
class FixedClock;
class ScriptedDialogs;
class ViewWidget;

// Runs a script (the language of `quotarium-cli run`) through the real
// windows: commands trigger their actions, answers go to the dialogs'
// automation, clicks are mouse events on the active view's viewport. Prints
// the forms of each statement after it, as `run` does.
class ScriptRunner {
public:
    ScriptRunner(CMainFrame& frame, CQuotariumApp& app, FixedClock& clock, ScriptedDialogs& dialogs,
                 std::ostream& out);

    // Gives the answers at the head of `statements` (before start-up, so that
    // they can answer the tip) and returns how many statements that took.
    std::size_t queueLeadingAnswers(const std::vector<Statement>& statements);
    // Prints the forms start-up and the opening of the windows showed (the
    // tip, a memo); a mistake in answering them is the mistake of the answers
    // at the head of the script, which end on line `lastLine`.
    void showStartUp(int lastLine);
    // Runs the statements from `first` until the end or "E&xit"; throws
    // ScriptError.
    void run(const std::vector<Statement>& statements, std::size_t first = 0);

private:
    void execute(const Statement& statement);
    void command(const Statement& statement);
    void waitForUpdates();
    ViewWidget& activeView(int line);
    void click(ViewWidget& widget, int x, int y, bool twice);
    void screenshot(const Statement& statement);

    CMainFrame& m_frame;
    CQuotariumApp& m_app;
    FixedClock& m_clock;
    ScriptedDialogs& m_dialogs;
    std::ostream& m_out;
};

}  // namespace quotarium
