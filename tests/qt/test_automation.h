#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "qt/dialog_automation.h"
#include "qt/form_dialog.h"

namespace quotarium::testing {

// Stands in for the person at the dialogs: each form shown runs the next
// queued step; message boxes are read and closed with OK; questions take the
// queued answers. A form its step leaves open is cancelled, and a form with
// no step left is cancelled at once, so no test can hang on a dialog.
class TestAutomation : public DialogAutomation {
public:
    using FormStep = std::function<void(FormDialog&)>;
    using FileStep = std::function<void(QFileDialog&)>;

    struct Closed {
        std::string title;
        std::string result;
        FormDescription values{""};
    };

    void onForm(FormStep step) { m_formSteps.push_back(std::move(step)); }
    void onFile(FileStep step) { m_fileSteps.push_back(std::move(step)); }
    // The button each next question is answered with; QMessageBox::NoButton
    // closes the box as its window's close button does.
    void answer(QMessageBox::StandardButton button) { m_answers.push_back(button); }

    void formShown(FormDialog& dialog, const FormDescription& form) override {
        shownTitles.push_back(form.title());
        if (!m_formSteps.empty()) {
            FormStep step = std::move(m_formSteps.front());
            m_formSteps.pop_front();
            step(dialog);
        }
        if (dialog.isVisible()) {
            leftOpen.push_back(form.title());
            dialog.reject();
        }
    }

    void formClosed(const FormDescription& form, const std::string& result) override {
        closed.push_back(Closed{form.title(), result, form});
    }

    void messageShown(QMessageBox& box, const std::string& text,
                      const std::string& title) override {
        messages.push_back(text);
        messageTitles.push_back(title);
        boxTitles.push_back(box.windowTitle().toStdString());
        messageParents.push_back(box.parentWidget());
        box.button(QMessageBox::Ok)->click();
    }

    void questionShown(QMessageBox& box, const std::string& question, bool withCancel) override {
        questions.push_back(question);
        questionsWithCancel.push_back(withCancel);
        QMessageBox::StandardButton answer = QMessageBox::NoButton;
        if (!m_answers.empty()) {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        if (answer == QMessageBox::NoButton) {
            box.close();
        } else {
            box.button(answer)->click();
        }
    }

    void fileDialogShown(QFileDialog& dialog, bool forSaving) override {
        fileDialogsForSaving.push_back(forSaving);
        if (!m_fileSteps.empty()) {
            FileStep step = std::move(m_fileSteps.front());
            m_fileSteps.pop_front();
            step(dialog);
        }
        if (dialog.isVisible()) {
            dialog.reject();
        }
    }

    std::vector<std::string> shownTitles;
    std::vector<std::string> leftOpen;
    std::vector<Closed> closed;
    std::vector<std::string> messages;
    std::vector<std::string> messageTitles;
    std::vector<std::string> boxTitles;
    std::vector<QWidget*> messageParents;
    std::vector<std::string> questions;
    std::vector<bool> questionsWithCancel;
    std::vector<bool> fileDialogsForSaving;

private:
    std::deque<FormStep> m_formSteps;
    std::deque<FileStep> m_fileSteps;
    std::deque<QMessageBox::StandardButton> m_answers;
};

}  // namespace quotarium::testing
