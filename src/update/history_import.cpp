/*
 * Shows the form that asks where an imported price history comes from and returns the text given.
 * The form holds one text field, fixed lines explaining placeholders and unit marks, a Browse
 * action that opens a file chooser into that field, and OK and Cancel.
 */
#include "update/history_import.h"

#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "update/local_update.h"

namespace quotarium {

namespace {

constexpr const char* kSourceLabel = "History file or address";
constexpr const char* kHistoryFileFilter =
    "CSV files (*.csv)|*.csv|Text files (*.txt; *.tsv)|*.txt; *.tsv|JSON files (*.json)|*.json";

}  // namespace

std::optional<std::string> askHistorySource(FormHost& forms, FileChooser& files,
                                            const std::string& source) {
    FormDescription form(kImportHistoryTitle);
    form.addText(kSourceLabel, source);
    form.addFixedText("(a daily history: Date and Close.")
        .addFixedText("In an address {EPIC} stands for")
        .addFixedText("each stock; #pence or #pounds")
        .addFixedText("at the end gives the unit)");
    form.addAction("Browse", [&files](FormDescription& shown) {
        std::string start = shown.text(kSourceLabel);
        // A web address is no place to start browsing, so the chooser opens with no starting path
        // instead.
        if (isWebAddress(start)) {
            start.clear();
        }
        if (auto chosen = files.chooseFileToOpen(start, kHistoryFileFilter, "csv")) {
            shown.setText(kSourceLabel, *chosen);
        }
    });
    form.addOkCancel();
    // Cancel and an empty field both give none; any other text is returned as typed.
    if (forms.runForm(form) != kOkButton || form.text(kSourceLabel).empty()) {
        return std::nullopt;
    }
    return form.text(kSourceLabel);
}

}  // namespace quotarium
