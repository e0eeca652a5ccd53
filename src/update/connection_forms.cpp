#include "update/connection_forms.h"

#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "update/local_update.h"

namespace quotarium {

namespace {

constexpr const char* kPageLabel = "ESI Stockwatch Page No";
constexpr const char* kUserLabel = "User Name";
constexpr const char* kPasswordLabel = "User Password";
constexpr const char* kServiceLabel = "ESI Service";
constexpr const char* kFileLabel = "Update file name";
// The saved ESI pages first, as always; the quote files of other layouts
// are offered too.
constexpr const char* kQuoteFileFilter =
    "HTML files (*.htm; *.html)|*.htm; *.html|CSV files (*.csv)|*.csv|"
    "Text files (*.txt; *.tsv)|*.txt; *.tsv|JSON files (*.json)|*.json";

}  // namespace

bool editEsiConnection(FormHost& forms, EsiConnection& connection) {
    FormDescription form(kEsiConnectionTitle);
    form.addText(kPageLabel, connection.page);
    form.addFixedText("(Free ESI users leave page No blank)");
    form.addText(kUserLabel, connection.user);
    form.addText(kPasswordLabel, connection.password).asSecret();
    form.addRadioGroup(kServiceLabel, {"Silver", "Bronze", "Free"}, connection.service);
    form.addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    connection.page = form.text(kPageLabel);
    connection.user = form.text(kUserLabel);
    connection.password = form.text(kPasswordLabel);
    connection.service = form.choice(kServiceLabel);
    return true;
}

bool editHswtConnection(FormHost& forms, FileChooser& files, std::string& file) {
    FormDescription form(kHswtConnectionTitle);
    form.addText(kFileLabel, file);
    form.addFixedText("(or a web address of quotes;")
        .addFixedText("{EPICS} or {EPIC} in it stands")
        .addFixedText("for the watch list's stocks)");
    form.addAction("Browse", [&files](FormDescription& shown) {
        // A web address is no place to start looking for a file.
        std::string start = shown.text(kFileLabel);
        if (isWebAddress(start)) {
            start.clear();
        }
        if (auto chosen = files.chooseFileToOpen(start, kQuoteFileFilter, "htm")) {
            shown.setText(kFileLabel, *chosen);
        }
    });
    form.addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    file = form.text(kFileLabel);
    return true;
}

}  // namespace quotarium
