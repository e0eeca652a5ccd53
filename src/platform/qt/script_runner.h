#pragma once

#include <iosfwd>
#include <vector>

#include "platform/scripted/script.h"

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

    // Runs the statements until the end or "E&xit"; throws ScriptError.
    void run(const std::vector<Statement>& statements);

private:
    void execute(const Statement& statement);
    void command(const Statement& statement);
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
