#pragma once

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/form_host.h"
#include "platform/forms.h"
#include "scripting/form_answer.h"

namespace quotarium {

// What happens to a form no queued answer is for.
enum class Unanswered {
    Accept,  // press its default button, leaving the values as the program set them
    Cancel,
};

// One form as it was run. The descriptions are copies to look at: their actions
// may refer to things gone since, so their buttons are not for pressing.
struct FormRecord {
    std::string title;
    FormDescription shown;   // as the program handed it over
    FormDescription closed;  // as it was when it closed, before Cancel put the values back
    std::string result;
    int answersUsed = 0;
};

struct MessageRecord {
    std::string text;
    std::string title;
    MessageKind kind = MessageKind::Information;
};

struct QuestionRecord {
    std::string question;
    bool yes = false;
    bool cancelled = false;  // a Yes/No/Cancel question answered Cancel
};

// Answers forms and questions from queues instead of a person, and records all
// it was shown. Used by the tests and by quotarium-cli.
//
// A form takes the queued answers at the front that are for it. When its
// closing button is refused (a number out of range), the message is recorded
// and the next such answer goes on from there, as a person would after the
// message box; with none left the form ends with Cancel, so it never loops.
// A script mistake (no such field or button, text a field cannot take) is
// recorded in scriptErrors() and ends the form with Cancel, leaving the
// program's values as they were.
class ScriptedForms : public FormHost {
public:
    ScriptedForms() = default;

    // Queues an answer for the next form titled `formTitle` (any form if empty)
    // and returns it to be filled in. The reference stays valid until it is used.
    FormAnswer& answer(std::string formTitle = {});
    // How a form no answer is for is closed. A form shown again right after
    // itself with no answer left is always cancelled: the program is asking
    // again for something the script did not give, and accepting the same
    // values would only bring the form back.
    void whenUnanswered(Unanswered policy) { m_unanswered = policy; }
    void queueYesNo(bool yes) { m_yesNo.push_back(yes); }
    // Answers the next Yes/No/Cancel question. With none queued such a question
    // takes the next Yes/No answer, then the default.
    void queueYesNoCancel(YesNoCancel answer) { m_yesNoCancel.push_back(answer); }
    // The answer to questions once the queue is empty; No unless set.
    void setDefaultYesNo(bool yes) { m_defaultYesNo = yes; }
    // Also prints messages, questions with their answers and script errors, one
    // a line, to `out` (nullptr for silence, the default), in UTF-8.
    void echoTo(std::ostream* out) { m_echo = out; }

    using FormHost::messageBox;
    // The kind is recorded, not printed: the printed line is the same for all.
    void messageBox(std::string_view text, std::string_view title = {},
                    MessageKind kind = MessageKind::Information) override;
    bool askYesNo(std::string_view question) override;
    YesNoCancel askYesNoCancel(std::string_view question) override;

    const std::vector<FormRecord>& forms() const { return m_forms; }
    const std::vector<MessageRecord>& messages() const { return m_messages; }
    const std::vector<QuestionRecord>& questions() const { return m_questions; }
    const std::vector<std::string>& scriptErrors() const { return m_scriptErrors; }
    std::size_t unusedAnswers() const { return m_answers.size(); }

protected:
    std::string showForm(FormDescription& form) override;

private:
    std::string answerForm(FormDescription& form, int& answersUsed);
    std::string closeUnanswered(FormDescription& form);
    std::string scriptError(const FormDescription& form, const std::string& problem);
    void echo(const std::string& line);

    std::deque<FormAnswer> m_answers;
    Unanswered m_unanswered = Unanswered::Accept;
    std::deque<bool> m_yesNo;
    std::deque<YesNoCancel> m_yesNoCancel;
    bool m_defaultYesNo = false;
    std::ostream* m_echo = nullptr;

    std::vector<FormRecord> m_forms;
    std::vector<MessageRecord> m_messages;
    std::vector<QuestionRecord> m_questions;
    std::vector<std::string> m_scriptErrors;
};

}  // namespace quotarium
