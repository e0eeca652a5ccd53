#pragma once

#include <deque>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/form_host.h"
#include "platform/forms.h"
#include "qt/dialog_automation.h"
#include "scripted/scripted_forms.h"

namespace quotarium {

// Works the real dialogs from a script's queued answers, with the rules of
// the scripted forms (ScriptedForms): a form takes the answers at the front
// that are for it, fields are filled through their widgets by label, buttons
// are clicked; a form no answer is for is closed with its default button; a
// question takes the next answer or No; a file dialog the next file or Cancel.
// Messages and questions are printed at once; forms are kept until taken.
class ScriptedDialogs : public DialogAutomation {
public:
    // A form as it closed: its title, the button, and the form as shown.
    struct ClosedForm {
        std::string title;
        std::string result;
        FormDescription shown;
    };

    explicit ScriptedDialogs(std::ostream& out) : m_out(out) {}

    void queueAnswer(FormAnswer answer) { m_answers.push_back(std::move(answer)); }
    void queueYesNo(bool yes) { m_yesNo.push_back(yes); }
    void queueYesNoCancel(YesNoCancel answer) { m_yesNoCancel.push_back(answer); }
    void queueFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }
    void setDefaultYesNo(bool yes) { m_defaultYesNo = yes; }

    // The forms closed since the last call, in the order they closed.
    std::vector<ClosedForm> takeClosedForms();
    const std::vector<std::string>& scriptErrors() const { return m_scriptErrors; }
    std::size_t unusedAnswers() const { return m_answers.size(); }

    void formShown(FormDialog& dialog, const FormDescription& form) override;
    void formClosed(const FormDescription& form, const std::string& result) override;
    void messageShown(QMessageBox& box, const std::string& text, const std::string& title) override;
    void questionShown(QMessageBox& box, const std::string& question, bool withCancel) override;
    void fileDialogShown(QFileDialog& dialog, bool forSaving) override;

private:
    bool answersFor(const std::string& title) const;
    void closeUnanswered(FormDialog& dialog);
    void scriptError(FormDialog& dialog, const std::string& problem);
    void echo(const std::string& line);

    std::ostream& m_out;
    std::deque<FormAnswer> m_answers;
    std::deque<bool> m_yesNo;
    std::deque<YesNoCancel> m_yesNoCancel;
    std::deque<std::optional<std::string>> m_files;
    bool m_defaultYesNo = false;
    std::map<const FormDescription*, FormDescription> m_shown;
    std::vector<ClosedForm> m_closed;
    std::string m_lastClosedTitle;
    std::vector<std::string> m_scriptErrors;
};

}  // namespace quotarium
