#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/form_host.h"

namespace quotarium {

class DialogAutomation;

// Forms as FormDialogs, messages and questions as QMessageBoxes, each modal
// over the innermost dialog open (so a form opened by a form's button sits
// on it), else over the parent widget.
class QtFormHost : public FormHost {
public:
    explicit QtFormHost(QWidget* parent = nullptr);

    void setParentWidget(QWidget* parent) { m_parent = parent; }
    QWidget* parentWidget() const { return m_parent; }
    // The automation told of every dialog shown; nullptr (the default) for a person.
    void setAutomation(DialogAutomation* automation) { m_automation = automation; }
    DialogAutomation* automation() const { return m_automation; }

    using FormHost::messageBox;
    // The title "Quotarium" stands in for an empty one; the kind gives the icon.
    void messageBox(std::string_view text, std::string_view title = {},
                    MessageKind kind = MessageKind::Information) override;
    bool askYesNo(std::string_view question) override;
    // Closing the box (Esc or its close button) is Cancel.
    YesNoCancel askYesNoCancel(std::string_view question) override;

protected:
    std::string showForm(FormDescription& form) override;

private:
    QWidget* dialogParent() const;
    int ask(std::string_view question, bool withCancel);

    QPointer<QWidget> m_parent;
    DialogAutomation* m_automation = nullptr;
};

}  // namespace quotarium
