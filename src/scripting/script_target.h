#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/form_host.h"
#include "platform/view_host.h"
#include "scripting/form_answer.h"
#include "scripting/script.h"

namespace quotarium {

class CQuotariumView;

// What a script works: the program's windows and the answers waiting for its
// forms, questions and file choosers. `quotarium-cli run` implements it with
// the scripted platform, `quotarium --script` with the real widgets; the
// ScriptInterpreter gives both the same meaning of every statement.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    // Chooses the menu command of `statement` as a person would; throws
    // ScriptError when it cannot be chosen at all.
    virtual void command(const Statement& statement) = 0;

    virtual void queueAnswer(const FormAnswer& answer) = 0;
    virtual void queueYesNo(bool yes) = 0;
    virtual void queueYesNoCancel(YesNoCancel answer) = 0;
    // The next file chooser's answer: a path, or Cancel.
    virtual void queueFile(std::optional<std::string> path) = 0;

    // The active window's view; nullptr when no window is open.
    virtual CQuotariumView* activeView() = 0;
    // A left click (two when `twice`) on the active view at `at`, in the
    // view's window coordinates.
    virtual void click(Point at, bool twice) = 0;
    // Makes the window of the watch list named `name` (a path or a title)
    // the active one; false when no window shows it.
    virtual bool activateWindow(const std::string& name) = 0;

    virtual LocalDateTime now() const = 0;
    virtual void setNow(LocalDateTime moment) = 0;
    // One tick of the auto update's timer.
    virtual void tick() = 0;
    // A picture of the main window, and the active window printed to a PDF
    // file; throw ScriptError when they cannot be made.
    virtual void screenshot(const Statement& statement) = 0;
    virtual void printPdf(const Statement& statement) = 0;

    // Lets what the last statement began come to its end (updates, posted
    // commands, repaints), then prints the forms shown since the last call.
    virtual void finishStatement() = 0;

    // The script mistakes found in answering forms so far, and the last one.
    virtual std::size_t scriptErrorCount() const = 0;
    virtual std::string lastScriptError() const = 0;
    // Answers queued that no form has taken yet.
    virtual std::size_t unusedAnswers() const = 0;
    // Whether "E&xit" was chosen.
    virtual bool exitChosen() const = 0;
};

}  // namespace quotarium
