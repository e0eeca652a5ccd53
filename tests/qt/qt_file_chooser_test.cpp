/*
 * Drives QtFileChooser's open and save dialogs through a TestAutomation hook, which receives each
 * QFileDialog, checks how it was set up, then selects a file and accepts or rejects it. The
 * fixture makes a temporary folder holding an empty demo.qtw, so an open dialog in ExistingFile
 * mode has a real file to pick. The last test gives its chooser no automation. It reaches the
 * modal dialog through a zero-delay timer instead.
 */
#include "qt/qt_file_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "test_automation.h"

namespace quotarium {
namespace {

using testing::TestAutomation;

class QtFileChooserTest : public ::testing::Test {
protected:
    QtFileChooserTest() {
        chooser.setAutomation(&automation);
        existing = path("demo.qtw");
        QFile file(QString::fromStdString(existing));
        // Opening for writing creates the file empty, and QFile closes it when the constructor
        // ends, so the file exists before every test body runs.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }

    std::string path(const char* name) const {
        return dir.filePath(QString::fromLatin1(name)).toStdString();
    }
    std::string folder() const { return dir.path().toStdString(); }

    // QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder when the
    // fixture is destroyed.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/qt_file_chooser_test-XXXXXX")};
    TestAutomation automation;
    QtFileChooser chooser;
    std::string existing;
};

TEST_F(QtFileChooserTest, OpensAChosenFileFromTheStartFolder) {
    automation.onFile([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder());
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Quotar Files (*.qtw)"});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        dialog.selectFile(QString::fromStdString(existing));
        static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
    });
    // The filter arrives as description|pattern pairs and must reach the dialog as the single Qt
    // name filter checked above. The selected path comes back unchanged.
    EXPECT_EQ(chooser.chooseFileToOpen(folder(), "Quotar Files (*.qtw)|*.qtw", "qtw"), existing);
    // One entry is recorded per dialog shown, false for one opened for reading.
    EXPECT_EQ(automation.fileDialogsForSaving, std::vector<bool>{false});
}

TEST_F(QtFileChooserTest, CancelChoosesNothing) {
    automation.onFile([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(chooser.chooseFileToOpen(folder(), "Quotar Files (*.qtw)|*.qtw", "qtw"),
              std::nullopt);
}

TEST_F(QtFileChooserTest, SavingAddsTheDefaultExtensionAndStartsAtTheFileGiven) {
    automation.onFile([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder());
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), "csv");
        // A script sees the same dialog everywhere, and no overwrite question.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        dialog.selectFile(QStringLiteral("export"));
        static_cast<QDialog&>(dialog).accept();  // as its Open or Save button does
    });
    // Starting from snap.csv, the dialog opens in that file's folder. Typing export gains the
    // default suffix csv, giving export.csv in the same folder.
    EXPECT_EQ(chooser.chooseFileToSave(path("snap.csv"), "Comma separated (*.csv)|*.csv", "csv"),
              path("export.csv"));
    EXPECT_EQ(automation.fileDialogsForSaving, std::vector<bool>{true});
}

TEST_F(QtFileChooserTest, APersonIsAskedBeforeOverwriting) {
    QtFileChooser forAPerson;
    bool confirms = false;
    bool found = false;
    // A zero-delay single shot fires once the modal dialog's own event loop runs, so
    // activeModalWidget is then the dialog. Rejecting it makes chooseFileToSave return no file.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        found = dialog != nullptr;
        if (dialog != nullptr) {
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->reject();
        }
    });
    // Without automation the overwrite confirmation stays on, unlike the scripted save above where
    // it is switched off.
    EXPECT_EQ(forAPerson.chooseFileToSave(existing, "Quotar Files (*.qtw)|*.qtw", "qtw"),
              std::nullopt);
    EXPECT_TRUE(found);
    EXPECT_TRUE(confirms);
}

}  // namespace
}  // namespace quotarium
