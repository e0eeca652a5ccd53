/*
 * Answers the real dialogs from queues a script fills: form answers, yes/no and yes/no/cancel
 * answers, and file paths, each taken from its front. formShown works through the answers meant
 * for a form until one closes it, and formClosed records the form with its result for
 * takeClosedForms. Mistakes become lines in m_scriptErrors, which the caller checks after each
 * statement. Messages and questions are echoed to the output as they are answered.
 */
#include "qt/scripted_dialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <ostream>

#include "model/text_encoding.h"
#include "qt/form_dialog.h"
#include "qt/qt_text.h"
#include "scripting/transcript.h"

namespace quotarium {

std::vector<ScriptedDialogs::ClosedForm> ScriptedDialogs::takeClosedForms() {
    std::vector<ClosedForm> closed = std::move(m_closed);
    // Clearing after the move makes sure the next forms start from an empty list.
    m_closed.clear();
    return closed;
}

bool ScriptedDialogs::answersFor(const std::string& title) const {
    // Only the front answer counts, and one with no form name fits any form.
    return !m_answers.empty() &&
           (m_answers.front().form.empty() || m_answers.front().form == title);
}

void ScriptedDialogs::formShown(FormDialog& dialog, const FormDescription& form) {
    // A copy of the description as shown, kept for formClosed; showing the same form object again
    // replaces it.
    m_shown.insert_or_assign(&form, form);
    const std::string title = form.title();
    int answersUsed = 0;
    // Each pass applies one answer. A refused closing button loops back for the next one, as when
    // OK is refused and the following answer corrects a field.
    while (true) {
        if (!answersFor(title)) {
            // As the scripted forms do: a form shown again straight after
            // itself with nothing more to say is cancelled, so it cannot loop.
            if (answersUsed > 0 || m_lastClosedTitle == title) {
                dialog.reject();
            } else if (!m_answers.empty()) {
                // Answers are queued but the front one names another form, so the script and the
                // program disagree about which form comes next.
                scriptError(dialog, answerForAnotherForm(m_answers.front().form));
            } else {
                closeUnanswered(dialog);
            }
            return;
        }
        FormAnswer answer = std::move(m_answers.front());
        m_answers.pop_front();
        ++answersUsed;

        for (const FormAnswer::Step& step : answer.steps) {
            if (!step.press) {
                // A non-empty result is the dialog's reason the text could not be entered.
                std::string problem = dialog.enter(step.name, step.text);
                if (!problem.empty()) {
                    scriptError(dialog, problem);
                    return;
                }
                continue;
            }
            const FormButton* button = dialog.form().findButton(step.name);
            QAbstractButton* widget = dialog.button(step.name);
            // Only action buttons may be pressed as a step; closing buttons are chosen by the
            // answer's button.
            if (button == nullptr || button->role != ButtonRole::Action || widget == nullptr) {
                scriptError(dialog, "No action button \"" + step.name + "\".");
                return;
            }
            widget->click();
        }

        std::string closing = answer.button;
        if (closing.empty()) {
            const FormButton* byDefault = dialog.form().defaultButton();
            // With no button named, the default button closes the form, or Cancel when there is
            // none.
            closing = byDefault != nullptr ? byDefault->label : std::string(kCancelButton);
        }
        if (closing == kCancelButton) {
            dialog.reject();  // the window can always be closed, Cancel button or not
            return;
        }
        const FormButton* button = dialog.form().findButton(closing);
        QAbstractButton* widget = dialog.button(closing);
        // An action button does not close a form, so it cannot be the closing one.
        if (button == nullptr || button->role == ButtonRole::Action || widget == nullptr) {
            scriptError(dialog, "No closing button \"" + closing + "\".");
            return;
        }
        widget->click();
        // Hidden means the button closed the dialog.
        if (!dialog.isVisible()) {
            return;
        }
        // Refused: the dialog has shown why; the next answer goes on from here.
    }
}

void ScriptedDialogs::closeUnanswered(FormDialog& dialog) {
    const FormButton* button = dialog.form().defaultButton();
    // Without a default button or its widget, the form is cancelled.
    QAbstractButton* widget = button != nullptr ? dialog.button(button->label) : nullptr;
    if (widget == nullptr) {
        dialog.reject();
        return;
    }
    widget->click();
    if (dialog.isVisible()) {
        dialog.reject();  // the program's own values were refused; nobody can correct them
    }
}

void ScriptedDialogs::scriptError(FormDialog& dialog, const std::string& problem) {
    std::string line = "Form \"" + dialog.form().title() + "\": " + problem;
    // Recorded for the runner to throw after the statement and echoed at once; the dialog is
    // rejected so that it closes.
    m_scriptErrors.push_back(line);
    echo(line);
    dialog.reject();
}

void ScriptedDialogs::formClosed(const FormDescription& form, const std::string& result) {
    auto shown = m_shown.find(&form);
    // Falls back to the form as it is now when formShown never saw it.
    FormDescription asShown = shown != m_shown.end() ? shown->second : form;
    if (shown != m_shown.end()) {
        m_shown.erase(shown);
    }
    // Read by formShown to cancel a form shown again straight after itself.
    m_lastClosedTitle = form.title();
    m_closed.push_back(ClosedForm{form.title(), result, std::move(asShown)});
}

void ScriptedDialogs::messageShown(QMessageBox& box, const std::string& text,
                                   const std::string& title) {
    echo(messageLine(text, title));
    // Clicks OK when the box has that button, so the box closes as a person's click would;
    // otherwise the box is accepted.
    if (QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box.accept();
    }
}

void ScriptedDialogs::questionShown(QMessageBox& box, const std::string& question,
                                    bool withCancel) {
    // Without a queued answer, the default set by setDefaultYesNo is used, which is No unless
    // changed.
    YesNoCancel answer = m_defaultYesNo ? YesNoCancel::Yes : YesNoCancel::No;
    // A question with Cancel takes from the yes/no/cancel queue first and falls back to the yes/no
    // queue, so with only [yes] queued it answers Yes; a question without Cancel never takes from
    // the yes/no/cancel queue.
    if (withCancel && !m_yesNoCancel.empty()) {
        answer = m_yesNoCancel.front();
        m_yesNoCancel.pop_front();
    } else if (!m_yesNo.empty()) {
        answer = m_yesNo.front() ? YesNoCancel::Yes : YesNoCancel::No;
        m_yesNo.pop_front();
    }
    echo(questionLine(question, answer));
    const QMessageBox::StandardButton standard = answer == YesNoCancel::Yes  ? QMessageBox::Yes
                                                 : answer == YesNoCancel::No ? QMessageBox::No
                                                                             : QMessageBox::Cancel;
    // A box without the chosen button, such as Cancel on a yes/no box, is rejected.
    if (QAbstractButton* button = box.button(standard)) {
        button->click();
    } else {
        box.reject();
    }
}

void ScriptedDialogs::fileDialogShown(QFileDialog& dialog, bool forSaving) {
    (void)forSaving;
    std::optional<std::string> path;
    // An empty queue or a queued no-file entry cancels the dialog.
    if (!m_files.empty()) {
        path = std::move(m_files.front());
        m_files.pop_front();
    }
    if (!path) {
        dialog.reject();
        return;
    }
    // The path is taken as the script gives it, like the scripted chooser's,
    // without the dialog's own checks: the program reports what is wrong.
    const QFileInfo file(QDir::current(), toQString(*path));
    dialog.setDirectory(file.absolutePath());
    dialog.selectFile(file.absoluteFilePath());
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

void ScriptedDialogs::echo(const std::string& line) {
    // Lines are held in Windows-1252 and written as UTF-8.
    m_out << windows1252ToUtf8(line) << '\n';
}

}  // namespace quotarium
