#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/file_chooser.h"

namespace quotarium {

class DialogAutomation;

// File pickers on QFileDialog, modal over the innermost dialog open, else
// over the parent widget. The start may name a folder or a file; the default
// extension is added to a name typed without one; saving over an existing
// file asks first (not while an automation drives the dialog).
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    void setAutomation(DialogAutomation* automation) { m_automation = automation; }

    std::optional<std::string> chooseFileToOpen(const std::string& start, const std::string& filter,
                                                const std::string& defaultExtension) override;
    std::optional<std::string> chooseFileToSave(const std::string& start, const std::string& filter,
                                                const std::string& defaultExtension) override;

private:
    std::optional<std::string> choose(bool forSaving, const std::string& start,
                                      const std::string& filter,
                                      const std::string& defaultExtension);

    QPointer<QWidget> m_parent;
    DialogAutomation* m_automation = nullptr;
};

}  // namespace quotarium
