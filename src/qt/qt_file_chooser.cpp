/*
 * Shows a modal QFileDialog for opening or saving and returns the chosen path. Both public methods
 * go through choose, which picks the parent, turns the filter string into Qt name filters, sets
 * the default suffix and points the dialog at the start through applyStart. With an automation
 * set, the dialog is made non-native and handed to it once exec is running.
 */
#include "qt/qt_file_chooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "qt/dialog_automation.h"
#include "qt/qt_file_filter.h"
#include "qt/qt_text.h"

namespace quotarium {

namespace {

// A start that names a folder opens in it; one that names a file (existing or
// not) opens in the file's folder with the name filled in.
void applyStart(QFileDialog& dialog, const QString& start) {
    if (start.isEmpty()) {
        return;
    }
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog.setDirectory(info.absoluteFilePath());
        return;
    }
    // A file in a folder that does not exist keeps the dialog's own folder but still has its name
    // filled in.
    if (info.absoluteDir().exists()) {
        dialog.setDirectory(info.absolutePath());
    }
    dialog.selectFile(info.fileName());
}

}  // namespace

QtFileChooser::QtFileChooser(QWidget* parent) : m_parent(parent) {}

std::optional<std::string> QtFileChooser::chooseFileToOpen(const std::string& start,
                                                           const std::string& filter,
                                                           const std::string& defaultExtension) {
    return choose(false, start, filter, defaultExtension);
}

std::optional<std::string> QtFileChooser::chooseFileToSave(const std::string& start,
                                                           const std::string& filter,
                                                           const std::string& defaultExtension) {
    return choose(true, start, filter, defaultExtension);
}

std::optional<std::string> QtFileChooser::choose(bool forSaving, const std::string& start,
                                                 const std::string& filter,
                                                 const std::string& defaultExtension) {
    // The innermost modal widget comes first, so the chooser sits on an open form; the QPointer
    // gives null once its widget is deleted, leaving the dialog without a parent.
    QWidget* parent = QApplication::activeModalWidget();
    QFileDialog dialog(parent != nullptr ? parent : m_parent.data());
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name not yet on disk; opening accepts only an existing file.
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = toQtNameFilters(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    if (!defaultExtension.empty()) {
        dialog.setDefaultSuffix(toQString(defaultExtension));
    }
    applyStart(dialog, toQString(start));
    if (m_automation != nullptr) {
        // The scripted chooser neither looks like the desktop's nor asks about
        // overwriting; a script must see the same.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        DialogAutomation* automation = m_automation;
        // A zero-delay timer fires only once exec's event loop runs, so the automation gets the
        // dialog already shown; with the dialog as context it never fires after the dialog is
        // gone.
        QTimer::singleShot(0, &dialog, [automation, &dialog, forSaving] {
            automation->fileDialogShown(dialog, forSaving);
        });
    }
    // Cancelling, or accepting with no file, yields nothing; otherwise the first selected path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return fromQString(dialog.selectedFiles().front());
}

}  // namespace quotarium
