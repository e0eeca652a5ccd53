/*
 * Shows the program's messages, yes/no questions and forms as modal Qt dialogs over dialogParent.
 * askYesNo and askYesNoCancel share ask, which builds the box and turns the clicked button back
 * into a QMessageBox standard button. With an automation set, each dialog is handed to it by a
 * zero-delay timer tied to the dialog, which fires once exec has started the dialog's event loop;
 * showForm also reports the form's result after it closes.
 */
#include "qt/qt_form_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "qt/dialog_automation.h"
#include "qt/form_dialog.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

const QString kProgramName = QStringLiteral("Quotarium");

// Information, and any kind not matched, gets the information icon.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            break;
    }
    return QMessageBox::Information;
}

}  // namespace

QtFormHost::QtFormHost(QWidget* parent) : m_parent(parent) {}

QWidget* QtFormHost::dialogParent() const {
    // The innermost modal dialog open (a form whose button opened this one),
    // else the program's window.
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : m_parent.data();
}

void QtFormHost::messageBox(std::string_view text, std::string_view title, MessageKind kind) {
    QMessageBox box(iconOf(kind), title.empty() ? kProgramName : toQString(title), toQString(text),
                    QMessageBox::Ok, dialogParent());
    if (m_automation != nullptr) {
        DialogAutomation* automation = m_automation;
        // Text and title are copied into the lambda as strings, so the callback holds no view of
        // the caller's text.
        QTimer::singleShot(
            0, &box, [automation, &box, text = std::string(text), title = std::string(title)] {
                automation->messageShown(box, text, title);
            });
    }
    box.exec();
}

int QtFormHost::ask(std::string_view question, bool withCancel) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) {
        buttons |= QMessageBox::Cancel;
    }
    QMessageBox box(QMessageBox::Question, kProgramName, toQString(question), buttons,
                    dialogParent());
    // Enter answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the close button: Cancel where there is one, else No.
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    if (m_automation != nullptr) {
        DialogAutomation* automation = m_automation;
        QTimer::singleShot(0, &box,
                           [automation, &box, question = std::string(question), withCancel] {
                               automation->questionShown(box, question, withCancel);
                           });
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // No clicked button, as when the box is closed another way, counts as Cancel or No, the same
    // as the escape button.
    return clicked != nullptr ? box.standardButton(clicked)
                              : (withCancel ? QMessageBox::Cancel : QMessageBox::No);
}

bool QtFormHost::askYesNo(std::string_view question) {
    return ask(question, false) == QMessageBox::Yes;
}

YesNoCancel QtFormHost::askYesNoCancel(std::string_view question) {
    switch (ask(question, true)) {
        case QMessageBox::Yes:
            return YesNoCancel::Yes;
        case QMessageBox::No:
            return YesNoCancel::No;
        // Cancel, and any other button value, becomes Cancel.
        default:
            return YesNoCancel::Cancel;
    }
}

std::string QtFormHost::showForm(FormDescription& form) {
    FormDialog dialog(form, *this, dialogParent());
    if (m_automation != nullptr) {
        DialogAutomation* automation = m_automation;
        QTimer::singleShot(0, &dialog,
                           [automation, &dialog, &form] { automation->formShown(dialog, form); });
    }
    dialog.exec();
    // The result is read after exec returns and given to formClosed before it is returned.
    std::string result = dialog.result();
    if (m_automation != nullptr) {
        m_automation->formClosed(form, result);
    }
    return result;
}

}  // namespace quotarium
