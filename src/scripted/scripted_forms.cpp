/*
 * Plays a person at the program's dialogs from queued answers. Message boxes and questions are
 * recorded and echoed, and questions take their answers from the queues or the default. showForm
 * runs answerForm, which uses up the answers matching the form's title: it enters fields, presses
 * buttons and tries again after a refused close. The form is then recorded both as shown and as
 * closed. Any script mistake cancels the form and is kept in scriptErrors.
 */
#include "scripted/scripted_forms.h"

#include <ostream>
#include <utility>

#include "model/text_encoding.h"
#include "scripting/transcript.h"

namespace quotarium {

FormAnswer& ScriptedForms::answer(std::string formTitle) {
    // emplace_back on a deque leaves references to existing elements valid, so the returned answer
    // can still be filled in while more answers are queued.
    FormAnswer& queued = m_answers.emplace_back();
    queued.form = std::move(formTitle);
    return queued;
}

void ScriptedForms::messageBox(std::string_view text, std::string_view title, MessageKind kind) {
    m_messages.push_back(MessageRecord{std::string(text), std::string(title), kind});
    echo(messageLine(text, title));
}

bool ScriptedForms::askYesNo(std::string_view question) {
    bool yes = m_defaultYesNo;
    if (!m_yesNo.empty()) {
        yes = m_yesNo.front();
        m_yesNo.pop_front();
    }
    m_questions.push_back(QuestionRecord{std::string(question), yes, false});
    echo(questionLine(question, yes ? YesNoCancel::Yes : YesNoCancel::No));
    return yes;
}

YesNoCancel ScriptedForms::askYesNoCancel(std::string_view question) {
    if (m_yesNoCancel.empty()) {
        // With no Yes/No/Cancel answer queued, the Yes/No queue or the default decides, so this
        // path never returns Cancel.
        return askYesNo(question) ? YesNoCancel::Yes : YesNoCancel::No;
    }
    YesNoCancel answer = m_yesNoCancel.front();
    m_yesNoCancel.pop_front();
    bool yes = answer == YesNoCancel::Yes;
    bool cancelled = answer == YesNoCancel::Cancel;
    m_questions.push_back(QuestionRecord{std::string(question), yes, cancelled});
    echo(questionLine(question, answer));
    return answer;
}

std::string ScriptedForms::showForm(FormDescription& form) {
    // shown copies the form before any answer touches it; closed is overwritten once answering
    // ends.
    FormRecord record{form.title(), form, form, {}, 0};
    record.result = answerForm(form, record.answersUsed);
    record.closed = form;
    m_forms.push_back(std::move(record));
    return m_forms.back().result;
}

std::string ScriptedForms::answerForm(FormDescription& form, int& answersUsed) {
    while (true) {
        // An answer with an empty title fits any form; an answer with a different title ends the
        // matching for this form.
        if (m_answers.empty() ||
            !(m_answers.front().form.empty() || m_answers.front().form == form.title())) {
            // A form shown again straight after itself (the program refused
            // what it was given) is cancelled once the script has nothing more
            // to say, so that accepting the same values cannot loop for ever.
            bool shownAgain = !m_forms.empty() && m_forms.back().title == form.title();
            // Once this form has used an answer, an unmatched front means the script is done with
            // it, so a refused value ends in Cancel instead of being pressed again.
            if (answersUsed > 0 || shownAgain) {
                return std::string(kCancelButton);
            }
            if (!m_answers.empty()) {
                // An answer meant for a form that never came would otherwise
                // drift on to the wrong forms; stop before anything is changed.
                return scriptError(form, answerForAnotherForm(m_answers.front().form));
            }
            return closeUnanswered(form);
        }
        FormAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        ++answersUsed;

        // Text steps go through form.enter, which may refuse the text. Press steps may only reach
        // Action buttons, whose messages appear as warnings without closing the form.
        for (const FormAnswer::Step& step : answer.steps) {
            if (!step.press) {
                std::string problem = form.enter(step.name, step.text);
                if (!problem.empty()) {
                    return scriptError(form, problem);
                }
                continue;
            }
            const FormButton* button = form.findButton(step.name);
            if (button == nullptr || button->role != ButtonRole::Action) {
                return scriptError(form, "No action button \"" + step.name + "\".");
            }
            ButtonOutcome outcome = form.press(step.name);
            if (!outcome.message.empty()) {
                messageBox(outcome.message, MessageKind::Warning);
            }
        }

        std::string closing = answer.button;
        // With no closing button named, the default button closes the form, or Cancel when the
        // form has none.
        if (closing.empty()) {
            const FormButton* byDefault = form.defaultButton();
            closing = byDefault != nullptr ? byDefault->label : std::string(kCancelButton);
        }
        if (closing == kCancelButton) {
            return closing;  // the window can always be closed, Cancel button or not
        }
        const FormButton* button = form.findButton(closing);
        // An Action button cannot close a form, so naming one here is a script error.
        if (button == nullptr || button->role == ButtonRole::Action) {
            return scriptError(form, "No closing button \"" + closing + "\".");
        }
        ButtonOutcome outcome = form.press(closing);
        if (outcome.closed) {
            return outcome.result;
        }
        // A refused close shows its message and loops to the next matching answer, as a person
        // would after the message box.
        messageBox(outcome.message, MessageKind::Warning);
    }
}

std::string ScriptedForms::closeUnanswered(FormDescription& form) {
    const FormButton* button = form.defaultButton();
    // Under the Cancel policy, or with no default button, nothing is pressed.
    if (m_unanswered == Unanswered::Cancel || button == nullptr) {
        return std::string(kCancelButton);
    }
    ButtonOutcome outcome = form.press(button->label);
    if (outcome.closed) {
        return outcome.result;
    }
    // The program's own values are refused; nobody is there to correct them.
    messageBox(outcome.message, MessageKind::Warning);
    return std::string(kCancelButton);
}

std::string ScriptedForms::scriptError(const FormDescription& form, const std::string& problem) {
    std::string line = "Form \"" + form.title() + "\": " + problem;
    m_scriptErrors.push_back(line);
    echo(line);
    return std::string(kCancelButton);
}

void ScriptedForms::echo(const std::string& line) {
    if (m_echo != nullptr) {
        *m_echo << windows1252ToUtf8(line) << '\n';
    }
}

}  // namespace quotarium
