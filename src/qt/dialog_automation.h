#pragma once

#include <string>

class QFileDialog;
class QMessageBox;

namespace quotarium {

class FormDescription;
class FormDialog;

// Drives the real dialogs instead of a person (the desktop program's script
// mode). Each "shown" call comes from inside the dialog's own event loop once
// it is on screen; the automation then works its widgets and clicks its
// buttons as a person would. While an automation is set, file dialogs are
// Qt's own (not the desktop's) and do not ask before overwriting.
class DialogAutomation {
public:
    virtual ~DialogAutomation() = default;

    virtual void formShown(FormDialog& dialog, const FormDescription& form) = 0;
    // After the form ended with `result`, with the values it had when it
    // closed (before Cancel put back those it had on entry).
    virtual void formClosed(const FormDescription& form, const std::string& result) = 0;
    virtual void messageShown(QMessageBox& box, const std::string& text,
                              const std::string& title) = 0;
    virtual void questionShown(QMessageBox& box, const std::string& question, bool withCancel) = 0;
    virtual void fileDialogShown(QFileDialog& dialog, bool forSaving) = 0;
};

}  // namespace quotarium
