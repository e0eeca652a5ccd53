/*
 * Builds and runs the update's connection forms: the ESI login, the HSWT file or address, and the
 * Finance::Quote source that the HSWT form opens from its own button. Each form is filled from the
 * caller's values and writes them back only when closed with OK, returning false otherwise. The
 * Finance::Quote form turns its method, suffix and key into an address, which the HSWT form then
 * puts into its file field.
 */
#include "update/connection_forms.h"

#include <algorithm>

#include "platform/file_chooser.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "update/finance_quote_source.h"
#include "update/local_update.h"

namespace quotarium {

namespace {

constexpr const char* kPageLabel = "ESI Stockwatch Page No";
constexpr const char* kUserLabel = "User Name";
constexpr const char* kPasswordLabel = "User Password";
constexpr const char* kServiceLabel = "ESI Service";
constexpr const char* kFileLabel = "Update file name";
constexpr const char* kMethodLabel = "Method";
constexpr const char* kSuffixLabel = "London suffix";
constexpr const char* kKeyLabel = "API key";
// The saved ESI pages first, as always; the quote files of other layouts
// are offered too.
constexpr const char* kQuoteFileFilter =
    "HTML files (*.htm; *.html)|*.htm; *.html|CSV files (*.csv)|*.csv|"
    "Text files (*.txt; *.tsv)|*.txt; *.tsv|JSON files (*.json)|*.json";

// The installed methods, the known London ones first in the table's order.
std::vector<std::string> methodsToOffer(std::vector<std::string> installed) {
    // Each known method found in `installed` moves to `offered` in the table's order, and what is
    // left follows in installed order: installed {b, x, a} with the table {a, b} gives {a, b, x}.
    // Only the first copy of a known name moves; a second stays among the rest.
    std::vector<std::string> offered;
    for (const KnownFinanceQuoteMethod& known : knownFinanceQuoteMethods()) {
        const auto found = std::find(installed.begin(), installed.end(), known.method);
        if (found != installed.end()) {
            offered.push_back(known.method);
            installed.erase(found);
        }
    }
    offered.insert(offered.end(), installed.begin(), installed.end());
    return offered;
}

}  // namespace

bool editEsiConnection(FormHost& forms, EsiConnection& connection) {
    FormDescription form(kEsiConnectionTitle);
    form.addText(kPageLabel, connection.page);
    form.addFixedText("(Free ESI users leave page No blank)");
    form.addText(kUserLabel, connection.user);
    form.addText(kPasswordLabel, connection.password).asSecret();
    form.addRadioGroup(kServiceLabel, {"Silver", "Bronze", "Free"}, connection.service);
    form.addOkCancel();
    // Any button but OK leaves `connection` as it was.
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    connection.page = form.text(kPageLabel);
    connection.user = form.text(kUserLabel);
    connection.password = form.text(kPasswordLabel);
    connection.service = form.choice(kServiceLabel);
    return true;
}

bool editHswtConnection(FormHost& forms, FileChooser& files, std::string& file,
                        const FinanceQuoteMethodLister& listMethods) {
    FormDescription form(kHswtConnectionTitle);
    form.addText(kFileLabel, file);
    form.addFixedText("(or a web address of quotes;")
        .addFixedText("{EPICS} or {EPIC} in it stands")
        .addFixedText("for the watch list's stocks)");
    // The action works on the form as shown, so a chosen path goes straight into its field; a
    // cancelled chooser leaves the text unchanged.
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
    // Without a lister the Finance::Quote button is left off the form.
    if (listMethods) {
        form.addAction("Finance::Quote", [&forms, &listMethods](FormDescription& shown) {
            std::string address = shown.text(kFileLabel);
            if (editFinanceQuoteSource(forms, listMethods, address)) {
                shown.setText(kFileLabel, address);
            }
        });
    }
    form.addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    file = form.text(kFileLabel);
    return true;
}

bool editFinanceQuoteSource(FormHost& forms, const FinanceQuoteMethodLister& listMethods,
                            std::string& address) {
    std::string problem;
    const std::vector<std::string> methods = methodsToOffer(listMethods(problem));
    // No methods means the lister found none or failed; its problem text is shown when it gave
    // one.
    if (methods.empty()) {
        forms.messageBox(problem.empty() ? "Finance::Quote has no methods" : problem,
                         kFinanceQuoteTitle, MessageKind::Error);
        return false;
    }
    // What the address holds now, when it names the library.
    FinanceQuoteSource current;
    std::string ignored;
    // Only an address that names the library gives the form's start values; an unreadable one
    // falls back to an empty source.
    if (isFinanceQuoteAddress(address)) {
        current = readFinanceQuoteSource(address, ignored).value_or(FinanceQuoteSource{});
    }
    const auto chosen = std::find(methods.begin(), methods.end(), current.method);
    const KnownFinanceQuoteMethod* known = findKnownFinanceQuoteMethod(current.method);
    // A suffix equal to the known method's London suffix is shown blank, as the form's note says
    // blank means the method's own; any other suffix is shown as it stands.
    const bool usualSuffix = known != nullptr && current.suffix == known->londonSuffix;

    FormDescription form(kFinanceQuoteTitle);
    form.addListBox(kMethodLabel, methods,
                    chosen == methods.end() ? 0 : static_cast<int>(chosen - methods.begin()));
    form.addText(kSuffixLabel, usualSuffix ? "" : current.suffix);
    form.addFixedText("(blank for the method's own: .L for yahoo_json, .LON for alphavantage)");
    form.addText(kKeyLabel, current.key).asSecret();
    form.addFixedText("(for methods that need one; it is kept in the watch list file)");
    form.addOkCancel();
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    const std::string method = form.text(kMethodLabel);
    if (method.empty()) {
        return false;
    }
    const KnownFinanceQuoteMethod* picked = findKnownFinanceQuoteMethod(method);
    std::string suffix = form.text(kSuffixLabel);
    // A blank suffix becomes the picked method's London suffix when the method is known; for any
    // other method it stays blank.
    if (suffix.empty() && picked != nullptr) {
        suffix = picked->londonSuffix;
    }
    address = financeQuoteAddress(method, suffix, form.text(kKeyLabel));
    return true;
}

}  // namespace quotarium
