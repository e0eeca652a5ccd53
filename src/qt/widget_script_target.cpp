/*
 * Drives the real main window the way a script asks, turning each statement into what a person
 * would do. Commands trigger the frame's actions, queued answers go to the scripted dialogs, and
 * clicks reach the active view's viewport as synthetic mouse events. The frame, application,
 * clock, dialogs and output stream are held by reference and must outlive the target.
 * finishStatement ends every statement: it waits until the application's updates are no longer
 * busy, lets posted events run, and then writes the lines of each form closed meanwhile to the
 * output. Screenshots and PDF printing first let queued work run, so they capture the settled
 * windows.
 */
#include "qt/widget_script_target.h"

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

// Delivers a left-button mouse event to `target` at once rather than through the queue. A release
// carries no held buttons, while a press or double-click carries the left one, as a real mouse
// reports them. The global position is mapped from `at`, so handlers that read either coordinate
// agree.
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
    // A second pass gives events posted during the first pass their turn as well.
    QCoreApplication::processEvents();
}

}  // namespace

WidgetScriptTarget::WidgetScriptTarget(CMainFrame& frame, CQuotariumApp& app, FixedClock& clock,
                                       ScriptedDialogs& dialogs, std::ostream& out)
    : m_frame(frame), m_app(app), m_clock(clock), m_dialogs(dialogs), m_out(out) {}

void WidgetScriptTarget::command(const Statement& s) {
    // Refreshed first so that each action's enabled state matches the windows as they are now; the
    // check below relies on it.
    m_frame.refresh();
    QAction* action = m_frame.commandAction(s.id);
    const CommandEntry* entry = findCommand(s.id);
    // Both the frame's action and the command table entry must exist; an unknown id stops the
    // script at the statement's line.
    if (action == nullptr || entry == nullptr) {
        throw ScriptError(s.line, "no command has the id " + std::to_string(s.id));
    }
    // A disabled command is an error only when it needs a window and none is open; otherwise it is
    // passed over without effect.
    if (!action->isEnabled()) {
        if (entry->level != CommandLevel::Application && m_frame.activeChild() == nullptr) {
            throw ScriptError(s.line, "command " + std::to_string(s.id) + " needs an open window");
        }
        return;  // greyed out: a person cannot choose it, and it would change nothing
    }
    action->trigger();
}

void WidgetScriptTarget::queueAnswer(const FormAnswer& answer) {
    m_dialogs.queueAnswer(answer);
}
void WidgetScriptTarget::queueYesNo(bool yes) {
    m_dialogs.queueYesNo(yes);
}
void WidgetScriptTarget::queueYesNoCancel(YesNoCancel answer) {
    m_dialogs.queueYesNoCancel(answer);
}
void WidgetScriptTarget::queueFile(std::optional<std::string> path) {
    m_dialogs.queueFile(std::move(path));
}

CQuotariumView* WidgetScriptTarget::activeView() {
    ViewWidget* widget = m_frame.activeViewWidget();
    return widget != nullptr ? &widget->view() : nullptr;
}

void WidgetScriptTarget::click(Point at, bool twice) {
    ViewWidget* widget = m_frame.activeViewWidget();
    // Without an active view the click is dropped.
    if (widget == nullptr) {
        return;
    }
    QWidget& viewport = *widget->viewport();
    const QPoint point(at.x, at.y);
    send(viewport, QEvent::MouseButtonPress, point);
    send(viewport, QEvent::MouseButtonRelease, point);
    // A double click is sent as press, release, double-click, release, so the view first sees a
    // single click, as it would from a person.
    if (twice) {
        send(viewport, QEvent::MouseButtonDblClick, point);
        send(viewport, QEvent::MouseButtonRelease, point);
    }
}

bool WidgetScriptTarget::activateWindow(const std::string& name) {
    const std::string path = DocumentManager::fullPath(name);
    for (CChildFrame* child : m_frame.childFrames()) {
        // A window matches on its document's full path, as DocumentManager::fullPath resolves
        // `name`, or on its title; the first match in the frame's order is activated.
        if (child->document().pathName() == path || child->document().title() == name) {
            m_frame.activate(*child);
            return true;
        }
    }
    return false;
}

LocalDateTime WidgetScriptTarget::now() const {
    return m_clock.now();
}
void WidgetScriptTarget::setNow(LocalDateTime moment) {
    m_clock.set(moment);
}

void WidgetScriptTarget::tick() {
    // One timer tick of the application; the frame is refreshed afterwards so that menus and
    // titles show its effects.
    m_app.timerTick();
    m_frame.refresh();
}

void WidgetScriptTarget::screenshot(const Statement& s) {
    settle();
    // The whole main frame is grabbed and saved as PNG, with the statement's text as the path; a
    // failed write stops the script.
    if (!m_frame.grab().save(QString::fromStdString(s.text), "PNG")) {
        throw ScriptError(s.line, "the picture cannot be written to \"" + s.text + "\"");
    }
}

// As "&Print..." prints once its dialog is answered with a PDF file; a
// failure is the message the user would see.
void WidgetScriptTarget::printPdf(const Statement& s) {
    settle();
    // Without an active view nothing is printed and no error is raised.
    if (CQuotariumView* view = activeView()) {
        m_frame.printing().printToPdf(*view, s.text);
    }
}

void WidgetScriptTarget::finishStatement() {
    // The order matters: settle runs whatever the finished updates left queued, and only then are
    // the closed forms collected, so forms closed during either step are reported.
    waitForUpdates();
    settle();
    for (const ScriptedDialogs::ClosedForm& form : m_dialogs.takeClosedForms()) {
        printFormLines(m_out, form.title, form.result, form.shown);
    }
}

std::size_t WidgetScriptTarget::scriptErrorCount() const {
    return m_dialogs.scriptErrors().size();
}
std::string WidgetScriptTarget::lastScriptError() const {
    // Empty when the dialogs have recorded no script error.
    return m_dialogs.scriptErrors().empty() ? std::string() : m_dialogs.scriptErrors().back();
}
std::size_t WidgetScriptTarget::unusedAnswers() const {
    return m_dialogs.unusedAnswers();
}
bool WidgetScriptTarget::exitChosen() const {
    return m_frame.exitChosen();
}

// Updates go on from the event loop; the next statement sees their end, as
// it does in a run of the command line.
void WidgetScriptTarget::waitForUpdates() {
    // Blocks until an event arrives instead of spinning, and returns only once the updates report
    // they are no longer busy.
    while (m_app.updates().busy()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

}  // namespace quotarium
