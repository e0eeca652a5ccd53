#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

#include "scripting/script_target.h"

namespace quotarium {

class CMainFrame;
class CQuotariumApp;
class FixedClock;
class ScriptedDialogs;
class ViewWidget;

// The real windows as a script works them (`quotarium --script`): commands
// trigger their actions, answers go to the dialogs' automation, clicks are
// mouse events on the active view's viewport. A statement ends once the
// updates it began have ended and the event loop has settled.
class WidgetScriptTarget : public ScriptTarget {
public:
    WidgetScriptTarget(CMainFrame& frame, CQuotariumApp& app, FixedClock& clock,
                       ScriptedDialogs& dialogs, std::ostream& out);

    void command(const Statement& statement) override;
    void queueAnswer(const FormAnswer& answer) override;
    void queueYesNo(bool yes) override;
    void queueYesNoCancel(YesNoCancel answer) override;
    void queueFile(std::optional<std::string> path) override;
    CQuotariumView* activeView() override;
    void click(Point at, bool twice) override;
    bool activateWindow(const std::string& name) override;
    LocalDateTime now() const override;
    void setNow(LocalDateTime moment) override;
    void tick() override;
    void screenshot(const Statement& statement) override;
    void printPdf(const Statement& statement) override;
    void finishStatement() override;
    std::size_t scriptErrorCount() const override;
    std::string lastScriptError() const override;
    std::size_t unusedAnswers() const override;
    bool exitChosen() const override;

private:
    void waitForUpdates();

    CMainFrame& m_frame;
    CQuotariumApp& m_app;
    FixedClock& m_clock;
    ScriptedDialogs& m_dialogs;
    std::ostream& m_out;
};

}  // namespace quotarium
